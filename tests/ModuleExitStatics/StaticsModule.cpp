// A module whose static objects' destructors are registered as a plug-in module's are
// (Platform/System/ModuleExit.cpp): one static object, made at the first call, that tells the
// test program when it is destroyed.
#include <atomic>

namespace {

std::atomic<void (*)()> g_onDestroyed{nullptr};

struct CInUseToTheEnd {
    ~CInUseToTheEnd()
    {
        if (auto told = g_onDestroyed.load())
            told();
    }
};

} // namespace

// Makes the static object at its first call; the function is called as it is destroyed.
extern "C" __attribute__((visibility("default"))) void zorvik_statics_make(void (*onDestroyed)())
{
    g_onDestroyed.store(onDestroyed);
    static CInUseToTheEnd made;
    static_cast<void>(made);
}
