#include "Platform/System/ModuleHold.h"

#include <dlfcn.h>

namespace Platform {

void* HoldOwnModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&HoldOwnModule), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

void ReleaseOwnModule(void* hold)
{
    if (hold != nullptr)
        dlclose(hold);
}

} // namespace Platform
