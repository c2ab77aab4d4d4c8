#pragma once

#include <cstdint>

namespace Platform {

// Has the functions run around every fork of the process while the module that holds this code
// is loaded: `prepare` in the forking thread before the fork, `parent` after it in the parent,
// and `child` in the child's only thread, which has none of the parent's other threads. False
// when they could not be registered.
bool RunAroundFork(void (*prepare)(), void (*parent)(), void (*child)());

// Registers what keeps each thread's token across forks; once, before the first token is taken
// (it allocates).
void NoteThreadsAcrossForks();
// A number for the calling thread, never 0 and below 2^31, that no other live thread of this
// process, or of the processes it was forked from, has: a lock records its holder by it. The
// kernel's identifier of the thread, read without a system call; the thread that forked keeps
// its token in the child. Neither allocates nor makes a system call.
std::uint32_t GetThreadToken();
// Whether the thread of the token runs in this process. A child of a fork has only the thread
// that forked: the parent's other threads stayed there, and never run, end or let go of a lock
// here.
bool IsThreadInThisProcess(std::uint32_t token);

} // namespace Platform
