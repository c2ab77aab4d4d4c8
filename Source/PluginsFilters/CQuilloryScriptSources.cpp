#include "PluginsFilters/CQuilloryScriptSources.h"

#include "Zorvik/CoreUtilities/HashCString.h"

#include <fstream>
#include <iterator>

namespace PluginsFilters {

namespace {

bool HashFile(const std::string& path, std::uint64_t& hash)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    hash = Zorvik::CoreUtilities::HashText(std::string_view(text));
    return !file.bad();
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
            m_files.clear();
            return false;
        }
        m_files.emplace_back(path, hash);
    }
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
