#include "ZorvikExt/VSTPlugin/CEditorThread.h"

#include "Zorvik/GUI/ModuleUniqueName.h"
#include "Zorvik/System/ErrorOutput.h"

#include "Platform/System/HostCancellation.h"

#include "Platform/System/Module.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/IThreadEventSource.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>

namespace ZorvikExt::VSTPlugin {

namespace {

constexpr Platform::UINT RunJobMessage = Platform::WM_APP + 1;
constexpr Platform::UINT RunDeferredMessage = Platform::WM_APP + 2;
constexpr Platform::UINT QuitMessage = Platform::WM_APP + 3;
// An owner chain longer than this is taken for a loop.
constexpr int MaxWindowDepth = 64;
// How often a waiting caller looks whether the process ends, and how long it waits then for work
// under way.
constexpr std::chrono::milliseconds EndLook{10};

} // namespace

std::shared_ptr<CEditorThread> CEditorThread::Acquire()
{
    static std::mutex mutex;
    static std::weak_ptr<CEditorThread> current;
    const std::lock_guard lock(mutex);
    // A fork's child starts a thread of its own: its parent's is not here.
    // One that a plug-in ended serves nobody any more.
    if (std::shared_ptr<CEditorThread> running = current.lock();
        running != nullptr && running->IsInThisProcess() && !running->HasEnded())
        return running;
    // Once the process ends, the thread waits for good at its queue: the last holder then leaves it
    // and its object to the process's end instead of waiting for it. A fork's child, which has no
    // thread to wait for, leaves the object as the fork left it.
    std::shared_ptr<CEditorThread> started(new CEditorThread(), [](CEditorThread* thread) {
        if (!thread->IsInThisProcess())
            return;
        if (Platform::HaveThreadEventSourcesEnded())
            thread->m_thread.detach();
        else
            delete thread;
    });
    if (!started->Start())
        return nullptr;
    current = started;
    return started;
}

bool CEditorThread::Start()
{
    m_process = Platform::GetCurrentProcessId();
    std::promise<bool> started;
    std::future<bool> result = started.get_future();
    m_thread = std::thread([this, &started] { Main(started); });
    if (result.get())
        return true;
    m_thread.join();
    return false;
}

bool CEditorThread::IsInThisProcess() const
{
    return m_process == Platform::GetCurrentProcessId();
}

bool CEditorThread::HasEnded() const
{
    const std::lock_guard lock(m_mutex);
    return m_ended && !m_quitting;
}

CEditorThread::~CEditorThread()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_quitting = true;
    }
    // A thread that a plug-in ended has left already: the join only reaps it.
    Platform::PostMessage(m_window, QuitMessage, 0, 0);
    m_thread.join();
}

void CEditorThread::MarkEnded()
{
    bool told = true;
    {
        const std::lock_guard lock(m_mutex);
        m_ended = true;
        told = m_quitting;
        m_queued.clear();
    }
    m_released.notify_all();
    m_running.clear();
    m_deferred.clear();
    if (told)
        return;
    // Unwinding out of a plug-in's call: the writes are no place for a host's cancellation, and
    // nothing may be thrown from here.
    const Platform::CHostCancellationDeferral deferral;
    try {
        Zorvik::System::WriteErrorLine("A hosted plug-in ended the editor's thread: the editor shows no more until the "
                                       "instance is made again.",
                                       Zorvik::Core::kMessageError);
    } catch (...) {
        // Without the memory to say it, it goes untold; nobody waits for the thread all the same.
    }
}

