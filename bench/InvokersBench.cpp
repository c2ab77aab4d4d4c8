// Synchronous calls through the window invoker, from one caller and from four callers at once,
// against the single-thread invoker's round trip (which serves one caller at a time). The window
// invoker's callers wait while the window's thread pumps, so a call costs a hand-over both ways
// plus the bookkeeping of its pending entry. Run once, the program ends with one ratio per number
// of callers: time per call through the window invoker / single-thread invoker (goal: at most 3).
// Both sides are cross-thread wake-ups, which follow the scheduler: each runs 10 repetitions in
// random interleaving and the median ratio counts.

#include "Zorvik/GUI/CWin32ThreadInvoker.h"
#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CSingleThreadInvoker.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"

#include "NoOpCommand.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

// A thread that owns a window invoker and pumps its messages until it is told to stop.
class CInvokerWindowThread {
public:
    CInvokerWindowThread() : m_thread([this] { Run(); }) { m_ready.Wait(-1); }

    ~CInvokerWindowThread()
    {
        m_invoker.load()->InvokeAsync(&m_stopCommand, false);
        m_thread.join();
    }

    Zorvik::GUI::CWin32ThreadInvoker& GetInvoker() { return *m_invoker.load(); }

private:
    class CStopCommand : public Zorvik::Core::ICommand {
    public:
        explicit CStopCommand(std::atomic<bool>& stop) : m_stop(stop) {}
        bool Execute() override
        {
            m_stop = true;
            return true;
        }

    private:
        std::atomic<bool>& m_stop;
    };

    void Run()
    {
        Zorvik::GUI::CWin32ThreadInvoker invoker(Platform::HWND_MESSAGE);
        m_invoker = &invoker;
        m_ready.Set();
        Platform::MSG msg;
        while (!m_stop && Platform::GetMessage(&msg, nullptr, 0, 0) > 0)
            Platform::DispatchMessage(&msg);
    }

    std::atomic<bool> m_stop {false};
    CStopCommand m_stopCommand {m_stop};
    std::atomic<Zorvik::GUI::CWin32ThreadInvoker*> m_invoker {nullptr};
    Zorvik::System::CEvent m_ready {false};
    std::thread m_thread;
};

CInvokerWindowThread* g_windowThread = nullptr;

void SingleThreadInvokerSync(benchmark::State& state)
{
    Zorvik::System::CSingleThreadInvoker invoker(0.5f);
    ZorvikBench::CNoOpCommand command;
    for (auto _ : state)
        invoker.InvokeSync(&command, false);
}

void WindowInvokerSync(benchmark::State& state)
{
    Zorvik::GUI::CWin32ThreadInvoker& invoker = g_windowThread->GetInvoker();
    ZorvikBench::CNoOpCommand command;
    for (auto _ : state)
        invoker.InvokeSync(&command, false);
}

void WindowInvokerSyncOneCaller(benchmark::State& state)
{
    WindowInvokerSync(state);
}

// Time per call is the wall time of the run over the calls of all four callers.
void WindowInvokerSyncFourCallers(benchmark::State& state)
{
    WindowInvokerSync(state);
}

} // namespace

constexpr int kInvokerRepetitions = 10;
constexpr double kInvokerRepetitionSeconds = 0.1;

BENCHMARK(SingleThreadInvokerSync)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(kInvokerRepetitions)->MinTime(kInvokerRepetitionSeconds);
BENCHMARK(WindowInvokerSyncOneCaller)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(kInvokerRepetitions)->MinTime(kInvokerRepetitionSeconds);
BENCHMARK(WindowInvokerSyncFourCallers)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(kInvokerRepetitions)->MinTime(kInvokerRepetitionSeconds);

int main(int argc, char** argv)
{
    CInvokerWindowThread windowThread;
    g_windowThread = &windowThread;
    return ZorvikBench::RunBenchmarks(argc, argv, {.randomInterleaving = true}, [&](const auto& reporter) {
        reporter.PrintMedianRatio("window invoker sync call, one caller / single-thread invoker",
                                  "WindowInvokerSyncOneCaller/min_time:0.100/repeats:10/real_time",
                                  "SingleThreadInvokerSync/min_time:0.100/repeats:10/real_time", 3);
        reporter.PrintMedianRatio("window invoker sync call, four callers / single-thread invoker",
                                  "WindowInvokerSyncFourCallers/min_time:0.100/repeats:10/real_time/threads:4",
                                  "SingleThreadInvokerSync/min_time:0.100/repeats:10/real_time", 3);
    });
}
