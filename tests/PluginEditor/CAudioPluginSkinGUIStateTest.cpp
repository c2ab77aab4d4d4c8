#include "PluginEditor/EditorFixture.h"

#include "SkinUI/TestHistory.h"
#include "System/ThreadRecorder.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace ZorvikTest {
namespace {

using Zorvik::Core::C2DSize;
using Zorvik::Serialization::CMemDataObject;

class CAudioPluginSkinGUIStateTest : public CEditorFixture {
protected:
    std::string ReadText(const CMemDataObject& record, const char* name)
    {
        char* text = nullptr;
        if (!record.ReadString(name, &text))
            return "(none)";
        std::string result(text);
        delete[] text;
        return result;
    }
};

TEST_F(CAudioPluginSkinGUIStateTest, SkinPathsTravelPortableAndComeBackAbsolute)
{
    const std::string dark = Write("data/Skins/Dark/dark.xml", SizedSkin(50, 50));
    const std::string own = Write("data/Mine/own.xml", SizedSkin(50, 50));
    const std::string user = Write("user/Skins/Blue/blue.xml", SizedSkin(50, 50));
    struct CCase {
        std::string path;
        const char* stored;
    };
    for (const CCase& skin : {CCase{dark, "%FACTORY_SKINS_PATH%/Dark/dark.xml"},
                              CCase{user, "%USER_SKINS_PATH%/Blue/blue.xml"}}) {
        editor.SetPresetSkinFile(skin.path.c_str());
        CMemDataObject written;
        ASSERT_TRUE(editor.SerializeTo(written));
        EXPECT_EQ(ReadText(written, "skinFile"), skin.stored);
        bool useDefault = true;
        EXPECT_TRUE(written.ReadBool("useDefault", &useDefault));
        EXPECT_FALSE(useDefault);

        Zorvik::Audio::Plugin::CAudioPluginSkinGUI other;
        other.Connect(&record);
        ASSERT_TRUE(other.DeSerializeFrom(written));
        EXPECT_STREQ(other.GetSkinFile(), skin.path.c_str());
        EXPECT_FALSE(other.IsUsingGlobalSkin());
    }

    // Without data paths a skin is kept relative to the data folder.
    Zorvik::Audio::Plugin::CGUIConnections bare;
    Zorvik::Audio::Plugin::CAudioPluginSkinGUI portable(paths.GetDataFolder());
    portable.Connect(&bare);
    portable.SetPresetSkinFile(own.c_str());
    CMemDataObject written;
    portable.SerializeTo(written);
    EXPECT_EQ(ReadText(written, "skinFile"), "Mine/own.xml");
    Zorvik::Audio::Plugin::CAudioPluginSkinGUI back(paths.GetDataFolder());
    back.Connect(&bare);
    back.DeSerializeFrom(written);
    EXPECT_STREQ(back.GetSkinFile(), own.c_str());
}

TEST_F(CAudioPluginSkinGUIStateTest, PresetsCarryNoZoomAndStoredZoomsAreHeldInRange)
{
    editor.SetZoomPercent(150);
    Zorvik::Containers::CNamedAttributes presetContext;
    presetContext.SetAttribute("ApplicativeContext", "Preset");
    CMemDataObject preset(&presetContext);
    editor.SerializeTo(preset);
    EXPECT_FALSE(preset.HasValue("skinZoom"));
    EXPECT_TRUE(preset.HasValue("skin"));

    preset.WriteDouble("skinZoom", 2.0);
    editor.DeSerializeFrom(preset);
    EXPECT_DOUBLE_EQ(editor.GetSkinZoom(), 1.5) << "a preset keeps the zoom";

    CMemDataObject state;
    editor.SerializeTo(state);
    for (double stored : {0.0, -3.0, 40.0}) {
        state.WriteDouble("skinZoom", stored);
        editor.DeSerializeFrom(state);
        EXPECT_GE(editor.GetSkinZoom(), 0.7) << stored;
        EXPECT_LE(editor.GetSkinZoom(), 2.0) << stored;
    }

    // Version 0 from a complete stream: the changed flag stays.
    CMemDataObject old;
    old.WriteBool("useDefault", true);
    old.WriteBool("changedSincePresetLoaded", true);
    editor.DeSerializeFrom(old);
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded());
}

