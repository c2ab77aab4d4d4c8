#include "Platform/System/ThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Platform {

namespace {

bool SetPolicy(pid_t thread, int policy, int priority)
{
    if (sched_getscheduler(thread) == policy && policy != SCHED_FIFO)
        return true;
    sched_param parameter {};
    parameter.sched_priority = priority;
    return sched_setscheduler(thread, policy, &parameter) == 0;
}

// The lowest nice level this thread may take without privileges: RLIMIT_NICE's floor, else
// its current level (anyone may lower a thread's priority, raising it needs the limit).
int GrantedNiceFloor(pid_t thread)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur > 0)
        return 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    return errno == 0 ? current : 0;
}

// Raising a priority is only done where the system grants it without privileges, so a host
// running as root (or a test run) never has its scheduling changed behind its back.
bool SetNice(pid_t thread, int nice)
{
    if (nice < GrantedNiceFloor(thread))
        return false;
    if (!SetPolicy(thread, SCHED_OTHER, 0))
        return false;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice) == 0;
}

// The real-time priority RLIMIT_RTPRIO grants without privileges, 0 when none.
int GrantedRealTimePriority(int wanted)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0)
        return 0;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, static_cast<rlim_t>(wanted)));
}

} // namespace

ThreadScheduling GetThreadScheduling(int priority)
{
    using Policy = ThreadScheduling::Policy;
    if (priority <= THREAD_PRIORITY_IDLE)
        return {Policy::Idle, 19, 0};
    if (priority >= THREAD_PRIORITY_TIME_CRITICAL)
        return {Policy::RealTime, -10, 10};
    switch (priority) {
    case THREAD_PRIORITY_LOWEST: return {Policy::Normal, 10, 0};
    case THREAD_PRIORITY_BELOW_NORMAL: return {Policy::Normal, 5, 0};
    case THREAD_PRIORITY_ABOVE_NORMAL: return {Policy::Normal, -5, 0};
    case THREAD_PRIORITY_HIGHEST: return {Policy::Normal, -10, 0};
    default: return {Policy::Normal, priority < 0 ? 10 : (priority > 0 ? -10 : 0), 0};
    }
}

bool SetThreadPriority(DWORD threadId, int priority)
{
    const pid_t thread = static_cast<pid_t>(threadId);
    const ThreadScheduling scheduling = GetThreadScheduling(priority);
    switch (scheduling.policy) {
    case ThreadScheduling::Policy::Idle:
        return SetPolicy(thread, SCHED_IDLE, 0);
    case ThreadScheduling::Policy::RealTime: {
        const int granted = GrantedRealTimePriority(scheduling.realTimePriority);
        if (granted > 0 && SetPolicy(thread, SCHED_FIFO, granted))
            return true;
        return SetNice(thread, scheduling.nice);
    }
    case ThreadScheduling::Policy::Normal:
        break;
    }
    return SetNice(thread, scheduling.nice);
}

} // namespace Platform
