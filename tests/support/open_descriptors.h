#pragma once
// Entries of the process's descriptor table: what open files cost.

#include <filesystem>

inline int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}
