#include "Platform/System/ModulePin.h"

#include <dlfcn.h>

namespace Platform {

bool KeepModuleLoaded()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&KeepModuleLoaded), &info) == 0 || info.dli_fname == nullptr)
        return false;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

} // namespace Platform
