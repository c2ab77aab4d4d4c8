#include "Platform/Shell/Shell.h"

#include "Platform/System/FileSystem.h"

#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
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

// A shell starts the application in the background and answers at once whether it exists;
// the arguments travel as positional parameters, never as shell text.
bool LaunchApplication(const char* application, const char* argument)
{
    if (application == nullptr || application[0] == 0)
        return false;
    std::vector<std::string> arguments{
        "/bin/sh", "-c",
        "command -v \"$0\" >/dev/null 2>&1 || exit 127; \"$0\" \"$@\" </dev/null >/dev/null 2>&1 & exit 0",
        application};
    if (argument != nullptr && argument[0] != 0)
        arguments.emplace_back(argument);
    return Run(std::move(arguments));
}

void SetDesktopOpener(const char* command)
{
    std::lock_guard lock(openerMutex);
    opener = command != nullptr && command[0] != 0 ? command : "xdg-open";
}

} // namespace Platform
