// gtest before Xlib, whose macros (None, Success) would rename its names.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/GUI/Widgets/CTooltip.h"
#include "Zorvik/Graphics/CColorDrawer.h"

namespace {

using X11Tests::CEditorPane;
using X11Tests::CHostedEditorPane;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

// Whether a mapped override-redirect window (a popup) is on the screen.
bool IsTipPopupShown(Display* display)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    bool shown = false;
    // XQueryTree returns zero on failure and leaves the list null when the root has no children;
    // either way no popup is up and there is nothing to free.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0 || children == nullptr)
        return false;
    // Only direct children of the root are looked at, which is enough because a window manager
    // does not reparent override-redirect windows. The scan stops at the first match.
    for (unsigned int index = 0; index < count && !shown; ++index) {
        XWindowAttributes attributes;
        // The status is tested first, since the attributes are not filled in when the call fails.
        shown = XGetWindowAttributes(display, children[index], &attributes) != 0 && attributes.override_redirect
            && attributes.map_state == IsViewable;
    }
    // Xlib allocated the list, so it is released here on both outcomes of the scan.
    XFree(children);
    return shown;
}

Zorvik::GUI::CLightWidget* MakeTipTarget(Zorvik::Core::C2DSize size)
{
    auto* drawer = new Zorvik::Graphics::CColorDrawer(Zorvik::Graphics::CRGBColor(90, 90, 90), true);
    drawer->SetSize(size);
    return new Zorvik::GUI::LightWidgets::CGraphicsLightWidget(drawer, true);
}

} // namespace

TEST(TooltipInX11, ATipShowsOverALightWidgetAfterTheDelayAndGoesAtAPress)
{
    CHostedEditorPane editor(320, 240);
    ASSERT_TRUE(editor.IsCreated()) << "runs under a display server (xvfb-run)";
    CX11TestHost& host = editor.GetHost();
    CEditorPane& pane = editor.GetPane();
    Zorvik::GUI::CLightWidget* leaf = MakeTipTarget(Zorvik::Core::C2DSize(50, 50));
    Zorvik::GUI::CLightWidgetAdapter adapter(leaf, true);
    adapter.SetPosition(Zorvik::Core::C2DPoint(10, 10));
    ASSERT_TRUE(adapter.CreateInWidget(pane));
    // Declared after the adapter, so the tip is destroyed before the adapter and the pane.
    Zorvik::GUI::Widgets::CTooltip tip;
    tip.SetText("Level");
    ASSERT_TRUE(tip.CreateInLightWidget(*leaf));
    tip.SetDelay(100);
    // A window that is not yet viewable gets no pointer events, so the moves wait for it.
    ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));

    // The leaf spans 10 to 60 on both axes, so both points fall inside it; the second differs by a
    // pixel to make a real motion.
    host.MovePointer(30, 30);
    host.MovePointer(31, 31);
    EXPECT_TRUE(PumpUntil([&] { return IsTipPopupShown(host.GetDisplay()); })) << "the tip appears";
    // Pressed where the pointer already rests, so the tip goes because of the press and not
    // because the pointer left the leaf.
    host.Click(31, 31);
    EXPECT_TRUE(PumpUntil([&] { return !IsTipPopupShown(host.GetDisplay()); })) << "a press closes it";
}
