// gtest before Xlib, whose macros (None, Success) would rename its names.
#include <gtest/gtest.h>

#include "WindowManagerStandIn.h"
#include "X11TestHost.h"

#include "Platform/Win32/TestWindow.h"

#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <atomic>
#include <thread>

namespace {

using namespace PlatformTests;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

// A window that paints its left half red and its right half blue, and a patch in green when
// one is set; it counts its paints. It reads every key, as an editor that takes typing.
struct CPainter {
    CWindowLog log;
    // Empty by default, so the green fill covers nothing until a test sets it.
    RECT patch{};
    // Counts WM_PAINT messages, which lets a test tell a repaint from pixels that were merely
    // copied again.
    int paints = 0;

    // Installs the drawing as the log's handler. The handler captures this, so the painter has to
    // stay where it was built. A test that puts its own handler into the log switches the painting
    // off.
    CPainter()
    {
        log.handler = [this](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& answer) {
            if (message == WM_GETDLGCODE) {
                answer = DLGC_WANTALLKEYS;
                return true;
            }
            if (message != WM_PAINT)
                return false;
            ++paints;
            PAINTSTRUCT paint;
            // BeginPaint marks the invalid part as handled and reports it in rcPaint. Without the
            // pair of BeginPaint and EndPaint the window would stay invalid and WM_PAINT would
            // keep coming.
            BeginPaint(hwnd, &paint);
            RECT client;
            GetClientRect(hwnd, &client);
            cairo_surface_t* surface = CreateSurfaceForDC(paint.hdc);
            cairo_t* cr = cairo_create(surface);
            // Drawing is clipped to the invalid part, so a partial redraw can change only those
            // pixels although the fills below cover the whole client area.
            const RECT& r = paint.rcPaint;
            cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_rectangle(cr, 0, 0, client.right / 2, client.bottom);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 1);
            // The right half takes what the division leaves over: a width of 401 gives 200 red and
            // 201 blue columns, with no gap at the edge.
            cairo_rectangle(cr, client.right / 2, 0, client.right - client.right / 2, client.bottom);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 1, 0);
            cairo_rectangle(cr, patch.left, patch.top, patch.right - patch.left, patch.bottom - patch.top);
            cairo_fill(cr);
            // The context goes before its surface, and both before EndPaint, which ends the use of
            // the paint's device context.
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            EndPaint(hwnd, &paint);
            answer = 0;
            return true;
        };
    }
};

// Colours as 0xRRGGBB, the form in which the tests compare what GetPixel returns.
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t blue = 0x0000FF;
constexpr std::uint32_t green = 0x00FF00;

class CX11DisplayTest : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a display
    // and an adopted host window.
    void SetUp() override
    {
        ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
        hostWindow = AdoptHostWindow(host.GetWindowId());
        ASSERT_NE(hostWindow, nullptr);
    }
    // Runs even when SetUp failed or the test let the host destroy its window, hence the IsWindow
    // check. The last pump handles what is still queued while the fixture's members exist.
    void TearDown() override
    {
        if (IsWindow(hostWindow))
            ReleaseHostWindow(hostWindow);
        ProcessPendingMessages();
    }

    // The editor's window in the host's: 400 by 300 at (20, 10).
    HWND OpenEditor(DWORD style = WS_CHILD | WS_VISIBLE)
    {
        // The rectangle holds edges, not a size: 420 - 20 = 400 wide and 310 - 10 = 300 high.
        return windowClass.Create(&painter.log, hostWindow, style, RECT{20, 10, 420, 310});
    }
    // Samples one point near each of two opposite corners: x = 10 lies in the red half, x = 390 in
    // the blue half, which starts at 200. The green patch used below (100 to 140) touches neither
    // point.
    bool ShowsColours(Window window)
    {
        return host.GetPixel(window, 10, 10) == red && host.GetPixel(window, 390, 290) == blue;
    }

    // Members are destroyed in reverse order, so the host outlasts the window class and the
    // painter. TearDown runs before any of them goes.
    CX11TestHost host{800, 600};
    CTestWindowClass windowClass{"X11DisplayTestWindow"};
    CPainter painter;
    HWND hostWindow = nullptr;
};

