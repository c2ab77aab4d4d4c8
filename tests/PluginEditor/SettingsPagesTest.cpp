/*
 * Checks the pages of the settings dialog control by control: which rows appear, which are greyed,
 * how typed text is limited and what reaches the values behind them. A test prepares those values
 * first, opens the dialog, drives it with clicks and typing, and then compares both the stored
 * value and the text shown. The values belong to the fixture and outlast the dialog, so a test
 * that opens it several times finds what the previous round stored.
 */
#include "PluginEditor/SettingsDialogFixture.h"

#include "Zorvik/Audio/Plugin/Editor/CGeneralSettingsPane.h"
#include "Zorvik/Audio/Plugin/Editor/CMIDICCSettingsPane.h"

#include "TempFolder.h"

#include "Platform/Win32/WindowState.h"

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CMIDICCSettingsPane;

class SettingsPagesTest : public CSettingsDialogFixture {
protected:
    // The preset dialog on the page: 1 input, 2 output.
    CMIDICCSettingsPane& MIDIPage(int tab, bool preset = true)
    {
        // Opens a new dialog on each call, so a page reference from an earlier call must not be
        // used afterwards. Any tab other than 1 gives the output page.
        Open(preset).SelectTab(tab);
        driver.PumpUntilIdle();
        return tab == 1 ? dialog->GetInputPage() : dialog->GetOutputPage();
    }
};

TEST_F(SettingsPagesTest, GeneralPageShowsTheRowsOfTheValuesGiven)
{
    Open(false);
    auto& global = dialog->GetGeneralPage();
    EXPECT_EQ(global.GetUseGlobalSkinCheckBox(), nullptr);
    EXPECT_TRUE(global.GetSkinPathEditBox().IsEnabled());
    EXPECT_TRUE(global.GetBrowseButton().IsEnabled());
    EXPECT_STREQ(global.GetSkinPathEditBox().GetText(), "/nowhere/skin.xml");

    // The preset dialog without skin choice: no "General" page, and no path row on it.
    Open(true, false);
    // The page object can still be asked for; it just has no window.
    EXPECT_FALSE(dialog->GetGeneralPage().IsCreated());

    Open(true);
    auto& preset = dialog->GetGeneralPage();
    ASSERT_NE(preset.GetUseGlobalSkinCheckBox(), nullptr);
    EXPECT_EQ(preset.GetRefreshRateEditBox(), nullptr);
    // Ticking greys the path and its button, and the second click below frees them. The path
    // itself stays the same throughout.
    Click(*preset.GetUseGlobalSkinCheckBox());
    EXPECT_TRUE(useGlobalSkin.GetValue());
    EXPECT_FALSE(preset.GetSkinPathEditBox().IsEnabled());
    EXPECT_FALSE(preset.GetBrowseButton().IsEnabled());
    Click(*preset.GetUseGlobalSkinCheckBox());
    EXPECT_TRUE(preset.GetSkinPathEditBox().IsEnabled());
    EXPECT_TRUE(preset.GetBrowseButton().IsEnabled());
    EXPECT_STREQ(skinPath.GetValue(), "/nowhere/skin.xml");
}

TEST_F(SettingsPagesTest, TheRefreshRateIsKeptWithinItsRange)
{
    Open(false);
    auto& box = *dialog->GetGeneralPage().GetRefreshRateEditBox();
    // 1000 and 0 end at the limits, 500 and 1. "abc" is no number, and the 1 expected for it is
    // also what the row before stored. 44.4 is stored in full but shown without decimals.
    for (auto [typed, stored, shown] : {std::tuple{"1000", 500.0, "500"}, std::tuple{"0", 1.0, "1"},
                                        std::tuple{"abc", 1.0, "1"}, std::tuple{"44.4", 44.4, "44"}}) {
        Type(box, typed);
        EXPECT_DOUBLE_EQ(refreshRate.GetValue(), stored) << typed;
        EXPECT_STREQ(box.GetText(), shown) << typed;
    }
}

