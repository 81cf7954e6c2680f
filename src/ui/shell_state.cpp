/*
 * Defines the one Shell object, whose destructor releases a screen still saved.
 */
#include "ui/shell_state.h"

ShellState Shell;
