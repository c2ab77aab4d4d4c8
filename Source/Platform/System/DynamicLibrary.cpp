#include "Platform/System/DynamicLibrary.h"

#include "Platform/System/FileSystem.h"
#include "Platform/System/UserFolders.h"
#include "Platform/Win32/LastError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <string>
#include <mutex>

namespace Platform {

namespace {

struct CLoadedLibrary {
    void* handle = nullptr;
    int references = 0;
    // The memory file a copy was loaded from, closed as the copy is unloaded; -1 for a file.
    int copy = -1;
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

// The reason names the file the caller named, not the copy opened in its stead.
void RecordLoadFailure(const char* path, const char* opened)
{
    const char* given = ::dlerror();
    std::string reason = given != nullptr ? given : "";
    const std::size_t copy = std::strcmp(path, opened) != 0 ? reason.find(opened) : std::string::npos;
    if (copy != std::string::npos)
        reason.replace(copy, std::strlen(opened), path);
    libraryErrorCode = ::access(path, F_OK) == 0 ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND;
    std::snprintf(libraryErrorText, sizeof libraryErrorText, "%s", reason.c_str());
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

// Copies what is left to read of one descriptor to the other; whether it all was.
bool CopyBytes(int from, int to)
{
    char buffer[16384];
    for (;;) {
        const ssize_t read = ::read(from, buffer, sizeof buffer);
        if (read == 0)
            return true;
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        for (ssize_t written = 0; written < read;) {
            const ssize_t step = ::write(to, buffer + written, static_cast<std::size_t>(read - written));
            if (step < 0 && errno != EINTR)
                return false;
            written += step > 0 ? step : 0;
        }
    }
}

// A memory file holding the bytes of the file at the path; -1 when none could be made.
int MakeMemoryCopy(int source, const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const int copy = ::memfd_create(slash != nullptr ? slash + 1 : path, MFD_CLOEXEC);
    if (copy < 0 || CopyBytes(source, copy))
        return copy;
    ::close(copy);
    return -1;
}

// Whether the loader answers to the name with a module it holds: it matches a name it is asked
// to load against the names of the modules it has before it opens anything, and a module it
// keeps mapped after its last unload (one with a GNU-unique symbol) keeps its name. Another copy
// of this library may have loaded that module: the loader is asked, not our table.
bool IsNameTaken(const char* name)
{
    void* loaded = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (loaded == nullptr)
        return false;
    ::dlclose(loaded);
    return true;
}

// The memory file under a descriptor whose name, /proc/self/fd/N, no module holds: its own
// descriptor, or a duplicate above it, the other one closed. -1 without a memory file, or when
// no descriptor is left.
int ChooseCopyName(int copy, std::string& name)
{
    while (copy >= 0)
    {
        name = "/proc/self/fd/" + std::to_string(copy);
        if (!IsNameTaken(name.c_str()))
            return copy;
        const int above = ::fcntl(copy, F_DUPFD_CLOEXEC, copy + 1);
        ::close(copy);
        if (above < 0)
            return -1;
        copy = above;
    }
    return -1;
}

// Opens the shared object at openPath under the load lock and enters it in the table; path is
// the one the caller named, for the failure's reason. The table takes copy (-1 for none) with
// the module, and closes it when no module is made.
HMODULE LoadAndEnter(const char* openPath, const char* path, int copy)
{
    // Loads are taken one at a time: the loader's map of a library another thread is loading
    // is read here only once that load is over, and a second load of the same library waits for
    // the first one's end (as a library loaded ahead on a thread of its own).
    const std::lock_guard<std::mutex> loading(libraryLoadLock);
    ::dlerror();
    void* handle = ::dlopen(openPath, RTLD_NOW | RTLD_LOCAL);
    HMODULE module = handle != nullptr ? LoadAddressOf(handle) : nullptr;
    if (module == nullptr)
    {
        if (handle != nullptr)
            ::dlclose(handle);
        RecordLoadFailure(path, openPath);
        if (copy >= 0)
            ::close(copy);
        return nullptr;
    }
    const std::lock_guard<std::mutex> guard(libraryTableLock);
    CLoadedLibrary& loaded = LibraryTable()[module];
    loaded.handle = handle;
    ++loaded.references;
    if (copy >= 0)
        loaded.copy = copy;
    return module;
}

// The copy as a temporary file, gone as soon as it is loaded: where memory files or /proc are
// missing.
HMODULE LoadTemporaryCopy(int source, const char* path)
{
    // A random name may still be a module's that was loaded from a temporary copy and stays.
    std::string temporary;
    bool made = false;
    while ((made = CreateTempFile(GetTempFolder().c_str(), "Qvy", temporary)) && IsNameTaken(temporary.c_str()))
        ::unlink(temporary.c_str());
    if (!made)
        return nullptr;
    const int copy = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const bool copied = copy >= 0 && ::lseek(source, 0, SEEK_SET) == 0 && CopyBytes(source, copy);
    if (copy >= 0)
        ::close(copy);
    HMODULE module = copied ? LoadAndEnter(temporary.c_str(), path, -1) : nullptr;
    ::unlink(temporary.c_str());
    return module;
}

} // namespace

HMODULE LoadLibrary(const char* path)
{
    if (path == nullptr || path[0] == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadAndEnter(path, path, -1);
}

HMODULE LoadLibraryCopy(const char* path)
{
    if (path == nullptr || path[0] == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int source = ::open(path, O_RDONLY | O_CLOEXEC);
    if (source < 0)
    {
        libraryErrorCode = errno == ENOENT ? ERROR_MOD_NOT_FOUND : ERROR_BAD_EXE_FORMAT;
        std::snprintf(libraryErrorText, sizeof libraryErrorText, "%s: %s", path, std::strerror(errno));
        SetLastError(libraryErrorCode);
        return nullptr;
    }
    HMODULE module = nullptr;
    std::string name;
    // The descriptor stays open while the copy is loaded, so no other copy is given its name then;
    // a module the loader keeps after its unload keeps its name for good, and is not reused.
    const int copy = ChooseCopyName(MakeMemoryCopy(source, path), name);
    if (copy >= 0)
        module = LoadAndEnter(name.c_str(), path, copy);
    if (module == nullptr && (copy < 0 || ::access("/proc/self/fd", F_OK) != 0))
        module = LoadTemporaryCopy(source, path);
    ::close(source);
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
    int copy = -1;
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
        {
            copy = found->second.copy;
            LibraryTable().erase(found);
        }
    }
    // Outside the lock: the module's destructors may load or free libraries themselves.
    const bool freed = ::dlclose(handle) == 0;
    if (copy >= 0)
        ::close(copy);
    return freed;
}

std::string FormatSystemMessage(DWORD error)
{
    return error != ERROR_SUCCESS && error == libraryErrorCode ? libraryErrorText : std::string();
}

} // namespace Platform
