#pragma once

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/IThreadInvoker.h"

#include <atomic>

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

// Posts work for the target to an invoker unless work posted this way still waits there. The work
// reads the target's latest state when it runs, so one waiting command serves any number of
// changes and the invoker's thread has at most one such command per flag to run, however fast
// the changes come. The flag belongs to the target; the work clears it as it starts, so a change
// after that posts again. False when the invoker refused the work.
template <class T>
bool PostUnlessPending(IThreadInvoker& invoker, const std::shared_ptr<TLiveTarget<T>>& target,
                       std::atomic<bool>& posted, std::function<void(T&)> work)
{
    if (posted.exchange(true))
        return true;
    // The flag is only touched while the target lives, like the target itself.
    auto* command = new TLiveTargetCommand<T>(target, [&posted, work = std::move(work)](T& live) {
        posted = false;
        work(live);
    });
    if (invoker.InvokeAsync(command, true))
        return true;
    posted = false;
    return false;
}

} // namespace Zorvik::System
