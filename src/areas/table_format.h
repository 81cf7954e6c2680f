#pragma once
// Which list of file echoes the area table file is: the echo processor's
// own area table, or the fidoconfig file of a Linux node's file ticker.

#include <cstdint>

enum class TableFormat : std::uint8_t { Kelmo, Fidoconfig };
