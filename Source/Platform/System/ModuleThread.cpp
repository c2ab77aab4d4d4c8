#include "Platform/System/ModuleThread.h"

#include <dlfcn.h>

#include <system_error>
#include <thread>

namespace Platform {

namespace {

// Each module thread's, in its thread-local storage. While the destructor of a thread-local
// object of a module is pending, the C library unloads that module for nobody: a dlclose only
// drops a reference. The destructor runs after the thread's function has returned and the library
// goes on in its own code, so the module is never unloaded under the thread. Nothing here drops
// the last reference at the thread's end: an unload then, beside a process that exits, would run
// the module's destructors while the exit runs them too.
class CModuleHold {
public:
    // A destructor of its own: the object must be registered for the thread's end.
    ~CModuleHold() {}
    void Take() { m_taken = true; }

private:
    bool m_taken = false;
};

thread_local CModuleHold t_moduleHold;

// Another reference on the module of this code; null for the program itself, which never goes.
void* ReferenceOwnModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ReferenceOwnModule), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

} // namespace

bool StartModuleThread(std::function<void()> work)
{
    // Taken on the caller's thread, since the host may unload the module before the thread runs;
    // the thread's hold takes over from it.
    void* module = ReferenceOwnModule();
    try {
        std::thread([module, work = std::move(work)] {
            t_moduleHold.Take();
            if (module != nullptr)
                dlclose(module);
            work();
        }).detach();
    } catch (const std::system_error&) {
        if (module != nullptr)
            dlclose(module);
        return false;
    }
    return true;
}

} // namespace Platform
