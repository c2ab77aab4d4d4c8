#pragma once

#include "Zorvik/System/CSingleThreadInvoker.h"
#include "Zorvik/System/CThread.h"
#include "Zorvik/System/IThreadInvoker.h"

#include "System/TestCommand.h"
#include "System/TestInvoker.h"
#include "System/ThreadRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace ZorvikTest {

// Where the objects stood for live (a worker thread of their own) and where their users live
// (this test's thread, whose posted work waits in a queue until the test runs it).
class CTwoThreadsFixture : public testing::Test {
protected:
    // Runs work on the target's thread and waits for it.
    void OnTarget(std::function<void()> work)
    {
        CFunctionCommand command(std::move(work));
        targetThread.InvokeSync(&command, false);
    }

    Zorvik::System::CSingleThreadInvoker targetThread {0.5f};
    CQueueInvoker userThread;
    const std::uint32_t userThreadId = Zorvik::System::CThread::GetCallerThreadId();
};

} // namespace ZorvikTest
