#include "Platform/Win32/CMessageQueue.h"

#include "Platform/System/Clock.h"
#include "Platform/System/ModuleExit.h"
#include "Platform/System/WaitOnAddress.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/IThreadEventSource.h"
#include "Platform/Win32/Messages.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace Platform {

namespace {

const HWND threadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

// The threads with an event source (their display connection) that are not waiting in poll(). At
// the process's exit such a thread (the editor's, running on under an editor the host never
// closed) may be inside the source's library, whose own finalisation at the exit's very end frees
// what its calls use (the display library's locks). The exit gives these threads a moment to come
// back to their queue; from then on a thread that comes back waits there for good and never
// calls the library again.
std::atomic<std::uint32_t> g_busySourceThreads{0};
std::atomic<std::uint32_t> g_sourcesEnded{0};
std::atomic<bool> g_sourcesEndRegistered{false};
// The calling thread is counted busy; it runs the exit (and is neither waited for nor stopped).
thread_local bool t_busyWithSource = false;
thread_local bool t_endsSources = false;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::int64_t kSourcesEndWaitMilliseconds = 500;
#elif defined(__has_feature)
constexpr std::int64_t kSourcesEndWaitMilliseconds =
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ? 500 : 10;
#else
constexpr std::int64_t kSourcesEndWaitMilliseconds = 10;
#endif

void EndSources(void*)
{
    t_endsSources = true;
    g_sourcesEnded.store(1);
    const std::uint32_t self = t_busyWithSource ? 1 : 0;
    std::int64_t now = 0;
    std::int64_t frequency = 1;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    const std::int64_t deadline = now + frequency * kSourcesEndWaitMilliseconds / 1000;
    for (std::uint32_t busy = g_busySourceThreads.load(); busy > self; busy = g_busySourceThreads.load())
        if (!WaitOnAddress(g_busySourceThreads, busy, deadline))
            return;
}

void LeaveSource()
{
    t_busyWithSource = false;
    g_busySourceThreads.fetch_sub(1);
    if (g_sourcesEnded.load() != 0)
        WakeByAddressAll(g_busySourceThreads);
}

// Counted busy first, then the end looked at: either the exit sees the thread busy and waits for
// it, or the thread sees the end.
void ComeBackToSource()
{
    t_busyWithSource = true;
    g_busySourceThreads.fetch_add(1);
    if (g_sourcesEnded.load() == 0 || t_endsSources)
        return;
    LeaveSource();
    for (;;)
        WaitOnAddress(g_sourcesEnded, 1, -1);
}

}

bool HaveThreadEventSourcesEnded()
{
    return g_sourcesEnded.load() != 0;
}

CMessageQueue::CMessageQueue(DWORD thread) : m_thread(thread)
{
}

CMessageQueue::~CMessageQueue()
{
    if (m_wakeDescriptor >= 0)
        ::close(m_wakeDescriptor);
}

DWORD CMessageQueue::GetThread() const
{
    return m_thread;
}

bool CMessageQueue::Post(const MSG& msg, std::shared_ptr<const std::array<BYTE, 256>> keys, std::uint64_t* sequence)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        if (sequence != nullptr)
            *sequence = m_nextSequence;
        m_posted.push_back(CPosted{msg, m_nextSequence++, std::move(keys)});
    }
    Notify();
    return true;
}

bool CMessageQueue::TakeBack(std::uint64_t sequence)
{
    std::lock_guard lock(m_mutex);
    return std::erase_if(m_posted, [&](const CPosted& p) { return p.sequence == sequence; }) != 0;
}

void CMessageQueue::PostQuit(int exitCode)
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_exitCode = exitCode;
    }
    Notify();
}

bool CMessageQueue::QueueSend(CSentMessage* sent)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        m_incomingSends.push_back(sent);
    }
    Notify();
    return true;
}

CSentMessage* CMessageQueue::TakeIncomingSend()
{
    std::lock_guard lock(m_mutex);
    if (m_incomingSends.empty())
        return nullptr;
    CSentMessage* sent = m_incomingSends.front();
    m_incomingSends.pop_front();
    return sent;
}

