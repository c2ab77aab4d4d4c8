#pragma once

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Types.h"

#include <cstdint>

// Sending, posting and pumping messages, and window timers. Each thread has its own queue.
namespace Platform {

// On the window's thread the procedure runs at once. From another thread the caller waits
// until the window's thread handles the message, and meanwhile handles messages sent to it.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's thread; a null window posts to the calling thread. False
// only when the message can reach nothing: once the window's thread took it, the post succeeded.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Handles waiting sends, then looks for a posted message, the quit request, or a due timer.
// A window filter of (HWND)-1 takes only messages posted to the thread itself.
bool PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Waits for a message; 0 on WM_QUIT, -1 for a window filter that is not a window.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Waits until the calling thread has a message a peek would take (at once when it has one).
bool WaitMessage();
// Calls the window procedure (or a timer's procedure) for a message of this thread.
LRESULT DispatchMessage(const MSG* msg);

// Timers of the calling thread's windows, or of the thread itself for a null window (the
// identifier is then chosen here). WM_TIMER comes only when nothing else is waiting.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure);
bool KillTimer(HWND hwnd, UINT_PTR id);

// A timer that only delivers what other threads flagged (a meter's new value, queued work) and
// rings the polling bell when they flag something. It runs like any timer, but while another
// thread paces its thread (PaceThread) and the bell has not rung since it last ran, it leaves
// the thread asleep: it runs at the thread's next wake-up instead.
UINT_PTR SetPollingTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure);
// From any thread, without a lock or a system call (a host's audio thread too): a polling timer
// has something to deliver.
void RingPollingBell();
std::uint32_t ReadPollingBell();
// From a thread that calls in regularly anyway (a VST host's idle calls): the thread's polling
// timers may sleep through a still stretch for the next graceMilliseconds, and the thread is
// woken when the bell rang while they slept. A thread no longer paced polls again by itself
// once the grace has passed.
void PaceThread(DWORD thread, UINT graceMilliseconds);

// For a thread that a host drives: dispatches what is waiting now (sends, the posted
// messages present at the call, timers due at the call) and returns how many messages ran.
// A quit request stays queued.
int ProcessPendingMessages();
// The GetTickCount64 time at which the calling thread's next timer is due; false without timers.
bool GetNextTimerDeadline(std::uint64_t* deadline);

} // namespace Platform
