/*
 * Turns the connected string's text into a target for the desktop's opener, or refuses it. Execute
 * fetches the text and the data folder on each call and leaves the decision to GetOpenTarget,
 * where an empty result means refusal. Files are judged by resolved paths, so they must exist.
 */
#include "Zorvik/SkinEngine/COpenUrlFunctionWrapperCommand.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/ShellOpen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

namespace Zorvik::AppEngine {

namespace {

bool HasScheme(const std::string& text, const char* scheme)
{
    const std::string prefix(scheme);
    if (text.size() <= prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// The path with links and ".." resolved; empty when it does not exist.
std::filesystem::path Resolved(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path() : resolved;
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Compares whole path components, so "/data" does not contain "/database/a". The folder itself
    // is not inside either, because nothing of the path is left over.
    auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() && pathAt != path.end();
}

} // namespace

std::string COpenUrlFunctionWrapperCommand::GetOpenTarget(const char* text, const char* dataFolder)
{
    if (text == nullptr || *text == '\0')
        return {};
    const std::string target(text);
    if (HasScheme(target, "http://") || HasScheme(target, "https://") || HasScheme(target, "mailto:"))
        return target;
    if (dataFolder == nullptr || *dataFolder == '\0')
        return {};
    const std::filesystem::path folder = Resolved(dataFolder);
    if (folder.empty())
        return {};
    // An absolute target replaces the folder in this join, so a full path passes only if it also
    // leads inside.
    const std::filesystem::path path = Resolved(std::filesystem::path(dataFolder) / target);
    return !path.empty() && IsInside(path, folder) ? path.string() : std::string();
}

bool COpenUrlFunctionWrapperCommand::Execute()
{
    if (m_source == nullptr)
        return false;
    const char* text = m_source->GetValue();
    char* dataFolder = nullptr;
    System::GetModuleDataFolder(dataFolder);
    // Frees the folder's array on every return below.
    const std::unique_ptr<char[]> ownedFolder(dataFolder);
    const std::string target = GetOpenTarget(text, dataFolder);
    if (target.empty()) {
        if (m_log != nullptr) {
            const std::string message = std::string("OpenUrl: '") + (text != nullptr ? text : "")
                                        + "' is neither a web or mail address nor a file of the plug-in's data: not opened.";
            m_log->LogMessage(Core::kMessageWarning, message.c_str(), 0);
        }
        return false;
    }
    System::ShellOpen(target.c_str(), nullptr);
    return true;
}

} // namespace Zorvik::AppEngine
