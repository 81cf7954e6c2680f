#pragma once
// Dynamic memory blocks. Allocation failures stop the program with 203, a
// bad release with 204, each at the location of its call site.

#include <cstdint>

#include "platform/dos/errors.h"

// Bytes in the largest block that can be had now.
std::int64_t LargestFreeBlock();
void* AllocBlock(std::int64_t size, Site loc = Site::current());
void ReleaseBlock(void* block, std::int64_t size, Site loc = Site::current());
