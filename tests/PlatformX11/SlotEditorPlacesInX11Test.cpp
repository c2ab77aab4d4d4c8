// The test plug-in's editor shown from a slot of a skin in a host's window that a window manager
// has framed: the editor's window is transient for the host's client window, opens at the slot's
// position parameters and writes the window manager's moves to them; a slot without them opens
// it beside the skin's window; on the screen either way.
// The framework's headers first: Xlib's macros must not reach them.
#include <gtest/gtest.h>

#include "PluginHost/LoadPluginActionFixture.h"
#include "PluginHost/TestVst2Module.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include "Platform/Win32/WindowGeometry.h"

#include "EditorPane.h"
#include "HostedEditorPane.h"
#include "WindowManagerStandIn.h"
#include "X11TestHost.h"

#include <memory>
#include <utility>

namespace {

using X11Tests::CRootRectangle;
using X11Tests::PumpUntil;
using X11Tests::ReadRootRectangle;
using X11Tests::ReadTransientFor;

constexpr int kHostWidth = 400, kHostHeight = 300;
// Where the window manager's frame puts the host's window on the screen.
constexpr int kHostX = 300 + X11Tests::kFrameBorder, kHostY = 200 + X11Tests::kFrameTitleBar;

// The skin's pane in the host's window, framed before the editor takes it; a slot whose plug-in
// is the test plug-in with an editor of 160 x 90, shown while "show" is 1, at "x" and "y" when
// the slot names them.
class SlotEditorPlacesInX11 : public PluginHostTests::CLoadPluginActionFixture {
protected:
    SlotEditorPlacesInX11()
    {
        if (host.GetDisplay() == nullptr || !module.IsOpen())
            return;
        frame = X11Tests::FrameAsAManagerWould(host.GetDisplay(), host.GetWindow(), kHostX - X11Tests::kFrameBorder,
                                               kHostY - X11Tests::kFrameTitleBar, kHostWidth, kHostHeight);
        adopted = std::make_unique<X11Tests::CAdoptedHostWindow>(host);
        created = adopted->GetWindow() != nullptr && pane.CreateInHost(adopted->GetWindow());
        if (created)
            PublishSkinWidget(&pane);
        module.Config().hasEditor = 1;
        module.Config().editorWidthBefore = module.Config().editorWidthAfter = 160;
        module.Config().editorHeightBefore = module.Config().editorHeightAfter = 90;
        for (auto [id, param] : {std::pair{"show", &show}, std::pair{"x", &x}, std::pair{"y", &y}}) {
            *param = new Zorvik::DataModel::Objects::CCaptureParam;
            (*param)->GetWritableInfo().SetMin(-1000000.0);
            (*param)->GetWritableInfo().SetMax(9999999.0);
            model.AddCaptureParam(id, *param, nullptr, true);
        }
    }
    // The editor's window goes before the pane, the pane before the host's window.
    ~SlotEditorPlacesInX11() override
    {
        if (action != nullptr)
            action->Disconnect();
        action.reset();
        pane.DestroySystemObject();
    }

    // False without a display server (the tests run under xvfb-run) or the test plug-in.
    bool MakeSlot(bool withPositions)
    {
        if (!created)
            return false;
        if (withPositions)
            return Make({{"plugin_show_editor_param_id", "show"}, {"plugin_editor_h_position_param_id", "x"},
                         {"plugin_editor_v_position_param_id", "y"}});
        return Make({{"plugin_show_editor_param_id", "show"}});
    }
    bool LoadThePlugin()
    {
        if (!value.LoadPlugin(module.GetPath(), 0))
            return false;
        slot->SetValue(value);
        return true;
    }

    // The editor's window once shown, transient for the host's client window (not the frame);
    // None when no such window shows.
    Window ShowEditor()
    {
        show->SetValue(1.0);
        Display* display = host.GetDisplay();
        Window shown = None;
        PumpUntil([&] {
            shown = host.FindShownTopLevelWindow([&](Window candidate) {
                return ReadTransientFor(display, candidate) == host.GetWindow()
                       && ReadRootRectangle(display, candidate).width >= 160;
            });
            return shown != None;
        });
        return shown;
    }
    void HideEditor()
    {
        show->SetValue(0.0);
        PumpUntil([&] { return host.FindShownTopLevelWindow([&](Window window) { return window != frame; }) == None; });
    }
    // Where the layer shows the window's client area, which its X window is, for the window at
    // (left, top).
    std::pair<int, int> ClientOffset() const
    {
        Platform::POINT origin{0, 0};
        Platform::ClientToScreen(action->GetEditorWindow()->GetSystemObject(), &origin);
        const auto position = action->GetEditorWindow()->GetPosition();
        return {origin.x - position.x, origin.y - position.y};
    }