TEST_F(CAudioPluginSkinGUIStateTest, AStateReadOnAnotherThreadIsAppliedOnceOnTheWindowsThread)
{
    ASSERT_TRUE(editor.Open(host));
    CMemDataObject state;
    editor.SerializeTo(state);
    state.WriteDouble("skinZoom", 1.5);
    std::thread([&] { EXPECT_TRUE(editor.DeSerializeFrom(state)); }).join();
    EXPECT_DOUBLE_EQ(editor.GetSkinZoom(), 1.5) << "the record is read at once";
    EXPECT_EQ(EditorSize(), C2DSize(120, 80)) << "the skin waits for the window's thread";
    driver.PumpUntilIdle();
    EXPECT_EQ(EditorSize(), C2DSize(180, 120));
}

TEST_F(CAudioPluginSkinGUIStateTest, StatesReadOnAWorkerMeetTheUsersZoomsOnTheWindowsThread)
{
    CThreadRecorder flagAnnounced;
    editor.GetChangedSincePresetLoadedEvent()->AddListener(&flagAnnounced);
    ASSERT_TRUE(editor.Open(host));
    CMemDataObject state;
    editor.SerializeTo(state);
    state.WriteDouble("skinZoom", 1.5);
    state.WriteBool("changedSincePresetLoaded", true);

    // The host loads states on its own thread while the user zooms and the window reloads.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i)
            editor.DeSerializeFrom(state);
        done = true;
    });
    for (int i = 0; !done; ++i) {
        editor.SetZoomPercent(i % 2 == 0 ? 80 : 120);
        driver.PumpUntilIdle();
    }
    worker.join();
    driver.PumpUntilIdle();
    EXPECT_TRUE(editor.IsChangedSincePresetLoaded());
    EXPECT_EQ(flagAnnounced.count, 1) << "announced once";
    EXPECT_EQ(flagAnnounced.thread, Zorvik::System::CThread::GetCallerThreadId()) << "on the window's thread";
    editor.GetChangedSincePresetLoadedEvent()->RemoveListener(&flagAnnounced);
}

TEST_F(CAudioPluginSkinGUIStateTest, WorkPostedForAnEditorThatWentIsDroppedUnrun)
{
    CTestHistory history;
    record.historyManager = &history;
    auto doomed = std::make_unique<Zorvik::Audio::Plugin::CAudioPluginSkinGUI>();
    doomed->GetSkinWindow().SetReportLoadingMessages(false);
    doomed->Connect(&record);
    ASSERT_TRUE(doomed->Open(host));
    CMemDataObject state;
    doomed->SerializeTo(state);
    state.WriteDouble("skinZoom", 1.5);
    std::thread([&] { doomed->DeSerializeFrom(state); }).join();
    doomed->SetZoomPercent(200);
    const int stepsBefore = history.steps;
    doomed.reset();
    driver.PumpUntilIdle();
    EXPECT_EQ(history.steps, stepsBefore) << "the zoom's undo step was not recorded";
    record.historyManager = nullptr;

    // The host destroys its window before it closes the editor.
    ASSERT_TRUE(editor.Open(host));
    editor.SetZoomPercent(150);
    Platform::DestroyWindow(host);
    host = nullptr;
    driver.PumpUntilIdle();
    EXPECT_EQ(editor.GetSystemWindow(), nullptr);
    editor.Close();
}

// The host saving its session and loading it back, as it does on its own thread.
void SaveAndLoadSession(Zorvik::Audio::Plugin::CAudioPluginSkinGUI& editor, CMemDataObject& saved)
{
    editor.SerializeTo(saved);
    editor.BeginStateLoad();
    editor.DeSerializeFrom(saved);
    editor.EndStateLoad();
}

// The ways a skin that does not load reaches its box on the window's thread.
enum class EFailingLoad { kOpen, kZoom };

class CFailingLoadTest : public CEditorFixture, public ::testing::WithParamInterface<EFailingLoad> {};

