#pragma once

#include <cstdint>

namespace Platform {

// Has the functions run around every fork of the process while the module that holds this code
// is loaded: `prepare` in the forking thread before the fork, `parent` after it in the parent,
// and `child` in the child's only thread, which has none of the parent's other threads. False
// when they could not be registered.
bool RunAroundFork(void (*prepare)(), void (*parent)(), void (*child)());

// A number for the calling thread, never 0, that no other thread of this process, or of the
// processes it was forked from, ever had: a lock records its holder by it.
std::uint32_t GetThreadToken();
// Whether the thread of the token runs in this process. A child of a fork has only the thread
// that forked: the parent's other threads stayed there, and never run, end or let go of a lock
// here.
bool IsThreadInThisProcess(std::uint32_t token);

} // namespace Platform