TEST_F(SettingsPagesTest, BrowseStartsAtThePathOnlyWhenItsFileExists)
{
    Zorvik::Tests::TempFolder folder;
    const std::string existing = folder.WriteFile("mine.xml", "<SKIN/>");
    for (auto [path, initial] : {std::pair{std::string(""), std::string()}, std::pair{std::string("/nowhere/x.xml"), std::string()},
                                 std::pair{existing, std::string("mine.xml")}}) {
        // Set before the dialog opens, so each round starts from its own path: empty, missing, and
        // then one whose file exists. Only the last offers a file name.
        skinPath.SetValue(path.c_str());
        Open(false);
        driver.GetFileDialogs().AddPath("/chosen/skin.xml");
        Click(dialog->GetGeneralPage().GetBrowseButton());
        const auto shown = driver.GetFileDialogs().GetShown();
        ASSERT_FALSE(shown.empty());
        // The list also holds the dialogs of earlier rounds, so the last entry is the one to look
        // at.
        EXPECT_EQ(shown.back().fileName, initial) << path;
        EXPECT_EQ(shown.back().filters.front().first, "Skin Files (*.xml)");
        EXPECT_STREQ(skinPath.GetValue(), "/chosen/skin.xml");
    }
    // A cancel leaves the path.
    driver.GetFileDialogs().AddCancel();
    Click(dialog->GetGeneralPage().GetBrowseButton());
    EXPECT_STREQ(skinPath.GetValue(), "/chosen/skin.xml");
}

