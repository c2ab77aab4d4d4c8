#pragma once

#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ProductX11Tests {

// The module copied beside a copy of the example whose skin fails to load (by default it is no
// skin), with settings of its own; restores the settings folder when it goes.
class CBrokenSkinModule {
public:
    explicit CBrokenSkinModule(const std::string& name = "Broken", const std::string& skin = "<not a skin")
    {
        const std::filesystem::path built(ZORVIK_PRODUCT_MODULE);
        m_module = m_folder.GetPath() / (name + ".so");
        std::filesystem::copy_file(built, m_module);
        m_data = m_folder.GetPath() / (name + " data");
        std::filesystem::copy(built.parent_path() / (built.stem().string() + " data"), m_data,
                              std::filesystem::copy_options::recursive);
        std::ofstream(m_data / "Skins" / "default.xml", std::ios::trunc) << skin;
        if (const char* settings = std::getenv("XDG_CONFIG_HOME"))
            m_settings = settings;
        ::setenv("XDG_CONFIG_HOME", (m_folder.GetPath() / "settings").c_str(), 1);
    }
    ~CBrokenSkinModule()
    {
        if (m_settings.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", m_settings.c_str(), 1);
    }
    CBrokenSkinModule(const CBrokenSkinModule&) = delete;
    CBrokenSkinModule& operator=(const CBrokenSkinModule&) = delete;

    std::string GetPath() const { return m_module.string(); }
    // The copy's skin folder, where the skin's files go.
    std::filesystem::path GetSkinFolder() const { return m_data / "Skins"; }

private:
    Zorvik::Tests::TempFolder m_folder;
    std::filesystem::path m_module;
    std::filesystem::path m_data;
    std::string m_settings;
};

} // namespace ProductX11Tests
