#pragma once

#include "Platform/System/WaitOnAddress.h"
#include "ThreadWakeUps.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ZorvikTests {

// Holds the process's threads of a name where they stand, until released: a test that needs one
// event before another (a close before the watchdog stops a shutdown that hangs) holds the thread
// that makes the later one, so the order is forced rather than left to how fast the machine runs.
// Each thread is sent a signal whose handler waits until the release. The kernel runs the handler
// before the thread goes on; under the thread sanitizer, at the thread's next intercepted call
// (a watchdog's next lock or wait, before its next look). One hold at a time in a process.
class CThreadHold {
public:
    explicit CThreadHold(const std::string& name)
    {
        struct sigaction action {};
        action.sa_handler = &Wait;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(kSignal, &action, nullptr);
        s_held.store(1);
        VisitThreadsNamed(name, [this](const std::filesystem::path& thread) {
            const long id = std::stol(thread.filename().string());
            m_threads += ::syscall(SYS_tgkill, ::getpid(), id, kSignal) == 0 ? 1 : 0;
        });
    }
    CThreadHold(const CThreadHold&) = delete;
    CThreadHold& operator=(const CThreadHold&) = delete;
    ~CThreadHold() { Release(); }

    // How many threads of the name there were to hold.
    int CountThreads() const { return m_threads; }
    // Lets the held threads go on.
    void Release()
    {
        s_held.store(0);
        Platform::WakeByAddressAll(s_held);
    }

private:
    static constexpr int kSignal = SIGUSR2;

    static void Wait(int)
    {
        const int error = errno;
        while (s_held.load() != 0)
            Platform::WaitOnAddress(s_held, 1, -1);
        errno = error;
    }

    // Whether the threads wait; a futex word, waited on inside the signal's handler.
    static inline std::atomic<std::uint32_t> s_held{0};
    int m_threads = 0;
};

} // namespace ZorvikTests
