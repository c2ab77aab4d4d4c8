#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace Zorvik::Tests {

// A fresh folder under the system's temporary folder, removed with its contents
// when the test ends.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& GetPath() const { return m_path; }
    std::string PathOf(const std::string& name) const { return (m_path / name).string(); }

    // Writes the file (replacing it) and returns its path.
    std::string WriteFile(const std::string& name, const std::string& contents) const
    {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
        return path;
    }

private:
    std::filesystem::path m_path;
};

// Points the system's temporary folder (TMPDIR) at a fresh folder whose path is 200 characters
// long for as long as it lives, and removes that folder: a test holding it shows that paths
// under the temporary folder fit wherever the code keeps them, however long they are on the
// machine that runs it. Make it before any TempFolder of the test.
class LongTemporaryFolder
{
public:
    static constexpr std::size_t kLength = 200;

    LongTemporaryFolder()
    {
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        std::string top = (std::filesystem::temp_directory_path() / "zorvik-long-XXXXXX").string();
        if (::mkdtemp(top.data()) == nullptr)
            return;
        m_top = top;
        m_path = top + "/";
        m_path.resize(std::max(kLength, m_path.size() + 1), 'x');
        std::error_code ignored;
        std::filesystem::create_directories(m_path, ignored);
        ::setenv("TMPDIR", m_path.c_str(), 1);
    }
    LongTemporaryFolder(const LongTemporaryFolder&) = delete;
    LongTemporaryFolder& operator=(const LongTemporaryFolder&) = delete;
    ~LongTemporaryFolder()
    {
        if (m_top.empty())
            return;
        if (m_previous.has_value())
            ::setenv("TMPDIR", m_previous->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_top, ignored);
    }

    const std::string& GetPath() const { return m_path; }

private:
    std::optional<std::string> m_previous;
    std::filesystem::path m_top;
    std::string m_path;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

} // namespace Zorvik::Tests
