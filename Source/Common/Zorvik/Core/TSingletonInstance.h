#pragma once

#include "Zorvik/Core/CAutoLock.h"

#include <new>

namespace Zorvik::Core {

// A holder of one process-wide instance of T, shared by all holders of the same
// instantiation: the first holder that asks creates it, each asking holder counts as one
// user, and the destruction of the last user destroys it. L is the class-wide lock.
template <class T, class L>
class TSingletonInstance {
public:
    TSingletonInstance() = default;
    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;

    virtual T* CreateInstance() { return new T(); }

    T* GetInstance()
    {
        CAutoLock lock(ClassLock());
        if (!m_registered) {
            m_registered = true;
            if (s_users++ == 0)
                s_instance = CreateInstance();
        }
        return s_instance;
    }

    virtual ~TSingletonInstance()
    {
        if (!m_registered)
            return;
        CAutoLock lock(ClassLock());
        if (--s_users == 0) {
            delete s_instance;
            s_instance = nullptr;
        }
    }

private:
    // Never destroyed, so holders with static storage may still use it at process exit; kept
    // off the heap, so a module unloaded with it leaves no allocation behind.
    static L& ClassLock()
    {
        alignas(L) static unsigned char storage[sizeof(L)];
        static L* lock = new (storage) L();
        return *lock;
    }

    bool m_registered = false;
    static inline T* s_instance = nullptr;
    static inline int s_users = 0;
};

} // namespace Zorvik::Core
