/*
 * Turns addresses into module handles and handles into file paths. A handle is the address where
 * the start of the module's file is mapped. dladdr finds it from an address inside the module; the
 * way back walks the loaded objects with dl_iterate_phdr, whose callbacks pass their result
 * through the data pointer and end the walk by returning nonzero.
 */
#include "Platform/System/Module.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace Platform {

namespace {

bool ReadExecutablePath(std::string& path)
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the returned length sets the end of the path.
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return false;
    path.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

struct CModuleSearch {
    std::uintptr_t base = 0;
    bool found = false;
    bool isExecutable = false;
    std::string name;
};

int VisitModule(dl_phdr_info* info, std::size_t, void* data)
{
    auto* search = static_cast<CModuleSearch*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || header.p_offset != 0)
            continue;
        // The segment's address is relative to the load offset: an executable linked at 0x400000
        // and loaded with offset 0 has its base at 0x400000. Returning 0 goes on to the next
        // object.
        if (info->dlpi_addr + header.p_vaddr != search->base)
            return 0;
        search->found = true;
        // The loader gives the main program an empty name, so its path has to come from /proc.
        search->isExecutable = info->dlpi_name == nullptr || info->dlpi_name[0] == 0;
        search->name = search->isExecutable ? "" : info->dlpi_name;
        return 1;
    }
    return 0;
}

// The program comes first in the list of loaded objects.
int VisitExecutable(dl_phdr_info* info, std::size_t, void* data)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && header.p_offset == 0) {
            *static_cast<std::uintptr_t*>(data) = info->dlpi_addr + header.p_vaddr;
            break;
        }
    }
    // Stops after the first object, whether or not a segment matched.
    return 1;
}

} // namespace

HMODULE GetModuleHandleFromAddress(const void* address)
{
    Dl_info info{};
    if (address == nullptr || ::dladdr(address, &info) == 0)
        return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE GetCurrentModuleHandle()
{
    return GetModuleHandleFromAddress(reinterpret_cast<const void*>(&GetCurrentModuleHandle));
}

HMODULE GetExecutableModuleHandle()
{
    std::uintptr_t base = 0;
    ::dl_iterate_phdr(VisitExecutable, &base);
    return reinterpret_cast<HMODULE>(base);
}

bool GetModuleFilePath(HMODULE module, std::string& path)
{
    if (module == nullptr)
        return ReadExecutablePath(path);
    CModuleSearch search;
    search.base = reinterpret_cast<std::uintptr_t>(module);
    ::dl_iterate_phdr(VisitModule, &search);
    if (!search.found)
        return false;
    if (search.isExecutable)
        return ReadExecutablePath(path);
    char resolved[PATH_MAX];
    // Falls back to the loader's own name when the file can no longer be resolved, for instance
    // after its removal.
    path = ::realpath(search.name.c_str(), resolved) != nullptr ? resolved : search.name;
    return true;
}

} // namespace Platform
