#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CThread.h"
#include "Zorvik/System/IThreadInvoker.h"

#include <deque>
#include <mutex>
#include <utility>

namespace ZorvikTest {

// Stands for the thread that built it: asynchronous commands wait in a queue until the test runs
// them there; synchronous ones run at once.
class CQueueInvoker : public Zorvik::System::IThreadInvoker {
public:
    ~CQueueInvoker() override
    {
        for (auto& [command, owned] : m_pending)
            if (owned)
                delete command;
    }

    bool InvokeSync(Zorvik::Core::ICommand* command, bool deleteCommand) override
    {
        command->Execute();
        if (deleteCommand)
            delete command;
        return true;
    }

    bool InvokeAsync(Zorvik::Core::ICommand* command, bool deleteCommand) override
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_pending.emplace_back(command, deleteCommand);
        }
        queued.Set();
        return true;
    }

    bool IsInvokerThread() override { return Zorvik::System::CThread::GetCallerThreadId() == m_owner; }

    // Runs what is queued; answers how many commands ran.
    int RunPending()
    {
        std::deque<std::pair<Zorvik::Core::ICommand*, bool>> pending;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            pending.swap(m_pending);
            queued.Reset();
        }
        for (auto& [command, owned] : pending) {
            command->Execute();
            if (owned)
                delete command;
        }
        return static_cast<int>(pending.size());
    }

    std::size_t GetPendingCount()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_pending.size();
    }

    Zorvik::System::CEvent queued {false}; // set while something waits in the queue

private:
    std::mutex m_mutex;
    std::deque<std::pair<Zorvik::Core::ICommand*, bool>> m_pending;
    std::uint32_t m_owner = Zorvik::System::CThread::GetCallerThreadId();
};

} // namespace ZorvikTest
