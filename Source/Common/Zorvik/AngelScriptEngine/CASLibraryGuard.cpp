#include "Zorvik/AngelScriptEngine/CASLibraryGuard.h"

#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <new>

extern "C" {
[[noreturn]] void __real___assert_fail(const char* assertion, const char* file, unsigned int line,
                                       const char* function);
[[noreturn]] void __wrap___assert_fail(const char* assertion, const char* file, unsigned int line,
                                       const char* function);
}

namespace Zorvik::AngelScriptEngine {

namespace {

// The point a guarded call goes back to; guarded calls nest (a script's "exec" compiles while a
// guarded build runs its initialisers), each frame keeping the one outside it.
struct SGuardFrame {
    sigjmp_buf point;
    SGuardFrame* outer;
};

thread_local SGuardFrame* t_frame = nullptr;
// Copies of stopped calls' frames, each linked to the one before by its first word.
std::atomic<std::uintptr_t*> g_stoppedFrames{nullptr};
// Written where the library failed, so it holds no allocation of its own.
thread_local char t_failure[512] = "";

// A stopped call's frames are skipped, not unwound: what they alone pointed to (the compiler's
// own working objects) is never freed. A copy of them is kept for the life of the process, so
// that this memory, like the abandoned engine's, stays memory in use rather than lost. The copy
// reads the frames as plain words, whatever a sanitizer made of them.
__attribute__((noinline, no_sanitize("address"))) void KeepStoppedFrames(const SGuardFrame* guard)
{
    const auto low = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) & ~std::uintptr_t{7};
    const auto high = reinterpret_cast<std::uintptr_t>(guard);
    if (high <= low)
        return;
    const std::size_t words = (high - low) / sizeof(std::uintptr_t);
    auto* kept = new (std::nothrow) std::uintptr_t[words + 1];
    if (kept == nullptr)
        return;
    const auto* frames = reinterpret_cast<const volatile std::uintptr_t*>(low);
    for (std::size_t i = 0; i < words; ++i)
        kept[i + 1] = frames[i];
    kept[0] = reinterpret_cast<std::uintptr_t>(g_stoppedFrames.load());
    while (!g_stoppedFrames.compare_exchange_weak(*reinterpret_cast<std::uintptr_t**>(kept), kept))
    {
    }
}

} // namespace

bool CASLibraryGuard::Run(void (*call)(void*), void* argument)
{
    SGuardFrame frame;
    frame.outer = t_frame;
    // The signal mask is left alone: the failure is reported from ordinary code, never from a
    // signal handler.
    if (sigsetjmp(frame.point, 0) != 0)
    {
        t_frame = frame.outer;
        return false;
    }
    t_frame = &frame;
    call(argument);
    t_frame = frame.outer;
    return true;
}

const char* CASLibraryGuard::GetLastFailure()
{
    return t_failure;
}

} // namespace Zorvik::AngelScriptEngine

using Zorvik::AngelScriptEngine::KeepStoppedFrames;
using Zorvik::AngelScriptEngine::t_failure;
using Zorvik::AngelScriptEngine::t_frame;

void __wrap___assert_fail(const char* assertion, const char* file, unsigned int line, const char* function)
{
    if (t_frame == nullptr)
        __real___assert_fail(assertion, file, line, function);
    // The registers the stopped frames still held go to this frame, to be copied with the rest.
    __builtin_unwind_init();
    KeepStoppedFrames(t_frame);
    std::snprintf(t_failure, sizeof t_failure, "%s in %s:%u", assertion != nullptr ? assertion : "?",
                  file != nullptr ? file : "?", line);
    siglongjmp(t_frame->point, 1);
}
