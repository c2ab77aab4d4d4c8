#pragma once

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/CCriticalSection.h"

#include <functional>
#include <memory>
#include <utility>

namespace Zorvik::System {

// Lets work that was handed to another thread reach its target only while the target lives.
// The target shares the guard with every piece of work it hands out and revokes it before it
// dies; work runs under the guard's lock, so revoking waits for work under way on another thread.
template <class T>
class TLiveTarget {
public:
    explicit TLiveTarget(T* target) : m_target(target) {}
    TLiveTarget(const TLiveTarget&) = delete;
    TLiveTarget& operator=(const TLiveTarget&) = delete;

    // Runs the work on the target; false when the target is gone.
    template <class Work>
    bool Run(Work&& work)
    {
        Core::CAutoLock guard(m_lock);
        if (m_target == nullptr)
            return false;
        std::forward<Work>(work)(*m_target);
        return true;
    }

    void Revoke()
    {
        Core::CAutoLock guard(m_lock);
        m_target = nullptr;
    }

private:
    CCriticalSection m_lock;
    T* m_target;
};

// A command that runs its work on a guarded target, or does nothing once the target is gone.
template <class T>
class TLiveTargetCommand : public virtual Core::ICommand {
public:
    TLiveTargetCommand(std::shared_ptr<TLiveTarget<T>> target, std::function<void(T&)> work)
        : m_target(std::move(target)), m_work(std::move(work))
    {
    }

    bool Execute() override { return m_target->Run(m_work); }

private:
    std::shared_ptr<TLiveTarget<T>> m_target;
    std::function<void(T&)> m_work;
};

} // namespace Zorvik::System
