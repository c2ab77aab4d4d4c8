// Round trips between two threads: the single-thread invoker's synchronous call (the DSP
// script's call path) against the bare hand-over of two binary semaphores and of a condition
// variable. Run once, the program ends with the invoker's round trip beside the semaphores' one:
// both follow the scheduler, so the line has no goal.

#include "Zorvik/System/CMessageLoop.h"
#include "Zorvik/System/CSingleThreadInvoker.h"

#include "NoOpCommand.h"
#include "RatioReporter.h"
#include "SemaphorePingPong.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using ZorvikBench::SemaphorePingPong;

void ConditionVariablePingPong(benchmark::State& state)
{
    std::mutex mutex;
    std::condition_variable changed;
    int turn = 0; // 0: nobody, 1: partner's turn, 2: caller's turn, 3: stop
    std::thread partner([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return turn == 1 || turn == 3; });
            if (turn == 3)
                return;
            turn = 2;
            changed.notify_all();
        }
    });
    for (auto _ : state) {
        std::unique_lock<std::mutex> lock(mutex);
        turn = 1;
        changed.notify_all();
        changed.wait(lock, [&] { return turn == 2; });
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        turn = 3;
    }
    changed.notify_all();
    partner.join();
}

void SingleThreadInvokerSync(benchmark::State& state)
{
    Zorvik::System::CSingleThreadInvoker invoker(0.5f);
    ZorvikBench::CNoOpCommand command;
    for (auto _ : state)
        invoker.InvokeSync(&command, false);
}

void MessageLoopSync(benchmark::State& state)
{
    Zorvik::System::CMessageLoop loop;
    loop.Start();
    ZorvikBench::CNoOpCommand command;
    for (auto _ : state)
        loop.InvokeSync(&command, false);
    loop.Stop();
}

} // namespace

BENCHMARK(SemaphorePingPong)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SingleThreadInvokerSync)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ConditionVariablePingPong)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MessageLoopSync)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintRoundTrip("single-thread invoker round trip", "SingleThreadInvokerSync/real_time",
                                "SemaphorePingPong/real_time");
    });
}
