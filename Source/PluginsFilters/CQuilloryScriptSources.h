#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace PluginsFilters {

// What a built script was made of: each file's path and the hash of its text as read after the
// build. A set-up change may keep the build only while every file still reads the same.
class CQuilloryScriptSources {
public:
    // Reads the files now; false, and nothing kept, when one cannot be read.
    bool Remember(const std::vector<std::string>& paths);
    // True when files were remembered and each still has the text it had.
    bool AreUnchanged() const;

private:
    std::vector<std::pair<std::string, std::uint64_t>> m_files;
};

} // namespace PluginsFilters