void CEditorThread::Main(std::promise<bool>& started)
{
    m_threadId = Platform::GetCurrentThreadId();
    Platform::SetCurrentThreadName("editor");
    static const Zorvik::Core::CCharString className = Zorvik::GUI::MakeModuleUniqueName("_EditorThreadWindow_");
    static std::once_flag registered;
    std::call_once(registered, [] {
        Platform::WNDCLASSEX record;
        record.cbSize = sizeof record;
        record.lpfnWndProc = &CEditorThread::Procedure;
        record.hInstance = Platform::GetCurrentModuleHandle();
        record.lpszClassName = className.GetString();
        Platform::RegisterClassEx(&record);
    });
    m_window = Platform::CreateWindowEx(0, className.GetString(), "", 0, 0, 0, 0, 0, Platform::HWND_MESSAGE, nullptr,
                                        Platform::GetCurrentModuleHandle(), this);
    started.set_value(m_window != nullptr);
    if (m_window == nullptr)
        return;
    Platform::SetThreadModalLoopListener(this);
    // However the thread leaves its loop: told to, or unwound by a plug-in that ends it.
    struct CEndMark {
        CEditorThread& thread;
        ~CEndMark() { thread.MarkEnded(); }
    } const endMark{*this};
    Platform::MSG msg;
    while (Platform::GetMessage(&msg, nullptr, 0, 0) > 0) {
        Platform::TranslateMessage(&msg);
        Platform::DispatchMessage(&msg);
    }
    Platform::SetThreadModalLoopListener(nullptr);
    Platform::DestroyWindow(m_window);
}

Platform::LRESULT CEditorThread::Procedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                           Platform::LPARAM lParam)
{
    if (message == Platform::WM_NCCREATE) {
        const auto* create = reinterpret_cast<const Platform::CREATESTRUCT*>(lParam);
        Platform::SetWindowLongPtr(hwnd, Platform::GWLP_USERDATA, reinterpret_cast<Platform::LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CEditorThread*>(Platform::GetWindowLongPtr(hwnd, Platform::GWLP_USERDATA));
    if (self == nullptr)
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case RunJobMessage: self->RunNextJob(); return 0;
    case RunDeferredMessage: self->RunDeferredJobs(); return 0;
    case QuitMessage: Platform::PostQuitMessage(0); return 0;
    default: return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool CEditorThread::Call(IClient& client, std::function<void()> work, std::chrono::milliseconds bound)
{
    // A host answering a call back made from here by calling the editor again would otherwise
    // wait for itself.
    if (Platform::GetCurrentThreadId() == m_threadId) {
        work();
        return true;
    }
    if (!IsInThisProcess())
        return false;
    auto job = std::make_shared<CJob>();
    job->client = &client;
    job->work = std::move(work);
    return Queue(job) && AwaitRelease(*job, bound);
}

void CEditorThread::Post(IClient& client, std::function<void()> work)
{
    if (!IsInThisProcess())
        return;
    auto job = std::make_shared<CJob>();
    job->client = &client;
    job->work = std::move(work);
    Queue(job);
}

bool CEditorThread::CallAlone(IClient& client, std::function<void()> work, std::chrono::milliseconds bound)
{
    if (Platform::GetCurrentThreadId() == m_threadId) {
        work();
        return true;
    }
    if (!IsInThisProcess())
        return false;
    auto job = std::make_shared<CJob>();
    job->client = &client;
    job->work = std::move(work);
    job->alone = true;
    return Queue(job) && AwaitRelease(*job, bound);
}

bool CEditorThread::AwaitRelease(CJob& job, std::chrono::milliseconds bound)
{
    using Clock = std::chrono::steady_clock;
    // Work alone is never released before it is done: a box it ends is not its own. Nothing is
    // done any more once the thread ended.
    const auto released = [&] { return m_ended || (job.alone ? job.done : job.released); };
    const Clock::time_point deadline = bound == kUnbounded ? Clock::time_point::max() : Clock::now() + bound;
    std::unique_lock lock(m_mutex);
    while (!released()) {
        // The process's end parks the thread at its queue (a host that closes from its exit
        // functions): work not begun by then may never run, and never will once its caller went
        // on (what it names may be gone then); work under way gets a moment to end.
        if (Platform::HaveThreadEventSourcesEnded()) {
            if (!job.started)
                job.abandoned = true;
            else
                m_released.wait_for(lock, EndLook, released);
            break;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            break;
        m_released.wait_for(lock, std::min<Clock::duration>(EndLook, deadline - now), released);
    }
    return job.done;
}

bool CEditorThread::Queue(const std::shared_ptr<CJob>& job)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_ended)
            return false;
        m_queued.push_back(job);
    }
    Platform::PostMessage(m_window, RunJobMessage, 0, 0);
    return true;
}

void CEditorThread::Release(CJob& job, bool done)
{
    {
        const std::lock_guard lock(m_mutex);
        job.released = true;
        job.done = job.done || done;
    }
    m_released.notify_all();
}

void CEditorThread::RunNextJob()
{
    std::shared_ptr<CJob> job;
    {
        const std::lock_guard lock(m_mutex);
        if (m_queued.empty())
            return;
        job = std::move(m_queued.front());
        m_queued.pop_front();
    }
    RunJob(job);
}

// Work alone never runs above something of its client still on the stack: a box's caller
// would come back to an editor that is gone. It waits until that has unwound.
void CEditorThread::RunJob(const std::shared_ptr<CJob>& job)
{
    if (job->alone && CountActive(job->client) > 0) {
        for (CActiveLoop& active : m_loops)
            if (active.client == job->client)
                active.loop->Cancel();
        m_deferred.push_back(job);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        if (job->abandoned)
            return;
        job->started = true;
    }
    if (std::find(m_clients.begin(), m_clients.end(), job->client) == m_clients.end())
        m_clients.push_back(job->client);
    m_running.push_back(job);
    job->work();
    m_running.pop_back();
    if (job->alone)
        m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), job->client), m_clients.end());
    Release(*job, true);
    RunDeferredJobs();
}

