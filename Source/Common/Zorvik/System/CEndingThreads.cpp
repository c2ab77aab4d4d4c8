#include "Zorvik/System/CEndingThreads.h"

#include "Platform/System/ModuleExit.h"
#include "Platform/System/ModuleHold.h"
#include "Platform/System/ProcessFork.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace Zorvik::System {

namespace {

// The objects whose threads outlived a close's wait, and the threads that destroy them.
struct CKept {
    std::mutex lock;
    std::vector<IEndingThreads*> objects;
    // Each destroys objects as their threads end, holding the module while it runs
    // (Platform::StartThreadHoldingModule). One whose object's threads never end (a native
    // module's shutdown that never returns) stays with it: the others go on without it.
    std::vector<std::thread> reapers;
    // Reapers running, and those of them destroying an object now: a new object finds a reaper
    // free to take it only while fewer are busy than run.
    int running = 0;
    int busy = 0;
    // Reapers that returned, joined by the next hand-over or by DestroyAll.
    std::vector<std::thread::id> finished;
    // Told when a reaper stops, for an exit that waits for them a moment.
    std::condition_variable reaperStopped;
    // Set by DestroyAll: the process exits (or the module goes), and no reaper starts any more.
    bool ending = false;
    // DestroyAll is registered to run at the exit once per load: the exit list stays as long
    // however many instances close.
    bool exitRegistered = false;
    // Objects of the process this one was forked from: their threads are not in this one, so
    // they are never destroyed, only kept in reach.
    std::vector<IEndingThreads*> inherited;
};

CKept& Kept();

// A child of a fork has none of the threads: it forgets the reapers without joining them.
void ForgetThreadsInChild()
{
    CKept& kept = Kept();
    kept.inherited.insert(kept.inherited.end(), kept.objects.begin(), kept.objects.end());
    kept.objects.clear();
    new (&kept.reapers) std::vector<std::thread>();
    new (&kept.finished) std::vector<std::thread::id>();
    new (&kept.reaperStopped) std::condition_variable();
    kept.running = 0;
    kept.busy = 0;
}

// Never destroyed: DestroyAll may run after other objects of the module went. It lives in
// static storage, and DestroyAll frees the lists, so an unloaded module leaves nothing behind.
CKept& Kept()
{
    alignas(CKept) static unsigned char storage[sizeof(CKept)];
    static CKept* const kept = [] {
        auto* made = new (storage) CKept;
        Platform::RunAroundFork([] { Kept().lock.lock(); }, [] { Kept().lock.unlock(); },
                               [] {
                                   ForgetThreadsInChild();
                                   Kept().lock.unlock();
                               });
        return made;
    }();
    return *kept;
}

// Takes the reapers that returned out of the list. The lock is held.
std::vector<std::thread> TakeFinishedReapers(CKept& kept)
{
    std::vector<std::thread> taken;
    // A reaper that returned before its starter listed it stays among the finished until then.
    for (auto id = kept.finished.begin(); id != kept.finished.end();) {
        const auto listed = std::find_if(kept.reapers.begin(), kept.reapers.end(),
                                         [&id](const std::thread& reaper) { return reaper.get_id() == *id; });
        if (listed == kept.reapers.end()) {
            ++id;
            continue;
        }
        taken.push_back(std::move(*listed));
        kept.reapers.erase(listed);
        id = kept.finished.erase(id);
    }
    return taken;
}

// Its hold on the module goes as the thread leaves, by the C library, after its last code of ours.
// It joins the reapers that returned before it: the host's thread never waits for one to leave.
void Reap()
{
    CKept& kept = Kept();
    std::unique_lock<std::mutex> guard(kept.lock);
    std::vector<std::thread> returned;
    try {
        returned = TakeFinishedReapers(kept);
    } catch (const std::bad_alloc&) {
        // Joined by the next reaper, or by DestroyAll.
    }
    guard.unlock();
    for (std::thread& reaper : returned)
        reaper.join();
    guard.lock();
    while (!kept.objects.empty()) {
        IEndingThreads* object = kept.objects.back();
        kept.objects.pop_back();
        ++kept.busy;
        guard.unlock();
        // The destructor waits for the object's threads.
        delete object;
        guard.lock();
        --kept.busy;
    }
    --kept.running;
    try {
        kept.finished.push_back(std::this_thread::get_id());
    } catch (const std::bad_alloc&) {
        // Left unjoined until DestroyAll, which joins every reaper.
    }
    kept.reaperStopped.notify_all();
}

// Objects of the process this one was forked from, whose threads are not here.
void KeepInherited(IEndingThreads* object)
{
    CKept& kept = Kept();
    const std::lock_guard<std::mutex> guard(kept.lock);
    try {
        kept.inherited.push_back(object);
    } catch (const std::bad_alloc&) {
        // Out of reach, it is only lost, as it would be in reach.
    }
}

// Hands the object to a reaper, started when every one running is busy with an object; false when
// none could start. On the host's thread, within its call: a reaper started here holds the module
// before the call returns.
bool HandToReaper(IEndingThreads* object)
{
    CKept& kept = Kept();
    const std::lock_guard<std::mutex> guard(kept.lock);
    if (kept.ending)
        return false;
    if (!kept.exitRegistered)
        kept.exitRegistered = Platform::RunWhenModuleGoes([](void*) { CEndingThreads::DestroyAll(); }, nullptr);
    if (!kept.exitRegistered)
        return false;
    try {
        kept.objects.push_back(object);
        kept.reapers.reserve(kept.reapers.size() + 1);
    } catch (const std::bad_alloc&) {
        if (!kept.objects.empty() && kept.objects.back() == object)
            kept.objects.pop_back();
        return false;
    }
    // A reaper between two objects takes it, and holds the module already.
    if (kept.running > kept.busy)
        return true;
    std::thread reaper = Platform::StartThreadHoldingModule(&Reap);
    if (!reaper.joinable()) {
        kept.objects.pop_back();
        return false;
    }
    kept.reapers.push_back(std::move(reaper));
    ++kept.running;
    return true;
}

} // namespace

