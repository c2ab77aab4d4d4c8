/*
 * Lays out a module's data folder on disk for tests that need a project or scripts. The
 * constructor asks for the test program's own folder, makes the scripts folder in it and points
 * the user folders at a temporary home; the destructor undoes this. The path is not unique to an
 * instance, so two must not live at once.
 */
#pragma once

#include "Platform/System/UserFolders.h"
#include "TempFolder.h"
#include "Zorvik/System/ModuleAndUserFolders.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace ZorvikProductTest {

// A packaged project that names itself after its identifier.
inline std::string MakeProductProject(const char* identifier, const char* settings = "")
{
    // The settings land inside the root's opening tag, so they must begin with a space; neither
    // argument is escaped.
    return std::string("<Root") + settings +
           "><package manufacturer=\"Tarnwick\" name=\"Quill\" component_name=\"QuillFx\"/>"
           "<plugin name=\"Quill FX\" short_name=\"QFX\" manufacturer=\"Tarnwick\" version=\"1.2\" "
           "copyright=\"(c) Tarnwick\" description=\"A scripted effect\" category=\"Effect\"/>"
           "<identifiers identifier=\"" +
           identifier +
           "\" guid=\"0123456789ABCDEF0123456789ABCDEF\" manufacturer_appleID=\"Tarn\" "
           "manufacturer_avidID=\"TwAu\" manufacturer_reverse_id=\"com.tarnwick\"/></Root>";
}

// The data folder of the test program, as a module has one beside it, with user folders of its
// own; removed with everything in it when the test ends.
class CProductDataFolder {
public:
    CProductDataFolder()
    {
        char* folder = nullptr;
        Zorvik::System::GetModuleDataFolder(folder);
        m_path = folder;
        // The buffer is the caller's to free; m_path holds its own copy by now.
        delete[] folder;
        std::filesystem::create_directories(GetScriptsFolder());
        Platform::RedirectUserFolders(m_home.GetPath().c_str());
    }
    // A copy's destructor would delete the folder while the original still uses it.
    CProductDataFolder(const CProductDataFolder&) = delete;
    CProductDataFolder& operator=(const CProductDataFolder&) = delete;
    ~CProductDataFolder()
    {
        Platform::RedirectUserFolders(nullptr);
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    std::filesystem::path GetScriptsFolder() const { return m_path / "Resources" / "dsp-scripts"; }
    std::filesystem::path GetProjectFile() const { return m_path / "Resources" / "plugin.dat"; }

    void WriteProject(const std::string& contents) const { Write(GetProjectFile(), contents); }
    std::string WriteScript(const std::string& contents, const char* name = "default.cxx") const
    {
        return Write(GetScriptsFolder() / name, contents);
    }
    void RemoveProject() const { std::filesystem::remove(GetProjectFile()); }

private:
    static std::string Write(const std::filesystem::path& path, const std::string& contents)
    {
        // The temporary stream closes at the end of this statement, before the path is returned
        // for use.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
        return path.string();
    }

    std::filesystem::path m_path;
    Zorvik::Tests::LongTemporaryFolder longTemporaryFolder;
    Zorvik::Tests::TempFolder m_home;
};

} // namespace ZorvikProductTest
