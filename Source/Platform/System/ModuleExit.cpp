#include "Platform/System/ModuleExit.h"

#include "Platform/System/ModuleUnload.h"

#include <atomic>
#include <cstddef>

// The C++ runtime's own registry of destructors, by module: this one's handle tells it which.
extern void* __dso_handle __attribute__((__visibility__("hidden")));
extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* module);

// A plug-in module is linked with --wrap=__cxa_atexit (zorvik_vst_module): every registration of a
// static object's destructor that its code makes reaches __wrap___cxa_atexit below, and this name
// reaches the runtime's own function. Elsewhere (a program) nothing is wrapped, and it is null.
extern "C" int __real___cxa_atexit(void (*function)(void*), void* argument, void* module) __attribute__((weak));
extern "C" int __wrap___cxa_atexit(void (*function)(void*), void* argument, void* module);

namespace Platform {

namespace {

// A static object's destructor, run at the module's unload only.
struct CStaticDestructor {
    void (*function)(void*);
    void* object;
};

// Far more than the module's static objects with a destructor (the product's code registers some
// 300). Plain storage, which nothing destroys: the records are read at the unload, after every
// other object of the module was made.
constexpr std::size_t kStaticDestructors = 4096;
CStaticDestructor g_staticDestructors[kStaticDestructors];
std::atomic<std::size_t> g_staticDestructorCount{0};

// At the process's exit threads of ours (an editor still open, a skin still loading, a box up,
// the log's writer) and host threads inside calls of ours (a close, an instance being made) may
// run on while the exit list runs, and would use what it destroyed: the object stays, and the
// process's end frees it. At the unload no thread of the module runs any more.
void DestroyAtUnload(void* record)
{
    const auto* destructor = static_cast<const CStaticDestructor*>(record);
    if (IsModuleUnloading())
        destructor->function(destructor->object);
}

int RegisterWithRuntime(void (*function)(void*), void* argument, void* module)
{
    return (&__real___cxa_atexit != nullptr ? __real___cxa_atexit : __cxa_atexit)(function, argument, module);
}

} // namespace

// Registered with the module's handle, as the compiler registers a static object's destructor:
// atexit would do as much in a plain build, but a sanitizer's atexit runs the function only at
// the process's exit, after an unloaded module went.
bool RunWhenModuleGoes(void (*function)(void*), void* argument)
{
    return RegisterWithRuntime(function, argument, &__dso_handle) == 0;
}

} // namespace Platform

// Static objects are made on any thread (a function's static at its first call), so a record is
// taken with one atomic step. Should the records ever run out, the object is registered as it
// would be without the wrap.
extern "C" int __wrap___cxa_atexit(void (*function)(void*), void* argument, void* module)
{
    using namespace Platform;
    if (module != &__dso_handle)
        return RegisterWithRuntime(function, argument, module);
    const std::size_t index = g_staticDestructorCount.fetch_add(1);
    if (index >= kStaticDestructors)
        return RegisterWithRuntime(function, argument, module);
    g_staticDestructors[index] = {function, argument};
    return RegisterWithRuntime(&DestroyAtUnload, &g_staticDestructors[index], module);
}
