/*
 * Fingerprints the files of a build by hashing their whole text, and reads them all again later to
 * tell whether one differs.
 */
#include "PluginsFilters/CQuilloryScriptSources.h"

#include "Platform/System/RegularFiles.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/CoreUtilities/HashCString.h"

namespace PluginsFilters {

namespace {

bool HashFile(const std::string& path, std::uint64_t& hash)
{
    // Read as the build read it: a file that is no longer a regular one is no longer the same.
    std::string text;
    // Any outcome but kRead counts as a failure, which makes Remember fail and AreUnchanged answer
    // false.
    if (Platform::ReadRegularFile(path.c_str(), Zorvik::AngelScriptEngine::CASEngine::kMaxScriptFileBytes, text) !=
        Platform::EFileReading::kRead)
        return false;
    hash = Zorvik::CoreUtilities::HashText(std::string_view(text));
    return true;
}

} // namespace

bool CQuilloryScriptSources::Remember(const std::vector<std::string>& paths)
{
    m_files.clear();
    for (const std::string& path : paths)
    {
        std::uint64_t hash = 0;
        if (!HashFile(path, hash))
        {
            // Drops the files hashed so far, so that AreUnchanged answers false instead of
            // comparing only part of the list.
            m_files.clear();
            return false;
        }
        m_files.emplace_back(path, hash);
    }
    // An empty list of paths gives false too, as there is nothing to compare.
    return !m_files.empty();
}

bool CQuilloryScriptSources::AreUnchanged() const
{
    for (const auto& [path, hash] : m_files)
    {
        std::uint64_t now = 0;
        if (!HashFile(path, now) || now != hash)
            return false;
    }
    return !m_files.empty();
}

} // namespace PluginsFilters
