#include "platform/archive/archive_library.h"

#include <dlfcn.h>

namespace {

// The soname of Debian's libarchive13, the library the package depends on.
constexpr const char* ArchiveSoname = "libarchive.so.13";

ArchiveLibrary Load()
{
    ArchiveLibrary library;
    void* handle = dlopen(ArchiveSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return library;
    bool complete = true;
#define KELMO_ARCHIVE_RESOLVE(name)                                          \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
    complete = complete && library.name != nullptr;
    KELMO_ARCHIVE_FUNCTIONS(KELMO_ARCHIVE_RESOLVE)
#undef KELMO_ARCHIVE_RESOLVE
    if (!complete) {
        dlclose(handle);
        return ArchiveLibrary{};
    }
    library.loaded = true;
    return library;   // the handle stays open for the run
}

} // namespace

const ArchiveLibrary& Libarchive()
{
    static const ArchiveLibrary library = Load();
    return library;
}
