#include "Zorvik/System/CEndingThreads.h"

#include "Platform/System/ModuleExit.h"
#include "Platform/System/ModuleHold.h"
#include "Platform/System/ProcessFork.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace Zorvik::System {

namespace {

// The objects whose threads outlived a close's wait, and the thread that destroys them.
struct CKept {
    std::mutex lock;
    std::vector<IEndingThreads*> objects;
    // Destroys the objects as their threads end, holding the module while it runs
    // (Platform::StartThreadHoldingModule); joined by the next one to start, or by DestroyAll.
    std::thread reaper;
    // Whether the reaper still takes objects: once it has stopped, a new one starts for more.
    bool reaping = false;
    // Told when the reaper stops, for an exit that waits for it a moment.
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

// A child of a fork has none of the threads: it forgets the reaper without joining it.
void ForgetThreadsInChild()
{
    CKept& kept = Kept();
    kept.inherited.insert(kept.inherited.end(), kept.objects.begin(), kept.objects.end());
    kept.objects.clear();
    new (&kept.reaper) std::thread();
    new (&kept.reaperStopped) std::condition_variable();
    kept.reaping = false;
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

// Its hold on the module goes as the thread leaves, by the C library, after its last code of ours.
void Reap()
{
    CKept& kept = Kept();
    for (;;) {
        std::vector<IEndingThreads*> taken;
        {
            const std::lock_guard<std::mutex> guard(kept.lock);
            if (kept.objects.empty()) {
                kept.reaping = false;
                kept.reaperStopped.notify_all();
                return;
            }
            taken.swap(kept.objects);
        }
        // Each destructor waits for the object's threads.
        for (IEndingThreads* object : taken)
            delete object;
    }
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

// Hands the object to the reaper, started when none runs; false when none could start. On the
// host's thread, within its call: a reaper started here holds the module before the call returns.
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
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The running reaper takes it, and holds the module already.
    if (kept.reaping)
        return true;
    // One that stopped has nothing left to do but leave.
    if (kept.reaper.joinable())
        kept.reaper.join();
    kept.reaper = Platform::StartThreadHoldingModule(&Reap);
    if (!kept.reaper.joinable()) {
        kept.objects.pop_back();
        return false;
    }
    kept.reaping = true;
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
    // No new reaper starts now: the one there destroys what is left and leaves. Only a process
    // that exits finds one still reaping (it holds the module), and waits no longer than a close
    // does: threads that go on (a script's shutdown that hangs) are left to the process's end,
    // running on the objects they had, which are never destroyed; nobody joins the reaper then.
    if (!kept.reaperStopped.wait_for(guard, kCloseWait, [&kept] { return !kept.reaping; })) {
        if (kept.reaper.joinable())
            kept.reaper.detach();
        return;
    }
    guard.unlock();
    if (kept.reaper.joinable())
        kept.reaper.join();
    // The inherited objects stay in reach: a fork's child can never destroy them.
    guard.lock();
    std::vector<IEndingThreads*>().swap(kept.objects);
}

} // namespace Zorvik::System