TEST_F(CX11DisplayTest, AdoptedHostWindowHasTheHostWindowsSizeAndAnUnknownIdNone)
{
    RECT client;
    ASSERT_TRUE(GetClientRect(hostWindow, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    // A second adoption yields the handle of the first, and an id that names no window yields
    // null.
    EXPECT_EQ(AdoptHostWindow(host.GetWindowId()), hostWindow) << "one window per host window and thread";
    EXPECT_EQ(AdoptHostWindow(reinterpret_cast<void*>(std::uintptr_t{0x7fffff})), nullptr);
}

TEST_F(CX11DisplayTest, ChildOfTheHostWindowIsARealWindowShowingItsPixelsAlsoAfterExposeAndARedraw)
{
    HWND editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Window shown = None;
    // The X window appears only while messages are pumped, so the wait looks it up again on each
    // try and keeps it in shown for the checks below.
    ASSERT_TRUE(PumpUntil([&] { return (shown = host.GetEditorWindow()) != None && ShowsColours(shown); }));
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(host.GetDisplay(), shown, &attributes), 0);
    // X reports the position relative to the parent window, so these are the editor's coordinates
    // inside the host's window.
    EXPECT_EQ(attributes.x, 20);
    EXPECT_EQ(attributes.y, 10);
    EXPECT_EQ(attributes.width, 400);
    EXPECT_EQ(attributes.height, 300);

    // Covered by another window and uncovered: copied from the pixels, not painted again.
    const int paints = painter.paints;
    Display* display = host.GetDisplay();
    // A white window at the root's origin, large enough to lie over the whole editor.
    // Override-redirect is set before mapping, because a window manager could otherwise place or
    // frame it.
    Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 600, 0, 0, 0xFFFFFF);
    XSetWindowAttributes overrideRedirect;
    overrideRedirect.override_redirect = True;
    XChangeWindowAttributes(display, cover, CWOverrideRedirect, &overrideRedirect);
    XMapRaised(display, cover);
    // Makes the server map the cover before the next request destroys it, so the editor really is
    // covered for a moment.
    XSync(display, False);
    XDestroyWindow(display, cover);
    XSync(display, False);
    EXPECT_TRUE(PumpUntil([&] { return ShowsColours(shown); }));
    // The colours came back without a WM_PAINT, so the exposed area was filled from pixels the
    // layer kept.
    EXPECT_EQ(painter.paints, paints);

    // A 40 by 40 redraw reaches the server, and only that part changes.
    painter.patch = RECT{100, 100, 140, 140};
    // Right and bottom edges are exclusive: columns 100 to 139 turn green, while 99 and 140, just
    // outside, stay red.
    InvalidateRect(editor, &painter.patch, false);
    EXPECT_TRUE(PumpUntil([&] { return host.GetPixel(shown, 120, 120) == green; }));
    EXPECT_EQ(host.GetPixel(shown, 99, 120), red);
    EXPECT_EQ(host.GetPixel(shown, 140, 120), red);
    EXPECT_TRUE(ShowsColours(shown));
}

TEST_F(CX11DisplayTest, EditorWindowMovedOutOfTheHostWindowIsUnmappedAndBackIsShownAgain)
{
    // Created without WS_VISIBLE, so a child moved into it cannot be seen either.
    CWindowLog hiddenLog;
    HWND hidden = windowClass.Create(&hiddenLog, nullptr, 0, RECT{0, 0, 10, 10});
    HWND editor = OpenEditor();
    Window shown = None;
    ASSERT_TRUE(PumpUntil([&] { return (shown = host.GetEditorWindow()) != None && ShowsColours(shown); }));
    SetParent(editor, hidden);
    EXPECT_TRUE(PumpUntil([&] { return !host.IsShown(shown); }));
    // The wait below still uses the id found at the start: the X window has to be mapped again,
    // not replaced by a new one.
    SetParent(editor, hostWindow);
    EXPECT_TRUE(PumpUntil([&] { return ShowsColours(shown); }));
    // Destroyed only after the editor has left it, since a window takes its children with it.
    DestroyWindow(hidden);
}

