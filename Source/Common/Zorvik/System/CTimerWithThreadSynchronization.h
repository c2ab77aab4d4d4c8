#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/ITimerProvider.h"
#include "Zorvik/System/TLiveTarget.h"

#include <boost/unordered_map.hpp>

#include <cstdint>
#include <memory>

namespace Zorvik::System {

// Timers measured by an underlying provider (a background loop) whose commands run on another
// thread: each tick is handed to the target invoker, never more than one hand-over per timer at
// a time. While a hand-over is outstanding up to 16 ticks in a row are skipped; the 17th hands
// over again. Timers are added and removed on the target thread, where the commands run; a
// hand-over that arrives after its timer was removed, or after this object died, does not run.
// Removal never waits for a tick that is handing over: with a target that runs commands at once
// under its own lock, that tick waits for the lock the remover may hold. Such a tick takes its
// timer out of the underlying provider itself once its hand-over returns.
class CTimerWithThreadSynchronization : public virtual ITimerProvider {
public:
    CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target);
    CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
    CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;
    // Removes and destroys the adapters; the underlying provider must still exist.
    ~CTimerWithThreadSynchronization() override;

    bool AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    std::int64_t GetMilliseconds() const override { return m_provider->GetMilliseconds(); }

    // Ticks skipped in a row before a hand-over is repeated.
    static constexpr std::int32_t MaxSkippedTicks = 16;

    class CThreadSyncCommandAdapter;

private:
    void Dispatch(Core::ICommand* command);
    void Retire(CThreadSyncCommandAdapter* adapter);

    ITimerProvider* m_provider;
    IThreadInvoker* m_target;
    boost::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> m_adapters;
    std::shared_ptr<TLiveTarget<CTimerWithThreadSynchronization>> m_alive;
};

// The underlying provider's timer for one command: it hands the command's ticks over.
class CTimerWithThreadSynchronization::CThreadSyncCommandAdapter : public virtual Core::ICommand {
public:
    CThreadSyncCommandAdapter(Core::ICommand* command, ITimerProvider* provider, IThreadInvoker* target,
                              std::shared_ptr<TLiveTarget<CTimerWithThreadSynchronization>> owner);

    // A tick, on the underlying provider's thread.
    bool Execute() override;
    // The hand-over arrived on the target thread.
    void MarkReady();
    // Ends the hand-overs. True when the caller takes the adapter out of the provider now; false
    // when a tick is handing over at this moment and will do so itself when the hand-over returns.
    bool Retire();

private:
    Core::ICommand* m_command;
    ITimerProvider* m_provider;
    IThreadInvoker* m_target;
    std::shared_ptr<TLiveTarget<CTimerWithThreadSynchronization>> m_owner;
    // Under the lock:
    bool m_ready = true;
    CCriticalSection m_lock;
    std::int32_t m_skippedTicks = 0;
    bool m_handingOver = false;
    bool m_retired = false;
};

} // namespace Zorvik::System
