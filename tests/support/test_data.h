#pragma once
// The tests' own folder of the source tree, where their fixtures and
// reference pictures lie: KELMO_TEST_DATA when ctest sets it, else the folder
// the build was configured with, so that a test program also runs by hand.

#include <cstdlib>
#include <string>

inline std::string TestDataDir()
{
    const char* data = std::getenv("KELMO_TEST_DATA");
    return data != nullptr ? data : KELMO_TEST_SOURCE_DIR;
}