// One input to perform at the server, and the messages with their wParam that have to come out of
// it, in order.
struct CInputCase {
    const char* name;
    std::function<void(CX11TestHost&, Window)> act;
    std::vector<std::pair<UINT, WPARAM>> expected;
};

TEST_F(CX11DisplayTest, InputFromTheServerReachesTheLayerWindowsAsTheDriversInputDoes)
{
    HWND editor = OpenEditor();
    Window shown = None;
    ASSERT_TRUE(PumpUntil([&] { return (shown = host.GetEditorWindow()) != None && ShowsColours(shown); }));
    // A click asks for the keyboard focus, and the window takes the layer's.
    host.Click(20 + 50, 10 + 60);
    // Waits for the release, the last message of the click, so that the press is in the log when
    // it is searched next.
    ASSERT_TRUE(PumpUntil([&] {
        for (const CReceived& r : painter.log.GetReceived())
            if (r.message == WM_LBUTTONUP)
                return true;
        return false;
    }));
    // The click at (70, 70) less the editor's place (20, 10) is (50, 60). A mouse message packs y
    // into the high word and x into the low one, giving (60 << 16) | 50.
    bool pressedAtPoint = false;
    for (const CReceived& r : painter.log.GetReceived())
        if (r.message == WM_LBUTTONDOWN)
            pressedAtPoint = r.lParam == ((60 << 16) | 50);
    EXPECT_TRUE(pressedAtPoint) << "in the window's own coordinates";
    SetFocus(editor);
    // The window reads typing: the server's keyboard comes to it.
    ASSERT_TRUE(PumpUntil([&] { return host.HasKeyboardFocus(shown); }));

    // A key gives its character between key down and key up. X reports the wheel as presses of
    // buttons 4 and 5, and a press with its release has to give one message. The distance is a
    // signed high word: 120 becomes 0x00780000 and -120 becomes 0xFF880000. The cast to 16 bits
    // keeps the minus sign from filling the bits above.
    const CInputCase cases[] = {
        {"a", [](CX11TestHost& h, Window) { h.TypeKey(XK_a); }, {{WM_KEYDOWN, 0x41}, {WM_CHAR, 'a'}, {WM_KEYUP, 0x41}}},
        {"Return", [](CX11TestHost& h, Window) { h.TypeKey(XK_Return); },
         {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}, {WM_KEYUP, VK_RETURN}}},
        {"wheel up", [](CX11TestHost& h, Window) { h.Button(4, true); h.Button(4, false); },
         {{WM_MOUSEWHEEL, static_cast<WPARAM>(WHEEL_DELTA) << 16}}},
        {"wheel down", [](CX11TestHost& h, Window) { h.Button(5, true); h.Button(5, false); },
         {{WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::uint16_t>(-WHEEL_DELTA)) << 16}}},
    };
    for (const CInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty log, so it is compared with its own messages only.
        painter.log.Clear();
        c.act(host, shown);
        std::vector<std::pair<UINT, WPARAM>> received;
        // The result of the wait is not checked: if it runs out, the comparison below fails and
        // prints what did arrive. The list is rebuilt on each try because it is read from the
        // start of the log.
        PumpUntil([&] {
            received.clear();
            // Other messages, such as mouse moves, are left out. For the wheel the low word is
            // masked off, as it carries the state of keys and buttons.
            for (const CReceived& r : painter.log.GetReceived())
                if (r.message == WM_KEYDOWN || r.message == WM_KEYUP || r.message == WM_CHAR || r.message == WM_MOUSEWHEEL)
                    received.emplace_back(r.message, r.message == WM_MOUSEWHEEL ? r.wParam & 0xFFFF0000 : r.wParam);
            return received.size() >= c.expected.size();
        });
        EXPECT_EQ(received, c.expected);
    }
}

