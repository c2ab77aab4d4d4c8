#include "Zorvik/System/ShellOpen.h"

#include "Platform/Shell/Shell.h"

#include <cstring>
#include <string>

namespace Zorvik::System {

namespace {

// A target may come quoted, as it would for a command line.
std::string Unquoted(const char* target)
{
    std::string text = target != nullptr ? target : "";
    if (!text.empty() && text.front() == '"') {
        text.erase(0, 1);
        if (!text.empty() && text.back() == '"')
            text.pop_back();
    }
    return text;
}

} // namespace

bool ShellOpen(const char* target, const char* application)
{
    std::string file = Unquoted(target);
    if (application == nullptr || application[0] == 0)
        return Platform::OpenWithDesktop(file.c_str());
    if (std::strcmp(application, "explorer.exe") == 0)
        return Platform::RevealInFileManager(file.c_str());
    return Platform::LaunchApplication(application, file.c_str());
}

} // namespace Zorvik::System
