// gtest before Xlib, whose macros (None, Success) would rename its names.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"

#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Zorvik/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/Graphics/CDIBBitmap.h"

#include "Widgets/ParamLog.h"
#include "Widgets/StepKeyHolds.h"

#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <X11/keysym.h>

namespace {

using X11Tests::CHostedEditorPane;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;
using namespace Zorvik::DataModel::GUIWidgets;

// A knob over a parameter from 0 to 1, one strip for every state.
struct CTestKnob {
    CTestKnob()
    {
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
            knob.GetKnobGraphics().SetStateImage(state, strip);
        knob.GetKnobGraphics().UpdateSize();
    }

    Zorvik::DataModel::Objects::CCaptureParam param;
    // The range is set before the knob binds the parameter.
    const bool ranged = (param.GetWritableInfo().SetMax(1.0), true);
    Zorvik::Graphics::CDIBBitmap strip{Zorvik::Core::C2DSize(48, 96), 32};
    CGUIImageParamKnob knob{&param};
};

// A knob in the editor's pane, its fine-edit dialog opened by a double click of the server's
// pointer; the value is typed on the server's keyboard, which the dialog's window takes.
TEST(KnobFineEditInX11, ADoubleClickOpensTheDialogWhereTheTypedValueIsWritten)
{
    CHostedEditorPane editor(320, 240);
    ASSERT_TRUE(editor.IsCreated()) << "runs under a display server (xvfb-run)";
    CX11TestHost& host = editor.GetHost();
    ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));

    CTestKnob test;
    CGUIImageParamKnob& knob = test.knob;
    Zorvik::DataModel::Objects::CCaptureParam& param = test.param;
    Zorvik::GUI::CLightWidgetAdapter adapter(&knob, false);
    ASSERT_TRUE(adapter.CreateInWidget(editor.GetPane()));
    ASSERT_TRUE(PumpUntil([&] { return Platform::IsWindowVisible(adapter.GetSystemObject()); }));

    host.Click(20, 20);
    host.Click(20, 20);
    // The dialog's box takes the focus, and the server gives the dialog's window the keyboard.
    ASSERT_TRUE(PumpUntil([&] {
        const Platform::HWND focus = Platform::GetFocus();
        return focus != nullptr && focus != adapter.GetSystemObject()
            && host.FindShownTopLevelWindow([&](Window window) { return host.HasKeyboardFocus(window); }) != None;
    }));
    const Platform::HWND box = Platform::GetFocus();
    for (const KeySym key : {XK_0, XK_period, XK_2, XK_5, XK_Return})
        host.TypeKey(key);
    EXPECT_TRUE(PumpUntil([&] { return param.GetValue() == 0.25; })) << "the parameter is " << param.GetValue();
    EXPECT_TRUE(PumpUntil([&] { return !Platform::IsWindow(box); })) << "Return closes the dialog";
}

// The widget in the editor's pane, given the focus by a click and the keyboard, has the step-key
// holds played on the server's keyboard: a character's key is released without its character,
// Shift with "=" types "+", and a key held down repeats. Each hold of the parameter's log is one gesture,
// ended by the release.
void ExpectStepKeyHoldsEndTheirGestures(Zorvik::GUI::ILightWidget& widget, Zorvik::DataModel::Objects::CCaptureParam& param)
{
    CHostedEditorPane editor(320, 240);
    ASSERT_TRUE(editor.IsCreated()) << "runs under a display server (xvfb-run)";
    CX11TestHost& host = editor.GetHost();
    ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));
    Zorvik::GUI::CLightWidgetAdapter adapter(&widget, false);
    ASSERT_TRUE(adapter.CreateInWidget(editor.GetPane()));
    ASSERT_TRUE(PumpUntil([&] { return Platform::IsWindowVisible(adapter.GetSystemObject()); }));
    host.Click(20, 20);
    // The click gives the widget the focus; the server's keyboard stays where it was (a knob reads
    // no typing), so it is given to the editor here, as a host that passes its keys on does.
    ASSERT_TRUE(PumpUntil([&] { return Platform::GetFocus() == adapter.GetSystemObject(); }));
    XSetInputFocus(host.GetDisplay(), host.GetEditorWindow(), RevertToParent, CurrentTime);
    XSync(host.GetDisplay(), False);
    ASSERT_TRUE(PumpUntil([&] {
        return Platform::GetFocus() == adapter.GetSystemObject() && host.HasKeyboardFocus(host.GetEditorWindow());
    }));

    CParamLog log(param);
    std::string entries;
    const auto take = [&] {
        const std::string more = log.Take();
        entries += entries.empty() || more.empty() ? more : " " + more;
    };
    for (const CStepKeyHold& hold : StepKeyHolds()) {
        // The server drops a synthetic press of a key already down; its own repeats follow.
        if (Repeats(hold))
            continue;
        param.SetValue(0.5);
        log.Take();
        entries.clear();
        for (const auto& [key, press] : hold.keys)
            host.Key(key == Platform::VK_SHIFT ? XK_Shift_L : key == Platform::VK_OEM_PLUS ? XK_equal : XK_minus, press);
        PumpUntil([&] {
            take();
            return entries == hold.expected;
        });
        EXPECT_EQ(entries, hold.expected) << hold.what;
    }

    // The server's own repeats of a key held down, until the value stops at 0.
    param.SetValue(0.5);
    log.Take();
    entries.clear();
    host.Key(XK_minus, true);
    PumpUntil([&] {
        take();
        return param.GetValue() == 0.0;
    });
    host.Key(XK_minus, false);
    PumpUntil([&] {
        take();
        return entries.find("end") != std::string::npos;
    });
    EXPECT_EQ(entries, "begin 0.4 0.3 0.2 0.1 0 end");
}

TEST(StepKeysInX11, AReleaseEndsTheGestureOnAKnob)
{
    CTestKnob test;
    test.knob.GetControl().SetPositionsCount(11);
    ExpectStepKeyHoldsEndTheirGestures(test.knob, test.param);
}

// "+" and "-" step the pad's z.
TEST(StepKeysInX11, AReleaseEndsTheGestureOnAScratchPad)
{
    Zorvik::DataModel::Objects::CCaptureParam x;
    Zorvik::DataModel::Objects::CCaptureParam y;
    Zorvik::DataModel::Objects::CCaptureParam z;
    for (auto* param : {&x, &y, &z})
        param->GetWritableInfo().SetMax(1.0);
    CParamScratchPad pad(&x, &y, &z);
    pad.SetSize(Zorvik::Core::C2DSize(100, 100));
    pad.GetZControl().SetPositionsCount(11);
    ExpectStepKeyHoldsEndTheirGestures(pad, z);
}

} // namespace
