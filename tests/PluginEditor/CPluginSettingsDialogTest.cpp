/*
 * Tests the settings dialog with its tabs "General", "Input" and "Output": which pages exist, how
 * a tab number maps to a page, how the chosen tab is saved and restored, and what the ways of
 * closing report. The fixture opens the dialog with a given preset, skin choice and parameter
 * counts, and the tests identify the current page by asking the pages themselves whether they are
 * created and shown. The modal test prepares its clicks before the run starts, because the call
 * returns when the dialog has closed.
 */
#include "PluginEditor/SettingsDialogFixture.h"

#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CPluginSettingsDialog;

class CPluginSettingsDialogTest : public CSettingsDialogFixture {
protected:
    // The pages in tab order, each shown in turn; the first is selected again.
    std::string Tabs()
    {
        std::string tabs;
        Zorvik::GUI::Widgets::CTabWidget& control = dialog->GetTabWidget();
        const auto count =
            static_cast<int>(Platform::SendMessage(control.GetSystemObject(), Platform::TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // Selecting a tab builds its page if needed, so walking through the tabs ends the
            // state in which just the first page exists.
            control.SetSelection(i);
            tabs += std::string(tabs.empty() ? "" : " | ") + Shown();
        }
        control.SetSelection(0);
        return tabs;
    }
    // The page shown: "General", "Input" or "Output".
    std::string Shown()
    {
        // Pages are built on first showing, so each is asked whether it exists before it is asked
        // whether it is visible.
        if (dialog->GetGeneralPage().IsCreated() && dialog->GetGeneralPage().IsShown())
            return "General";
        if (dialog->GetInputPage().IsCreated() && dialog->GetInputPage().IsShown())
            return "Input";
        if (dialog->GetOutputPage().IsCreated() && dialog->GetOutputPage().IsShown())
            return "Output";
        return "(none)";
    }
};

TEST_F(CPluginSettingsDialogTest, PagesAreShownOnlyWithSomethingOnThem)
{
    // "General" drops out in the one row that has a preset but no skin choice. A count of 0
    // removes the page for that direction.
    const struct {
        bool preset;
        bool skinChoice;
        int inputs;
        int outputs;
        const char* tabs;
    } cases[] = {
        {true, true, 3, 2, "General | Input | Output"},
        {true, false, 3, 2, "Input | Output"},
        {false, false, 3, 2, "General | Input | Output"},
        {true, true, 0, 2, "General | Output"},
        {true, true, 3, 0, "General | Input"},
    };
    for (const auto& row : cases) {
        SetCounts(row.inputs, row.inputs, row.outputs, row.outputs);
        Open(row.preset, row.skinChoice);
        // Only the first page is built until another is shown.
        EXPECT_EQ(dialog->GetOutputPage().IsCreated(), false) << row.tabs;
        EXPECT_EQ(Tabs(), row.tabs);
        EXPECT_EQ(dialog->GetTabWidget().GetSize(), Zorvik::Core::C2DSize(710, 540));
        EXPECT_EQ(dialog->GetTabWidget().GetSelection(), 0);
    }
}

TEST_F(CPluginSettingsDialogTest, TabsAreCountedWithTheGeneralPageWhetherShownOrNot)
{
    // The numbers are fixed as 0 for "General", 1 for "Input" and 2 for "Output", even when
    // "General" is absent. Numbers without a page, such as 3, -1 or 0 without "General", show the
    // first page there is.
    const struct {
        bool skinChoice;
        int tab;
        const char* shown;
    } cases[] = {
        {false, 1, "Input"}, {false, 2, "Output"}, {false, 0, "Input"}, {false, 3, "Input"}, {false, -1, "Input"},
        {true, 0, "General"}, {true, 2, "Output"}, {true, 3, "General"},
    };
    for (const auto& row : cases) {
        Open(true, row.skinChoice);
        dialog->SelectTab(row.tab);
        EXPECT_EQ(Shown(), row.shown) << row.tab;
    }
}

TEST_F(CPluginSettingsDialogTest, TheRememberedTabIsRestoredAsItWasCounted)
{
    Zorvik::Serialization::CMemDataObject layout;
    Open(true, true);
    dialog->SelectTab(1);
    ASSERT_TRUE(dialog->SerializeTo(layout));
    int tab = -1;
    ASSERT_TRUE(layout.ReadInt32("tab", &tab));
    EXPECT_EQ(tab, 1);

    // Written while "General" existed: one page further without it.
    Open(true, false);
    // The stored 1 meant "Input" while "General" came first. Restoring takes it as a plain
    // position, and position 1 of "Input | Output" is "Output", unlike SelectTab(1), which would
    // show "Input".
    ASSERT_TRUE(dialog->DeSerializeFrom(layout));
    EXPECT_EQ(Shown(), "Output");
    // A page past the last is left alone.
    layout.WriteInt32("tab", 5);
    Open(true, false);
    // An out-of-range number still counts as read, so the result is true and the first page stays.
    // Without the "tab" entry, as in the empty object below, it is false.
    EXPECT_TRUE(dialog->DeSerializeFrom(layout));
    EXPECT_EQ(Shown(), "Input");
    Zorvik::Serialization::CMemDataObject empty;
    EXPECT_FALSE(dialog->DeSerializeFrom(empty));
}

TEST_F(CPluginSettingsDialogTest, OnlyOkReportsTheEditsAsWanted)
{
    const std::unique_ptr<Zorvik::GUI::CCursor> hand(Zorvik::GUI::CCursor::CreateStandard(3));
    const Platform::HCURSOR cursor = hand->GetSystemObject();
    const std::vector<std::pair<const char*, std::function<void()>>> closings = {
        {"Ok", [this] { Click(dialog->GetOkButton()); }},
        {"Cancel", [this] { Click(dialog->GetCancelButton()); }},
        {"Escape", [this] {
             // Puts the keyboard focus inside the dialog so that the Escape key reaches it.
             dialog->GetOkButton().SetFocus(true);
             driver.TypeKey(Platform::VK_ESCAPE);
             driver.PumpUntilIdle();
         }},
        {"close box", [this] {
             Platform::SendMessage(dialog->GetSystemObject(), Platform::WM_CLOSE, 0, 0);
             driver.PumpUntilIdle();
         }},
    };
    for (const auto& [name, close] : closings) {
        Make(true);
        // A known cursor is set before the pages are built, so one left over from the building
        // would show up as a different handle.
        Zorvik::GUI::SetCurrentCursor(cursor);
        ASSERT_TRUE(dialog->Create(host));
        EXPECT_EQ(Zorvik::GUI::GetCurrentCursor(), cursor) << "the busy cursor goes once the pages are built";
        dialog->Show(true);
        // Must exist before ShowModal, which blocks until one of the closings ends it. The capture
        // names the binding explicitly because lambdas could not capture structured bindings
        // before C++20.
        CModalScript script([&, &close = close] {
            Click(*dialog->GetGeneralPage().GetUseGlobalSkinCheckBox());
            close();
        });
        EXPECT_EQ(dialog->ShowModal(), std::string(name) == "Ok") << name;
        EXPECT_FALSE(Platform::IsWindow(script.window)) << name;
        // The dialog edits the copies it was given; applying them is the caller's business.
        EXPECT_TRUE(useGlobalSkin.GetValue()) << name;
        // The value outlives the dialog of this round. Left on, the next round's click would
        // switch it off.
        useGlobalSkin.SetValue(false);
    }
}

} // namespace
} // namespace ZorvikTest
