#include "Platform/System/ModuleHold.h"

#include <dlfcn.h>

namespace Platform {

namespace {

// Another reference on the module this code is in, with the loader's flags added; null for the
// program itself.
void* OpenOwnModule(int flags)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&OpenOwnModule), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | flags);
}

} // namespace

void* HoldOwnModule()
{
    return OpenOwnModule(0);
}

void ReleaseOwnModule(void* hold)
{
    if (hold != nullptr)
        dlclose(hold);
}

bool KeepModuleLoaded()
{
    return OpenOwnModule(RTLD_NODELETE) != nullptr;
}

} // namespace Platform
