#include "Platform/Backends/X11/CX11FileDialogs.h"

#include "Platform/Backends/X11/CX11Connection.h"
#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Backends/X11/DrawnFileChooser.h"
#include "Platform/Backends/X11/X11WorkArea.h"
#include "Platform/Shell/FileDialogs.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/ModalLoops.h"
#include "Platform/Win32/WindowState.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform::X11 {

namespace {

// Whether a program of that name (or path) can be run.
bool IsOnPath(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        if (::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Hands the thread's messages out while a helper runs, so the editor keeps painting.
void PumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A zenity filter: "Description | pattern pattern", from patterns joined by ";".
std::string MakeFilter(const std::pair<std::string, std::string>& filter)
{
    std::string patterns = filter.second;
    for (char& character : patterns)
        if (character == ';')
            character = ' ';
    return "--file-filter=" + filter.first + " | " + patterns;
}

} // namespace

CX11FileDialogs& CX11FileDialogs::GetInstance()
{
    static CX11FileDialogs dialogs;
    return dialogs;
}

std::vector<std::string> CX11FileDialogs::MakeHelperArguments(const CFileDialogSettings& settings,
                                                               unsigned long attachTo)
{
    std::vector<std::string> arguments{"--file-selection"};
    if (settings.folder)
        arguments.emplace_back("--directory");
    if (settings.save)
        arguments.emplace_back("--save");
    if (!settings.folderPath.empty() || !settings.fileName.empty()) {
        std::string proposed = settings.folderPath;
        if (!proposed.empty() && proposed.back() != '/')
            proposed += '/';
        arguments.push_back("--filename=" + proposed + settings.fileName);
    }
    if (!settings.title.empty())
        arguments.push_back("--title=" + settings.title);
    // The helper selects its first filter: the one asked for goes first.
    const std::size_t first = settings.filterIndex >= 0 && static_cast<std::size_t>(settings.filterIndex) < settings.filters.size()
        ? static_cast<std::size_t>(settings.filterIndex)
        : 0;
    for (std::size_t index = 0; index < settings.filters.size(); ++index)
        if (index == first)
            arguments.push_back(MakeFilter(settings.filters[index]));
    for (std::size_t index = 0; index < settings.filters.size(); ++index)
        if (index != first)
            arguments.push_back(MakeFilter(settings.filters[index]));
    if (attachTo != 0)
        arguments.push_back("--attach=" + std::to_string(attachTo));
    return arguments;
}

IFileDialogProvider::EResult CX11FileDialogs::ShowFileDialog(const CFileDialogSettings& requested, std::string& path)
{
    CFileDialogSettings settings = requested;
    settings.owner = FindDialogOwner(requested.owner);
    const bool disableOwner = settings.owner != nullptr && IsWindowEnabled(settings.owner);
    if (disableOwner)
        EnableWindow(settings.owner, false);
    const std::string helper = GetFileChooserHelper();
    EResult result = kFailed;
    if (!helper.empty() && IsOnPath(helper)) {
        const CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
        const Window attachTo = connection != nullptr && settings.owner != nullptr
            ? connection->FindTransientOwner(settings.owner)
            : None;
        result = RunHelper(helper, settings, attachTo, path);
        // A helper too old to know the option refuses to start: it is asked again without it.
        if (result == kFailed && attachTo != None)
            result = RunHelper(helper, settings, None, path);
    } else {
        result = ShowDrawnFileChooser(settings, path);
    }
    if (disableOwner) {
        EnableWindow(settings.owner, true);
        SetFocus(settings.owner);
    }
    return result;
}

// Started with an argument vector, never through a shell, so no text of the settings is
// ever read as a command.
IFileDialogProvider::EResult CX11FileDialogs::RunHelper(const std::string& helper, const CFileDialogSettings& settings,
                                                        unsigned long attachTo, std::string& path)
{
    std::vector<std::string> arguments = MakeHelperArguments(settings, attachTo);
    arguments.insert(arguments.begin(), helper);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return kFailed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return kFailed;
    }

    std::string answer;
    const CModalLoop loop(settings.owner);
    for (;;) {
        PumpMessages();
        // A cancelled chooser goes with its helper; the helper's end closes the pipe.
        if (loop.IsCancelled())
            ::kill(child, SIGTERM);
        pollfd descriptor{output[0], POLLIN, 0};
        if (::poll(&descriptor, 1, 20) < 0 && errno != EINTR)
            break;
        if ((descriptor.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        char buffer[4096];
        const ssize_t count = ::read(output[0], buffer, sizeof buffer);
        if (count > 0)
            answer.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    ::close(output[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return kFailed;
    if (loop.IsCancelled())
        return kCancelled;
    if (!WIFEXITED(status))
        return kFailed;
    if (WEXITSTATUS(status) == 1)
        return kCancelled;
    if (WEXITSTATUS(status) != 0)
        return kFailed;
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    if (answer.empty())
        return kFailed;
    path = answer;
    return kChosen;
}

} // namespace Platform::X11
