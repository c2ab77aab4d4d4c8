/*
 * Moves messages between threads and pumps them through per-thread queues found in CThreadQueues.
 * A send runs the window procedure directly on the owning thread. From elsewhere it lends a stack
 * record to the owner's queue and blocks until Serve completes it. Posts are queued and picked up
 * later by PeekAny, which GetMessage, PeekMessage and ProcessPendingMessages share and which ranks
 * posted messages above paints and paints above timers. Each pump serves incoming sends before it
 * peeks, so a thread that pumps also answers the threads waiting for it.
 */
#include "Platform/Win32/Messages.h"

#include "Platform/System/Clock.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/CInputRouter.h"
#include "Platform/Win32/CThreadQueues.h"
#include "Platform/Win32/IThreadEventSource.h"
#include "Platform/Win32/LastError.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/Windows.h"

#include <atomic>
#include <vector>

namespace Platform {

namespace {

std::shared_ptr<CMessageQueue> OwnQueue()
{
    return CThreadQueues::GetInstance().GetCurrentThreadQueue();
}

void Serve(CSentMessage& sent)
{
    // The result stays 0 for a destroy request, and for a window that is gone or belongs to
    // another thread by the time the send is served.
    LRESULT result = 0;
    if (sent.destroyRequest)
        DestroyWindow(sent.hwnd);
    else if (GetWindowThreadProcessId(sent.hwnd, nullptr) == GetCurrentThreadId())
        result = CallProcedureOf(sent.hwnd, sent.message, sent.wParam, sent.lParam);
    // The record lives on the sender's stack and may vanish as soon as Complete releases that
    // thread. The local pointer keeps the sender's queue alive until Complete has returned.
    const std::shared_ptr<CMessageQueue> sender = sent.sender;
    sender->Complete(sent, result);
}

void ServeIncomingSends(CMessageQueue& queue)
{
    while (CSentMessage* sent = queue.TakeIncomingSend())
        Serve(*sent);
}

// Hands the message to the owner's queue and waits, serving sends made to this thread.
LRESULT SendToOwner(CSentMessage& sent, DWORD owner)
{
    std::shared_ptr<CMessageQueue> target = CThreadQueues::GetInstance().Find(owner);
    std::shared_ptr<CMessageQueue> own = OwnQueue();
    // Set before QueueSend, because the owner may serve the record at once and needs to know whom
    // to answer.
    sent.sender = own;
    if (target == nullptr || !target->QueueSend(&sent))
        return 0;
    // A false answer means that another thread's send came in first. Serving it here keeps two
    // threads that send to each other from waiting forever.
    while (!own->WaitForReplyOrSend(sent))
        ServeIncomingSends(*own);
    return sent.result;
}

// A window may go between finding its queue and posting: the poster then takes back what it
// posted, so nothing waits in the queue for a window that no longer exists. A message no longer
// there was taken by the owning thread (and maybe handled, the window gone for that very reason)
// or dropped with the window, as any post before a window goes: the post succeeded, and the
// caller must not undo what it handed over.
bool PostToWindow(HWND hwnd, const MSG& msg, std::shared_ptr<const std::array<BYTE, 256>> keys = nullptr)
{
    const DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
    std::shared_ptr<CMessageQueue> queue = owner != 0 ? CThreadQueues::GetInstance().Find(owner) : nullptr;
    // The sequence number identifies this one post, so that TakeBack cannot remove an equal
    // message posted by someone else.
    std::uint64_t sequence = 0;
    if (queue == nullptr || !queue->Post(msg, std::move(keys), &sequence))
        return false;
    if (IsWindow(hwnd) || !queue->TakeBack(sequence))
        return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

} // namespace

// Has the window destroyed by its own thread, through the same queue as a send, and returns once
// that thread has served the request. A handle without an owner is ignored.
void SendDestroyRequest(HWND hwnd)
{
    DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
    if (owner == 0)
        return;
    CSentMessage sent;
    sent.hwnd = hwnd;
    sent.destroyRequest = true;
    SendToOwner(sent, owner);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
    if (owner == 0)
        return 0;
    if (owner == GetCurrentThreadId())
        return CallProcedureOf(hwnd, message, wParam, lParam);
    // The record can stay on this stack, since SendToOwner does not return before the owner has
    // completed it or its queue has refused it.
    CSentMessage sent;
    sent.hwnd = hwnd;
    sent.message = message;
    sent.wParam = wParam;
    sent.lParam = lParam;
    return SendToOwner(sent, owner);
}

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == nullptr)
        return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
    return PostToWindow(hwnd, MSG{hwnd, message, wParam, lParam, GetTickCount(), {}});
}

