// A host that keeps the keyboard on its own top-level, as plain Xlib and Qt hosts do, with the
// pointer over the editor: the keys no window of ours reads reach the host as if the editor were
// not there; the keys the focused window reads, and typing in an edit box, reach the editor only.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"
#include "X11TestHost.h"

#include "Zorvik/DataModel/Controls/CStringControl.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/GUI/Widgets/CTextEditBoxBase.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <X11/keysym.h>

#include <cstring>
#include <vector>

namespace {

using namespace Platform;
using X11Tests::CAdoptedHostWindow;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

// The virtual key the focused pane reads (none with 0), and the keys it got.
WPARAM paneReads = 0;
std::vector<WPARAM> paneKeys;

LRESULT KeyPaneProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN)
        paneKeys.push_back(wParam);
    const auto* asked = reinterpret_cast<const MSG*>(lParam);
    if (message == WM_GETDLGCODE)
        return asked != nullptr && asked->message == WM_KEYDOWN && paneReads != 0 && asked->wParam == paneReads
            ? DLGC_WANTMESSAGE
            : 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Presses reaching the host until it has that many; all it got.
std::vector<KeySym> AwaitHostKeys(CX11TestHost& host, std::size_t count)
{
    std::vector<KeySym> presses;
    PumpUntil([&] {
        const std::vector<KeySym> more = host.TakeKeyPresses();
        presses.insert(presses.end(), more.begin(), more.end());
        return presses.size() >= count;
    });
    return presses;
}

TEST(X11KeyClaims, KeysNoWindowOfOursReadsReachTheHostAndTheFocusedWindowKeepsItsOwn)
{
    const struct {
        const char* what;
        WPARAM reads;
    } cases[] = {{"a focused pane that reads no key", 0}, {"a focused pane that reads Up", VK_UP}};
    WNDCLASSEX record{};
    record.cbSize = sizeof record;
    record.lpfnWndProc = &KeyPaneProcedure;
    record.lpszClassName = "ZorvikKeyClaimPane";
    ASSERT_NE(RegisterClassEx(&record), 0);
    for (const auto& row : cases) {
        CX11TestHost host(300, 200);
        ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
        Display* display = host.GetDisplay();
        paneReads = row.reads;
        paneKeys.clear();
        {
            CAdoptedHostWindow adopted(host);
            const HWND pane = CreateWindowEx(0, "ZorvikKeyClaimPane", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                             adopted.GetWindow(), nullptr, nullptr, nullptr);
            ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); })) << row.what;
            SetFocus(pane);
            host.HoldKeyboardFocus();
            host.MovePointerIn(host.GetEditorWindow(), 50, 50);
            // The keys the focus reads are claimed when the thread waits: a few rounds of the pump.
            int rounds = 0;
            PumpUntil([&] { return ++rounds > 3; });

            if (row.reads != 0) {
                host.TypeKey(XK_Up);
                EXPECT_TRUE(PumpUntil([&] { return !paneKeys.empty(); })) << row.what << ": Up reaches the pane";
            }
            host.TypeKey(XK_space);
            host.TypeKey(XK_a);
            const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
            XTestFakeKeyEvent(display, control, True, CurrentTime);
            host.TypeKey(XK_s);
            XTestFakeKeyEvent(display, control, False, CurrentTime);
            XSync(display, False);
            const std::vector<KeySym> expected{XK_space, XK_a, XK_Control_L, XK_s};
            EXPECT_EQ(AwaitHostKeys(host, expected.size()), expected) << row.what;
            const std::vector<WPARAM> taken = row.reads != 0 ? std::vector<WPARAM>{VK_UP} : std::vector<WPARAM>{};
            EXPECT_EQ(paneKeys, taken) << row.what;
            DestroyWindow(pane);
        }
    }
    UnregisterClass("ZorvikKeyClaimPane", nullptr);
}

// A click in an edit box gives the editor the keyboard: what is typed goes to the box, none of it
// to the host.
TEST(X11KeyClaims, TypingInAnEditBoxStaysWithTheEditor)
{
    X11Tests::CHostedEditorPane editor(320, 240);
    ASSERT_TRUE(editor.IsCreated()) << "runs under a display server (xvfb-run)";
    CX11TestHost& host = editor.GetHost();
    Zorvik::DataModel::Objects::CCaptureString string("");
    Zorvik::DataModel::Controls::CStringControl control(&string);
    Zorvik::GUI::Widgets::CTextEditBoxBase box(control, control);
    box.SetPosition(Zorvik::Core::C2DPoint(10, 10));
    ASSERT_TRUE(box.CreateInWidget(editor.GetPane()));
    ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));
    host.HoldKeyboardFocus();

    host.Click(30, 20);
    ASSERT_TRUE(PumpUntil([&] { return box.HasFocus() && host.HasKeyboardFocus(host.GetEditorWindow()); }));
    for (KeySym key : {XK_h, XK_space, XK_i})
        host.TypeKey(key);
    EXPECT_TRUE(PumpUntil([&] { return string.GetValue() != nullptr && std::strcmp(string.GetValue(), "h i") == 0; }))
        << "the string holds '" << (string.GetValue() != nullptr ? string.GetValue() : "") << "'";
    EXPECT_TRUE(host.TakeKeyPresses().empty());
}

} // namespace
