/*
 * Defines the one shared settings object, starting from the header's defaults.
 */
#include "config/shell_config.h"

ShellConfig Config;
