#pragma once

#include "Platform/System/ModuleUnload.h"

#include <new>
#include <utility>

namespace Zorvik::System {

// A static object of the module that its unload destroys and the process's exit leaves alone:
// at the exit, threads of an instance the host never closed, or a host's thread still making an
// instance, may still use it, and the process's end frees it anyway. At the unload no thread of
// the module runs, and nothing of it stays behind.
template <class T>
class TModuleStatic {
public:
    template <class... TArguments>
    explicit TModuleStatic(TArguments&&... arguments)
    {
        new (m_storage) T(std::forward<TArguments>(arguments)...);
    }
    TModuleStatic(const TModuleStatic&) = delete;
    TModuleStatic& operator=(const TModuleStatic&) = delete;
    ~TModuleStatic()
    {
        if (Platform::IsModuleUnloading())
            Get().~T();
    }

    T& Get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }
    const T& Get() const { return *std::launder(reinterpret_cast<const T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

} // namespace Zorvik::System
