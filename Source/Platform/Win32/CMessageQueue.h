#pragma once

#include "Platform/Win32/Types.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

class CMessageQueue;
class IThreadEventSource;

// A message sent from another thread, waiting for the owning thread to handle it. The
// sender waits on its own queue until the owner completes it there.
struct CSentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Asks the owning thread to destroy the window (a parent of another thread went away).
    bool destroyRequest = false;
    std::shared_ptr<CMessageQueue> sender;
    LRESULT result = 0;
    bool done = false;
};

// What a peek may take: the pump of a host-driven thread takes only what was there when it
// began, so a handler that posts again or a slow timer cannot keep it busy for ever.
struct CPeekLimits {
    std::uint64_t postedBefore = UINT64_MAX;
    std::uint64_t timersDueBy = UINT64_MAX;
    bool leaveQuit = false;
};

// The message queue of one thread: posted messages, the quit request, incoming sends from
// other threads and the thread's timers. Every change wakes the owning thread: it bumps a
// change count after the lock is released, and the owner waits for the count to move (a short
// spin, then a futex sleep), so a hand-over between two busy threads costs no system call.
class CMessageQueue {
public:
    explicit CMessageQueue(DWORD thread);
    ~CMessageQueue();
    CMessageQueue(const CMessageQueue&) = delete;
    CMessageQueue& operator=(const CMessageQueue&) = delete;

    DWORD GetThread() const;

    // An input message carries the key state of its moment, which the thread sees while it
    // handles the message. The message's number, for TakeBack, goes to `sequence` when given.
    bool Post(const MSG& msg, std::shared_ptr<const std::array<BYTE, 256>> keys = nullptr,
              std::uint64_t* sequence = nullptr);
    // Removes a posted message the owning thread has not taken yet; false when it is no longer
    // queued (taken, or dropped with its window).
    bool TakeBack(std::uint64_t sequence);
    void PostQuit(int exitCode);
    bool QueueSend(CSentMessage* sent);
    CSentMessage* TakeIncomingSend();
    // Called on the sender's queue by the thread that handled the message.
    void Complete(CSentMessage& sent, LRESULT result);
    // Waits until the message is completed or a send arrives; true when completed.
    bool WaitForReplyOrSend(const CSentMessage& sent);

    // Posted messages, then the quit request; timers come separately, after painting.
    bool Peek(MSG& msg, HWND filter, UINT first, UINT last, UINT remove, const CPeekLimits& limits);
    bool PeekTimer(MSG& msg, HWND filter, UINT first, UINT last, UINT remove, std::uint64_t dueBy);
    static bool Matches(HWND hwnd, UINT message, HWND filter, UINT first, UINT last);
    std::uint64_t GetPostSequence();
    std::uint32_t GetChangeCount() const;
    // Waits until something changed since the count was read, or the next timer is due.
    void WaitForChange(std::uint32_t seenChanges);
    void Wake();

    // The owning thread's other input (a display connection); only the owner calls these.
    void SetEventSource(IThreadEventSource* source);
    void ReadSourceEvents();
    void FlushSource();

    // A polling timer sleeps through a paced stretch while the bell is still (see
    // SetPollingTimer).
    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure, bool polling);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    // A window went: its timers end and what was posted to it is dropped undelivered.
    void ForgetWindow(HWND hwnd);
    bool GetNextTimerDeadline(std::uint64_t& deadline);
    // From the pacing thread: the owner's polling timers may sleep until `until` (GetTickCount64
    // time) while the bell is still; wakes the owner when it sleeps so and the bell rang since.
    void Pace(std::uint64_t until);

    // The thread is ending or gives its queue up: nothing more is accepted and waiting senders
    // are released.
    void Close();
    // The key state of the last input message the owner took; only the owner asks.
    std::shared_ptr<const std::array<BYTE, 256>> GetKeyStates() const;
    // Nothing posted, sent, timed or quit waits, and no event source is set: the queue can go.
    bool IsIdle();

private:
    struct CPosted {
        MSG msg;
        std::uint64_t sequence = 0;
        std::shared_ptr<const std::array<BYTE, 256>> keys;
    };
    struct CTimer {
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        UINT period = 0;
        std::uint64_t due = 0;
        TIMERPROC procedure = nullptr;
        bool polling = false;
        // The polling bell when the timer last ran.
        std::uint32_t bellSeen = 0;
    };

    bool PeekTimerLocked(MSG& msg, HWND filter, UINT first, UINT last, UINT remove, std::uint64_t dueBy);
    // When the owner must wake for its timers: a polling timer counts from the end of the pacing
    // while the thread is paced and the bell has not rung since the timer last ran. Notes the
    // bell such a timer sleeps through.
    bool GetWakeDeadline(std::uint64_t& deadline);
    // Tells the owner about a change made under the lock; called after the lock is released.
    void Notify();
    // Waits while the change count still holds `seen`; false when the deadline (performance
    // counter units, -1 for none) passed first.
    bool WaitWhileUnchanged(std::uint32_t seen, std::int64_t deadline);
    // The same with an event source: polls its descriptor and the wake-up descriptor, for at
    // most the milliseconds given (-1: no limit).
    void PollWhileUnchanged(std::uint32_t seen, int timeout);

    const DWORD m_thread;
    std::mutex m_mutex;
    std::atomic<std::uint32_t> m_changes {0};
    // Owner threads asleep on m_changes; a change enters the kernel only when there is one.
    std::atomic<std::uint32_t> m_sleepers {0};
    // With an event source the owner waits in poll: a change then also writes the eventfd,
    // when the owner is polling or about to. Set under the lock, for IsIdle on other threads.
    IThreadEventSource* m_source = nullptr;
    int m_wakeDescriptor = -1;
    std::atomic<std::uint32_t> m_pollers {0};
    std::deque<CPosted> m_posted;
    std::uint64_t m_nextSequence = 0;
    std::deque<CSentMessage*> m_incomingSends;
    std::vector<CTimer> m_timers;
    std::atomic<std::uint64_t> m_pacedUntil {0};
    // The bell the owner's polling timers sleep through now, or NotSleepingThroughBell.
    static constexpr std::uint64_t NotSleepingThroughBell = UINT64_MAX;
    std::atomic<std::uint64_t> m_bellSleptThrough {NotSleepingThroughBell};
    UINT_PTR m_nextThreadTimerId = 1;
    std::shared_ptr<const std::array<BYTE, 256>> m_keys;
    bool m_quit = false;
    int m_exitCode = 0;
    bool m_closed = false;
};

} // namespace Platform
