#include "Zorvik/System/CEndingThreads.h"

#include "Platform/System/ModuleExit.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace Zorvik::System {

namespace {

struct CKept {
    std::mutex lock;
    std::vector<IEndingThreads*> objects;
};

// Never destroyed: DestroyAll may run after other objects of the module went. It lives in
// static storage, and DestroyAll frees the list, so an unloaded module leaves nothing behind.
CKept& Kept()
{
    alignas(CKept) static unsigned char storage[sizeof(CKept)];
    static CKept* const kept = new (storage) CKept;
    return *kept;
}

// The kept objects whose threads have ended, or all of them, taken out of the list.
std::vector<IEndingThreads*> Take(bool all)
{
    CKept& kept = Kept();
    const std::lock_guard<std::mutex> guard(kept.lock);
    const auto ended = std::stable_partition(kept.objects.begin(), kept.objects.end(),
                                             [all](IEndingThreads* object) { return !all && !object->HasEnded(); });
    std::vector<IEndingThreads*> taken(ended, kept.objects.end());
    kept.objects.erase(ended, kept.objects.end());
    return taken;
}

// Outside the lock: each destructor joins the object's threads.
void Destroy(const std::vector<IEndingThreads*>& objects)
{
    for (IEndingThreads* object : objects)
        delete object;
}

} // namespace

void CEndingThreads::Keep(IEndingThreads* object)
{
    if (object == nullptr)
        return;
    object->RequestEnd();
    // Registered at each keep: DestroyAll then comes before the destructor of anything the
    // module made so far, which the kept threads may use.
    if (!Platform::RunWhenModuleGoes([](void*) { DestroyAll(); }, nullptr)) {
        delete object;
        return;
    }
    const std::vector<IEndingThreads*> ended = Take(false);
    {
        CKept& kept = Kept();
        const std::lock_guard<std::mutex> guard(kept.lock);
        kept.objects.push_back(object);
    }
    Destroy(ended);
}

void CEndingThreads::DestroyAll()
{
    // A destroyed object may let go of another one it held.
    for (std::vector<IEndingThreads*> left = Take(true); !left.empty(); left = Take(true))
        Destroy(left);
    CKept& kept = Kept();
    const std::lock_guard<std::mutex> guard(kept.lock);
    std::vector<IEndingThreads*>().swap(kept.objects);
}

} // namespace Zorvik::System
