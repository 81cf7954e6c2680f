// Loaded into the program by the tests (LD_PRELOAD): rename raises the
// signal numbered in KELMO_STOP_AT_RENAME first, so that a test can end a
// run at the moment its batch file is complete but not yet in its place.

#include <dlfcn.h>

#include <csignal>
#include <cstdlib>

extern "C" int rename(const char* from, const char* to)
{
    if (const char* sig = std::getenv("KELMO_STOP_AT_RENAME"))
        std::raise(std::atoi(sig));
    using Rename = int (*)(const char*, const char*);
    static const Rename next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
