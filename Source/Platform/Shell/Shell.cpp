#include "Platform/Shell/Shell.h"

#include "Platform/System/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Platform {

namespace {

std::mutex openerMutex;
std::string opener = "xdg-open";

std::string GetOpener()
{
    std::lock_guard lock(openerMutex);
    return opener;
}

// Runs the program with the arguments and waits; true when it ended with status 0.
bool Run(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool OpenWithDesktop(const char* target)
{
    if (target == nullptr || target[0] == 0)
        return false;
    return Run({GetOpener(), target});
}

bool RevealInFileManager(const char* path)
{
    if (path == nullptr || path[0] == 0)
        return false;
    std::string folder = path;
    if (!IsDirectory(path)) {
        std::size_t slash = folder.find_last_of('/');
        folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    }
    return Run({GetOpener(), folder});
}

// A short-lived child spawns the application and ends at once: the application runs on as an
// orphan that the system reaps, nothing here waits for it, and its arguments go to it as they
// are, never through a shell. The child reports whether the program could be started.
bool LaunchApplication(const char* application, const char* argument)
{
    if (application == nullptr || application[0] == 0)
        return false;
    std::vector<std::string> arguments{application};
    if (argument != nullptr && argument[0] != 0)
        arguments.emplace_back(argument);
    std::vector<char*> argv;
    for (std::string& text : arguments)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    int report[2] = {-1, -1};
    bool started = false;
    if (::pipe2(report, O_CLOEXEC) == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            pid_t launched = 0;
            const int error = ::posix_spawnp(&launched, argv[0], &quiet, nullptr, argv.data(), environ);
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
            ::_exit(0);
        }
        ::close(report[1]);
        if (child > 0) {
            int error = -1;
            ssize_t got = 0;
            while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
            }
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            started = got == sizeof error && error == 0;
        }
        ::close(report[0]);
    }
    ::posix_spawn_file_actions_destroy(&quiet);
    return started;
}

void SetDesktopOpener(const char* command)
{
    std::lock_guard lock(openerMutex);
    opener = command != nullptr && command[0] != 0 ? command : "xdg-open";
}

} // namespace Platform
