#pragma once

// One core shared by a run and, for its busy half, a busy loop beside it: a measure of what a
// host waits for on a loaded machine, side by side with a peer measured on the same core.

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BusyCore {

inline void PinToCpu(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// The last core this program may run on: the one the runs share.
inline int ChooseCpu()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    int chosen = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            chosen = cpu;
    return chosen;
}

// A busy loop on the core, in a process of its own, until StopBusyLoop.
inline pid_t StartBusyLoop(int cpu)
{
    const pid_t child = fork();
    if (child == 0) {
        PinToCpu(cpu);
        volatile unsigned long spin = 0;
        for (;;)
            spin = spin + 1;
    }
    return child;
}

inline void StopBusyLoop(pid_t loop)
{
    if (loop <= 0)
        return;
    kill(loop, SIGKILL);
    waitpid(loop, nullptr, 0);
}

} // namespace BusyCore