TEST_P(CFailingLoadTest, TheHostsStateCallsFinishWhileTheBoxIsShown)
{
    const std::string dark = Write("data/Skins/Dark/dark.xml", SizedSkin(50, 40));
    const std::string broken = Write("data/Skins/broken.xml", kBrokenSkin);
    if (GetParam() != EFailingLoad::kOpen) {
        editor.SetPresetSkinFile(dark.c_str());
        ASSERT_TRUE(editor.Open(host));
    }

    // The host saves its session and loads it back on its own thread while the box is shown.
    CMemDataObject saved;
    CHostWorkWhileShown user(driver, [&] { SaveAndLoadSession(editor, saved); });
    switch (GetParam()) {
    case EFailingLoad::kOpen:
        editor.SetPresetSkinFile(broken.c_str());
        EXPECT_TRUE(editor.Open(host));
        break;
    case EFailingLoad::kZoom:
        Write("data/Skins/Dark/dark.xml", kBrokenSkin);
        editor.SetZoomPercent(150);
        driver.PumpUntilIdle();
        break;
    }
    EXPECT_TRUE(user.FinishedWhileShown()) << "the host waited for the user's answer";
    user.Join();
    driver.PumpUntilIdle();
    EXPECT_TRUE(saved.HasValue("useDefault"));
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{
                                "Could not load skin. Please choose a valid skin file or cancel to load default."});
    EXPECT_TRUE(editor.IsUsingGlobalSkin()) << "the chooser was cancelled: the default is shown";
    EXPECT_NE(editor.GetSystemWindow(), nullptr);
}

