#pragma once
// What a fuzz target does when a property fails: it says which, and
// aborts, so that the fuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void Require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