TEST_F(CX11DisplayTest, TimersAndPostsFromOtherThreadsRunThroughThePump)
{
    HWND editor = OpenEditor();
    std::atomic<int> ticks{0};
    // Replaces the painter's handler, so from here on WM_PAINT is no longer drawn by it.
    painter.log.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_TIMER)
            ++ticks;
        return false;
    };
    const std::uint64_t start = GetTickCount64();
    ASSERT_NE(SetTimer(editor, 7, 50, nullptr), 0u);
    EXPECT_TRUE(PumpUntil([&] { return ticks.load() >= 2; }));
    // The clock was read before the timer was set, so two periods of 50 ms cannot be over before
    // 100 ms have passed.
    EXPECT_GE(GetTickCount64() - start, 100u);

    // Joined before pumping, so the message already waits in the editor's queue and the pump only
    // has to find it.
    std::thread poster([editor] { PostMessage(editor, WM_APP + 5, 42, 0); });
    poster.join();
    EXPECT_TRUE(PumpUntil([&] {
        for (const CReceived& r : painter.log.GetReceived())
            if (r.message == WM_APP + 5 && r.wParam == 42)
                return true;
        return false;
    }));
    // The handler refers to the local ticks, and TearDown still pumps messages after this function
    // has returned, so the timer must not run on.
    KillTimer(editor, 7);
}

TEST_F(CX11DisplayTest, GetMessageWaitsForTheServerAndForPostsFromOtherThreads)
{
    HWND editor = OpenEditor();
    ASSERT_TRUE(PumpUntil([&] { return host.GetEditorWindow() != None && ShowsColours(host.GetEditorWindow()); }));
    std::thread poster([editor] { PostMessage(editor, WM_APP + 6, 1, 0); });
    MSG msg;
    // The range admits just this one message, so paints and the like are passed over. The post may
    // come before or during the wait, and both have to work.
    ASSERT_EQ(GetMessage(&msg, nullptr, WM_APP + 6, WM_APP + 6), 1);
    EXPECT_EQ(msg.hwnd, editor);
    poster.join();

    // Nothing is pumped after the click, so GetMessage itself has to notice the server's event and
    // turn it into a message.
    host.Click(20 + 5, 10 + 5);
    ASSERT_EQ(GetMessage(&msg, editor, WM_LBUTTONDOWN, WM_LBUTTONDOWN), 1) << "woken by the server's event";
}

