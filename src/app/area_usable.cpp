#include "app/area_usable.h"

#include "app/refusal_texts.h"
#include "platform/text/text_utils.h"

PathReader ReaderOfBatch(BatchShell shell)
{
    return shell == BatchShell::Sh ? PathReader::HostShell : PathReader::DosBatch;
}

ShortText CleanedAreaPath(ShortText path)
{
    while (!path.Empty() && (path.Last() == '*' || path.Last() == '.' || path.Last() == '\\'))
        DropLast(path);
    return path;
}

ShortText AreaRefusal(const ShortText& echoName, const ShortText& areaPath, PathReader reader, CheckedPath& echoDir)
{
    ShortText why;
    if (!IsOneBatchWord(echoName)) {
        why = "HAS NO VALID ECHO NAME!";
    } else {
        echoDir = CheckDirectoryPath(CleanedAreaPath(areaPath), reader);
        why = echoDir.fault == NameFault::NotFound  ? ShortText("PATH NOT FOUND !")
              : echoDir.fault == NameFault::Invalid ? ShortText("HAS NO VALID DOS PATH!")
                                                    : NameFaultText(echoDir.fault);
    }
    return why;
}
