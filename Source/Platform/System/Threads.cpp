#include "Platform/System/Threads.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace Platform {

// The C library keeps the identifier in the thread's own descriptor, and a thread's CPU clock is
// made from it: read there, it costs no system call and no thread-local storage, which a module
// loaded with dlopen would allocate at a thread's first touch.
DWORD GetCurrentThreadId()
{
    clockid_t clock = 0;
    if (::pthread_getcpuclockid(::pthread_self(), &clock) != 0)
        return 0;
    // The kernel's encoding of a thread's clock: the complement of its identifier, shifted by 3.
    return static_cast<DWORD>(~(clock >> 3));
}

bool IsThreadRunning(DWORD threadId)
{
    // The kernel's CPU clock of the thread, which it answers only for a thread of the caller's
    // own process.
    constexpr clockid_t kPerThreadSchedulerClock = 6;
    const clockid_t clock = static_cast<clockid_t>(~static_cast<clockid_t>(threadId) * 8) | kPerThreadSchedulerClock;
    timespec used {};
    return ::clock_gettime(clock, &used) == 0;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

void SetCurrentThreadName(const char* name)
{
    char kept[16] = {};
    for (int i = 0; i < 15 && name[i] != '\0'; ++i)
        kept[i] = name[i];
    ::pthread_setname_np(::pthread_self(), kept);
}

} // namespace Platform
