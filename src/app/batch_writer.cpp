#include "app/batch_writer.h"

#include "app/batch_line.h"
#include "app/form_state.h"
#include "config/shell_config.h"
#include "platform/dos/dos.h"
#include "platform/text/text_utils.h"

namespace {

// The parts of FilePath that the macros name.
PathParts FileParts;

// Blanks become "_", and so do the characters that would redirect or pipe
// a batch line and the control characters (a Tab splits the argument as a
// blank does), so that a description stays one word of its command.
ShortText DescriptionWord(ShortText text)
{
    for (int i = 1; i <= text.Length(); ++i) {
        const char c = text.At(i);
        if (c == ' ' || c == '<' || c == '>' || c == '|' || IsControlChar(c))
            text.chars[i - 1] = '_';
    }
    return text;
}

void WriteBatchLine(TextFile& batch, const ShortText& line)
{
    WriteText(batch, line);
    EndLine(batch);
}

bool FileLiesInEcho()
{
    return FileParts.Dir == Form.EchoPath + "\\";
}

} // namespace

ShortText ExpandMacros(const ShortText& commandTemplate, bool withDescription, bool withFileEcho)
{
    BatchLine line = StartBatchLine(UpperCase(commandTemplate));
    ReplaceMacro(line, "@FULLPATH", FileParts.Dir);
    ReplaceMacro(line, "@ECHOPATH", Form.EchoPath);
    ReplaceMacro(line, "@FILENAME", FileParts.Name + FileParts.Ext);
    if (withDescription)
        ReplaceMacro(line, "@DESCRIPTION", Form.Description);
    if (withFileEcho)
        ReplaceMacro(line, "@FILEECHO", Form.EchoName);
    return line.text;
}

void WriteBatchFile()
{
    WriteLine("(*) Creating BAT-file.");
    TextFile batch;
    CreateText(batch, Config.BatchFile);
    Form.Description = DescriptionWord(Form.Description);
    FileParts = SplitPath(Left(Form.FilePath, 79));

    const ShortText copyLine = ExpandMacros(Config.CopyTemplate, false, false);
    if (!(Config.ComparePath && FileLiesInEcho()))
        WriteBatchLine(batch, copyLine);
    WriteBatchLine(batch, ExpandMacros(Config.PutTemplate, true, true));
    if (Config.FixFile)
        WriteBatchLine(batch, ExpandMacros(Config.FixTemplate, !Form.Description.Empty(), true));
    CloseText(batch);
}