TEST_F(SettingsPagesTest, LearnTakesTheNextControlChangeOnOneRowOnly)
{
    // Comes before the page is opened, because changing the counts closes the dialog.
    SetCounts(4, 4, 1, 1);
    auto& page = MIDIPage(1);
    // An ASSERT, since the rows are used by index up to 3 below.
    ASSERT_EQ(page.GetRows().size(), 4u);
    for (const auto& row : page.GetRows()) {
        char caption[16] = {};
        Platform::GetWindowText(row.learn->GetSystemObject(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Learn");
    }
    Click(*page.GetRows()[0].learn);
    EXPECT_TRUE(page.GetRows()[0].learn->IsChecked());
    // Ticking "Learn" on row 2 releases row 0, so the message that follows has one row to go to.
    Click(*page.GetRows()[2].learn);
    EXPECT_FALSE(page.GetRows()[0].learn->IsChecked());
    EXPECT_TRUE(page.GetRows()[2].learn->IsChecked());
    message.SetChannel(7);
    message.SetNumber(21);
    // The page takes up the message during this pump. Row 2 then holds channel 7 and number 21,
    // and the other rows keep their zeros.
    driver.PumpUntilIdle();
    for (int row = 0; row < 4; ++row) {
        const bool learnt = row == 2;
        EXPECT_EQ(inputSettings.GetAt(row)->GetChannel(), learnt ? 7 : 0) << row;
        EXPECT_EQ(inputSettings.GetAt(row)->GetNumber(), learnt ? 21 : 0) << row;
    }
    // Whole numbers, shown without decimals.
    EXPECT_STREQ(page.GetRows()[2].channel->GetText(), "7");
    EXPECT_STREQ(page.GetRows()[2].number->GetText(), "21");
    // Released, the row keeps what it learnt.
    Click(*page.GetRows()[2].learn);
    message.SetNumber(22);
    EXPECT_EQ(inputSettings.GetAt(2)->GetNumber(), 21);
}

TEST_F(SettingsPagesTest, AllParametersSetsAColumnOfEveryRowAndRowsStayTheirOwn)
{
    auto& page = MIDIPage(1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(inputSettings.GetAt(row)->GetChannel(), 0) << "building the page writes nothing";
    // Writes 5 to all three rows; the 9 typed next replaces it in row 1 alone, which leaves 5, 9,
    // 5. The common row goes on showing its 5.
    Type(*page.GetAllParametersRow().channel, "5");
    Type(*page.GetRows()[1].channel, "9");
    EXPECT_EQ(inputSettings.GetAt(0)->GetChannel(), 5);
    EXPECT_EQ(inputSettings.GetAt(1)->GetChannel(), 9);
    EXPECT_EQ(inputSettings.GetAt(2)->GetChannel(), 5);
    EXPECT_STREQ(page.GetAllParametersRow().channel->GetText(), "5");
    EXPECT_STREQ(page.GetRows()[2].channel->GetText(), "5");
    Click(*page.GetAllParametersRow().midi);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(inputSettings.GetAt(row)->IsMIDIEnabled()) << row;
}

TEST_F(SettingsPagesTest, EditBoxesKeepChannelsAndNumbersInRange)
{
    // The input page takes channels 0 to 16, the output page 1 to 16, and numbers stop at 127. "x"
    // is expected to give 127 because the setting still holds it from the row before, although the
    // dialog has been opened anew.
    const struct {
        int tab;
        const char* typed;
        bool channel;
        int stored;
        const char* shown;
    } cases[] = {
        {1, "17", true, 16, "16"}, {1, "0", true, 0, "0"},       {2, "0", true, 1, "1"},
        {1, "74", false, 74, "74"}, {1, "200", false, 127, "127"}, {1, "x", false, 127, "127"},
    };
    for (const auto& row : cases) {
        auto& page = MIDIPage(row.tab);
        auto& controls = page.GetRows()[0];
        // The table's flag picks the box to type into here and the value to compare below, so the
        // two have to go together.
        auto& box = row.channel ? *controls.channel : *controls.number;
        Type(box, row.typed);
        CTestSettings& settings = row.tab == 1 ? inputSettings : outputSettings;
        const auto* setting = settings.GetAt(0);
        EXPECT_EQ(row.channel ? setting->GetChannel() : setting->GetNumber(), row.stored) << row.typed;
        EXPECT_STREQ(box.GetText(), row.shown) << row.typed;
    }
}

TEST_F(SettingsPagesTest, ResponseNamesRunTheOtherWayOnTheOutputPage)
{
    for (auto [tab, curve] : {std::pair{1, 9}, std::pair{2, 3}}) {
        auto& page = MIDIPage(tab);
        const int slow2 = tab == 1 ? 9 : 3;
        // The item picked is 9 on the input page and 3 on the output page, and the curve stored is
        // the item's index in both cases.
        Choose(*page.GetRows()[0].response, slow2);
        CTestSettings& settings = tab == 1 ? inputSettings : outputSettings;
        EXPECT_EQ(settings.GetAt(0)->GetCurve(), curve) << tab;
        EXPECT_EQ(page.GetRows()[0].automation != nullptr, tab == 2) << "the output page has the automation column";
    }
}

TEST_F(SettingsPagesTest, UseGlobalSettingGreysTheWholeTableButItsOwnBox)
{
    // Set before the page is built, so the table is greyed from the start and not by a click.
    inputDefault.SetValue(true);
    auto& page = MIDIPage(1);
    const auto enabled = [&page] {
        // The controls are of different types; the common interface lets one loop count those that
        // are enabled.
        std::vector<Zorvik::Core::IEnable*> controls;
        for (const auto& row : page.GetRows())
            controls.insert(controls.end(), {row.midi, row.channel, row.number, row.learn, row.response, row.min, row.max});
        const auto& all = page.GetAllParametersRow();
        controls.insert(controls.end(), {all.midi, all.channel, all.response});
        int count = 0;
        for (Zorvik::Core::IEnable* control : controls)
            count += control->IsEnabled() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(enabled(), 0);
    // This box has to stay usable, as it is the way to free the table again.
    EXPECT_TRUE(page.GetUseGlobalCheckBox()->IsEnabled());
    Click(*page.GetUseGlobalCheckBox());
    EXPECT_FALSE(inputDefault.GetValue());
    // Three rows of seven controls and three in the common row, 24 in all.
    EXPECT_EQ(enabled(), 3 * 7 + 3);
}

TEST_F(SettingsPagesTest, RowsOnlyForParametersWithASetting)
{
    // The smaller count decides: 5 parameters with 3 settings give 3 rows, 2 with 4 give 2. The
    // last case checks that 200 rows are all built.
    for (auto [params, settings, rows] : {std::tuple{5, 3, 3}, std::tuple{2, 4, 2}, std::tuple{200, 200, 200}}) {
        SetCounts(params, settings, 1, 1);
        auto& page = MIDIPage(1);
        EXPECT_EQ(static_cast<int>(page.GetRows().size()), rows) << params << " " << settings;
    }
}

} // namespace
} // namespace ZorvikTest
