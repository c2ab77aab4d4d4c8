#include "Platform/System/ModuleThread.h"

#include <dlfcn.h>
#include <pthread.h>

#include <system_error>
#include <thread>

namespace Platform {

namespace {

// The slot of each module thread's reference on the module. Its destructor is the C library's
// dlclose itself, which the library calls once the thread's function has returned: the module's
// code is never returned into after its last reference went. The slot goes with the module (no
// module thread can run then), so that loading the module again and again uses up none.
class CModuleReferenceSlot {
public:
    CModuleReferenceSlot() : m_made(pthread_key_create(&m_key, DropModule()) == 0) {}
    ~CModuleReferenceSlot()
    {
        if (m_made)
            pthread_key_delete(m_key);
    }
    CModuleReferenceSlot(const CModuleReferenceSlot&) = delete;
    CModuleReferenceSlot& operator=(const CModuleReferenceSlot&) = delete;

    bool IsMade() const { return m_made; }
    pthread_key_t GetKey() const { return m_key; }

private:
    // Through the generic function type, which the compilers take as a cast on purpose; the C
    // library passes the slot's value as dlclose's handle.
    static void (*DropModule())(void*)
    {
        return reinterpret_cast<void (*)(void*)>(reinterpret_cast<void (*)()>(&dlclose));
    }

    pthread_key_t m_key{};
    bool m_made;
};

CModuleReferenceSlot& ReferenceSlot()
{
    static CModuleReferenceSlot slot;
    return slot;
}

// Another reference on the module of this code; null for the program itself, which never goes.
void* ReferenceOwnModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ReferenceOwnModule), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

} // namespace

bool StartModuleThread(std::function<void()> work)
{
    CModuleReferenceSlot& slot = ReferenceSlot();
    if (!slot.IsMade())
        return false;
    // Taken on the caller's thread: the host may unload the module before the thread runs.
    void* module = ReferenceOwnModule();
    try {
        std::thread([module, key = slot.GetKey(), work = std::move(work)] {
            // A slot that cannot be filled keeps the reference: the module stays, but its code
            // never goes while it runs.
            if (module != nullptr)
                pthread_setspecific(key, module);
            work();
        }).detach();
    } catch (const std::system_error&) {
        if (module != nullptr)
            dlclose(module);
        return false;
    }
    return true;
}

} // namespace Platform
