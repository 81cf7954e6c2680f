#pragma once
// Terminfo's capability strings as the terminal is sent them: without their
// delays, and the cursor addressing made from cup.

#include <string>
#include <string_view>

// Cursor addressing of a place, counted from 0, from terminfo's cup; works
// without a loaded terminal.
std::string CursorAddress(const std::string& cup, int col, int row);

// The capability without its terminfo delays ("$<5>", "$<2*>", "$<20/>").
std::string WithoutDelays(std::string_view capability);