bool PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<CMessageQueue> queue =
        threadId == GetCurrentThreadId() ? OwnQueue() : CThreadQueues::GetInstance().Find(threadId);
    if (queue == nullptr) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return false;
    }
    MSG msg{nullptr, message, wParam, lParam, GetTickCount(), {}};
    return queue->Post(msg);
}

void PostQuitMessage(int exitCode)
{
    OwnQueue()->PostQuit(exitCode);
}

namespace {

const HWND threadMessagesFilter = reinterpret_cast<HWND>(LONG_PTR{-1});

// WM_PAINT for a window of the thread waiting for it, unless it was painted already in this
// pump (a procedure that does not validate would otherwise keep the pump busy).
bool PeekPaint(MSG& msg, HWND filter, UINT first, UINT last, UINT remove, const std::vector<HWND>& painted)
{
    // The filter is passed as the window too, since the target is not known yet, so what this
    // really tests is whether WM_PAINT lies in the message range. Messages of the thread itself
    // never include a paint.
    if (filter == threadMessagesFilter || !CMessageQueue::Matches(filter, WM_PAINT, filter, first, last))
        return false;
    // The list of painted windows counts only for an unfiltered peek; a filter on one window asks
    // just whether that window needs painting.
    HWND target = filter == nullptr ? FindWindowToPaint(GetCurrentThreadId(), painted)
                                    : (WindowNeedsPaint(filter) ? filter : nullptr);
    if (target == nullptr)
        return false;
    msg = MSG{target, WM_PAINT, 0, 0, GetTickCount(), {}};
    // Only the internal paint flag is cleared here. The update region stays until BeginPaint or a
    // validation, so a procedure that does neither gets WM_PAINT again at a later peek.
    if ((remove & PM_REMOVE) != 0)
        ClearInternalPaint(target);
    return true;
}

bool PeekAny(CMessageQueue& own, MSG& msg, HWND filter, UINT first, UINT last, UINT remove, const CPeekLimits& limits,
             const std::vector<HWND>& painted)
{
    // Due hover messages are posted first, so that the peek below can already find them.
    CInputRouter::GetInstance().PostDueHover();
    return own.Peek(msg, filter, first, last, remove, limits) || PeekPaint(msg, filter, first, last, remove, painted)
        || own.PeekTimer(msg, filter, first, last, remove, limits.timersDueBy);
}

} // namespace

bool PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove)
{
    if (msg == nullptr)
        return false;
    std::shared_ptr<CMessageQueue> own = OwnQueue();
    own->ReadSourceEvents();
    ServeIncomingSends(*own);
    // The empty list lets the same window be reported for painting at every call.
    return PeekAny(*own, *msg, hwnd, filterMin, filterMax, remove, CPeekLimits{}, {});
}

bool PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                      const std::shared_ptr<const std::array<BYTE, 256>>& keys)
{
    return PostToWindow(hwnd, MSG{hwnd, message, wParam, lParam, GetTickCount(), {}}, keys);
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (msg == nullptr || (hwnd != nullptr && hwnd != reinterpret_cast<HWND>(LONG_PTR{-1}) && !IsWindow(hwnd)))
        return -1;
    std::shared_ptr<CMessageQueue> own = OwnQueue();
    for (;;) {
        // Read before the peek: a message that arrives between the peek and the wait has then
        // changed the count, and WaitForChange does not sleep through it.
        const std::uint32_t changes = own->GetChangeCount();
        if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE))
            return msg->message != WM_QUIT ? 1 : 0;
        own->WaitForChange(changes);
    }
}

