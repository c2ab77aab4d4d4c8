#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace ZorvikTests {

// Calls visit with the /proc folder of each of the process's threads of that name.
template <class F> void VisitThreadsNamed(const std::string& name, F visit)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; it != end; it.increment(error)) {
        std::ifstream comm(it->path() / "comm");
        std::string threadName;
        if (std::getline(comm, threadName) && threadName == name)
            visit(it->path());
    }
}

// How often the process's threads of that name slept and woke again so far (their voluntary
// context switches).
inline long CountThreadWakeUps(const std::string& name)
{
    long wakeUps = 0;
    VisitThreadsNamed(name, [&](const std::filesystem::path& thread) {
        std::ifstream status(thread / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                wakeUps += std::stol(line.substr(line.find(':') + 1));
    });
    return wakeUps;
}

// How many of the process's threads bear the name.
inline int CountThreadsNamed(const std::string& name)
{
    int count = 0;
    VisitThreadsNamed(name, [&](const std::filesystem::path&) { ++count; });
    return count;
}

} // namespace ZorvikTests