void CEndingThreads::Keep(IEndingThreads* object)
{
    if (object == nullptr)
        return;
    // A child of a fork never waits for threads it does not have, nor destroys what they used.
    if (!object->HasThreadsInThisProcess()) {
        KeepInherited(object);
        return;
    }
    object->RequestEnd();
    // Nothing can wait for the threads in the close's stead: the close waits itself.
    if (object->AwaitEnd(kCloseWait) || !HandToReaper(object))
        delete object;
}

void CEndingThreads::DestroyAll()
{
    CKept& kept = Kept();
    std::unique_lock<std::mutex> guard(kept.lock);
    kept.ending = true;
    // No new reaper starts now: those there destroy what is left and leave. Only a process that
    // exits finds one still reaping (it holds the module), and waits no longer than a close
    // does: threads that go on (a script's shutdown that hangs) are left to the process's end,
    // running on the objects they had, which are never destroyed; nobody joins the reapers then.
    if (!kept.reaperStopped.wait_for(guard, kCloseWait, [&kept] { return kept.running == 0; })) {
        for (std::thread& reaper : kept.reapers)
            reaper.detach();
        std::vector<std::thread>().swap(kept.reapers);
        return;
    }
    std::vector<std::thread> reapers;
    reapers.swap(kept.reapers);
    kept.finished.clear();
    guard.unlock();
    for (std::thread& reaper : reapers)
        reaper.join();
    // The inherited objects stay in reach: a fork's child can never destroy them.
    guard.lock();
    std::vector<IEndingThreads*>().swap(kept.objects);
    std::vector<std::thread::id>().swap(kept.finished);
}

} // namespace Zorvik::System
