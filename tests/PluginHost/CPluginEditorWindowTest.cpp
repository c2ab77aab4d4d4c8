/*
 * Tests the window that shows a plug-in's editor, against a fake editor that records when it is
 * opened and closed. The window belongs to a skin window, which receives the keys it forwards and
 * takes it along when destroyed. Whatever ends the window, the editor has to be closed first,
 * because it lives inside the window's content. Time and messages move only when a test advances
 * the driver or pumps it, apart from messages sent directly.
 */
#include "FakePluginEditor.h"

#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/GUI/CGenericWindow.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/INativeEvent.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <gtest/gtest.h>

namespace {

using PluginHostTests::CFakePluginEditor;
using Zorvik::Audio::PluginHost::CPluginEditorWindow;

// A skin window at (100, 100) that owns the editor window.
struct CPluginEditorWindowTest : ::testing::Test {
    CPluginEditorWindowTest()
    {
        skinWindow.SetPosition(Zorvik::Core::C2DPoint(100, 100));
        skinWindow.SetSize(Zorvik::Core::C2DSize(400, 300));
        // The window must exist before its widget can be looked up from the system handle in the
        // next statement.
        skinWindow.Create(nullptr);
        skinWidget = Zorvik::GUI::GetWidgetOfWindow(skinWindow.GetSystemObject());
        info.SetName("Reverb");
    }

    // Declared first, so it is constructed before the windows that run on it and destroyed after
    // them.
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::GUI::CGenericWindow skinWindow;
    Zorvik::GUI::IWidget* skinWidget = nullptr;
    Zorvik::DataModel::CObjectInfo info;
    CFakePluginEditor editor;
};

TEST_F(CPluginEditorWindowTest, OpensTheEditorInItsContentAndFollowsItsSize)
{
    ASSERT_NE(skinWidget, nullptr);
    CPluginEditorWindow window(skinWidget);
    window.SetTitlePrefix("FX 1: ");
    window.OpenEditor(&editor, &info, skinWidget);
    ASSERT_TRUE(window.IsCreated());
    EXPECT_EQ(editor.Take(), "open");
    EXPECT_EQ(editor.GetParent(), window.GetContent()->GetSystemObject());
    EXPECT_STREQ(window.GetTitle(), "FX 1: Reverb");
    // Being owned is what makes the system destroy this window along with the skin's, a case
    // tested further down.
    EXPECT_EQ(Platform::GetWindow(window.GetSystemObject(), Platform::GW_OWNER), skinWindow.GetSystemObject());
    EXPECT_EQ(window.GetContent()->GetSize().width, 200);

    editor.Resize(Zorvik::Core::C2DSize(320, 160));
    EXPECT_EQ(window.GetContent()->GetSize().width, 320) << "an editor that grows resizes the content";

    for (int tick = 0; tick < 3; ++tick) {
        // Each step is pumped by itself so that every interval of 50 ms gets its own tick, three
        // in all.
        driver.AdvanceClock(50);
        driver.PumpUntilIdle();
    }
    EXPECT_EQ(editor.idles, 3) << "idle time every 50 ms";

    // Setting no editor closes the current one and destroys the window; false says that nothing is
    // shown.
    EXPECT_FALSE(window.SetEditor(nullptr, nullptr, nullptr));
    EXPECT_EQ(editor.Take(), "close") << "closed while its window was still there";
    EXPECT_FALSE(window.IsCreated());

    window.SetEditor(&editor, nullptr, skinWindow.GetSystemObject());
    // The prefix set at the beginning survives the closing, and "Plug-In" stands in for the
    // missing name.
    EXPECT_STREQ(window.GetTitle(), "FX 1: Plug-In") << "without a name source";
}

TEST_F(CPluginEditorWindowTest, TheEditorClosesBeforeItsWindowGoes)
{
    CPluginEditorWindow window(skinWidget);
    window.OpenEditor(&editor, &info, skinWidget);
    // Drops the "open" from the record, so that the next check sees the closing alone.
    editor.Take();
    // The user's close box destroys the window.
    Platform::PostMessage(window.GetSystemObject(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE, 0);
    driver.PumpUntilIdle();
    EXPECT_EQ(editor.Take(), "close");

    window.OpenEditor(&editor, &info, skinWidget);
    editor.Take();
    // The skin's window goes first, taking the window it owns.
    skinWindow.DestroySystemObject();
    driver.PumpUntilIdle();
    EXPECT_EQ(editor.Take(), "close");
}

TEST_F(CPluginEditorWindowTest, AnOwnerWithoutWindowShowsNothing)
{
    // A widget that is never given a window, so there is no handle that could own the editor
    // window.
    struct CUncreated : Zorvik::GUI::CWidget {
        bool CreateInWidget(Zorvik::GUI::IWidget&) override { return false; }
    } uncreated;
    CPluginEditorWindow window(skinWidget);
    window.OpenEditor(&editor, &info, skinWidget);
    editor.Take();
    window.OpenEditor(&editor, &info, &uncreated);
    EXPECT_EQ(editor.Take(), "close") << "the old editor is taken away, nothing opens";
    EXPECT_EQ(window.GetEditor(), nullptr);
    EXPECT_FALSE(window.IsCreated());
}

} // namespace

namespace {

// A skin widget that receives the keys handed to it and, as a skin may, sends each one back to
// the editor window.
class CKeyOwner : public Zorvik::GUI::CWidget {
public:
    bool CreateInWidget(Zorvik::GUI::IWidget& parent) override { return CreateChildWindow(parent, true, false, 0); }
    void HandleEvent(Zorvik::GUI::INativeEvent& event) override
    {
        if (event.GetMessage() == Platform::WM_KEYDOWN) {
            // Keys are counted and go no further, while other messages still get the usual
            // handling of CWidget.
            ++keys;
            // SendMessage returns after the receiver has handled the message, so the echo runs
            // nested inside the forward that caused it. This nesting is what the limit counts.
            if (echo != nullptr)
                Platform::SendMessage(echo, Platform::WM_KEYDOWN, event.GetWParam(), event.GetLParam());
            return;
        }
        CWidget::HandleEvent(event);
    }

    int keys = 0;
    Platform::HWND echo = nullptr;
};

TEST_F(CPluginEditorWindowTest, KeysGoToTheOwnerAtMostTwoForwardsDeep)
{
    CKeyOwner owner;
    // The owner needs a window of its own, unlike the uncreated widget above, for the editor
    // window to open.
    ASSERT_TRUE(owner.CreateInWidget(*skinWidget));
    CPluginEditorWindow window(&owner);
    window.OpenEditor(&editor, &info, &owner);
    ASSERT_TRUE(window.IsCreated());
    Platform::SendMessage(window.GetSystemObject(), Platform::WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(owner.keys, 1);

    owner.echo = window.GetSystemObject();
    Platform::SendMessage(window.GetSystemObject(), Platform::WM_KEYDOWN, 'A', 0);
    // The count stood at 1. The press is forwarded (2), sent back, forwarded again (3) and sent
    // back once more, where it ends; without a limit the two windows would call each other until
    // the stack ran out.
    EXPECT_EQ(owner.keys, 3) << "the key sent back is forwarded once more, then dropped";
}

} // namespace