// The sender may return and drop `sent` as soon as the lock is released: only the queue, which
// the caller keeps alive, is touched afterwards.
void CMessageQueue::Complete(CSentMessage& sent, LRESULT result)
{
    {
        std::lock_guard lock(m_mutex);
        sent.result = result;
        sent.done = true;
    }
    Notify();
}

bool CMessageQueue::WaitForReplyOrSend(const CSentMessage& sent)
{
    for (;;) {
        std::uint32_t seen = 0;
        {
            std::lock_guard lock(m_mutex);
            if (sent.done || !m_incomingSends.empty())
                return sent.done;
            seen = m_changes.load(std::memory_order_relaxed);
        }
        WaitWhileUnchanged(seen, -1);
    }
}

bool CMessageQueue::Matches(HWND hwnd, UINT message, HWND filter, UINT first, UINT last)
{
    if (filter == threadMessagesOnly ? hwnd != nullptr : filter != nullptr && filter != hwnd)
        return false;
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool CMessageQueue::Peek(MSG& msg, HWND filter, UINT first, UINT last, UINT remove, const CPeekLimits& limits)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_posted.begin(); it != m_posted.end() && it->sequence < limits.postedBefore; ++it) {
        if (!Matches(it->msg.hwnd, it->msg.message, filter, first, last))
            continue;
        msg = it->msg;
        if ((remove & PM_REMOVE) != 0) {
            if (it->keys != nullptr)
                m_keys = it->keys;
            m_posted.erase(it);
        }
        return true;
    }
    if (m_quit && !limits.leaveQuit && Matches(nullptr, WM_QUIT, nullptr, first, last)) {
        msg = MSG{};
        msg.message = WM_QUIT;
        msg.wParam = static_cast<WPARAM>(m_exitCode);
        msg.time = GetTickCount();
        if ((remove & PM_REMOVE) != 0)
            m_quit = false;
        return true;
    }
    return false;
}

bool CMessageQueue::PeekTimer(MSG& msg, HWND filter, UINT first, UINT last, UINT remove, std::uint64_t dueBy)
{
    std::lock_guard lock(m_mutex);
    return PeekTimerLocked(msg, filter, first, last, remove, dueBy);
}

// A timer produces one WM_TIMER when it is due; missed periods are not caught up.
bool CMessageQueue::PeekTimerLocked(MSG& msg, HWND filter, UINT first, UINT last, UINT remove,
                                    std::uint64_t dueBy)
{
    std::uint64_t now = GetTickCount64();
    CTimer* earliest = nullptr;
    for (CTimer& timer : m_timers)
        if (timer.due <= now && timer.due <= dueBy && Matches(timer.hwnd, WM_TIMER, filter, first, last)
            && (earliest == nullptr || timer.due < earliest->due))
            earliest = &timer;
    if (earliest == nullptr)
        return false;
    msg = MSG{};
    msg.hwnd = earliest->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = earliest->id;
    msg.lParam = reinterpret_cast<LPARAM>(earliest->procedure);
    msg.time = static_cast<DWORD>(now);
    if ((remove & PM_REMOVE) != 0) {
        earliest->due = now + earliest->period;
        // Read before the timer runs: a ring after this one is for its next run.
        if (earliest->polling)
            earliest->bellSeen = ReadPollingBell();
    }
    return true;
}

std::uint64_t CMessageQueue::GetPostSequence()
{
    std::lock_guard lock(m_mutex);
    return m_nextSequence;
}

// A change made under the lock is counted after the lock was released, so a count that moved
// past the one read means the change is visible to the next look under the lock.
std::uint32_t CMessageQueue::GetChangeCount() const
{
    return m_changes.load(std::memory_order_acquire);
}

