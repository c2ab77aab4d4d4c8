#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Zorvik::System {

// A native thread running a plain function with its user data. The object is the thread's
// handle: destroying it (or starting again) lets go of the thread without waiting for or
// stopping it, so owners end their threads first.
class CThread {
public:
    using ThreadFunction = bool (*)(void* userData);

    static constexpr std::uint32_t Infinite = 0xFFFFFFFF;
    // Answers of Wait.
    static constexpr std::uint32_t WaitObject0 = 0;
    static constexpr std::uint32_t WaitTimeout = 0x102;
    static constexpr std::uint32_t WaitFailed = 0xFFFFFFFF;

    CThread(ThreadFunction function, void* userData, bool startNow);
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Starts a new thread; a priority of 0 or more is then applied (SetPriority) and its result
    // answered, a negative one leaves the priority as inherited.
    virtual bool Start(float priority = -1.0f);
    // No thread can be stopped safely from outside on this system: always false.
    virtual bool Terminate();
    // Waits for the thread to end: WaitObject0 when it ended, WaitTimeout, or WaitFailed when
    // nothing was started. Infinite waits without limit.
    virtual std::uint32_t Wait(std::uint32_t milliseconds);
    virtual std::uint32_t GetThreadId() const;
    virtual bool IsCurrentThread() const;
    virtual ~CThread();

    // Whether the thread was started by another process: the child of a fork has none of its
    // parent's threads, and one started there never runs, ends or answers here. False when
    // nothing was started.
    bool IsFromAnotherProcess() const;

    // The thread function's result once the thread has ended (1 or 0); false while it runs or
    // when nothing was started.
    bool GetExitCode(std::uint32_t& exitCode) const;

    // Maps a relative priority (clamped to [0, 1]) to the system scale: the integer part of
    // priority x 6 selects idle, lowest, below normal, normal, above normal, highest or
    // time-critical. Only 1.0 and above give time-critical.
    static int GetSystemPriority(float priority);
    static bool SetPriority(std::uint32_t threadId, float priority);
    // Waits without limit for a thread started by a CThread; returns at once for other ids.
    static void WaitForThread(std::uint32_t threadId);
    static bool IsSameThread(std::uint32_t first, std::uint32_t second);
    static std::uint32_t GetCallerThreadId();

    class CState;

private:
    void CloseHandle();

    std::shared_ptr<CState> m_handle;
    void* m_userData;
    ThreadFunction m_function;
    std::atomic<std::uint32_t> m_threadId {0};
    // The process that started the thread; 0 before any start. Read from any thread.
    std::atomic<std::uint32_t> m_process {0};
};

} // namespace Zorvik::System