    X11Tests::CX11TestHost host{kHostWidth, kHostHeight};
    Window frame = None;
    std::unique_ptr<X11Tests::CAdoptedHostWindow> adopted;
    X11Tests::CEditorPane pane;
    bool created = false;
    PluginHostTests::CTestVst2Module module{"TestVst2"};
    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue value;
    Zorvik::DataModel::Objects::CCaptureParam* show = nullptr;
    Zorvik::DataModel::Objects::CCaptureParam* x = nullptr;
    Zorvik::DataModel::Objects::CCaptureParam* y = nullptr;
};

TEST_F(SlotEditorPlacesInX11, TheEditorOpensAtItsPositionParametersAndTheirMovesAreWrittenToThem)
{
    ASSERT_TRUE(MakeSlot(true)) << "runs under a display server (xvfb-run)";
    ASSERT_TRUE(LoadThePlugin());
    Display* display = host.GetDisplay();
    x->SetValue(700.0);
    y->SetValue(500.0);
    Window shown = ShowEditor();
    ASSERT_NE(shown, None);
    const auto offset = ClientOffset();
    const int dx = offset.first;
    const int dy = offset.second;
    EXPECT_TRUE(dx >= 0 && dx < 10 && dy >= 0 && dy < 40) << dx << "," << dy;
    CRootRectangle place = ReadRootRectangle(display, shown);
    EXPECT_EQ(place.x, 700 + dx);
    EXPECT_EQ(place.y, 500 + dy);
    int hintX = 0;
    int hintY = 0;
    EXPECT_TRUE(X11Tests::ReadPositionHint(display, shown, hintX, hintY));
    EXPECT_EQ(hintX, place.x) << "the window manager is asked for that place";
    EXPECT_EQ(hintY, place.y);

    // The user drags it with the window manager: its new place is written, and it stays there.
    X11Tests::MoveAsAManagerWould(display, shown, 200, 150);
    EXPECT_TRUE(PumpUntil([&] { return x->GetValue() == 200.0 - dx && y->GetValue() == 150.0 - dy; }))
        << x->GetValue() << "," << y->GetValue();
    place = ReadRootRectangle(display, shown);
    EXPECT_EQ(place.x, 200);
    EXPECT_EQ(place.y, 150);

    // Hidden and shown again, and shown by a new slot over the same parameters (a session read
    // again): where the user put it.
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "a new slot" : "shown again");
        HideEditor();
        if (again) {
            ASSERT_TRUE(MakeSlot(true));
        }
        shown = ShowEditor();
        ASSERT_NE(shown, None);
        place = ReadRootRectangle(display, shown);
        EXPECT_EQ(place.x, 200);
        EXPECT_EQ(place.y, 150);
    }

    // A place off the screen (a session from a larger screen) is brought onto it.
    HideEditor();
    x->SetValue(5000.0);
    y->SetValue(-3000.0);
    shown = ShowEditor();
    ASSERT_NE(shown, None);
    place = ReadRootRectangle(display, shown);
    EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= DisplayWidth(display, DefaultScreen(display))
                && place.y + place.height <= DisplayHeight(display, DefaultScreen(display)))
        << place.x << "," << place.y;
}

TEST_F(SlotEditorPlacesInX11, WithoutPositionParametersTheEditorOpensBesideTheSkinsWindow)
{
    ASSERT_TRUE(MakeSlot(false)) << "runs under a display server (xvfb-run)";
    ASSERT_TRUE(LoadThePlugin());
    Display* display = host.GetDisplay();
    const Window shown = ShowEditor();
    ASSERT_NE(shown, None);
    const CRootRectangle place = ReadRootRectangle(display, shown);
    EXPECT_GT(place.x, kHostX + kHostWidth) << "right of the host's window";
    EXPECT_LT(place.x, kHostX + kHostWidth + 30);
    EXPECT_GE(place.y, kHostY) << "level with its top";
    EXPECT_LT(place.y, kHostY + 40);
}

} // namespace
