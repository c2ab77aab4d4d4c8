/*
 * Opens the settings dialogs through the editor's own commands, works their controls and checks
 * what "Ok" or "Cancel" leaves in the MIDI controller, the global settings and the "changed" mark.
 * Run() places a script that acts on the dialog while the command is still inside it, and the
 * checks after Run() see the outcome. The second fixture swaps the hand-made record for that of a
 * plug-in instance, whose state another thread keeps saving while the dialog is used.
 */
#include "PluginEditor/EditorFixture.h"
#include "PluginEditor/SettingsDialogFixture.h"

#include "Audio/Plugin/InternalsFixture.h"

#include "Zorvik/Audio/Plugin/CMIDIController.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/GUI/WindowProperties.h"
#include "Zorvik/GUI/CWindowBase.h"

#include "Platform/Win32/WindowState.h"

#include <atomic>
#include <thread>

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CPluginSettingsDialog;

// Input parameters as the plug-in hands them to the editor.
class CHostParams : public Zorvik::Audio::Plugin::HostParams {
public:
    // Each parameter is held through its own pointer, so the addresses GetAt() hands out do not
    // depend on where the vector keeps its elements.
    explicit CHostParams(int count)
    {
        for (int i = 0; i < count; ++i)
            m_params.emplace_back(std::make_unique<Zorvik::DataModel::Objects::CCaptureParam>());
    }
    int GetCount() const override { return static_cast<int>(m_params.size()); }
    // The index is not checked; it has to lie between 0 and GetCount() - 1.
    const Zorvik::DataModel::Objects::ICaptureParam* GetAt(int index) const override { return m_params[index].get(); }
    Zorvik::DataModel::Objects::ICaptureParam* GetAt(int index) override { return m_params[index].get(); }

private:
    std::vector<std::unique_ptr<Zorvik::DataModel::Objects::CCaptureParam>> m_params;
};

// Two parameter descriptions, for the global settings to be sized by.
class CTwoInfos : public Zorvik::Containers::IConstVector<Zorvik::DataModel::Objects::IConstParamInfo> {
public:
    int GetCount() const override { return 2; }
    // The pointer leads into this object and is good only as long as the object lives.
    const Zorvik::DataModel::Objects::IConstParamInfo* GetAt(int index) const override { return &m_infos[index]; }

private:
    Zorvik::DataModel::Objects::CParamInfo m_infos[2];
};

class SettingsCommandsTest : public CEditorFixture {
protected:
    SettingsCommandsTest()
    {
        const CTwoInfos infos;
        // The descriptions are a local and a temporary, there for this call alone. They give the
        // global settings two inputs and two outputs before the editor opens.
        settings.Initialize(infos, CTwoInfos());
        record.midiController = &midi;
        record.hostInputParams = &params;
        record.midiInputDefault = &inputDefault;
        record.midiOutputDefault = &outputDefault;
        editor.Connect(&record);
        EXPECT_TRUE(editor.Open(host));
    }
    // The editor's proxies read the controller, which goes first.
    ~SettingsCommandsTest() override
    {
        editor.Close();
        editor.Connect(nullptr);
    }
    // Runs the script on the dialog the command opens.
    void Run(const std::function<void()>& command, const std::function<void(CPluginSettingsDialog&)>& script)
    {
        // The script has to be in place before the command runs, since the command opens the
        // dialog and the test gets control back only afterwards. The active window is then the
        // dialog.
        CModalScript modal([&] {
            auto* dialog = dynamic_cast<CPluginSettingsDialog*>(Zorvik::GUI::GetWindowBaseOfWindow(Platform::GetActiveWindow()));
            // A failure here leaves the lambda only, so the test's script is skipped but the test
            // itself goes on.
            ASSERT_NE(dialog, nullptr);
            // Copied into the fixture because the tests compare it after the dialog is gone.
            title = dialog->GetTitle();
            script(*dialog);
        });
        command();
    }
    void Click(Zorvik::GUI::CWidgetRoot& widget) { ClickControl(driver, widget); }

    Zorvik::Audio::Plugin::CMIDIController midi{2, 0};
    // Two, to match the controller's two input settings, so that rows 0 and 1 both exist on the
    // input page.
    CHostParams params{2};
    Zorvik::Core::TValue<bool> inputDefault{false};
    Zorvik::Core::TValue<bool> outputDefault{false};
    std::string title;
};