// Only the owning thread sets its timers, so the next deadline cannot come nearer meanwhile.
void CMessageQueue::WaitForChange(std::uint32_t seenChanges)
{
    std::int64_t deadline = -1;
    int timeout = -1;
    std::uint64_t due = 0;
    std::int64_t counter = 0;
    std::int64_t frequency = 0;
    if (!IsClockVirtual() && GetWakeDeadline(due) && QueryPerformanceCounter(&counter)
        && QueryPerformanceFrequency(&frequency)) {
        const std::uint64_t now = GetTickCount64();
        if (due <= now)
            return;
        deadline = counter + static_cast<std::int64_t>(due - now) * frequency / 1000;
        timeout = static_cast<int>(std::min<std::uint64_t>(due - now, INT32_MAX));
    }
    if (m_source != nullptr)
        PollWhileUnchanged(seenChanges, timeout);
    else
        WaitWhileUnchanged(seenChanges, deadline);
}

// On the owning thread, which is busy with its source from here until it polls.
void CMessageQueue::SetEventSource(IThreadEventSource* source)
{
    if (source != nullptr && m_wakeDescriptor < 0)
        m_wakeDescriptor = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (source != nullptr && !g_sourcesEndRegistered.exchange(true))
        RunWhenModuleGoes(&EndSources, nullptr);
    if (source != nullptr && m_source == nullptr)
        ComeBackToSource();
    else if (source == nullptr && m_source != nullptr)
        LeaveSource();
    std::lock_guard lock(m_mutex);
    m_source = source;
}

void CMessageQueue::ReadSourceEvents()
{
    if (m_source != nullptr)
        m_source->ReadEvents();
}

void CMessageQueue::FlushSource()
{
    if (m_source != nullptr)
        m_source->Flush();
}

// The poller is counted before the count is looked at again, and a change is counted before
// the pollers are: either the owner sees the change, or the changer writes the eventfd.
void CMessageQueue::PollWhileUnchanged(std::uint32_t seen, int timeout)
{
    if (m_source->Flush())
        return;
    m_pollers.fetch_add(1, std::memory_order_seq_cst);
    if (m_changes.load(std::memory_order_seq_cst) == seen) {
        pollfd descriptors[2] = {{m_source->GetDescriptor(), POLLIN, 0}, {m_wakeDescriptor, POLLIN, 0}};
        LeaveSource();
        ::poll(descriptors, m_wakeDescriptor >= 0 ? 2 : 1, timeout);
        ComeBackToSource();
        std::uint64_t drained = 0;
        if (m_wakeDescriptor >= 0 && ::read(m_wakeDescriptor, &drained, sizeof drained) < 0)
            drained = 0;
    }
    m_pollers.fetch_sub(1, std::memory_order_seq_cst);
}

void CMessageQueue::Wake()
{
    Notify();
}

void CMessageQueue::Notify()
{
    m_changes.fetch_add(1, std::memory_order_seq_cst);
    if (m_sleepers.load(std::memory_order_seq_cst) != 0)
        WakeByAddressAll(m_changes);
    if (m_pollers.load(std::memory_order_seq_cst) != 0) {
        const std::uint64_t one = 1;
        if (::write(m_wakeDescriptor, &one, sizeof one) < 0)
            return; // the counter is full: the owner is woken already
    }
}

// A reply or a send from a busy thread usually comes within a few microseconds, so the wait
// spins briefly before it sleeps. The sleeper is counted before the count is looked at again,
// and a change is counted before the sleepers are: one of the two sides sees the other.
bool CMessageQueue::WaitWhileUnchanged(std::uint32_t seen, std::int64_t deadline)
{
    constexpr int pauses = 256;
    constexpr int yields = 8;
    for (int i = 0; i < pauses + yields; ++i) {
        if (m_changes.load(std::memory_order_acquire) != seen)
            return true;
        if (i < pauses)
            YieldProcessor();
        else
            std::this_thread::yield();
    }
    m_sleepers.fetch_add(1, std::memory_order_seq_cst);
    bool changed = true;
    while (m_changes.load(std::memory_order_seq_cst) == seen) {
        if (!WaitOnAddress(m_changes, seen, deadline)) {
            changed = m_changes.load(std::memory_order_acquire) != seen;
            break;
        }
    }
    m_sleepers.fetch_sub(1, std::memory_order_seq_cst);
    return changed;
}