TEST_F(CX11DisplayTest, TopLevelWindowsShowAsPopupsAtTheirPointOrTransientForTheirOwner)
{
    CWindowLog ownerLog;
    CWindowLog popupLog;
    CWindowLog ownedLog;
    CWindowLog toolLog;
    // The four windows differ in size, because find below recognises them by width and height
    // alone.
    HWND owner = windowClass.Create(&ownerLog, nullptr, WS_CAPTION | WS_VISIBLE, RECT{50, 50, 250, 200});
    // A popup without a caption: its client area is the full 100 by 50, which is why find can look
    // for that size directly.
    HWND popup = windowClass.Create(&popupLog, nullptr, WS_POPUP | WS_VISIBLE, RECT{300, 310, 400, 360});
    HWND owned = windowClass.Create(&ownedLog, owner, WS_CAPTION | WS_VISIBLE, RECT{80, 80, 200, 180});
    // A dialog's window: a tool window of its owner's.
    HWND tool = windowClass.Create(&toolLog, owner, WS_CAPTION | WS_VISIBLE, RECT{100, 100, 170, 140});
    SetWindowLongPtr(tool, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    // The layered style has to come first, as SetLayeredWindowAttributes works on layered windows.
    SetWindowLongPtr(owned, GWL_EXSTYLE, WS_EX_LAYERED);
    SetLayeredWindowAttributes(owned, 0, 128, LWA_ALPHA);
    Display* display = host.GetDisplay();
    auto topLevels = [&] { return host.GetChildren(DefaultRootWindow(display)); };
    // Our windows are destroyed and made by the back-end's own connection, which the server
    // serves in between: a window listed by the tree query may be gone when its attributes are
    // asked for, and Xlib's default handler ends the process on that error. The grab keeps the
    // list and the attributes one picture of the server.
    auto find = [&](int width, int height) {
        Window found = None;
        XGrabServer(display);
        for (Window w : topLevels()) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, w, &a) != 0 && a.width == width && a.height == height
                && a.map_state == IsViewable) {
                found = w;
                break;
            }
        }
        // Xlib only buffers the release. Without the flush the server would stay grabbed and the
        // back-end's own connection could not be served.
        XUngrabServer(display);
        XFlush(display);
        return found;
    };
    Window popupWindow = None;
    Window ownerWindow = None;
    Window ownedWindow = None;
    Window toolWindow = None;
    RECT ownerClient;
    RECT ownedClient;
    RECT toolClient;
    // The X window has the size of the client area, not of the outer rectangle, so the captioned
    // windows are looked up by their client sizes.
    GetClientRect(owner, &ownerClient);
    GetClientRect(owned, &ownedClient);
    GetClientRect(tool, &toolClient);
    ASSERT_TRUE(PumpUntil([&] {
        popupWindow = find(100, 50);
        ownerWindow = find(ownerClient.right, ownerClient.bottom);
        ownedWindow = find(ownedClient.right, ownedClient.bottom);
        toolWindow = find(toolClient.right, toolClient.bottom);
        return popupWindow != None && ownerWindow != None && ownedWindow != None && toolWindow != None;
    }));
    XWindowAttributes a;
    ASSERT_NE(XGetWindowAttributes(display, popupWindow, &a), 0);
    // Override-redirect keeps the window manager out, so the popup stands at exactly the point it
    // was given. The owned window below must not have it, since the manager is to place it with
    // its owner.
    EXPECT_TRUE(a.override_redirect);
    EXPECT_EQ(a.x, 300);
    EXPECT_EQ(a.y, 310);
    Window transientFor = None;
    ASSERT_NE(XGetTransientForHint(display, ownedWindow, &transientFor), 0);
    EXPECT_EQ(transientFor, ownerWindow);
    ASSERT_NE(XGetWindowAttributes(display, ownedWindow, &a), 0);
    EXPECT_FALSE(a.override_redirect);
    ASSERT_NE(XGetTransientForHint(display, toolWindow, &transientFor), 0);
    EXPECT_EQ(transientFor, ownerWindow);
    EXPECT_EQ(host.GetWindowType(toolWindow), XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False));
    EXPECT_EQ(host.GetWindowType(ownedWindow), None) << "a window that is no tool window keeps the manager's choice";

    // The alpha of 128 out of 255 is published on the scale of 32 bits: 128 * 0xFFFFFFFF / 255 =
    // 0x80808080.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, ownedWindow, XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False), 0, 1,
                                 False, XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    ASSERT_EQ(count, 1u);
    // Xlib hands 32-bit items over as longs, sign-extended.
    EXPECT_EQ(*reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFFul, 128ul * 0xFFFFFFFFul / 255ul);
    // Xlib allocated the property's data, so it has to be freed with XFree.
    XFree(data);

    // Owned windows go before their owner, and all four before the logs they report to.
    DestroyWindow(tool);
    DestroyWindow(owned);
    DestroyWindow(popup);
    DestroyWindow(owner);
    EXPECT_TRUE(PumpUntil([&] { return find(100, 50) == None; }));
}

TEST_F(CX11DisplayTest, HostDestroyingItsWindowDestroysTheAdoptedWindowAndItsChildrenOnTheNextPump)
{
    HWND editor = OpenEditor();
    ASSERT_TRUE(PumpUntil([&] { return host.GetEditorWindow() != None && ShowsColours(host.GetEditorWindow()); }));
    host.DestroyWindow();
    // The layer learns of the loss from the server, so the adopted window goes while messages are
    // pumped, not at the moment the host destroys its own.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hostWindow); }));
    EXPECT_FALSE(IsWindow(editor));
    // An invalid handle alone would not show how the editor went. WM_DESTROY in its log proves
    // that its procedure was told.
    bool destroyedThroughItsProcedure = false;
    for (const CReceived& r : painter.log.GetReceived())
        destroyedThroughItsProcedure |= r.message == WM_DESTROY;
    EXPECT_TRUE(destroyedThroughItsProcedure);
}

