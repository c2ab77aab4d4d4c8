#include "Platform/System/UserFolders.h"

#include "Platform/System/RegularFiles.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

std::mutex redirectionMutex;
std::string redirectedRoot;

std::string GetRedirectedRoot()
{
    std::lock_guard lock(redirectionMutex);
    return redirectedRoot;
}

std::string GetEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents" (or an absolute path).
bool ReadUserDirectory(const std::string& configFolder, const std::string& home, const std::string& key,
                       std::string& folder)
{
    // A file of a few lines: anything else in its place is not read, nor waited for.
    constexpr std::size_t kMaxBytes = 64 * 1024;
    std::string text;
    if (ReadRegularFile((configFolder + "/user-dirs.dirs").c_str(), kMaxBytes, text) != EFileReading::kRead)
        return false;
    std::istringstream file(text);
    std::string line;
    std::string prefix = key + "=\"";
    while (std::getline(file, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0)
            continue;
        std::size_t end = line.find('"', start + prefix.size());
        if (end == std::string::npos)
            continue;
        std::string value = line.substr(start + prefix.size(), end - start - prefix.size());
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        if (value.empty() || value[0] != '/')
            continue;
        folder = value;
        return true;
    }
    return false;
}

} // namespace

std::string GetHomeFolder()
{
    std::string root = GetRedirectedRoot();
    if (!root.empty())
        return root;
    std::string home = GetEnvironment("HOME");
    if (!home.empty())
        return home;
    passwd entry{};
    passwd* result = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &result) == 0 && result != nullptr)
        return result->pw_dir;
    return "/";
}

std::string GetAppDataFolder()
{
    if (GetRedirectedRoot().empty()) {
        std::string config = GetEnvironment("XDG_CONFIG_HOME");
        if (!config.empty() && config[0] == '/')
            return config;
    }
    return GetHomeFolder() + "/.config";
}

std::string GetDocumentsFolder()
{
    std::string home = GetHomeFolder();
    std::string folder;
    if (ReadUserDirectory(GetAppDataFolder(), home, "XDG_DOCUMENTS_DIR", folder))
        return folder;
    return home + "/Documents";
}

std::string GetProgramFilesFolder()
{
    std::string root = GetRedirectedRoot();
    return root.empty() ? "/usr/local/lib" : root + "/Programs";
}

std::string GetSystemRootFolder()
{
    return GetRedirectedRoot();
}

namespace {

std::string GetSystemTempFolder()
{
    std::string temp = GetEnvironment("TMPDIR");
    return !temp.empty() && temp[0] == '/' ? temp : "/tmp";
}

} // namespace

std::string GetTempFolder()
{
    std::string root = GetRedirectedRoot();
    if (!root.empty())
        return root + "/Temp";
    return GetSystemTempFolder();
}

void RedirectUserFolders(const char* root)
{
    std::lock_guard lock(redirectionMutex);
    redirectedRoot = root != nullptr ? root : "";
    while (redirectedRoot.size() > 1 && redirectedRoot.back() == '/')
        redirectedRoot.pop_back();
    if (!redirectedRoot.empty())
        ::mkdir((redirectedRoot + "/Temp").c_str(), 0700);
}

} // namespace Platform
