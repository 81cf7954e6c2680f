#pragma once
// Reads KELMOPAD.CTL from the current directory, or the file that -c names,
// into the settings. Each
// line that names no setting is told of as it is read; what keeps the
// settings from being complete comes back for the run to end on.

#include <cstdint>
#include <vector>

#include "config/shell_config.h"

enum class ControlFileStatus : std::uint8_t {
    Read,              // the settings are complete
    NotFound,          // KELMOPAD.CTL cannot be opened
    TemplateMissing,   // a command template is not assigned
};

struct ControlFileOutcome {
    ControlFileStatus status = ControlFileStatus::Read;
    ShortText missingTemplate;   // "Fix", "Copy" or "Put"
    std::int64_t linesTold = 0;  // lines that named no setting, told of as they were read
};

// The name the control file is opened by, and which its lines name.
inline const ShortText ControlFileName = "KELMOPAD.CTL";

// Which control file is read: its name as the lines name it, and how it is
// opened: by DOS name from the current directory, or by host path (-c FILE).
struct ControlSource {
    ShortText name = ControlFileName;
    bool hostPath = false;
};

ControlFileOutcome ReadControlFile(ShellConfig& config, const ControlSource& source = {});

// The templates that are not assigned, in the order Fix, Copy, Put.
std::vector<ShortText> MissingTemplates(const ShellConfig& config);