TEST_F(SettingsCommandsTest, OkWithUseGlobalSettingTakesTheGlobalDefaults)
{
    Zorvik::Audio::Plugin::CMIDIController global(2, 0);
    // Channel 3 in the global settings against 9 in the preset: the channel found after "Ok" tells
    // which of the two was kept.
    global.GetInputSetting(0).SetChannel(3);
    settings.SetInputCCSettings(global.GetInputCCSettings());
    midi.GetInputSetting(0).SetChannel(9);
    Run([this] { editor.OpenControlInputSettings(); }, [this](CPluginSettingsDialog& dialog) {
        EXPECT_TRUE(dialog.GetInputPage().IsShown());
        // The flag starts false, so this click ticks the box.
        Click(*dialog.GetInputPage().GetUseGlobalCheckBox());
        Click(dialog.GetOkButton());
    });
    EXPECT_EQ(title, "Current Preset Settings");
    EXPECT_EQ(midi.GetInputSetting(0).GetChannel(), 3);
    EXPECT_TRUE(inputDefault.GetValue());
    // Only the input page's box was ticked, so the output flag has to stay as it was.
    EXPECT_FALSE(outputDefault.GetValue());
    EXPECT_TRUE(editor.IsChangedSincePresetLoaded());
}

TEST_F(SettingsCommandsTest, CancellingKeepsEverythingButThePageShown)
{
    // Switched off first, so that the click in the dialog would switch it on if "Cancel" let it
    // through.
    midi.GetInputSetting(1).EnableMIDI(false);
    Run([this] { editor.OpenControlInputSettings(); }, [this](CPluginSettingsDialog& dialog) {
        Click(*dialog.GetInputPage().GetRows()[1].midi);
        Click(*dialog.GetInputPage().GetUseGlobalCheckBox());
        Click(dialog.GetCancelButton());
    });
    EXPECT_FALSE(midi.GetInputSetting(1).IsMIDIEnabled());
    EXPECT_FALSE(inputDefault.GetValue());
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded());
    // "Preset Settings..." comes back on the page last shown.
    Run([this] { editor.OpenPresetSettings(-1); },
        [](CPluginSettingsDialog& dialog) { EXPECT_TRUE(dialog.GetInputPage().IsShown()); });
}

TEST_F(SettingsCommandsTest, ChoosingTheGlobalSkinReloadsItAndMarksThePresetChanged)
{
    // The preset's own skin is 60 by 40 and the default one 120 by 80, so the editor's size shows
    // which of them is loaded.
    const std::string own = Write("data/Skins/own.xml", SizedSkin(60, 40));
    editor.SetPresetSkinFile(own.c_str());
    // The own skin has to be loaded at this point, or the size check at the end would prove no
    // reload.
    ASSERT_TRUE(editor.LoadSkinWithFallback());
    // Page 0 is the general one; -1, as in the test above, asks for the page last shown.
    Run([this] { editor.OpenPresetSettings(0); }, [this](CPluginSettingsDialog& dialog) {
        Click(*dialog.GetGeneralPage().GetUseGlobalSkinCheckBox());
        Click(dialog.GetOkButton());
    });
    EXPECT_TRUE(editor.IsUsingGlobalSkin());
    EXPECT_EQ(std::string(editor.GetSkinFile()), paths.GetDefaultSkinFilePath());
    EXPECT_EQ(EditorSize(), Zorvik::Core::C2DSize(120, 80));
    EXPECT_TRUE(editor.IsChangedSincePresetLoaded());
}

