// Loaded into the program by the tests (LD_PRELOAD): rename raises the
// signal numbered in KELMO_STOP_AT_RENAME first, so that a test can end (or
// stop) a run at the moment its batch file is complete but not yet in its
// place; with KELMO_FAIL_RENAME it fails with that error number instead.

#include <dlfcn.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern "C" int rename(const char* from, const char* to)
{
    if (const char* sig = std::getenv("KELMO_STOP_AT_RENAME"))
        std::raise(std::atoi(sig));
    if (const char* error = std::getenv("KELMO_FAIL_RENAME")) {
        errno = std::atoi(error);
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    static const Rename next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