void CEditorThread::RunDeferredJobs()
{
    for (;;) {
        const auto ready = std::find_if(m_deferred.begin(), m_deferred.end(),
                                        [&](const std::shared_ptr<CJob>& job) { return CountActive(job->client) == 0; });
        if (ready == m_deferred.end())
            return;
        const std::shared_ptr<CJob> job = *ready;
        m_deferred.erase(ready);
        RunJob(job);
    }
}

int CEditorThread::CountActive(const IClient* client) const
{
    const auto jobs = std::count_if(m_running.begin(), m_running.end(),
                                    [&](const std::shared_ptr<CJob>& job) { return job->client == client; });
    const auto loops = std::count_if(m_loops.begin(), m_loops.end(),
                                     [&](const CActiveLoop& active) { return active.client == client; });
    return static_cast<int>(jobs + loops);
}

bool CEditorThread::IsClosing(const IClient* client) const
{
    const auto isClientAlone = [&](const std::shared_ptr<CJob>& job) { return job->alone && job->client == client; };
    return std::any_of(m_deferred.begin(), m_deferred.end(), isClientAlone)
        || std::any_of(m_running.begin(), m_running.end(), isClientAlone);
}

// The window's parents and owners lead to the editor's host or hidden window.
CEditorThread::IClient* CEditorThread::FindClientOf(Platform::HWND window) const
{
    Platform::HWND current = window;
    for (int depth = 0; current != nullptr && depth < MaxWindowDepth; ++depth) {
        for (IClient* client : m_clients)
            if (client->IsOwnRootWindow(current))
                return client;
        current = Platform::GetParent(current);
    }
    return nullptr;
}

// The loop waits for the user: nobody waits for the work beneath it any more. A loop without
// an owner belongs to the work that began it.
void CEditorThread::OnModalLoopBegun(Platform::CModalLoop& loop)
{
    {
        const std::lock_guard lock(m_mutex);
        for (const std::shared_ptr<CJob>& job : m_running)
            if (!job->alone)
                job->released = true;
    }
    m_released.notify_all();
    IClient* client = FindClientOf(loop.GetWindow());
    if (client == nullptr && !m_running.empty())
        client = m_running.back()->client;
    if (client != nullptr && IsClosing(client))
        loop.Cancel();
    m_loops.push_back(CActiveLoop{&loop, client});
}

// The loop's caller still runs: work alone waiting for it runs from the thread's next message.
void CEditorThread::OnModalLoopEnded(Platform::CModalLoop& loop)
{
    m_loops.erase(std::remove_if(m_loops.begin(), m_loops.end(),
                                 [&](const CActiveLoop& active) { return active.loop == &loop; }),
                  m_loops.end());
    if (!m_deferred.empty())
        Platform::PostMessage(m_window, RunDeferredMessage, 0, 0);
}

} // namespace ZorvikExt::VSTPlugin
