#pragma once

#include "Platform/Win32/ModalLoops.h"
#include "Platform/Win32/Types.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ZorvikExt::VSTPlugin {

// The thread of the module's own that holds the windows of every instance's editor, with its
// own display connection. A host's toolkit loop is not ours to pump: a box, dialog or menu of
// the editor shown on the host's thread would freeze the host until the user answers it. One
// thread runs while an editor holds it; the last holder to let go ends it and waits for its
// end, so that no thread runs the module's code once the host may unload it.
//
// A child of a fork has none of its parent's threads, this one among them: there the thread's
// calls do nothing and answer false at once, and the object is never destroyed (its lock and its
// queue may have been in use at the fork).
//
// A host's call hands its work over and waits until the work is done or waits for the user: a
// box, dialog or menu begun meanwhile releases the caller, and the work goes on here. A caller
// with a time bound is released once it has passed, and the work goes on here too. Work is
// handed out by the thread's own loop and by every modal loop on it, so that one editor's calls
// are served while another one shows a box.
//
// A hosted plug-in called from work here may end the thread (pthread_exit, a cancellation it lets
// through): the thread is then known to have ended. Every caller waiting for it goes on at once,
// told that its work was not done, and later calls answer false without waiting; the next
// Acquire starts a thread anew.
class CEditorThread final : private Platform::IModalLoopListener {
public:
    // An editor whose work runs here.
    class IClient {
    public:
        // Whether the window is the editor's host window or hidden window, so that the boxes,
        // dialogs and menus under it are known as the editor's. Asked on the thread.
        virtual bool IsOwnRootWindow(Platform::HWND window) const = 0;

    protected:
        ~IClient() = default;
    };

    // The running thread, started when nobody holds one; null when it cannot start.
    static std::shared_ptr<CEditorThread> Acquire();
    // Ends the thread and waits for its end: the last holder lets go on a thread of the host.
    ~CEditorThread() override;
    CEditorThread(const CEditorThread&) = delete;
    CEditorThread& operator=(const CEditorThread&) = delete;

    // Waiting without a time bound.
    static constexpr std::chrono::milliseconds kUnbounded = std::chrono::milliseconds::max();

    // Runs the work here; true once it is done, false as soon as it waits for the user or the
    // bound has passed.
    bool Call(IClient& client, std::function<void()> work, std::chrono::milliseconds bound = kUnbounded);
    // Queues the work; nobody waits for it.
    void Post(IClient& client, std::function<void()> work);
    // Ends the client's boxes, dialogs and menus as cancelled (those it begins meanwhile at
    // once), runs the work once nothing of the client is under way here any more, and returns
    // when the work is done (true) or the bound has passed (false); the client is then
    // forgotten until its next call.
    bool CallAlone(IClient& client, std::function<void()> work, std::chrono::milliseconds bound = kUnbounded);

    Platform::DWORD GetThreadId() const { return m_threadId; }
    // The thread ended before it was told to: a plug-in ended it in a call of work here.
    bool HasEnded() const;
    // False in a child of a fork of the process that started the thread.
    bool IsInThisProcess() const;

private:
    struct CJob {
        IClient* client = nullptr;
        std::function<void()> work;
        bool alone = false;
        // Under the thread's lock: the caller may go on; the work is done; the work began; the
        // caller stopped waiting at the process's end before it began, and it never runs.
        bool released = false;
        bool done = false;
        bool started = false;
        bool abandoned = false;
    };
    struct CActiveLoop {
        Platform::CModalLoop* loop;
        IClient* client;
    };

    CEditorThread() = default;
    bool Start();
    void Main(std::promise<bool>& started);
    static Platform::LRESULT Procedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                       Platform::LPARAM lParam);
    // False when the thread has ended: the job never runs.
    bool Queue(const std::shared_ptr<CJob>& job);
    // Waits until the job is released (work alone: done) or the bound has passed; whether the
    // work is done. At the process's end it waits no more than a moment.
    bool AwaitRelease(CJob& job, std::chrono::milliseconds bound);
    void Release(CJob& job, bool done);
    // As the thread leaves, however it leaves: its waiting callers go on, and nothing is queued
    // for it any more.
    void MarkEnded();

    // On the thread.
    void RunNextJob();
    void RunJob(const std::shared_ptr<CJob>& job);
    void RunDeferredJobs();
    // The client's work and modal loops under way on the thread's stack.
    int CountActive(const IClient* client) const;
    bool IsClosing(const IClient* client) const;
    IClient* FindClientOf(Platform::HWND window) const;
    void OnModalLoopBegun(Platform::CModalLoop& loop) override;
    void OnModalLoopEnded(Platform::CModalLoop& loop) override;

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::deque<std::shared_ptr<CJob>> m_queued;
    // Under the lock: the thread has left its loop (told to, or ended by a plug-in), and whether
    // it was told to.
    bool m_ended = false;
    bool m_quitting = false;

    // The thread's own.
    std::vector<IClient*> m_clients;
    // Innermost last.
    std::vector<std::shared_ptr<CJob>> m_running;
    // Work alone whose client still has something under way.
    std::vector<std::shared_ptr<CJob>> m_deferred;
    std::vector<CActiveLoop> m_loops;

    Platform::HWND m_window = nullptr;
    Platform::DWORD m_threadId = 0;
    // The process that started the thread.
    Platform::DWORD m_process = 0;
    std::thread m_thread;
};

} // namespace ZorvikExt::VSTPlugin