bool WaitMessage()
{
    std::shared_ptr<CMessageQueue> own = OwnQueue();
    // The count is taken before the peek for the same reason as in GetMessage. After one change
    // this returns without peeking again, so a caller should be ready to find no message.
    const std::uint32_t changes = own->GetChangeCount();
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        own->WaitForChange(changes);
    return true;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (msg == nullptr)
        return 0;
    // A timer with a procedure carries its address in lParam and bypasses the window procedure, so
    // it works for a null window too. The time passed is that of the dispatch, not of the due
    // moment.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    // Messages posted to the thread itself have no procedure to go to, so a pump that expects them
    // must handle them before dispatching.
    if (msg->hwnd == nullptr || GetWindowThreadProcessId(msg->hwnd, nullptr) != GetCurrentThreadId())
        return 0;
    return CallProcedureOf(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

namespace {

// Timers belong to the queue of the window's thread; only that thread sets or kills them.
bool IsOwnWindowOrNull(HWND hwnd)
{
    if (hwnd == nullptr)
        return true;
    DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
    if (owner != 0 && owner != GetCurrentThreadId())
        SetLastError(ERROR_ACCESS_DENIED);
    // A window that no longer exists has owner 0, which is no thread's identifier, so it is
    // refused too, but without the access error.
    return owner == GetCurrentThreadId();
}

} // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    if (!IsOwnWindowOrNull(hwnd))
        return 0;
    return OwnQueue()->SetTimer(hwnd, id, elapse, procedure, false);
}

UINT_PTR SetPollingTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    if (!IsOwnWindowOrNull(hwnd))
        return 0;
    return OwnQueue()->SetTimer(hwnd, id, elapse, procedure, true);
}

namespace {

// Counts the rings and is not reset here, so a reader notices a new ring by comparing with the
// value it read earlier.
std::atomic<std::uint32_t> pollingBell{0};

} // namespace

void RingPollingBell()
{
    pollingBell.fetch_add(1, std::memory_order_seq_cst);
}

std::uint32_t ReadPollingBell()
{
    return pollingBell.load(std::memory_order_seq_cst);
}

void PaceThread(DWORD thread, UINT graceMilliseconds)
{
    // The grace becomes an absolute time: called at tick 1000 with 50, it paces the thread until
    // 1050. A thread without a queue is ignored.
    if (std::shared_ptr<CMessageQueue> queue = CThreadQueues::GetInstance().Find(thread))
        queue->Pace(GetTickCount64() + graceMilliseconds);
}

bool KillTimer(HWND hwnd, UINT_PTR id)
{
    if (!IsOwnWindowOrNull(hwnd))
        return false;
    return OwnQueue()->KillTimer(hwnd, id);
}

int ProcessPendingMessages()
{
    std::shared_ptr<CMessageQueue> own = OwnQueue();
    // Input that arrived since the last call is handled in this one.
    own->ReadSourceEvents();
    // Fixed before the loop starts: what the handlers post, and timers that fall due meanwhile,
    // wait for the next call. Otherwise a handler that posts to itself could keep the host's call
    // from returning.
    CPeekLimits limits{own->GetPostSequence(), GetTickCount64(), true};
    int count = 0;
    MSG msg;
    // Windows already given WM_PAINT in this call are passed over, so each is painted at most once
    // per call.
    std::vector<HWND> painted;
    for (;;) {
        // Repeated at every turn, since other threads may send while a handler runs.
        ServeIncomingSends(*own);
        if (!PeekAny(*own, msg, nullptr, 0, 0, PM_REMOVE, limits, painted)) {
            own->FlushSource();
            return count;
        }
        if (msg.message == WM_PAINT)
            painted.push_back(msg.hwnd);
        DispatchMessage(&msg);
        ++count;
    }
}

void SetThreadEventSource(IThreadEventSource* source)
{
    OwnQueue()->SetEventSource(source);
}

bool GetNextTimerDeadline(std::uint64_t* deadline)
{
    return deadline != nullptr && OwnQueue()->GetNextTimerDeadline(*deadline);
}

} // namespace Platform
