#include "Platform/System/ModuleHold.h"

#include "Platform/System/WaitOnAddress.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <system_error>

// This module's handle, as the compiler passes it for a thread-local object's destructor.
extern void* __dso_handle __attribute__((__visibility__("hidden")));
extern "C" int __cxa_thread_atexit_impl(void (*function)(void*), void* argument, void* module);

namespace Platform {

namespace {

// Only its registration matters: it is the hold.
void LetGo(void*)
{
}

} // namespace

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

std::thread StartThreadHoldingModule(void (*body)())
{
    // Shared with the thread: it may still hold its side when the starter has gone on.
    std::shared_ptr<std::atomic<std::uint32_t>> held;
    std::thread thread;
    try {
        held = std::make_shared<std::atomic<std::uint32_t>>(0);
        thread = std::thread([body, held] {
            // Counted on the module before the starter returns to the host.
            __cxa_thread_atexit_impl(&LetGo, nullptr, &__dso_handle);
            held->store(1);
            WakeByAddressAll(*held);
            body();
        });
    } catch (const std::system_error&) {
        return thread;
    } catch (const std::bad_alloc&) {
        return thread;
    }
    while (held->load() == 0)
        WaitOnAddress(*held, 0, -1);
    return thread;
}

} // namespace Platform
