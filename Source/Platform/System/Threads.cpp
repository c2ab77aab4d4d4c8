#include "Platform/System/Threads.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

DWORD GetCurrentThreadId()
{
    thread_local const DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
    return id;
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
