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

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace Platform;
using X11Tests::CAdoptedHostWindow;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

// The virtual keys the focused pane reads, and the keys pressed and released in it.
std::vector<WPARAM> paneReads;
std::vector<WPARAM> paneKeys;
std::vector<WPARAM> paneReleases;

LRESULT KeyPaneProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN)
        paneKeys.push_back(wParam);
    if (message == WM_KEYUP)
        paneReleases.push_back(wParam);
    const auto* asked = reinterpret_cast<const MSG*>(lParam);
    if (message == WM_GETDLGCODE)
        return asked != nullptr && asked->message == WM_KEYDOWN
                && std::find(paneReads.begin(), paneReads.end(), asked->wParam) != paneReads.end()
            ? DLGC_WANTMESSAGE
            : 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The focused pane in the host's window, the host holding the keyboard and the pointer over
// the pane, its claims made.
class CFocusedKeyPane {
public:
    explicit CFocusedKeyPane(CX11TestHost& host, std::vector<WPARAM> reads) : m_adopted(host)
    {
        paneReads = std::move(reads);
        paneKeys.clear();
        paneReleases.clear();
        WNDCLASSEX record{};
        record.cbSize = sizeof record;
        record.lpfnWndProc = &KeyPaneProcedure;
        record.lpszClassName = "ZorvikKeyClaimPane";
        RegisterClassEx(&record);
        m_pane = CreateWindowEx(0, "ZorvikKeyClaimPane", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                m_adopted.GetWindow(), nullptr, nullptr, nullptr);
        m_shown = PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); });
        SetFocus(m_pane);
        host.HoldKeyboardFocus();
        host.MovePointerIn(host.GetEditorWindow(), 50, 50);
        // The keys the focus reads are claimed when the thread waits: a few rounds of the pump.
        int rounds = 0;
        PumpUntil([&] { return ++rounds > 3; });
    }
    ~CFocusedKeyPane()
    {
        DestroyWindow(m_pane);
        ProcessPendingMessages();
        UnregisterClass("ZorvikKeyClaimPane", nullptr);
    }
    CFocusedKeyPane(const CFocusedKeyPane&) = delete;
    CFocusedKeyPane& operator=(const CFocusedKeyPane&) = delete;

    bool IsShown() const { return m_shown; }

private:
    CAdoptedHostWindow m_adopted;
    HWND m_pane = nullptr;
    bool m_shown = false;
};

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
        std::vector<WPARAM> reads;
    } cases[] = {{"a focused pane that reads no key", {}}, {"a focused pane that reads Up", {VK_UP}}};
    for (const auto& row : cases) {
        CX11TestHost host(300, 200);
        ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
        Display* display = host.GetDisplay();
        CFocusedKeyPane pane(host, row.reads);
        ASSERT_TRUE(pane.IsShown()) << row.what;
        if (!row.reads.empty()) {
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
        EXPECT_EQ(paneKeys, row.reads) << row.what;
    }
}

// Two keys the pane reads held together, the first released first: both releases reach the pane
// (a step key's release ends its gesture), none of the keys the host.
TEST(X11KeyClaims, KeysHeldTogetherAreReleasedInTheWindowThatTookThem)
{
    CX11TestHost host(300, 200);
    ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
    CFocusedKeyPane pane(host, {VK_UP, VK_DOWN});
    ASSERT_TRUE(pane.IsShown());
    host.Key(XK_Up, true);
    host.Key(XK_Down, true);
    host.Key(XK_Up, false);
    host.Key(XK_Down, false);
    host.TypeKey(XK_space);
    EXPECT_EQ(AwaitHostKeys(host, 1), std::vector<KeySym>{XK_space}) << "the host gets only its own key";
    EXPECT_TRUE(PumpUntil([] { return paneReleases.size() >= 2; }));
    EXPECT_EQ(paneKeys, (std::vector<WPARAM>{VK_UP, VK_DOWN}));
    // A release the host's window got before the pane held the keyboard is found at the next
    // press the pane takes: the order may differ from the user's.
    std::sort(paneReleases.begin(), paneReleases.end());
    EXPECT_EQ(paneReleases, (std::vector<WPARAM>{VK_UP, VK_DOWN}));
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
