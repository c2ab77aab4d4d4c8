#pragma once

#include "Platform/Win32/Types.h"

namespace Platform {

// The thread priority scale the framework speaks in.
constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

// How one priority of that scale is expressed on Linux.
struct ThreadScheduling {
    enum class Policy { Idle, Normal, RealTime };
    Policy policy;
    int nice;               // for Normal; also the fallback of RealTime
    int realTimePriority;   // for RealTime (SCHED_FIFO), capped by RLIMIT_RTPRIO when applied
};

// Idle threads use SCHED_IDLE, the steps around normal are nice levels, and time-critical asks
// for SCHED_FIFO, falling back to the highest nice level when the system does not grant it.
ThreadScheduling GetThreadScheduling(int priority);

// Applies GetThreadScheduling(priority) to a thread of this process. Real-time scheduling is
// only taken where RLIMIT_RTPRIO grants it without privileges; returns whether the requested
// level (or, for time-critical, its fallback) was applied.
bool SetThreadPriority(DWORD threadId, int priority);

} // namespace Platform