std::string NameOf(const ::testing::TestParamInfo<EFailingLoad>& info)
{
    constexpr const char* names[] = {"Open", "Zoom"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Loads, CFailingLoadTest, ::testing::Values(EFailingLoad::kOpen, EFailingLoad::kZoom), NameOf);

// The texts of the boxes the editor showed or held back, as the program's recorder gets them.
std::vector<std::string> recordedBoxes;

void RecordBox(const char* caption, const char* text, Platform::UINT)
{
    recordedBoxes.push_back(std::string(caption) + ": " + text);
}

// A state the host hands back (a session restored) naming a skin that does not load, read on the
// host's thread or the window's: no box and no chooser, the failure panel in the host's window;
// the report that no box showed is kept all the same where the program keeps its boxes' texts.
TEST_F(CEditorFixture, AFailingSkinOfAStateTheHostHandsBackShowsThePanelWithoutABox)
{
    editor.GetSkinWindow().SetReportLoadingMessages(true);
    recordedBoxes.clear();
    Platform::SetMessageBoxRecorder(&RecordBox);
    const std::string dark = Write("data/Skins/Dark/dark.xml", SizedSkin(50, 40));
    const std::string broken = Write("data/Skins/broken.xml", kBrokenSkin);
    CMemDataObject namingBroken;
    namingBroken.WriteInt32("version", 1);
    namingBroken.WriteBool("useDefault", false);
    namingBroken.WriteString("skinFile", broken.c_str());
    for (const bool hostsThread : {true, false}) {
        SCOPED_TRACE(hostsThread ? "the host's thread" : "the window's thread");
        editor.SetPresetSkinFile(dark.c_str());
        ASSERT_TRUE(editor.Open(host));
        if (hostsThread)
            std::thread([&] { editor.DeSerializeFrom(namingBroken); }).join();
        else
            editor.DeSerializeFrom(namingBroken);
        driver.PumpUntilIdle();
        EXPECT_TRUE(driver.GetMessageBoxes().GetShown().empty());
        EXPECT_EQ(std::string(editor.GetSkinWindow().GetLoadFailureText()).find("Could not load skin " + broken + "."), 0u);
        EXPECT_NE(editor.GetSystemWindow(), nullptr);
        editor.Close();
        EXPECT_EQ(1, std::count_if(recordedBoxes.begin(), recordedBoxes.end(), [](const std::string& box) {
                      return box.rfind("BRENZ Loading Error: There were errors while loading broken.xml:", 0) == 0;
                  }));
        recordedBoxes.clear();
    }
    Platform::SetMessageBoxRecorder(nullptr);
}

// The loads whose skins logged slips the editor reports to the skin's author.
enum class EReportedLoad { kOpen, kFallbackToTheDefault, kChosenFile };

struct CReportedLoad {
    const char* name;
    EReportedLoad load;
    // The box or chooser (from 0) at which the host works.
    int showing;
    // Each box shown, as its caption, its owner when it is the host's window or the editor's, and
    // its first line, in order.
    std::vector<std::string> boxes;
};

void PrintTo(const CReportedLoad& load, std::ostream* stream)
{
    *stream << load.name;
}

class CLoadingReportTest : public CEditorFixture, public ::testing::WithParamInterface<CReportedLoad> {
protected:
    std::vector<std::string> ShownBoxes()
    {
        std::vector<std::string> boxes;
        for (const auto& shown : driver.GetMessageBoxes().GetShown())
            boxes.push_back(shown.caption + (shown.owner == host ? " over the host" : "")
                            + (shown.owner != nullptr && shown.owner == editor.GetSystemWindow() ? " over the editor" : "")
                            + " | " + shown.text.substr(0, shown.text.find('\n')));
        return boxes;
    }
};

// The skin's loading reports come after the rebuild, outside the editor lock: the host's state
// calls finish while one is shown, and each load's report is shown once, in the order of the
// loads and of the editor's own boxes.
TEST_P(CLoadingReportTest, TheHostsStateCallsFinishWhileTheReportIsShown)
{
    constexpr const char* slipping = "<SKIN background_image=\"panel.bmp\"><WIDGET width=\"70\" height=\"30\"/></SKIN>";
    const std::string mine = Write("data/Skins/Mine/mine.xml", slipping);
    const std::string broken = Write("data/Skins/broken.xml", kBrokenSkin);
    editor.GetSkinWindow().SetReportLoadingMessages(true);
    if (GetParam().load == EReportedLoad::kChosenFile) {
        ASSERT_TRUE(editor.Open(host));
    }

    CMemDataObject saved;
    {
        CHostWorkWhileShown user(driver, [&] { SaveAndLoadSession(editor, saved); }, GetParam().showing);
        switch (GetParam().load) {
        case EReportedLoad::kOpen:
            editor.SetPresetSkinFile(mine.c_str());
            EXPECT_TRUE(editor.Open(host));
            break;
        case EReportedLoad::kFallbackToTheDefault:
            Write("data/Skins/default.xml", slipping);
            editor.SetPresetSkinFile(broken.c_str());
            EXPECT_TRUE(editor.Open(host));
            break;
        case EReportedLoad::kChosenFile:
            driver.GetFileDialogs().AddPath(mine);
            editor.LoadSkinFromFile();
            break;
        }
        EXPECT_TRUE(user.FinishedWhileShown()) << "the host waited for the user's answer";
    }
    driver.PumpUntilIdle();
    EXPECT_TRUE(saved.HasValue("useDefault"));
    EXPECT_EQ(ShownBoxes(), GetParam().boxes);
    EXPECT_EQ(EditorSize(), C2DSize(70, 30));
}

// Every box stands over the editor's window in the host's, which has the editor's size: a failing
// skin's box over the failure panel, shown before it.
constexpr const char kMinesWarning[] = "BRENZ Warning over the editor | There were warnings while loading mine.xml:";
constexpr const char kBrokensError[] = "BRENZ Loading Error over the editor | There were errors while loading broken.xml:";

INSTANTIATE_TEST_SUITE_P(
    Loads, CLoadingReportTest,
    ::testing::Values(CReportedLoad{"Open", EReportedLoad::kOpen, 0, {kMinesWarning}},
                      // One box tells of the failure; the default's report after the cancelled
                      // chooser is not shown.
                      CReportedLoad{"TheFailedSkin", EReportedLoad::kFallbackToTheDefault, 0, {kBrokensError}},
                      CReportedLoad{"TheChooserAfterIt", EReportedLoad::kFallbackToTheDefault, 1, {kBrokensError}},
                      // The host works at the report, after the chooser.
                      CReportedLoad{"AChosenFile", EReportedLoad::kChosenFile, 1, {kMinesWarning}}),
    [](const ::testing::TestParamInfo<CReportedLoad>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ZorvikTest
