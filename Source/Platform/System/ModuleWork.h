#pragma once

#include <atomic>
#include <utility>

namespace Platform {

// Work under way on a module thread (StartModuleThread) that uses the module's long-lived objects,
// while nobody waits for it: a process may exit meanwhile. Exit destroys those objects in the
// reverse order of their making, so one that the work made itself goes before anything made
// ahead of it, and no single waiter can be made early enough. Each object the work may make or
// use waits in its destructor for the work's end instead (TWaitingForModuleWork), whatever its
// place. One count per module: the symbols are hidden.
namespace ModuleWork {
inline std::atomic<int> g_underWay{0};
} // namespace ModuleWork

class CModuleWorkScope {
public:
    CModuleWorkScope() { ++ModuleWork::g_underWay; }
    ~CModuleWorkScope()
    {
        if (--ModuleWork::g_underWay == 0)
            ModuleWork::g_underWay.notify_all();
    }
    CModuleWorkScope(const CModuleWorkScope&) = delete;
    CModuleWorkScope& operator=(const CModuleWorkScope&) = delete;
};

// Returns once no module work is under way. Never called by the work itself.
inline void WaitForModuleWork()
{
    for (int underWay = ModuleWork::g_underWay.load(); underWay != 0; underWay = ModuleWork::g_underWay.load())
        ModuleWork::g_underWay.wait(underWay);
}

// A long-lived object of the module (a function's static) that module work may use: it goes
// only after that work has ended.
template <typename T>
class TWaitingForModuleWork : public T {
public:
    using T::T;
    TWaitingForModuleWork() = default;
    explicit TWaitingForModuleWork(T&& value) : T(std::move(value)) {}
    ~TWaitingForModuleWork() { WaitForModuleWork(); }
};

} // namespace Platform
