#pragma once

namespace Platform {

// Has the functions run around every fork of the process while the module that holds this code
// is loaded: `prepare` in the forking thread before the fork, `parent` after it in the parent,
// and `child` in the child's only thread, which has none of the parent's other threads. False
// when they could not be registered.
bool RunAroundFork(void (*prepare)(), void (*parent)(), void (*child)());

} // namespace Platform
