#include "app/batch_line.h"

namespace {

ShortText LiteralPercents(const ShortText& value)
{
    ShortText escaped;
    for (int i = 1; i <= value.Length(); ++i) {
        escaped += value.At(i);
        if (value.At(i) == '%')
            escaped += '%';
    }
    return escaped;
}

// Whether the template's own characters spell the macro from position at on.
bool MacroAt(const BatchLine& line, const ShortText& macro, int at)
{
    if (at + macro.Length() - 1 > line.text.Length())
        return false;
    for (int i = 0; i < macro.Length(); ++i) {
        if (line.text.At(at + i) != macro.At(i + 1) || !line.fromTemplate[at + i - 1])
            return false;
    }
    return true;
}

int FindMacro(const BatchLine& line, const ShortText& macro)
{
    for (int at = 1; at <= line.text.Length(); ++at) {
        if (MacroAt(line, macro, at))
            return at;
    }
    return 0;
}

void InsertValue(BatchLine& line, const ShortText& value, int at)
{
    const std::array<bool, ShortText::MaxLength> marks = line.fromTemplate;
    Insert(value, line.text, at);
    for (int i = at; i <= line.text.Length(); ++i) {
        const int source = i - value.Length();
        line.fromTemplate[i - 1] = source >= at && marks[source - 1];
    }
}

void DeleteMacro(BatchLine& line, int at, int length)
{
    Delete(line.text, at, length);
    for (int i = at; i <= ShortText::MaxLength; ++i) {
        const int source = i + length;
        line.fromTemplate[i - 1] = source <= ShortText::MaxLength && line.fromTemplate[source - 1];
    }
}

} // namespace

BatchLine StartBatchLine(const ShortText& text)
{
    BatchLine line;
    line.text = text;
    line.fromTemplate.fill(true);
    return line;
}

void ReplaceMacro(BatchLine& line, const ShortText& macro, const ShortText& value)
{
    const int at = FindMacro(line, macro);
    if (at == 0)
        return;
    const ShortText inserted = LiteralPercents(value);
    InsertValue(line, inserted, at);
    const int macroAt = at + inserted.Length();
    if (MacroAt(line, macro, macroAt))
        DeleteMacro(line, macroAt, macro.Length());
}
