#include "Platform/System/ProcessFork.h"

#include "Platform/System/Threads.h"

#include <pthread.h>

#include <atomic>

namespace Platform {

namespace {

// A forked child's thread is the one that forked, under another identifier: it keeps the token it
// had, so that a lock it held across the fork is still its own. The C library runs the handlers
// of one fork at a time: the forking thread's token passes through g_tokenAtFork.
std::atomic<std::uint32_t> g_tokenAtFork{0};
std::atomic<std::uint32_t> g_keptToken{0};
std::atomic<std::uint32_t> g_forkedThreadId{0};
// Set in a child of a fork: only then may a token be of a thread that is not here.
std::atomic<bool> g_forked{false};

void NoteForkingThread()
{
    g_tokenAtFork.store(GetThreadToken());
}

void NoteThreadOfChild()
{
    g_keptToken.store(g_tokenAtFork.load());
    g_forkedThreadId.store(GetCurrentThreadId());
    g_forked.store(true);
}

} // namespace

// The C library registers the functions with the module's handle and forgets them at its unload.
bool RunAroundFork(void (*prepare)(), void (*parent)(), void (*child)())
{
    return pthread_atfork(prepare, parent, child) == 0;
}

void NoteThreadsAcrossForks()
{
    static const bool noted = RunAroundFork(&NoteForkingThread, nullptr, &NoteThreadOfChild);
    static_cast<void>(noted);
}

std::uint32_t GetThreadToken()
{
    const std::uint32_t id = GetCurrentThreadId();
    if (g_forked.load(std::memory_order_relaxed) && id == g_forkedThreadId.load(std::memory_order_relaxed))
        return g_keptToken.load(std::memory_order_relaxed);
    return id;
}

bool IsThreadInThisProcess(std::uint32_t token)
{
    if (!g_forked.load(std::memory_order_relaxed) || token == g_keptToken.load(std::memory_order_relaxed))
        return true;
    // Only a forked child asks the kernel: the parent's threads stayed there.
    return IsThreadRunning(token);
}

} // namespace Platform
