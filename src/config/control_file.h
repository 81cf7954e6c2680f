#pragma once
// Reads KELMOPAD.CTL from the current directory into the settings. Each
// line that names no setting is told of as it is read; what keeps the
// settings from being complete comes back for the run to end on.

#include <cstdint>

#include "config/shell_config.h"

enum class ControlFileStatus : std::uint8_t {
    Read,              // the settings are complete
    NotFound,          // KELMOPAD.CTL cannot be opened
    TemplateMissing,   // a command template is not assigned
};

struct ControlFileOutcome {
    ControlFileStatus status = ControlFileStatus::Read;
    ShortText missingTemplate;   // "Fix", "Copy" or "Put"
};

// The name the control file is opened by, and which its lines name.
inline const ShortText ControlFileName = "KELMOPAD.CTL";

ControlFileOutcome ReadControlFile(ShellConfig& config);
