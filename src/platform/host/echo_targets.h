#pragma once
// What the copy of the files into the echo's directory meets there: each
// file arrives under the DOS name it had in its own directory (from a DOS
// batch file) or under its host name (from a script). An entry that the
// name already reaches is replaced by the copy; that may only be the file's
// own namesake (a new NODELIST.ZIP over the old one), never another file,
// and never the file itself, which a copy onto itself would empty.

#include <string>
#include <vector>

#include "platform/host/file_check.h"

enum class EchoMeets : std::uint8_t {
    Nothing,       // every name is new there, or names the file's namesake
    SameFiles,     // every file lies there already, as the very same file
    SomeSame,      // some files of a pattern lie there already, others not
    AnotherFile,   // a name reaches another file there
};

struct EchoTarget {
    EchoMeets meets = EchoMeets::Nothing;
    std::string name;   // of AnotherFile: the name the file would bear there
};

EchoTarget TargetsInEcho(const std::string& echoHostDir, const std::vector<CheckedFile>& files, LinkNaming naming);
