#pragma once
// Reads KELMOPAD.CTL from the current directory into the settings. Returns
// only with complete settings; on a missing file or template it prints its
// lines, changes back to the start directory and ends the run with status 1.

#include "config/shell_config.h"

void ReadControlFile(ShellConfig& config, const ShortText& startDir);
