#pragma once
// Writing bytes to a host descriptor whole: the one write loop of the
// platform, for files, standard output and error, and the terminal. Only
// async-signal-safe calls are made, so that a signal handler may use it.

#include <string_view>

// Writes all bytes, retrying interrupted and partial writes and waiting
// while a descriptor that does not block is full. False on failure.
bool WriteAll(int fd, std::string_view bytes);
