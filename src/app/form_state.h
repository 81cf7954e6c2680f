#pragma once
// The form's working values, kept for the exits and the batch file; the run
// holds them (app/run_state.h).

#include <string>
#include <vector>

#include "areas/area_record.h"
#include "areas/table_outcome.h"
#include "platform/dos/directory_search.h"
#include "platform/host/file_check.h"
#include "platform/host/held_files.h"
#include "platform/text/short_text.h"

struct FormState {
    ShortText EchoName;
    AreaRecord CurrentArea;
    ShortText EchoPath;         // the echo's DOS directory
    std::string EchoDirField;   // the echo's directory as the file field spells it; the browser opens
                                // there when the typed one is missing
    std::string FilePath;       // a DOS path in the DOS form, a host path in the shell form
    DirEntry FileInfo;
    std::string HostEchoDir;   // the host paths of the echo's directory and of the accepted file,
    std::string HostFile;      // which a script for the host's own shell names
    std::vector<CheckedFile> Files;   // every file the accepted path names, as it was checked
    ShortText Description;
};

// How the form ended: by the user's keys, or on an area table that the
// lookup or the picker could not use.
enum class FormOutcome { FieldEscaped, Declined, Confirmed, LookupTableUnusable, PickerTableUnusable };

struct FormEnd {
    FormOutcome outcome = FormOutcome::FieldEscaped;
    TableOutcome table;   // of the table outcomes: what the read came to
    HeldFiles held;       // of a confirmed hatch: the files checked again at YES, held open
};
