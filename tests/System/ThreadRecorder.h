#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/System/CThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

namespace ZorvikTest {

// Counts the runs of a listener and remembers the thread of the last one.
struct CThreadRecorder : Zorvik::Core::ICommand {
    explicit CThreadRecorder(std::function<void()> work = {}) : work(std::move(work)) {}
    bool Execute() override
    {
        ++count;
        thread = Zorvik::System::CThread::GetCallerThreadId();
        if (work)
            work();
        return true;
    }
    std::function<void()> work;
    std::atomic<int> count = 0;
    std::atomic<std::uint32_t> thread = 0;
};

} // namespace ZorvikTest
