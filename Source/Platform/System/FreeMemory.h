#pragma once

namespace Platform {

// Hands the pages of freed memory that the allocator still holds back to the system. Worth its
// cost after a large piece of work is over (an editor closed): what that work freed otherwise
// stays with the process until it allocates as much again.
void ReleaseFreeMemory();

} // namespace Platform
