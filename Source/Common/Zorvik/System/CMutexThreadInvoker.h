#pragma once

#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/IThreadInvoker.h"

namespace Zorvik::System {

// Runs every command at once on the calling thread under one re-entrant lock, synchronous and
// asynchronous calls alike; for objects shared by threads without belonging to one. Every
// thread counts as the invoker's, so callers always run their changes directly.
class CMutexThreadInvoker : public virtual IThreadInvoker {
public:
    CMutexThreadInvoker() = default;
    ~CMutexThreadInvoker() override = default;

    bool InvokeSync(Core::ICommand* command, bool deleteCommand) override;
    bool InvokeAsync(Core::ICommand* command, bool deleteCommand) override;
    bool IsInvokerThread() override;

    static IThreadInvoker* GetThreadInvoker(CMutexThreadInvoker* invoker);

    // The lock every command runs under, for objects that share it with the invoker.
    Core::ILock* GetLock() { return &m_lock; }

private:
    CCriticalSection m_lock;
};

} // namespace Zorvik::System
