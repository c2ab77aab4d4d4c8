#include "Platform/System/DynamicLibrary.h"

#include "Platform/Win32/LastError.h"

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace Platform {

namespace {

struct CLoadedLibrary {
    void* handle = nullptr;
    int references = 0;
};

// dlopen's handles by load address: the layer's module handles are load addresses.
std::mutex libraryTableLock;
// Held through one load (LoadLibrary).
std::mutex libraryLoadLock;
std::map<HMODULE, CLoadedLibrary>& LibraryTable()
{
    static std::map<HMODULE, CLoadedLibrary> table;
    return table;
}

// The loader's reason for the calling thread's last failed load.
thread_local DWORD libraryErrorCode = ERROR_SUCCESS;
// A fixed buffer: a thread_local with a destructor would keep the module mapped after dlclose
// while the thread runs.
thread_local char libraryErrorText[512];

void RecordLoadFailure(const char* path)
{
    const char* reason = ::dlerror();
    libraryErrorCode = ::access(path, F_OK) == 0 ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND;
    std::snprintf(libraryErrorText, sizeof libraryErrorText, "%s", reason != nullptr ? reason : "");
    SetLastError(libraryErrorCode);
}

// Asks the loader for an address inside the library rather than reading its map here: another
// copy of this module may have loaded the library, ordered only by the loader's own lock.
HMODULE LoadAddressOf(void* handle)
{
    const void* headers = nullptr;
    Dl_info info{};
    if (::dlinfo(handle, RTLD_DI_PHDR, &headers) <= 0 || headers == nullptr || ::dladdr(headers, &info) == 0)
        return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

} // namespace

HMODULE LoadLibrary(const char* path)
{
    if (path == nullptr || path[0] == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Loads are taken one at a time: the loader's map of a library another thread is loading
    // is read here only once that load is over, and a second load of the same library waits for
    // the first one's end (as a library loaded ahead on a thread of its own).
    const std::lock_guard<std::mutex> loading(libraryLoadLock);
    ::dlerror();
    void* handle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        RecordLoadFailure(path);
        return nullptr;
    }
    HMODULE module = LoadAddressOf(handle);
    if (module == nullptr)
    {
        ::dlclose(handle);
        RecordLoadFailure(path);
        return nullptr;
    }
    const std::lock_guard<std::mutex> guard(libraryTableLock);
    CLoadedLibrary& loaded = LibraryTable()[module];
    loaded.handle = handle;
    ++loaded.references;
    return module;
}

void* GetProcAddress(HMODULE module, const char* name)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
    const std::lock_guard<std::mutex> guard(libraryTableLock);
    const auto found = LibraryTable().find(module);
    return found != LibraryTable().end() ? ::dlsym(found->second.handle, name) : nullptr;
}

bool FreeLibrary(HMODULE module)
{
    void* handle = nullptr;
    {
        const std::lock_guard<std::mutex> guard(libraryTableLock);
        const auto found = LibraryTable().find(module);
        if (found == LibraryTable().end())
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        handle = found->second.handle;
        if (--found->second.references == 0)
            LibraryTable().erase(found);
    }
    // Outside the lock: the module's destructors may load or free libraries themselves.
    return ::dlclose(handle) == 0;
}

std::string FormatSystemMessage(DWORD error)
{
    return error != ERROR_SUCCESS && error == libraryErrorCode ? libraryErrorText : std::string();
}

} // namespace Platform