// Input events tell where the editor's X window lies on the screen, so the adopted window
// follows the host's window when the host moves it. A crossing read only after the editor
// itself moved (in the host's window, or into a window of ours elsewhere) shows where the editor
// was: neither the host's window nor ours moved then.
TEST_F(CX11DisplayTest, TheAdoptedWindowFollowsTheHostsWindowOnlyWhenTheHostMovedIt)
{
    // Stands to the right of the 800 wide host window, so the two do not overlap and an editor
    // moved into it is clearly elsewhere on the screen.
    CWindowLog frameLog;
    HWND frame = windowClass.Create(&frameLog, nullptr, WS_POPUP | WS_VISIBLE, RECT{850, 20, 1250, 340});
    HWND editor = OpenEditor();
    ASSERT_TRUE(PumpUntil([&] { return host.GetEditorWindow() != None && ShowsColours(host.GetEditorWindow()); }));
    const Window shown = host.GetEditorWindow();
    using CPoint = std::pair<LONG, LONG>;
    const auto topLeft = [](HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return CPoint{r.left, r.top};
    };
    struct CCase {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const CCase cases[] = {
        {"moved in the host's window",
         [&] { SetWindowPos(editor, nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         [&] { SetWindowPos(editor, nullptr, 20, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"moved into a window of ours", [&] { SetParent(editor, frame); }, [&] { SetParent(editor, hostWindow); }},
    };
    Display* display = host.GetDisplay();
    // Grows by one per case, to 601 and then 602, so that a wait cannot be satisfied by the resize
    // of the case before.
    int height = 600;
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointer first goes far away and then into the editor, so that the second move is
        // certain to cause a crossing event.
        host.MovePointer(1270, 1010);
        host.MovePointer(20 + 50, 10 + 60);
        // Nothing is pumped between the pointer's move and this change. The crossing therefore
        // still waits and is read with the editor already elsewhere, which is the situation under
        // test.
        c.change();
        // The host's resize comes after the crossing: once it is followed, the crossing was read.
        XResizeWindow(display, host.GetWindow(), 800, ++height);
        XSync(display, False);
        ASSERT_TRUE(PumpUntil([&] {
            RECT client{};
            return GetClientRect(hostWindow, &client) && client.bottom == height;
        }));
        EXPECT_EQ(topLeft(hostWindow), CPoint(0, 0));
        EXPECT_EQ(topLeft(frame), CPoint(850, 20));
        // Puts the editor back and waits until it shows again, so the next case starts from the
        // same state.
        c.undo();
        EXPECT_TRUE(PumpUntil([&] { return ShowsColours(shown); }));
    }

    // Now the host really moves. The pointer enters at (170, 120), the point (50, 60) of the
    // editor in its new place, and that event is what tells the layer.
    XMoveWindow(display, host.GetWindow(), 100, 50);
    host.MovePointer(100 + 20 + 50, 50 + 10 + 60);
    EXPECT_TRUE(PumpUntil([&] { return topLeft(hostWindow) == CPoint(100, 50); }));
    // The editor moves along with the host's window: (100, 50) plus its own (20, 10) gives (120,
    // 60).
    POINT origin{};
    EXPECT_TRUE(ClientToScreen(editor, &origin));
    EXPECT_EQ(CPoint(origin.x, origin.y), CPoint(120, 60));
    DestroyWindow(frame);
}

// A window manager tells a window of ours where it stands in answer to each request (a move, a
// raise), some of them only after the layer moved the window on: such a late answer, a place
// asked for before, moves nothing, while a place the manager chose itself is followed.
TEST_F(CX11DisplayTest, ATopLevelWindowFollowsTheManagersOwnMovesNotItsLateAnswers)
{
    CWindowLog boxLog;
    HWND box = windowClass.Create(&boxLog, nullptr, WS_CAPTION | WS_VISIBLE, RECT{100, 120, 300, 220});
    RECT client{};
    GetClientRect(box, &client);
    Display* display = host.GetDisplay();
    Window shown = None;
    ASSERT_TRUE(PumpUntil([&] {
        shown = host.FindShownTopLevelWindow([&](Window window) {
            return X11Tests::ReadRootRectangle(display, window).width == client.right;
        });
        return shown != None;
    }));
    // The client area's origin before the move. The places told below are in these coordinates,
    // while the expected ones are those of the outer rectangle.
    POINT first{};
    ClientToScreen(box, &first);
    SetWindowPos(box, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    POINT moved{};
    ClientToScreen(box, &moved);
    // The server has to have carried out the move before an answer with the older place can count
    // as late.
    ASSERT_TRUE(PumpUntil([&] { return X11Tests::ReadRootRectangle(display, shown).x == moved.x; }));

    const auto topLeft = [&] {
        RECT r{};
        GetWindowRect(box, &r);
        return std::pair<LONG, LONG>{r.left, r.top};
    };
    struct CCase {
        const char* what;
        POINT told;
        bool managersOwn;
        std::pair<LONG, LONG> expected;
    };
    // The late answer names the first place and must leave the window at (400, 300). The manager's
    // own place is the first one shifted by (30, 40), so the outer corner goes from (100, 120) to
    // (130, 160).
    for (const CCase& c : {CCase{"a late answer to the first place", first, false, {400, 300}},
                           CCase{"a place of the manager's own", POINT{first.x + 30, first.y + 40}, true, {130, 160}}}) {
        SCOPED_TRACE(c.what);
        if (c.managersOwn)
            X11Tests::MoveAsAManagerWould(display, shown, c.told.x, c.told.y);
        else
            X11Tests::TellPlaceAsAManagerWould(display, shown, c.told.x, c.told.y);
        // The host's resize comes after the answer: once it is followed, the answer was read.
        XResizeWindow(display, host.GetWindow(), 800, c.told.y);
        XSync(display, False);
        // The told y doubles as the host window's new height. It differs by 40 between the two
        // cases, so the wait cannot be met by the earlier resize.
        ASSERT_TRUE(PumpUntil([&] {
            RECT hostClient{};
            return GetClientRect(hostWindow, &hostClient) && hostClient.bottom == c.told.y;
        }));
        EXPECT_EQ(topLeft(), c.expected);
        // Beyond the layer's own idea of the place, the server's has to agree with it.
        EXPECT_TRUE(PumpUntil([&] {
            const X11Tests::CRootRectangle place = X11Tests::ReadRootRectangle(display, shown);
            POINT origin{};
            ClientToScreen(box, &origin);
            return place.x == origin.x && place.y == origin.y;
        })) << "the window stands where the layer has it";
    }
    DestroyWindow(box);
}

// Xlib's error handler belongs to the process: the host's stays installed, and an error about
// a window the host destroyed behind our back is absorbed.
int hostErrors = 0;
// Counts errors instead of ending the process, as Xlib's default handler would. Xlib hands a
// handler no data of the caller's, so the count is a global.
int CountHostError(Display*, XErrorEvent*)
{
    ++hostErrors;
    return 0;
}

TEST_F(CX11DisplayTest, TheHostsErrorHandlerStaysAndErrorsAboutVanishedWindowsAreAbsorbed)
{
    // A global keeps its value between runs in one process, so the count starts afresh here.
    hostErrors = 0;
    // Installed before the editor opens, so the layer does its work with the host's handler in
    // place. The old one is kept to be put back at the end.
    XErrorHandler before = XSetErrorHandler(&CountHostError);
    HWND editor = OpenEditor();
    ASSERT_TRUE(PumpUntil([&] { return host.GetEditorWindow() != None && ShowsColours(host.GetEditorWindow()); }));
    // The host's window vanishes while we still act on it; the server's errors are ours.
    XSelectInput(host.GetDisplay(), host.GetWindow(), 0);
    host.DestroyWindow();
    // The editor's X window went with its parent, but nothing was pumped since, so the layer still
    // acts on a window the server no longer has.
    MoveWindow(editor, 30, 30, 200, 200, true);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hostWindow); }));
    // XSetErrorHandler returns the handler it replaces, so one call both restores the old handler
    // and shows that the host's was still installed.
    EXPECT_EQ(XSetErrorHandler(before), &CountHostError) << "the host's handler is back";
    EXPECT_EQ(hostErrors, 0);

    // An error on the host's own connection still reaches the host's handler.
    XSetErrorHandler(&CountHostError);
    // No window has this id, so the server answers with an error. XSync sends the buffered request
    // and waits for that answer before the count is read.
    XMapWindow(host.GetDisplay(), 0x7ffffe);
    XSync(host.GetDisplay(), False);
    EXPECT_EQ(hostErrors, 1);
    XSetErrorHandler(before);
}

} // namespace
