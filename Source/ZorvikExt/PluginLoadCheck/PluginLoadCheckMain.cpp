// The load check's helper: loads one plug-in module in this process, as the host would, so
// that a module that crashes or hangs takes only this process down. Called as
//     zorvik-plugin-check vst2 <module path> <shell plug-in ID>
//     zorvik-plugin-check vst3 <module path> <class ID as 32 hex digits, or empty>
// it writes "started" to file descriptor 3 once it runs, then "ok", or the reason the module
// refused, and exits with 0 when the module loaded, 1 when it refused, 2 for arguments it does
// not know.
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"

#include <charconv>
#include <csignal>
#include <cstring>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kAnswerDescriptor = 3;

// A crash must end this process by its signal, for the host to read it. A sanitizer's run
// time takes these signals at start and would turn them into an exit with a report, and it
// watches the sigaction calls made through the C library: the kernel is asked directly.
void LetCrashesEndTheProcess()
{
    struct {
        __sighandler_t handler;
        unsigned long flags;
        void* restorer;
        unsigned long mask;
    } action {};
    action.handler = SIG_DFL;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
        ::syscall(SYS_rt_sigaction, signal, &action, nullptr, sizeof action.mask);
}

// Leak reports at exit would stand for the module's leaks: _exit skips them.
bool Say(const std::string& line)
{
    const std::string text = line + "\n";
    return ::write(kAnswerDescriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

[[noreturn]] void Answer(bool loaded, const std::string& reason)
{
    const bool said = Say(loaded ? std::string("ok") : reason.empty() ? std::string("refused") : reason);
    ::_exit(said && loaded ? 0 : 1);
}

bool ReadShellID(const char* text, int& id)
{
    const char* end = text + std::strlen(text);
    return std::from_chars(text, end, id).ptr == end;
}

// Empty: the module alone.
bool ReadClassID(const char* text, Steinberg::FUID& id)
{
    return text[0] == '\0' || (std::strlen(text) == 32 && id.fromString(text));
}

} // namespace

int main(int argc, char** argv)
{
    LetCrashesEndTheProcess();
    // What ends the process from here on is the module's doing.
    if (argc != 4 || !Say("started"))
        return 2;
    const std::string format = argv[1];
    std::string reason;
    int shellPluginID = 0;
    if (format == "vst2" && ReadShellID(argv[3], shellPluginID))
        Answer(Zorvik::Audio::VSTHost::TryVSTPlugin(argv[2], shellPluginID, &reason), reason);
    Steinberg::FUID classID;
    if (format == "vst3" && ReadClassID(argv[3], classID))
        Answer(Zorvik::Audio::VST3Host::CVST3PluginAdapter::TryPlugin(argv[2], classID, &reason), reason);
    return 2;
}
