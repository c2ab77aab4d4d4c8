#pragma once

#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"

#include "GUI/TestWidget.h"
#include "TempFolder.h"

#include "Zorvik/System/CEvent.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Shell/FileDialogs.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/Constants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace ZorvikTest {

// The folders of a plug-in inside a temporary folder: "data" beside the module, "user" for
// the user's own files.
class CTestDataPaths : public Zorvik::Audio::Plugin::IAudioPluginDataPath {
public:
    explicit CTestDataPaths(const std::string& root)
        : m_data(root + "/data"), m_user(root + "/user"), m_factorySkins(m_data + "/Skins"),
          m_userSkins(m_user + "/Skins"), m_defaultSkin(m_factorySkins + "/default.xml"),
          m_settings(m_user + "/settings.xml"), m_factoryPresets(m_data + "/Presets/"), m_manual(m_data + "/Manual.pdf"),
          m_about(m_data + "/About/about.xml"), m_legal(m_data + "/Legal"), m_userPresets(m_user + "/Presets/")
    {
    }
    const char* GetModelFilePath() const override { return ""; }
    const char* GetSharedModelFilePath() const override { return ""; }
    const char* GetGlobalModelFilePath() const override { return ""; }
    const char* GetManualFilePath() const override { return m_manual.c_str(); }
    const char* GetAboutFilePath() const override { return m_about.c_str(); }
    const char* GetDefaultSkinFilePath() const override { return m_defaultSkin.c_str(); }
    const char* GetDataFolder() const override { return m_data.c_str(); }
    const char* GetFactoryPresetsFolder() const override { return m_factoryPresets.c_str(); }
    const char* GetFactorySkinsFolder() const override { return m_factorySkins.c_str(); }
    const char* GetLegalFolder() const override { return m_legal.c_str(); }
    const char* GetGlobalSettingsFilePath() const override { return m_settings.c_str(); }
    const char* GetGlobalSettingsFolder() const override { return m_user.c_str(); }
    const char* GetUserFolder() const override { return m_user.c_str(); }
    const char* GetUserPresetsFolder() const override { return m_userPresets.c_str(); }
    const char* GetUserSkinsFolder() const override { return m_userSkins.c_str(); }
    const char* GetUniqueName() const override { return "Test"; }

private:
    std::string m_data, m_user, m_factorySkins, m_userSkins, m_defaultSkin, m_settings, m_factoryPresets, m_manual,
        m_about, m_legal, m_userPresets;
};

// A skin of the given size in skin pixels.
inline std::string SizedSkin(int width, int height)
{
    return "<SKIN><WIDGET width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/></SKIN>";
}

constexpr const char kBrokenSkin[] = "<SKIN><unclosed></SKIN>";

// The user in front of the editor's boxes and file chooser while the host works on a thread of
// its own: the host's work starts when the box or chooser of the given showing (from 0) comes up,
// which is answered, as the driver answers it, once the work finished or a while passed. The host
// calls the editor under its lock: a lock held across the box keeps them waiting for the user,
// which the bounded wait turns into a failure instead of a hang.
class CHostWorkWhileShown final : public Platform::IMessageBoxProvider, public Platform::IFileDialogProvider {
public:
    CHostWorkWhileShown(Platform::Headless::CHeadlessDriver& driver, std::function<void()> work, int showing = 0)
        : m_driver(driver), m_work(std::move(work)), m_showing(showing)
    {
        Platform::SetMessageBoxProvider(this);
        Platform::SetFileDialogProvider(this);
    }
    CHostWorkWhileShown(const CHostWorkWhileShown&) = delete;
    CHostWorkWhileShown& operator=(const CHostWorkWhileShown&) = delete;
    ~CHostWorkWhileShown() override
    {
        Platform::SetMessageBoxProvider(&m_driver.GetMessageBoxes());
        Platform::SetFileDialogProvider(&m_driver.GetFileDialogs());
        Join();
    }

    int ShowMessageBox(Platform::HWND owner, const char* text, const char* caption, Platform::UINT type) override
    {
        RunHostWork();
        return m_driver.GetMessageBoxes().ShowMessageBox(owner, text, caption, type);
    }
    int ShowCustomMessageBox(Platform::HWND owner, const char* text, const char* caption, Platform::UINT type,
                             const char* labels, int timeout) override
    {
        RunHostWork();
        return m_driver.GetMessageBoxes().ShowCustomMessageBox(owner, text, caption, type, labels, timeout);
    }
    EResult ShowFileDialog(const Platform::CFileDialogSettings& settings, std::string& path) override
    {
        RunHostWork();
        return m_driver.GetFileDialogs().ShowFileDialog(settings, path);
    }

    // Waits for the work, which may still be waiting for the editor when it came too late.
    void Join()
    {
        if (m_worker.joinable())
            m_worker.join();
    }
    bool FinishedWhileShown() const { return m_finishedWhileShown; }

private:
    // Work that does not wait for the editor finishes long before; the bound only ends a hang,
    // generous for a loaded machine under the thread sanitizer.
    static constexpr std::int32_t kPatienceMilliseconds = 60000;

    void RunHostWork()
    {
        if (m_showing-- != 0)
            return;
        m_worker = std::thread([this] {
            m_work();
            m_finished.Set();
        });
        m_finishedWhileShown = m_finished.Wait(kPatienceMilliseconds);
    }

    Platform::Headless::CHeadlessDriver& m_driver;
    std::function<void()> m_work;
    int m_showing;
    std::thread m_worker;
    Zorvik::System::CEvent m_finished;
    bool m_finishedWhileShown = false;
};

// An editor connected to a plug-in that has data paths and global settings, and a host window
// to open it in. The factory's default skin is 120 x 80.
class CEditorFixture : public ::testing::Test {
protected:
    CEditorFixture() : paths(folder.GetPath().string()), settings(&paths)
    {
        Write("data/Skins/default.xml", SizedSkin(120, 80));
        CTestWidget::RegisterClass();
        host = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                        400, 300, nullptr, nullptr, nullptr, &hostWidget);
        record.dataPaths = &paths;
        record.defaultSettings = &settings;
        editor.GetSkinWindow().SetReportLoadingMessages(false);
        editor.Connect(&record);
        driver.GetMessageBoxes().SetDefaultAnswer(Platform::IDOK);
    }
    ~CEditorFixture() override
    {
        editor.Close();
        Platform::DestroyWindow(host);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Writes a file below the temporary folder, making its folders; answers its path.
    std::string Write(const std::string& relative, const std::string& contents) const
    {
        std::filesystem::create_directories(std::filesystem::path(folder.PathOf(relative)).parent_path());
        return folder.WriteFile(relative, contents);
    }
    Zorvik::Core::C2DSize EditorSize() const
    {
        Zorvik::Core::C2DSize size;
        editor.GetSize(size);
        return size;
    }
    // The editor's own boxes, titled "Error".
    std::vector<std::string> ErrorBoxes()
    {
        std::vector<std::string> texts;
        for (const auto& shown : driver.GetMessageBoxes().GetShown())
            if (shown.caption == "Error")
                texts.push_back(shown.text);
        return texts;
    }

    Platform::Headless::CHeadlessDriver driver;
    Zorvik::Tests::TempFolder folder;
    CTestDataPaths paths;
    Zorvik::Audio::Plugin::CAudioPluginDefaultSettings settings;
    Zorvik::Audio::Plugin::CGUIConnections record;
    CTestWidget hostWidget;
    Platform::HWND host = nullptr;
    Zorvik::Audio::Plugin::CAudioPluginSkinGUI editor;
};

} // namespace ZorvikTest
