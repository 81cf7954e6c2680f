#pragma once
// Reads KELMOPAD.CTL from the current directory, or the file that -c names,
// into the settings. Each
// line that names no setting is told of as it is read; what keeps the
// settings from being complete comes back for the run to end on.

#include <cstdint>
#include <span>
#include <vector>

#include "config/shell_config.h"

enum class ControlFileStatus : std::uint8_t {
    Read,              // the settings are complete
    NotFound,          // KELMOPAD.CTL cannot be opened
    TemplateMissing,   // a command template is not assigned
    TemplateRefused,   // a template cannot make a sound line for the batch file's interpreter
};

struct ControlFileOutcome {
    ControlFileStatus status = ControlFileStatus::Read;
    ShortText missingTemplate;   // "Fix", "Copy" or "Put"
    std::int64_t lineNumber = 0; // of the refused template
    ShortText why;               // why it is refused
    std::int64_t linesTold = 0;  // lines that named no setting, told of as they were read
};

// One line of the file: its keyword, upper-cased, the rest of the line
// with its separating blank, and the line's number.
struct ControlLine {
    ShortText keyword;
    ShortText rawValue;
    std::int64_t number = 0;
};

// A keyword of the control file and what a line of it sets: nullptr when
// the line set its field, else why it set nothing (told with the line's
// number). The table holds every keyword the file may use.
struct ControlKeyword {
    const char* name;
    const char* (*set)(ShellConfig& config, const ControlLine& line);
};
extern const std::span<const ControlKeyword> ControlKeywords;

// The name the control file is opened by, and which its lines name.
inline const ShortText ControlFileName = "KELMOPAD.CTL";

// Which control file is read: its name as the lines name it, and how it is
// opened: by DOS name from the current directory, or by host path (-c FILE).
struct ControlSource {
    ShortText name = ControlFileName;
    bool hostPath = false;
};

ControlFileOutcome ReadControlFile(ShellConfig& config, const ControlSource& source = {});

// "(!) Error in NAME(LINE) : WHY !", the line that tells a fault of one of
// the control file's lines.
ShortText ControlLineError(const ControlSource& source, std::int64_t lineNumber, const ShortText& why);

// The templates that are not assigned, in the order Fix, Copy, Put.
std::vector<ShortText> MissingTemplates(const ShellConfig& config);
