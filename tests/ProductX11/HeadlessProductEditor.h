#pragma once

#include "EditorSkinFiles.h"
#include "Product/QuilloryProductFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include "PluginsFilters/CQuilloryPlayer.h"
#include "PluginsFilters/CQvyPlayerProject.h"
#include "Products/QuilloryPlayer/CQuilloryModelFactory.h"
#include "Products/QuilloryPlayer/QuilloryPluginDefinition.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "ZorvikExt/VSTPlugin/CVSTPlug.h"
#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Windows.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ProductX11Tests {

// The product's instance made in this process as the module's entry makes it, from the example
// project and the editor skin copied into the program's own data folder, and a host window of
// the headless back-end to open its editor into: what the editor draws, without a display.
class CHeadlessProductEditor {
public:
    explicit CHeadlessProductEditor(const char* exampleProject)
    {
        const std::filesystem::path dataFolder = m_data.GetProjectFile().parent_path().parent_path();
        std::filesystem::copy(std::filesystem::path(exampleProject) / "Resources", dataFolder / "Resources",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        if (!WriteEditorSkin(dataFolder) || !m_project.LoadPlayerProject())
            return;
        m_host.InstantiateWith([this](Platform::Vst2::audioMasterCallback callback) { return Make(callback); });
        if (m_plug == nullptr)
            return;
        m_host.Dispatch(Platform::Vst2::effOpen);
        m_hostWindow = m_driver.CreateHostWindow(0, 0, 400, 300);
    }
    ~CHeadlessProductEditor()
    {
        Close();
        m_host.Unload();
        if (m_hostWindow != nullptr)
            Platform::DestroyWindow(m_hostWindow);
    }
    CHeadlessProductEditor(const CHeadlessProductEditor&) = delete;
    CHeadlessProductEditor& operator=(const CHeadlessProductEditor&) = delete;

    // Opens the editor in the host window, as a host does, and lets it draw; false when the
    // instance or its editor could not be made.
    bool Open()
    {
        if (m_hostWindow == nullptr || m_host.Dispatch(Platform::Vst2::effEditOpen, 0, 0, m_hostWindow) != 1)
            return false;
        m_open = true;
        m_driver.PumpUntilIdle();
        return GetWindow() != nullptr;
    }
    void Close()
    {
        if (m_open)
            m_host.Dispatch(Platform::Vst2::effEditClose);
        m_open = false;
    }
    // Lets the editor's timers run for a while: the parameters' proxies show their values at
    // their first ticks.
    void RunTimers()
    {
        for (int tick = 0; tick < 10; ++tick) {
            m_driver.AdvanceClock(50);
            m_driver.PumpUntilIdle();
        }
    }

    // The editor's own window while it is open, else null.
    Platform::HWND GetWindow() const { return m_open ? m_plug->GetGUI()->GetSystemWindow() : nullptr; }
    // Its pixels as 0xRRGGBB, row by row.
    std::vector<std::uint32_t> GetPixels(int width, int height) const
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(m_driver.GetWindowPixel(GetWindow(), x, y) & 0xFFFFFFu);
        return pixels;
    }

private:
    Platform::Vst2::AEffect* Make(Platform::Vst2::audioMasterCallback callback)
    {
        Zorvik::Audio::Plugin::CAudioPluginDefinition definition;
        definition.filter = new PluginsFilters::CQuilloryPlayer(m_project);
        definition.gui = PluginsFilters::CreatePluginSkinGUI(m_project);
        definition.defaultOutputDataRate = m_project.config.defaultOutputDataRate;
        definition.productInfo = &m_project.metadata.productInfo;
        definition.packageInfo = &m_project.metadata.packageInfo;
        PluginsFilters::GetPluginOptions(definition.options);
        definition.modelFactory = &m_modelFactory;
        Zorvik::Audio::DSP::FilterSetupData setup;
        setup.applyDefaults = true;
        setup.maxBlockSize = -1;
        setup.variationsCount = 2;
        setup.ioConfigurationIndex = -1;
        setup.inputsCount = -1;
        setup.outputsCount = -1;
        definition.filter->Setup(44100.0, setup);
        m_plug = new ZorvikExt::VSTPlugin::CVSTPlug(callback, definition);
        m_plug->InstallEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(m_plug, m_plug->GetGUI()));
        return m_plug->getAeffect();
    }

    Platform::Headless::CHeadlessDriver m_driver;
    ZorvikProductTest::CProductDataFolder m_data;
    PluginsFilters::CQvyPlayerProject m_project;
    PluginsFilters::CQuilloryModelFactory m_modelFactory;
    ZorvikExt::VSTPlugin::CVSTPlug* m_plug = nullptr;
    Platform::HWND m_hostWindow = nullptr;
    bool m_open = false;
    // Last, so the instance goes before what it uses.
    ZorvikTest::CVstTestHost m_host;
};

} // namespace ProductX11Tests
