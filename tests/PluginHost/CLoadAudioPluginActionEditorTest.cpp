/*
 * Opens, moves and closes the editor window of a plug-in slot and checks the model parameters that
 * steer it. Turning the show parameter on opens the window, and its close box turns the parameter
 * off; moves are written back to the position parameters. The fake editors log opening and
 * closing, so a test sees an extra or missing step as well as the end state. Further tests cover
 * the generic editor for a plug-in without one, the skin's alive parameter and the polling of the
 * bypass state.
 */
#include "FakePluginEditor.h"
#include "SlotWindowFixture.h"

#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"

#include "Platform/Win32/Messages.h"

#include <gtest/gtest.h>

using namespace PluginHostTests;
using Zorvik::Core::C2DPoint;

namespace {

// Generic editors that are fake editors, each recording into the same log.
class CFakeGenericEditors : public Zorvik::Audio::PluginHost::IGenericEditorFactory {
public:
    struct CEditor : Zorvik::Audio::PluginHost::IGenericEditor {
        // The count goes up here and down in the destructor, so it tells whether an editor
        // outlived its plug-in.
        explicit CEditor(CFakeGenericEditors& owner) : owner(owner) { ++owner.alive; }
        ~CEditor() override { --owner.alive; }
        Zorvik::Audio::Plugin::IPluginEditor& GetEditor() override { return editor; }
        // A plain reference, so the factory has to outlive the editors it made.
        CFakeGenericEditors& owner;
        CFakePluginEditor editor;
    };
    Zorvik::Audio::PluginHost::IGenericEditor* CreateGenericEditor(Zorvik::Audio::Plugin::IAudioPlugin&,
                                                                   const char* skinFile) override
    {
        // Paths are appended and not replaced, so a second creation would also show as a doubled
        // string.
        skins += skinFile;
        ++made;
        // The caller gets the ownership; nothing in the factory deletes the editor.
        return new CEditor(*this);
    }
    std::string skins;
    int made = 0;
    int alive = 0;
};

// The slot in a skin window at (100, 100) of 400 x 300, with show-editor and position
// parameters, and a plug-in whose editor is 200 x 100.
class CSlotEditorTest : public CSlotWindowFixture {
protected:
    CSlotEditorTest()
    {
        // The parameters are in the model before Make is given their ids. The maximum of 10000000
        // leaves room for 9999999, the value written when a place is forgotten.
        for (auto [id, param] : {std::pair{"show", &show}, std::pair{"x", &x}, std::pair{"y", &y}}) {
            *param = new Zorvik::DataModel::Objects::CCaptureParam;
            (*param)->GetWritableInfo().SetMin(-100000.0);
            (*param)->GetWritableInfo().SetMax(10000000.0);
            model.AddCaptureParam(id, *param, nullptr, true);
        }
        genericEditors = &generics;
        Make({{"plugin_show_editor_param_id", "show"}, {"generic_editor_skin_path", "generic.xml"},
              {"plugin_editor_h_position_param_id", "x"},
              {"plugin_editor_v_position_param_id", "y"}});
        Load("Reverb");
        plugin->editor = &pluginEditor;
    }
    // The editor window goes before the display it lives on.
    ~CSlotEditorTest() override { action->Disconnect(); }

    void ShowEditor()
    {
        // The capture pair makes the change one gesture, as a click on the skin's button would.
        show->BeginCapture();
        show->SetValue(1.0);
        show->EndCapture();
    }
    Zorvik::Audio::PluginHost::CPluginEditorWindow& Window() { return *action->GetEditorWindow(); }

