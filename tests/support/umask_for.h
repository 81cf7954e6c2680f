#pragma once
// Sets the umask for a test and puts the old one back however the test ends.

#include <sys/stat.h>

class UmaskFor {
public:
    explicit UmaskFor(mode_t mask) : saved(umask(mask)) {}
    ~UmaskFor() { umask(saved); }
    UmaskFor(const UmaskFor&) = delete;
    UmaskFor& operator=(const UmaskFor&) = delete;

private:
    mode_t saved;
};
