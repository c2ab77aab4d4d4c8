#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace Zorvik::Tests {

// Starts one test of this program in a new process, its environment this one's with the variables
// ("NAME=value") set, and its standard output and error into the file when one is named. Its
// process id; -1 when it did not start.
inline pid_t StartTestInNewProcess(const std::string& test, std::vector<std::string> variables,
                                   const std::string& output = {})
{
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view kept(*entry);
        bool replaced = false;
        for (const std::string& variable : variables)
            replaced = replaced || kept.substr(0, kept.find('=') + 1) == variable.substr(0, variable.find('=') + 1);
        if (!replaced)
            environment.push_back(*entry);
    }
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + test;
    char* arguments[] = {program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

// Waits at most the limit for the test's process to end, killing it then: its wait status, and
// whether it ended by itself.
inline bool AwaitTestProcess(pid_t child, std::chrono::milliseconds limit, int& status)
{
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (descriptor >= 0 && !ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{descriptor, POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&watched, 1, static_cast<int>(left.count())) : 0;
        if (ready == 0 || (ready < 0 && errno != EINTR))
            break;
        ended = ready > 0;
    }
    if (descriptor >= 0)
        ::close(descriptor);
    if (!ended)
        ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return ended;
}

// Runs one test of this program in a new process, its environment this one's with the
// variables ("NAME=value") set: a state written here is read there as a new session reads it.
// The child's exit status; -1 when it did not start or did not exit.
inline int RunTestInNewProcess(const std::string& test, std::vector<std::string> variables)
{
    const pid_t child = StartTestInNewProcess(test, std::move(variables));
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace Zorvik::Tests
