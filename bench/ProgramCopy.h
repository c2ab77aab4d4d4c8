#pragma once

// This program run as a product of another name: the product linked into a program reads its
// project from "<program> data" beside the program's file, so another project or skin is opened
// by a link to the program (a copy where no link can be made) in a folder of its own, beside a
// copy of that project's data folder with the skin put in place.

#include "TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace ZorvikBench {

// This program's file, as the process was started from it.
inline std::filesystem::path GetProgramPath()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

// This program's own data folder, where the product linked into it reads its project.
inline std::filesystem::path GetProgramDataFolder()
{
    const std::filesystem::path program = GetProgramPath();
    return program.parent_path() / (program.filename().string() + " data");
}

class CProgramCopy {
public:
    // The program (this one unless given) as "name", with a copy of dataFolder as its data
    // folder and, when skin is given, that file as its "Skins/default.xml".
    CProgramCopy(const std::string& name, const std::filesystem::path& dataFolder,
                 const std::filesystem::path& skin = {}, const std::filesystem::path& program = GetProgramPath())
        : m_program(m_folder.GetPath() / name)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::create_hard_link(program, m_program, error);
        if (error)
            fs::copy_file(program, m_program, error);
        const fs::path data = m_folder.GetPath() / (name + " data");
        if (!error)
            fs::copy(dataFolder, data, fs::copy_options::recursive, error);
        if (!error && !skin.empty())
            fs::copy_file(skin, data / "Skins" / "default.xml", fs::copy_options::overwrite_existing, error);
        m_made = !error;
    }

    // The copy's file; empty when it could not be made.
    std::filesystem::path GetProgram() const { return m_made ? m_program : std::filesystem::path(); }

    // Runs the copy with the arguments and returns what it printed, empty when it failed.
    std::string Run(const std::string& arguments) const
    {
        if (!m_made)
            return {};
        FILE* child = ::popen(("'" + m_program.string() + "' " + arguments + " 2>/dev/null").c_str(), "r");
        if (child == nullptr)
            return {};
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, child) != nullptr)
            output += buffer;
        return ::pclose(child) == 0 ? output : std::string();
    }

private:
    Zorvik::Tests::TempFolder m_folder;
    std::filesystem::path m_program;
    bool m_made = false;
};

} // namespace ZorvikBench
