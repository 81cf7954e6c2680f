/*
 * Maps a name's fault, or the format of the area list, to fixed wording; neither function keeps
 * state or adds the name at fault, which is left to the caller.
 */
#include "app/refusal_texts.h"

ShortText NameFaultText(NameFault fault)
{
    switch (fault) {
    case NameFault::Shared: return "HAS NO UNIQUE DOS NAME!";
    case NameFault::NotAscii: return "HAS NON-ASCII CHARACTERS!";
    case NameFault::Device: return "IS A DOS DEVICE NAME!";
    case NameFault::Invalid: return "HAS NO VALID DOS NAME!";
    case NameFault::NotFound: return "NOT FOUND!";
    case NameFault::NotRegular: return "IS NOT A REGULAR FILE!";
    case NameFault::OutsideDrives: return "LIES OUTSIDE THE DRIVES!";
    case NameFault::MatchesDirectory: return "MATCHES A DIRECTORY!";
    case NameFault::TooLong: return "PATH TOO LONG FOR DOS!";
    case NameFault::Ambiguous: return "MATCHES TWO HOST FILES!";
    case NameFault::Pattern: return "IS A PATTERN, NOT A FILE!";
    case NameFault::TooLarge: return "IS TOO LARGE FOR DOS!";
    case NameFault::NoDosPath: return "CANNOT STAND IN A DOS PATH!";
    case NameFault::Replaced: return "WAS REPLACED SINCE IT WAS CHOSEN!";
    case NameFault::None: break;
    }
    // None, or a value outside the enumeration, ends here with an empty text.
    return {};
}

ShortText NotAssignedText(TableFormat format)
{
    // Each format but Fidoconfig gets the KELMO.TBL wording. The setup check puts the subject in
    // front: "DOWNLINK FOR AREA [X] NOT ASSIGNED IN KELMO.TBL!"
    return format == TableFormat::Fidoconfig ? "NOT ASSIGNED IN FIDOCONFIG!" : "NOT ASSIGNED IN KELMO.TBL!";
}
