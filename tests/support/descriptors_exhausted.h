#pragma once
// No file descriptor left for the host to give, while the value lives.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

// Lowers the limit of open descriptors to those already open, so that the
// next one the host is asked for is refused; the limit goes back on leaving.
struct DescriptorsExhausted {
    rlimit saved{};

    DescriptorsExhausted()
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        const int lowestFree = open("/", O_RDONLY | O_CLOEXEC);
        close(lowestFree);
        const rlimit none{static_cast<rlim_t>(lowestFree), saved.rlim_max};
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~DescriptorsExhausted() { setrlimit(RLIMIT_NOFILE, &saved); }
    DescriptorsExhausted(const DescriptorsExhausted&) = delete;
    DescriptorsExhausted& operator=(const DescriptorsExhausted&) = delete;
};

