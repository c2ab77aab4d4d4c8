#include "Platform/System/ProcessFork.h"

#include <pthread.h>

#include <atomic>

namespace Platform {

namespace {

std::atomic<std::uint32_t> g_nextThreadToken{1};
// The tokens below it were given before this process was forked from its parent: only the
// forking thread's is of a thread here.
std::atomic<std::uint32_t> g_firstThreadTokenHere{1};
std::atomic<std::uint32_t> g_forkingThreadToken{0};
thread_local std::uint32_t t_threadToken = 0;

void NoteThreadsOfChild()
{
    g_firstThreadTokenHere.store(g_nextThreadToken.load());
    g_forkingThreadToken.store(t_threadToken);
}

} // namespace

// The C library registers the functions with the module's handle and forgets them at its unload.
bool RunAroundFork(void (*prepare)(), void (*parent)(), void (*child)())
{
    return pthread_atfork(prepare, parent, child) == 0;
}

std::uint32_t GetThreadToken()
{
    if (t_threadToken == 0) {
        // Before the first token: a fork after it knows which tokens the child inherited.
        static const bool noted = RunAroundFork(nullptr, nullptr, &NoteThreadsOfChild);
        static_cast<void>(noted);
        t_threadToken = g_nextThreadToken.fetch_add(1);
    }
    return t_threadToken;
}

bool IsThreadInThisProcess(std::uint32_t token)
{
    return token >= g_firstThreadTokenHere.load(std::memory_order_relaxed) ||
           token == g_forkingThreadToken.load(std::memory_order_relaxed);
}

} // namespace Platform
