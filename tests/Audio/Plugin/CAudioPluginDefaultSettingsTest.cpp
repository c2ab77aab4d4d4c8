/*
 * Checks how the default settings of a plug-in get their initial values, are saved to an XML file,
 * are read back and notify listeners. A settings object takes its file locations from a paths
 * object, and its controller mappings from the parameter lists given to Initialize, which the
 * cases call before anything else. CGlobalSettingsFixture puts these together over a temporary
 * folder, where several cases write a settings file by hand or inspect the saved text. The last
 * case goes through TAudioPluginConfig, which sizes and loads the settings for its first instance
 * and leaves them alone for the second.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Zorvik/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Zorvik/Audio/Plugin/TAudioPluginConfig.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include "NotificationCounter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik::Audio::Plugin;
using Zorvik::DataModel::Objects::CParamInfo;
using Zorvik::DataModel::Objects::IConstParamInfo;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

// Descriptions of count real parameters over -1..1.
class CParamInfoList : public Zorvik::Containers::IConstVector<IConstParamInfo> {
public:
    // A count of 0 is valid and gives an empty list, for the cases that need parameters on one
    // side only.
    explicit CParamInfoList(int count)
    {
        for (int i = 0; i < count; ++i)
            m_infos.push_back(std::make_unique<CParamInfo>(2, -1.0, 1.0, 0.0));
    }
    int GetCount() const override { return static_cast<int>(m_infos.size()); }
    // The list keeps ownership. The cases pass temporary lists to Initialize, so these pointers
    // are good only during that call.
    const IConstParamInfo* GetAt(int index) const override { return m_infos[index].get(); }

private:
    std::vector<std::unique_ptr<CParamInfo>> m_infos;
};

using SettingsList = Zorvik::CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;

// Data paths with the data folder "/plugins/Echo data" and the settings file in a temporary
// folder.
class CSettingsTestPaths : public CAudioPluginFilePathsBase {
public:
    explicit CSettingsTestPaths(const TempFolder& folder)
    {
        // The data folder and the skin are plain strings here, used to shorten and complete skin
        // paths; only the settings file is written and read on disk.
        m_dataFolder = "/plugins/Echo data";
        m_defaultSkinFile = "/plugins/Echo data/Skins/default.xml";
        m_globalSettingsFile = folder.PathOf("settings/global.pref").c_str();
    }
};

struct CGlobalSettingsFixture {
    explicit CGlobalSettingsFixture(int inputs = 2, int outputs = 1) : paths(folder), settings(&paths)
    {
        settings.Initialize(CParamInfoList(inputs), CParamInfoList(outputs));
    }
    std::string WriteSettingsFile(const std::string& text) const
    {
        // The folder must exist before the file can be written. Where it already does,
        // create_directories changes nothing.
        std::filesystem::create_directories(folder.PathOf("settings"));
        return folder.WriteFile("settings/global.pref", text);
    }
    std::string SkinFile() const
    {
        char* text = nullptr;
        settings.GetSkinFile(text);
        // GetSkinFile hands the caller a new array. The returned string is built from it before
        // owned frees it.
        const std::unique_ptr<char[]> owned(text);
        return text;
    }

    // The order of these members matters: paths is built from folder and settings from the address
    // of paths. Destruction runs the other way, so the paths are still there while settings is
    // destroyed.
    TempFolder folder;
    CSettingsTestPaths paths;
    CAudioPluginDefaultSettings settings;
};

TEST(CAudioPluginDefaultSettings, DefaultInputMappings)
{
    struct Row {
        int parameters;
        int index;
        int channel;
        int number;
    };
    // With 127 parameters each index is its own controller number, on channel 0. From 128 on, the
    // channels start at 1 with 128 numbers each: index 128 of 300 falls on channel 2, number 0.
    // Sixteen channels hold 2048 settings, so index 2048 wraps round to channel 1, number 0.
    const Row rows[] = {
        {127, 0, 0, 0},   {127, 126, 0, 126}, {128, 0, 1, 0},   {128, 127, 1, 127},
        {300, 128, 2, 0}, {2049, 2047, 16, 127}, {2049, 2048, 1, 0},
    };
    TempFolder folder;
    CSettingsTestPaths paths(folder);
    for (const Row& row : rows) {
        CAudioPluginDefaultSettings settings(&paths);
        settings.Initialize(CParamInfoList(row.parameters), CParamInfoList(0));
        SettingsList list(row.parameters);
        settings.GetInputCCSettings(list);
        const CMIDICCSetting& setting = list.GetVector()[row.index];
        EXPECT_EQ(setting.GetChannel(), row.channel) << row.parameters << " parameters, #" << row.index;
        EXPECT_EQ(setting.GetNumber(), row.number) << row.parameters << " parameters, #" << row.index;
        EXPECT_FALSE(setting.IsMIDIEnabled());
        EXPECT_TRUE(setting.IsAutomationEnabled());
        // The range is taken from the parameter's own description, which CParamInfoList sets to
        // -1..1.
        EXPECT_EQ(setting.GetMin(), -1.0);
        EXPECT_EQ(setting.GetMax(), 1.0);
        EXPECT_EQ(setting.GetCurve(), 6);
    }
}

TEST(CAudioPluginDefaultSettings, DefaultOutputMappingsStartAtChannelOneControllerOne)
{
    TempFolder folder;
    CSettingsTestPaths paths(folder);
    CAudioPluginDefaultSettings settings(&paths);
    settings.Initialize(CParamInfoList(0), CParamInfoList(130));
    SettingsList list(130);
    // Automation is switched on in the receiving list first, so the false expected below must have
    // been written by GetOutputCCSettings.
    for (int i = 0; i < 130; ++i)
        list.GetVector()[i].EnableAutomation(true);
    settings.GetOutputCCSettings(list);
    struct Row {
        int index;
        int channel;
        int number;
    };
    // Index i maps to number (i + 1) % 128 on channel 1 + (i + 1) / 128. Index 126 gives number
    // 127 on channel 1, index 127 gives number 0 on channel 2, and index 129 gives 130 % 128 = 2
    // there.
    for (const Row& row : {Row{0, 1, 1}, Row{126, 1, 127}, Row{127, 2, 0}, Row{129, 2, 2}}) {
        EXPECT_EQ(list.GetVector()[row.index].GetChannel(), row.channel) << row.index;
        EXPECT_EQ(list.GetVector()[row.index].GetNumber(), row.number) << row.index;
        EXPECT_FALSE(list.GetVector()[row.index].IsAutomationEnabled());
    }
}

TEST(CAudioPluginDefaultSettings, SavedFileReadsBackWithTheSkinRelativeToTheDataFolder)
{
    struct Row {
        const char* skin;
        const char* stored;
        const char* reread;
    };
    // A skin below the data folder is stored relative to it. The folder is matched without regard
    // to case, so the second row comes back in the folder's own spelling. A skin elsewhere keeps
    // its full path.
    const Row rows[] = {
        {"/plugins/Echo data/Skins/dark.xml", "skinFile=\"Skins/dark.xml\"", "/plugins/Echo data/Skins/dark.xml"},
        {"/plugins/ECHO DATA/Skins/dark.xml", "skinFile=\"Skins/dark.xml\"", "/plugins/Echo data/Skins/dark.xml"},
        {"/home/me/skins/light.xml", "skinFile=\"/home/me/skins/light.xml\"", "/home/me/skins/light.xml"},
    };
    for (const Row& row : rows) {
        CGlobalSettingsFixture fixture;
        fixture.settings.SetSkinFile(row.skin);
        fixture.settings.SetOutputRefreshRate(25);
        fixture.settings.SetProgramChangeChannel(3);
        SettingsList inputs(2);
        // The setter takes the whole list, so the current settings are read first and just the
        // second one is changed.
        fixture.settings.GetInputCCSettings(inputs);
        inputs.GetVector()[1].EnableMIDI(true);
        inputs.GetVector()[1].SetCurve(0);
        fixture.settings.SetInputCCSettings(inputs);
        ASSERT_TRUE(fixture.settings.Save());

        const std::string text = ReadFile(fixture.paths.GetGlobalSettingsFilePath());
        // The text searched for runs from the root tag through version into skinFile, so it also
        // fixes the version number written and the order of these two attributes.
        EXPECT_NE(text.find("<GlobalSettings version=\"4\" " + std::string(row.stored)), std::string::npos) << text;
        EXPECT_NE(text.find("<inputCCSettings itemCount=\"2\">"), std::string::npos) << text;

        // A fresh object on the same paths can get these values from the file alone. Initialize
        // comes before Load with the same counts, because it determines how many settings there
        // are to fill.
        CAudioPluginDefaultSettings reread(&fixture.paths);
        reread.Initialize(CParamInfoList(2), CParamInfoList(1));
        reread.Load();
        char* skin = nullptr;
        reread.GetSkinFile(skin);
        const std::unique_ptr<char[]> owned(skin);
        EXPECT_EQ(std::string(skin), row.reread);
        EXPECT_EQ(reread.GetOutputRefreshRate(), 25);
        EXPECT_EQ(reread.GetProgramChangeChannel(), 3);
        SettingsList back(2);
        reread.GetInputCCSettings(back);
        EXPECT_TRUE(back.GetVector()[1].IsMIDIEnabled());
        EXPECT_EQ(back.GetVector()[1].GetCurve(), 0);
    }
}

TEST(CAudioPluginDefaultSettings, VersionRulesOfTheRateAndTheProgramChangeChannel)
{
    struct Row {
        const char* what;
        const char* file;
        double rate;
        int channel;
    };
    // The three files carry the same rate of 10 and channel of 5, so the version alone decides
    // what is read. The third also has an item7, which lies beyond the two inputs and must do no
    // harm.
    const Row rows[] = {
        {"version 2: rate from the default, channel off",
         R"(<GlobalSettings version="2" skinFile="Skins/v.xml" outputRefreshRate="10" programChangeChannel="5"><inputCCSettings><item1 version="3" channel="9" number="9" midiEnabled="1" automationEnabled="1" curve="Exp" min="0" max="1" type="CC"/></inputCCSettings></GlobalSettings>)",
         30, -1},
        {"version 3: rate read, channel off",
         R"(<GlobalSettings version="3" skinFile="Skins/v.xml" outputRefreshRate="10" programChangeChannel="5"><inputCCSettings><item1 version="3" channel="9" number="9" midiEnabled="1" automationEnabled="1" curve="Exp" min="0" max="1" type="CC"/></inputCCSettings></GlobalSettings>)",
         10, -1},
        {"any root, version 4: both read",
         R"(<Settings version="4" skinFile="Skins/v.xml" outputRefreshRate="10" programChangeChannel="5"><inputCCSettings><item1 version="3" channel="9" number="9" midiEnabled="1" automationEnabled="1" curve="Exp" min="0" max="1" type="CC"/><item7 version="3" channel="4" number="4" midiEnabled="1" automationEnabled="1" curve="Exp" min="0" max="1" type="CC"/></inputCCSettings></Settings>)",
         10, 5},
    };
    for (const Row& row : rows) {
        CGlobalSettingsFixture fixture;
        fixture.settings.SetDefaultOutputRefreshRate(30);
        // Channel 7 occurs in none of the files, so the -1 after versions 2 and 3 shows that
        // loading resets a channel it does not read instead of leaving the earlier one.
        fixture.settings.SetProgramChangeChannel(7);
        fixture.WriteSettingsFile(row.file);
        CNotificationCounter rateChanges;
        // The listener is added after the setters above, so it could count only what Load sends.
        fixture.settings.GetOutputRefreshRateChangedEvent()->AddListener(&rateChanges);
        fixture.settings.Load();
        // rateChanges is declared after the fixture and destroyed before it, so it has to leave
        // the event while both still exist.
        fixture.settings.GetOutputRefreshRateChangedEvent()->RemoveListener(&rateChanges);

        EXPECT_EQ(fixture.SkinFile(), "/plugins/Echo data/Skins/v.xml") << row.what;
        EXPECT_EQ(fixture.settings.GetOutputRefreshRate(), row.rate) << row.what;
        EXPECT_EQ(fixture.settings.GetProgramChangeChannel(), row.channel) << row.what;
        EXPECT_EQ(rateChanges.count, 0) << "a load notifies nothing";
        SettingsList inputs(2);
        fixture.settings.GetInputCCSettings(inputs);
        // The files have an item1 but no item0. Items are matched by the number in their name, not
        // by their position, so the first item found goes to index 1.
        EXPECT_EQ(inputs.GetVector()[0].GetNumber(), 0) << "a setting without an item keeps its default";
        EXPECT_EQ(inputs.GetVector()[1].GetChannel(), 9) << row.what;
        // The file stores the curve as a name; Exp is read as curve 7.
        EXPECT_EQ(inputs.GetVector()[1].GetCurve(), 7) << row.what;
    }
}

TEST(CAudioPluginDefaultSettings, ADamagedFileLeavesTheDefaultsAndStaysUntilTheNextSave)
{
    CGlobalSettingsFixture fixture;
    // The skin, the rate and the controller number are all moved off their defaults first, so one
    // that Load failed to reset would show.
    fixture.settings.SetSkinFile("/elsewhere/skin.xml");
    fixture.settings.SetOutputRefreshRate(12);
    SettingsList inputs(2);
    fixture.settings.GetInputCCSettings(inputs);
    inputs.GetVector()[0].SetNumber(99);
    fixture.settings.SetInputCCSettings(inputs);

    // The text breaks off inside item0, after a complete root tag. Even the skin and the rate of
    // 10 that could be read from that tag are dropped: all or nothing is taken from a file.
    const std::string truncated = R"(<GlobalSettings version="4" skinFile="Skins/v.xml" outputRefreshRate="10"><inputCCSettings itemCount="2"><item0 version="3" chan)";
    const std::string path = fixture.WriteSettingsFile(truncated);
    fixture.settings.Load();
    EXPECT_EQ(fixture.SkinFile(), "/plugins/Echo data/Skins/default.xml");
    EXPECT_EQ(fixture.settings.GetOutputRefreshRate(), 50);
    fixture.settings.GetInputCCSettings(inputs);
    EXPECT_EQ(inputs.GetVector()[0].GetNumber(), 0);
    EXPECT_EQ(ReadFile(path), truncated) << "loading leaves the damaged file as it was";

    ASSERT_TRUE(fixture.settings.Save());
    CAudioPluginDefaultSettings reread(&fixture.paths);
    reread.Initialize(CParamInfoList(2), CParamInfoList(1));
    // 50 is also the default rate, so another value is set first to make the change by Load
    // visible.
    reread.SetOutputRefreshRate(1);
    reread.Load();
    EXPECT_EQ(reread.GetOutputRefreshRate(), 50) << "the saved file replaced the damaged one as a whole";
}

TEST(CAudioPluginDefaultSettings, AnUnwritableFolderKeepsTheFileAsItWas)
{
    CGlobalSettingsFixture fixture;
    // A plain file takes the name of the settings folder, so global.pref cannot be created below
    // it. Save must report this with false and leave the blocking file alone.
    const std::string blocker = fixture.folder.WriteFile("settings", "not a folder");
    EXPECT_FALSE(fixture.settings.Save());
    EXPECT_EQ(ReadFile(blocker), "not a folder");
}

TEST(CAudioPluginDefaultSettings, EventsOfTheSetters)
{
    CGlobalSettingsFixture fixture;
    CNotificationCounter rate;
    CNotificationCounter inputs;
    fixture.settings.GetOutputRefreshRateChangedEvent()->AddListener(&rate);
    fixture.settings.GetInputCCSettingsChangedEvent()->AddListener(&inputs);
    fixture.settings.SetOutputRefreshRate(20);
    fixture.settings.SetOutputRefreshRate(20);
    SettingsList list(2);
    // Setting the list notifies once for the whole call, not once for each of its two settings.
    fixture.settings.SetInputCCSettings(list);
    EXPECT_EQ(rate.count, 1) << "the same rate twice notifies once";
    EXPECT_EQ(inputs.count, 1);
    fixture.settings.GetOutputRefreshRateChangedEvent()->RemoveListener(&rate);
    fixture.settings.GetInputCCSettingsChangedEvent()->RemoveListener(&inputs);
}

TEST(TAudioPluginConfig, OnlyTheFirstInstanceSizesAndLoadsTheSettings)
{
    // Declared first, the platform driver is in place before config is built and is destroyed
    // after it.
    Platform::Headless::CHeadlessDriver driver;
    TAudioPluginConfig<CAudioPluginDllFilePaths> config(nullptr);
    const std::string path = config.GetDataPaths()->GetGlobalSettingsFilePath();
    // An output stream creates no folders, and without this one it would fail silently and leave
    // nothing to load.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Initialize loads it. It holds no mappings, which therefore keep their defaults.
    std::ofstream(path) << R"(<GlobalSettings version="4" skinFile="/s.xml" outputRefreshRate="40" programChangeChannel="2"/>)";

    // The default of 60 gives way to the 40 in the file, whose version 4 allows the rate to be
    // read.
    config.GetDefaultSettings()->SetDefaultOutputRefreshRate(60);
    config.Initialize(CParamInfoList(2), CParamInfoList(1));
    EXPECT_EQ(config.GetDefaultSettings()->GetOutputRefreshRate(), 40);

    // 45 differs from the file's 40 and from the default of 60, so a second load or a reset would
    // show.
    config.GetDefaultSettings()->SetOutputRefreshRate(45);
    config.Initialize(CParamInfoList(5), CParamInfoList(3));
    EXPECT_EQ(config.GetDefaultSettings()->GetOutputRefreshRate(), 45) << "the second instance loads nothing";
    SettingsList inputs(5);
    for (int i = 0; i < 5; ++i)
        inputs.GetVector()[i].SetNumber(77);
    // The 77 marks each entry in advance. The first two are overwritten, index 1 with its default
    // number 1, and from index 2 on the mark stays although the second instance has five inputs.
    config.GetDefaultSettings()->GetInputCCSettings(inputs);
    EXPECT_EQ(inputs.GetVector()[1].GetNumber(), 1);
    EXPECT_EQ(inputs.GetVector()[2].GetNumber(), 77) << "settings only for the first instance's count";
}

} // namespace