UINT_PTR CMessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure, bool polling)
{
    UINT period = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    std::unique_lock lock(m_mutex);
    auto found = std::find_if(m_timers.begin(), m_timers.end(),
                              [&](const CTimer& t) { return t.hwnd == hwnd && t.id == id; });
    if (found == m_timers.end() && hwnd == nullptr) {
        auto used = [&](UINT_PTR candidate) {
            return std::any_of(m_timers.begin(), m_timers.end(),
                               [&](const CTimer& t) { return t.hwnd == nullptr && t.id == candidate; });
        };
        do
            id = m_nextThreadTimerId++;
        while (id == 0 || used(id));
    }
    // A new polling timer has not seen any ring yet.
    CTimer timer{hwnd, id, period, GetTickCount64() + period, procedure, polling, ReadPollingBell() - 1};
    if (found != m_timers.end())
        *found = timer;
    else
        m_timers.push_back(timer);
    lock.unlock();
    Notify();
    return id != 0 ? id : 1;
}

bool CMessageQueue::KillTimer(HWND hwnd, UINT_PTR id)
{
    std::lock_guard lock(m_mutex);
    auto found = std::find_if(m_timers.begin(), m_timers.end(),
                              [&](const CTimer& t) { return t.hwnd == hwnd && t.id == id; });
    if (found == m_timers.end())
        return false;
    m_timers.erase(found);
    return true;
}

void CMessageQueue::ForgetWindow(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_timers, [&](const CTimer& t) { return t.hwnd == hwnd; });
    std::erase_if(m_posted, [&](const CPosted& p) { return p.msg.hwnd == hwnd; });
}

bool CMessageQueue::GetNextTimerDeadline(std::uint64_t& deadline)
{
    std::lock_guard lock(m_mutex);
    if (m_timers.empty())
        return false;
    deadline = UINT64_MAX;
    for (const CTimer& timer : m_timers)
        deadline = std::min(deadline, timer.due);
    return true;
}

bool CMessageQueue::GetWakeDeadline(std::uint64_t& deadline)
{
    const std::uint64_t pacedUntil = m_pacedUntil.load();
    const bool paced = GetTickCount64() < pacedUntil;
    const std::uint32_t bell = ReadPollingBell();
    bool sleepsThroughBell = false;
    std::lock_guard lock(m_mutex);
    deadline = UINT64_MAX;
    for (const CTimer& timer : m_timers) {
        if (timer.polling && paced && timer.bellSeen == bell) {
            sleepsThroughBell = true;
            deadline = std::min(deadline, std::max(timer.due, pacedUntil));
        } else {
            deadline = std::min(deadline, timer.due);
        }
    }
    m_bellSleptThrough.store(sleepsThroughBell ? bell : NotSleepingThroughBell);
    return !m_timers.empty();
}

void CMessageQueue::Pace(std::uint64_t until)
{
    m_pacedUntil.store(until);
    const std::uint64_t sleptThrough = m_bellSleptThrough.load();
    if (sleptThrough != NotSleepingThroughBell && sleptThrough != ReadPollingBell())
        Notify();
}

void CMessageQueue::Close()
{
    std::deque<CSentMessage*> pending;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        pending.swap(m_incomingSends);
        m_posted.clear();
        m_timers.clear();
    }
    for (CSentMessage* sent : pending) {
        const std::shared_ptr<CMessageQueue> sender = sent->sender;
        sender->Complete(*sent, 0);
    }
}

std::shared_ptr<const std::array<BYTE, 256>> CMessageQueue::GetKeyStates() const
{
    return m_keys;
}

bool CMessageQueue::IsIdle()
{
    std::lock_guard lock(m_mutex);
    return m_posted.empty() && m_incomingSends.empty() && m_timers.empty() && !m_quit && m_source == nullptr;
}

} // namespace Platform
