#include "Platform/System/ModuleHold.h"

#include <dlfcn.h>
#include <pthread.h>

namespace Platform {

void* HoldOwnModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&HoldOwnModule), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

bool ReleaseOwnModuleLater(void* hold)
{
    if (hold == nullptr)
        return true;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // dlclose itself is the thread's function: when it returns, the thread goes back to the C
    // library, which ends it. Its int result passes where the thread's result would, unread.
    pthread_t thread{};
    const bool started =
        pthread_create(&thread, &attributes, reinterpret_cast<void* (*)(void*)>(reinterpret_cast<void (*)()>(&dlclose)),
                       hold) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

} // namespace Platform
