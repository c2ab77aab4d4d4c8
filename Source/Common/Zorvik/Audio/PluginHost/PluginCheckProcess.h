#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Zorvik::Audio::PluginHost {

// How a program run by RunPluginCheckProcess ended.
struct CPluginCheckOutcome {
    enum class EEnd { NotStarted, Exited, Signalled, TimedOut };
    EEnd end = EEnd::NotStarted;
    // The exit code, or the signal's number; UnknownStatus for a child that ended but whose
    // status the system no longer had (a process that ignores SIGCHLD has its children reaped).
    static constexpr int UnknownStatus = -1;
    int code = 0;
    // What the program wrote to its file descriptor 3 before it ended.
    std::string answer;
};

// Runs the program with the arguments (no shell) in a child process whose file descriptor 3
// is a pipe to us, and waits for it to end: at most the start limit for its first word on that
// pipe, then at most the time limit from there; past either the child is killed. Standard
// input, output and error are ours.
CPluginCheckOutcome RunPluginCheckProcess(const std::string& program, const std::vector<std::string>& arguments,
                                          std::chrono::milliseconds startLimit, std::chrono::milliseconds timeLimit);

} // namespace Zorvik::Audio::PluginHost