TEST_F(SettingsCommandsTest, GlobalSettingsShowTheFactorySkinForAMissingOneAndSaveAtOk)
{
    settings.SetSkinFile("/gone/skin.xml");
    Run([this] { editor.OpenGlobalSettings(); }, [this](CPluginSettingsDialog& dialog) {
        // The box shows the fallback path, not the missing one stored in the settings.
        EXPECT_STREQ(dialog.GetGeneralPage().GetSkinPathEditBox().GetText(), paths.GetDefaultSkinFilePath());
        EXPECT_EQ(dialog.GetGeneralPage().GetUseGlobalSkinCheckBox(), nullptr);
        auto& rate = *dialog.GetGeneralPage().GetRefreshRateEditBox();
        Click(rate);
        // Selects the old rate so that the typed text replaces it. The return key enters the
        // value, and the pump lets that finish before "Ok" is clicked.
        rate.SelectAll();
        driver.TypeText("100");
        driver.TypeKey(Platform::VK_RETURN);
        driver.PumpUntilIdle();
        Click(dialog.GetOkButton());
    });
    EXPECT_EQ(title, "Global Settings");
    EXPECT_DOUBLE_EQ(settings.GetOutputRefreshRate(), 100.0);
    EXPECT_TRUE(std::filesystem::exists(paths.GetGlobalSettingsFilePath()));
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded()) << "the preset's own skin is not the global one";
}

// The editor over a plug-in instance whose state the host reads on a thread of its own.
class SettingsOkWhileTheHostSavesTest : public SettingsCommandsTest {
protected:
    SettingsOkWhileTheHostSavesTest()
    {
        // The base constructor has already opened the editor over its own record, so it is closed
        // before the plug-in's connections take that record's place.
        editor.Close();
        editor.Connect(&plugin.internals->GetConnections());
        EXPECT_TRUE(editor.Open(host));
    }
    // The plug-in is a member of this class and gone when the base destructor runs, so the editor
    // has to let go of it here. The base then closes and disconnects a second time.
    ~SettingsOkWhileTheHostSavesTest() override
    {
        editor.Close();
        editor.Connect(nullptr);
    }
    std::string Chunk() const
    {
        Zorvik::Core::CCharString chunk;
        // An EXPECT and not an ASSERT, because an ASSERT returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(plugin.internals->SaveStateToText(chunk));
        return chunk.GetString();
    }

    CInternalsFixture plugin{folder};
};

// "Ok" applies the settings and the use-global flag on the editor's thread while the host reads
// chunks on its own: the state read never races them, and the next chunk holds them.
TEST_F(SettingsOkWhileTheHostSavesTest, OkHandsTheSettingsOverToAHostReadingChunks)
{
    // The flag has to start at 1: the click below then unticks the box, which frees the greyed
    // rows for typing, and the 0 found at the end is the dialog's doing.
    ASSERT_NE(Chunk().find("MIDIInputDefault=\"1\""), std::string::npos);
    // Written by the test's thread and read by the host's, hence atomic.
    std::atomic<bool> stop{false};
    Zorvik::System::CEvent read;
    std::thread hostThread([&] {
        while (!stop) {
            Chunk();
            // Set after a chunk is complete, so a wait that succeeds stands for at least one
            // finished save.
            read.Set();
        }
    });
    Run([this] { editor.OpenControlInputSettings(); }, [&](CPluginSettingsDialog& dialog) {
        auto& page = dialog.GetInputPage();
        Click(*page.GetUseGlobalCheckBox());
        TypeInto(driver, *page.GetRows()[1].channel, "5");
        TypeInto(driver, *page.GetRows()[1].number, "74");
        // The waits bound a hang only: 60 s, for a loaded machine under the thread sanitizer.
        ASSERT_TRUE(read.Wait(60000)) << "the host reads while the dialog is open";
        Click(dialog.GetOkButton());
    });
    // Once more after Ok: the host went on reading while the settings were applied.
    read.Reset();
    // The reset above dropped signals left from the time of the dialog, so this wait needs one
    // that came after "Ok".
    EXPECT_TRUE(read.Wait(60000));
    // Without the flag the join would never return. The ASSERT in the script leaves only the
    // script, so it does not jump past these two lines.
    stop = true;
    hostThread.join();
    // Taken after the join, when no other thread reads the state. Row 1 of the page is "setting1",
    // with the 5 and the 74 typed above.
    const std::string chunk = Chunk();
    EXPECT_NE(chunk.find("MIDIInputDefault=\"0\""), std::string::npos) << chunk;
    EXPECT_NE(chunk.find("<setting1 channel=\"5\" version=\"3\" number=\"74\""), std::string::npos) << chunk;
}

} // namespace
} // namespace ZorvikTest