    // These members are destroyed before the base fixture's action, so the destructor has to
    // disconnect the action while the editors still exist.
    CFakePluginEditor pluginEditor;
    CFakeGenericEditors generics;
    Zorvik::DataModel::Objects::CCaptureParam* show = nullptr;
    Zorvik::DataModel::Objects::CCaptureParam* x = nullptr;
    Zorvik::DataModel::Objects::CCaptureParam* y = nullptr;
};

TEST_F(CSlotEditorTest, ShowsTheEditorAtItsStoredPlaceAndRemembersWhereTheUserPutsIt)
{
    x->SetValue(300.0);
    y->SetValue(250.0);
    ShowEditor();
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    // Take hands over the log and empties it, so a later check sees only what happened since.
    EXPECT_EQ(pluginEditor.Take(), "open");
    EXPECT_TRUE(Window().IsShown());
    EXPECT_EQ(Window().GetPosition().x, 300);
    EXPECT_EQ(Window().GetPosition().y, 250);

    // The user moves it: both positions are written, one gesture each, and it stays there.
    editor.Take();
    Window().SetPosition(C2DPoint(420, 380));
    driver.PumpUntilIdle();
    EXPECT_EQ(x->GetValue(), 420.0);
    EXPECT_EQ(y->GetValue(), 380.0);
    // The two parameters are written one after the other, so a window that followed the first
    // write would take a half-changed place. Both coordinates have to come through unchanged.
    EXPECT_EQ(Window().GetPosition().x, 420);
    EXPECT_EQ(Window().GetPosition().y, 380);
}

TEST_F(CSlotEditorTest, TheCloseBoxTurnsTheButtonOffAsOneEditWithoutReopening)
{
    ShowEditor();
    pluginEditor.Take();
    editor.Take();
    // Posted and not sent, so the command is handled in the pump below, like a real click on the
    // close box.
    Platform::PostMessage(Window().GetSystemObject(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE, 0);
    driver.PumpUntilIdle();
    EXPECT_EQ(show->GetValue(), 0.0);
    EXPECT_EQ(editor.Take(), "( )") << "one edit of the enclosing skin";
    EXPECT_EQ(pluginEditor.Take(), "close") << "not opened again by the write";
}

TEST_F(CSlotEditorTest, RemovingThePluginForgetsThePlaceAndTheNextWindowIsCentred)
{
    x->SetValue(300.0);
    y->SetValue(250.0);
    ShowEditor();
    // An empty property value takes the plug-in out of the slot.
    slot->SetValue(Zorvik::DataModel::Objects::CCaptureCustomProperty().GetValue());
    EXPECT_EQ(action->GetEditorWindow(), nullptr);
    EXPECT_EQ(pluginEditor.Take(), "open close");
    EXPECT_EQ(x->GetValue(), 9999999.0);
    EXPECT_EQ(y->GetValue(), 9999999.0);
    EXPECT_EQ(show->GetValue(), 0.0);

    Load("Reverb");
    plugin->editor = &pluginEditor;
    ShowEditor();
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    // The skin's window spans 100 to 500 across and 100 to 400 down, so its middle is (300, 250).
    // The tolerance of 1 allows for halving odd sizes.
    const auto position = Window().GetPosition();
    const auto size = Window().GetSize();
    // Centred on the skin's window.
    EXPECT_NEAR(position.x + size.width / 2, 300, 1);
    EXPECT_NEAR(position.y + size.height / 2, 250, 1);
}

// Without position parameters the editor opens beside the skin's window at every opening, level
// with its top: to its right, else to its left, else as far right as the screen allows.
TEST_F(CSlotEditorTest, WithoutPositionParametersTheEditorOpensBesideTheSkinsWindow)
{
    // Makes the action again, this time without position ids, and so the plug-in is loaded again
    // for it.
    Make({{"plugin_show_editor_param_id", "show"}});
    Load("Reverb");
    plugin->editor = &pluginEditor;
    ShowEditor();
    // The full width, frame included, decides on which side the window fits, so it is measured and
    // not assumed.
    const int width = Window().GetSize().width;
    ASSERT_GT(width, 200) << "the editor's size and the frame";
    // The screen is 1920 wide; the skin's window 400.
    const struct {
        int skinX;
        int skinWidth;
        // With a width over 200, a window right of the skin at 1400 would start at 1808 and pass
        // 1920, so it goes to the left. For the skin at 10 the right side starts at 1918 and the
        // left would be negative, so the window ends at the screen's edge.
        int x;
    } cases[] = {{100, 400, 100 + 400 + 8}, {1400, 400, 1400 - 8 - width}, {10, 1900, 1920 - width}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.skinX);
        // Hidden first, so that ShowEditor below is a new opening; the place is worked out at that
        // moment.
        show->SetValue(0.0);
        skinWindow.SetPosition(C2DPoint(row.skinX, 150));
        skinWindow.SetSize(Zorvik::Core::C2DSize(row.skinWidth, 300));
        // Where the user left it last time does not count.
        Window().SetPosition(C2DPoint(1, 1));
        ShowEditor();
        EXPECT_TRUE(Window().IsShown());
        EXPECT_EQ(Window().GetPosition().x, row.x);
        EXPECT_EQ(Window().GetPosition().y, 150);
    }
}

TEST_F(CSlotEditorTest, TheWindowShowsOnlyWhileTheSkinIsAliveAndASkinWithoutAliveIsAlive)
{
    alive->SetValue(0.0);
    ShowEditor();
    // The window already exists but stays hidden, and alive alone brings it up next, with no
    // further change of the show parameter.
    EXPECT_FALSE(Window().IsShown());
    alive->SetValue(1.0);
    EXPECT_TRUE(Window().IsShown());

    action->Disconnect();
    model.RemoveObject("alive");
    Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
    // The false only reports the missing id. The rest is connected all the same, so the editor
    // still opens below.
    EXPECT_FALSE(action->Connect(link)) << "the skin lacks \"alive\"";
    ShowEditor();
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    EXPECT_TRUE(Window().IsShown());
}

TEST_F(CSlotEditorTest, APluginWithoutEditorShowsTheGenericSkinMadeOncePerPlugin)
{
    plugin->editor = nullptr;
    ShowEditor();
    // Hiding and showing again must use the same generic editor, so the count below stays at 1.
    show->SetValue(0.0);
    ShowEditor();
    EXPECT_EQ(generics.made, 1);
    EXPECT_EQ(generics.skins, "generic.xml");
    ASSERT_NE(Window().GetEditor(), nullptr);
    EXPECT_NE(Window().GetEditor(), &pluginEditor);
    // The show parameter is still on, so loading the next plug-in makes its editor at once.
    Load("Other");
    EXPECT_EQ(generics.made, 2) << "the next plug-in has one of its own";
    EXPECT_EQ(generics.alive, 1) << "the first went with its plug-in";
}

TEST_F(CSlotEditorTest, ABypassWithoutEventIsReadEvery100Milliseconds)
{
    plugin = new CFakeAudioPlugin("Quiet", DSP::CProcessInfo());
    // Set before the slot gets the plug-in, so the action does not meet it with an event first.
    plugin->GetFakeProcessor().hasBypassEvent = false;
    value = std::make_unique<CTestSlotValue>();
    value->Install(plugin);
    slot->SetValue(*value);
    plugin->GetFakeProcessor().SetBypass(true);
    // Nothing has told the action of the change yet, so the parameter still has its old value.
    EXPECT_EQ(bypass->GetValue(), 0.0);
    // Moves the test's clock without waiting; the poll that is now due runs in the pump.
    driver.AdvanceClock(100);
    driver.PumpUntilIdle();
    EXPECT_EQ(bypass->GetValue(), 1.0);
}

} // namespace
