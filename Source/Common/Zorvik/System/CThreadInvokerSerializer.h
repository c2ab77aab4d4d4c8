#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/ITimerProvider.h"

#include <cstdint>
#include <list>

namespace Zorvik::System {

// Collects asynchronous commands and runs them in batches on the ticks of a timer (on the timer
// provider's thread; a polling timer, which a still stretch lets sleep); synchronous calls go
// straight to a target invoker. Commands may be queued
// at any time but run only while the serializer is started. Lock order: the execution lock, then
// the queue lock; commands run under the execution lock only, so they may queue further commands,
// which run in the same batch.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual Core::ICommand,
                                 public virtual Core::IRefreshTime {
public:
    CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timers, std::int32_t refreshMilliseconds);
    CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
    CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;
    // Destroys the queued commands without running them. Its owner stops it first.
    ~CThreadInvokerSerializer() override;

    void Start();
    void Stop();

    // False (the command not run) without a target.
    bool InvokeSync(Core::ICommand* command, bool deleteCommand) override;
    // False while a flush runs on another thread: the command is then neither queued nor
    // destroyed, and stays the caller's.
    bool InvokeAsync(Core::ICommand* command, bool deleteCommand) override;
    bool IsInvokerThread() override;

    // The timer tick: runs the queue.
    bool Execute() override;

    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;

    // Destroys every queued command without running it.
    void ClearQueue();
    // Runs what is queued now (when started), then drops what is left; refuses new commands
    // meanwhile.
    void Flush();

private:
    using Record = Core::TOwnership<Core::ICommand>;

    std::list<Record> m_queue;
    ITimerProvider* m_timers;
    IThreadInvoker* m_target;
    CCriticalSection m_queueLock;
    CCriticalSection m_executionLock;
    std::int32_t m_refreshTime;
    bool m_started = false;
    bool m_accepting = true;
};

} // namespace Zorvik::System
