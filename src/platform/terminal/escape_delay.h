#pragma once
// How long an Esc waits for the rest of its key sequence before it counts as
// the Esc key. Over a remote link the bytes of one key can arrive apart.

#include <cstdint>
#include <string_view>

// escDelay is ESCDELAY as the environment gives it (milliseconds, as curses
// programs read it; empty when not set); remote tells whether the session
// runs over ssh. The result is in nanoseconds.
std::int64_t EscapeDelay(std::string_view escDelay, bool remote);
