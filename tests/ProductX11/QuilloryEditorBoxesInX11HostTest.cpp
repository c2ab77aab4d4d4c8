// The product's module with a skin that fails to load, in a host that calls it as Linux hosts
// do: the editor's boxes wait for the user on the module's own thread, never on the host's.
#include <gtest/gtest.h>

#include "BrokenSkinModule.h"
#include "PlatformX11/EmbeddingHost.h"
#include "PlatformX11/OpenboxProcess.h"
#include "PlatformX11/WindowManagerStandIn.h"
#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include <cairo.h>
#include <chrono>
#include <cstdlib>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ProductX11Tests::CBrokenSkinModule;
using X11Tests::CRootRectangle;
using X11Tests::CX11TestHost;
using X11Tests::CountThreads;
using ZorvikTest::CVstTestHost;

// A shown top-level window other than the host's and its frame: the editor's box; None when
// there is none.
Window FindShownBox(const CX11TestHost& host, Window frame = None)
{
    return host.FindShownTopLevelWindow([frame](Window window) { return window != frame; });
}

// The skin fails to load at the very first open: its box waits while the host goes on, every
// idle call returning without waiting for it; closing the editor then ends the box and whatever the
// fallback would show next as cancelled, leaves no window of ours, and once the module is
// unloaded no thread of it is left.
TEST(QuilloryEditorBoxesInX11Host, ClosingWhileTheSkinFailureIsShownEndsItsBoxesAndLeavesNothingBehind)
{
    const int threadsBefore = CountThreads();
    {
        CBrokenSkinModule module;
        CVstTestHost plugin;
        ASSERT_TRUE(plugin.Load(module.GetPath().c_str()));
        ASSERT_TRUE(plugin.Instantiate());
        plugin.Dispatch(Vst2::effOpen);
        CX11TestHost host(200, 150);
        ASSERT_NE(host.GetDisplay(), nullptr);

        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1) << "returns while the box waits";
        std::chrono::steady_clock::duration slowestIdle{};
        int idleCalls = 0;
        auto idle = [&] {
            const auto start = std::chrono::steady_clock::now();
            plugin.Dispatch(Vst2::effEditIdle);
            slowestIdle = std::max(slowestIdle, std::chrono::steady_clock::now() - start);
            ++idleCalls;
        };
        Window box = None;
        EXPECT_TRUE(X11Tests::IdleUntil([&] { return (box = FindShownBox(host)) != None; }, idle));
        const int callsWhileShown = idleCalls + 10;
        EXPECT_TRUE(X11Tests::IdleUntil([&] { return idleCalls >= callsWhileShown; }, idle));
        EXPECT_EQ(FindShownBox(host), box) << "the box still waits for the user";
        EXPECT_LE(slowestIdle, X11Tests::kUnwaitedCallLimit);

        plugin.Dispatch(Vst2::effEditClose);
        EXPECT_TRUE(X11Tests::IdleUntil(
            [&] { return host.GetEditorWindow() == None && FindShownBox(host) == None; }, idle));
        plugin.Unload();
    }
    EXPECT_EQ(CountThreads(), threadsBefore);
}

// What the user answered while an editor opened: each box with Return, each skin chooser with
// Escape (Cancel), the keyboard given to it as a window manager would. Done once nothing more
// came for a second and the editor's window is shown; then the picture of the editor's window.
struct CAnswered {
    int boxes = 0;
    int choosers = 0;
};

// Each window is shown to `look` first, with the count of choosers answered before it; a
// `look` that answers the window itself returns true.
using LookAtShown = std::function<bool(Window shown, bool chooser, int choosersBefore)>;

CAnswered AnswerUntilSettled(CX11TestHost& host, const std::function<void()>& idle, const LookAtShown& look = {},
                             Window frame = None)
{
    CAnswered answered;
    int still = 0;
    X11Tests::IdleUntil([&] {
        const Window shown = FindShownBox(host, frame);
        if (shown == None)
            return host.IsShown(host.GetEditorWindow()) && ++still >= 50;
        still = 0;
        const bool chooser = host.GetTitle(shown).rfind("Choose", 0) == 0;
        XSetInputFocus(host.GetDisplay(), shown, RevertToPointerRoot, CurrentTime);
        if (!(look && look(shown, chooser, answered.choosers)))
            host.TypeKey(chooser ? XK_Escape : XK_Return);
        ++(chooser ? answered.choosers : answered.boxes);
        // Looked for among the shown windows: the window itself may be gone.
        EXPECT_TRUE(X11Tests::IdleUntil(
            [&] { return host.FindShownTopLevelWindow([&](Window window) { return window == shown; }) == None; },
            idle));
        return false;
    }, idle);
    return answered;
}

// Whether the editor's window shows the plain panel that says the skin failed: its light grey
// below the text, inside the host's window.
bool ShowsTheFailurePanel(const CX11TestHost& host)
{
    return host.GetPixel(host.GetEditorWindow(), 100, 120) == 0xF0F0F0;
}

// A skin that fails tells the user once: one box at the first opening, then the chooser, whose
// Cancel keeps the failure panel (the fallback is the same skin); the second opening shows the
// panel alone. A host handing back a state (a session restored) gets the panel without a box.
TEST(QuilloryEditorBoxesInX11Host, AFailingSkinAsksOnceAndNeverWhenTheHostRestoresASession)
{
    CBrokenSkinModule module;
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored ? "session restored" : "opened by the user");
        CVstTestHost plugin;
        ASSERT_TRUE(plugin.Load(module.GetPath().c_str()));
        ASSERT_TRUE(plugin.Instantiate());
        plugin.Dispatch(Vst2::effOpen);
        if (restored) {
            void* data = nullptr;
            const auto size = plugin.Dispatch(Vst2::effGetChunk, 0, 0, &data);
            ASSERT_GT(size, 0);
            const std::vector<char> chunk(static_cast<char*>(data), static_cast<char*>(data) + size);
            plugin.Dispatch(Vst2::effSetChunk, 0, size, const_cast<char*>(chunk.data()));
        }
        CX11TestHost host(200, 150);
        ASSERT_NE(host.GetDisplay(), nullptr);
        auto idle = [&] { plugin.Dispatch(Vst2::effEditIdle); };
        CAnswered total;
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
            const CAnswered answered = AnswerUntilSettled(host, idle);
            EXPECT_TRUE(ShowsTheFailurePanel(host)) << "opening " << opening;
            total.boxes += answered.boxes;
            total.choosers += answered.choosers;
            plugin.Dispatch(Vst2::effEditClose);
            idle();
        }
        EXPECT_EQ(total.boxes, restored ? 0 : 1);
        EXPECT_EQ(total.choosers, restored ? 0 : 1);
        plugin.Unload();
    }
}

// The failure panel's size, and how many of its columns along the right edge its text leaves
// free.
constexpr int kFailurePanelWidth = 480, kFailurePanelHeight = 240, kFailurePanelFreeColumns = 4;

bool ShowsTheWrappedFailurePanel(const std::vector<std::uint32_t>& pixels);

// Whether the editor's window shows the whole failure panel with its lines wrapped: text on it,
// and none in the columns along its right edge, where a line cut off would run on.
bool ShowsTheWrappedFailurePanel(const CX11TestHost& host)
{
    const std::vector<std::uint32_t> pixels = host.GetPixels(host.GetEditorWindow(), kFailurePanelWidth, kFailurePanelHeight);
    return ShowsTheWrappedFailurePanel(pixels);
}

bool ShowsTheWrappedFailurePanel(const std::vector<std::uint32_t>& pixels)
{
    if (pixels.empty())
        return false;
    bool text = false;
    bool edgeFree = true;
    for (int y = 0; y < kFailurePanelHeight; ++y)
        for (int x = 0; x < kFailurePanelWidth; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * kFailurePanelWidth + x)];
            text = text || (pixel & 0xFF) < 0x80;
            edgeFree = edgeFree && (x < kFailurePanelWidth - kFailurePanelFreeColumns || pixel == 0xF0F0F0);
        }
    return text && edgeFree;
}

// The screen's area as a PNG file in the folder that ZORVIK_TEST_PICTURES names, when it names
// one, for a person to look at.
void KeepScreenPicture(Display* display, const CRootRectangle& area, const char* name)
{
    const char* folder = std::getenv("ZORVIK_TEST_PICTURES");
    if (folder == nullptr || area.width <= 0 || area.height <= 0)
        return;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.width, area.height);
    auto* rows = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            reinterpret_cast<std::uint32_t*>(rows + y * stride)[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    cairo_surface_mark_dirty(picture);
    cairo_surface_write_to_png(picture, (std::filesystem::path(folder) / name).c_str());
    cairo_surface_destroy(picture);
    XDestroyImage(image);
}

CRootRectangle Unite(const CRootRectangle& a, const CRootRectangle& b)
{
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return CRootRectangle{left, top, std::max(a.x + a.width, b.x + b.width) - left,
                          std::max(a.y + a.height, b.y + b.height) - top};
}

// A new instance whose skin fails, in a host whose window a window manager framed, that opens
// the editor at once and asks its size while the first box waits. Every box and chooser belongs
// to the host's client window and opens over the editor: the box, the chooser, in which a file
// that is not a skin (an include) is chosen, the two boxes that tell of it, the chooser again,
// whose Cancel leaves the failure panel in the host's window, its long lines wrapped. A host that
// asks the size first, the editor measured out of sight before it opens, is told the panel's
// size, and the user the failure once the editor opens, as in the other order.
TEST(QuilloryEditorBoxesInX11Host, AFailingSkinsBoxesAndChoosersOpenOverTheEditorAndCancelLeavesThePanel)
{
    // Named so that the panel's lines run longer than it is wide, and one word too.
    CBrokenSkinModule module("Broken skin of a copy of the module named "
                             "AModuleNameThatAloneRunsLongerThanTheEditorIsWideWhichTheUserMustStillReadWhole");
    for (const bool sizeFirst : {false, true}) {
        SCOPED_TRACE(sizeFirst ? "size asked first" : "opened first");
        CVstTestHost plugin;
        ASSERT_TRUE(plugin.Load(module.GetPath().c_str()));
        ASSERT_TRUE(plugin.Instantiate());
        plugin.Dispatch(Vst2::effOpen);
        CX11TestHost host(kFailurePanelWidth, kFailurePanelHeight);
        ASSERT_NE(host.GetDisplay(), nullptr);
        Display* display = host.GetDisplay();
        const Window frame = X11Tests::FrameAsAManagerWould(display, host.GetWindow(), X11Tests::kFrameX, X11Tests::kFrameY,
                                                            kFailurePanelWidth, kFailurePanelHeight);
        auto idle = [&] { plugin.Dispatch(Vst2::effEditIdle); };

        Vst2::ERect* rect = nullptr;
        if (sizeFirst) {
            EXPECT_EQ(plugin.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
        }
        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
        if (!sizeFirst) {
            EXPECT_EQ(plugin.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
        }
        const CRootRectangle editor = X11Tests::ReadRootRectangle(display, host.GetWindow());
        std::vector<std::string> titles;
        const CAnswered answered = AnswerUntilSettled(host, idle, [&](Window shown, bool chooser, int choosersBefore) {
            titles.push_back(host.GetTitle(shown));
            SCOPED_TRACE(titles.back());
            const CRootRectangle place = X11Tests::ReadRootRectangle(display, shown);
            EXPECT_EQ(X11Tests::ReadTransientFor(display, shown), host.GetWindow());
            EXPECT_TRUE(editor.Contains(place.CentreX(), place.CentreY())) << place.x << "," << place.y;
            // Once drawn, the first box over the host's window.
            if (!sizeFirst && titles.size() == 1
                && X11Tests::IdleUntil([&] { return host.GetPixel(shown, 2, 2) != 0; }, idle))
                KeepScreenPicture(display, Unite(X11Tests::ReadRootRectangle(display, frame), place),
                                  "failing-skin-box.png");
            if (!chooser || choosersBefore > 0)
                return false;
            for (const KeySym key : {XK_l, XK_o, XK_o, XK_k, XK_period, XK_x, XK_m, XK_l, XK_Return})
                host.TypeKey(key);
            return true;
        }, frame);
        EXPECT_EQ(answered.boxes, 3);
        EXPECT_EQ(answered.choosers, 2);
        if (sizeFirst) {
            EXPECT_EQ(rect->right - rect->left, kFailurePanelWidth);
            EXPECT_EQ(rect->bottom - rect->top, kFailurePanelHeight);
        }
        EXPECT_TRUE(ShowsTheWrappedFailurePanel(host));
        if (!sizeFirst)
            KeepScreenPicture(display, X11Tests::ReadRootRectangle(display, frame), "failing-skin-panel.png");
        plugin.Dispatch(Vst2::effEditClose);
        idle();
        plugin.Unload();
    }
}

// The window's pixels as 0xRRGGBB, row by row; empty when the server shows less of it, or the
// window went meanwhile. As a host does, the test takes its own requests' errors with a handler
// of its own around them: Xlib's default one would end the process.
std::vector<std::uint32_t> ReadPixels(Display* display, Window window, int width, int height)
{
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes;
    std::vector<std::uint32_t> pixels;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable
        && attributes.width >= width && attributes.height >= height)
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                          ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (image == nullptr)
        return pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

// A point of the window that none of the others covers, in root coordinates; false without one.
bool FindUncoveredPoint(Display* display, Window window, const std::vector<Window>& others, int& x, int& y)
{
    const CRootRectangle area = X11Tests::ReadRootRectangle(display, window);
    for (const int fractionX : {1, 7, 4})
        for (const int fractionY : {1, 7, 4}) {
            x = area.x + area.width * fractionX / 8;
            y = area.y + area.height * fractionY / 8;
            if (std::none_of(others.begin(), others.end(), [&](Window other) {
                    return X11Tests::ReadRootRectangle(display, other).Contains(x, y);
                }))
                return true;
        }
    return false;
}

// The user clicks the host's main window where no other window covers it; true once the window
// manager made it the active window.
bool ClickMainWindow(Display* display, Window main, const std::vector<Window>& others, const std::function<void()>& idle)
{
    int x = 0;
    int y = 0;
    if (!FindUncoveredPoint(display, main, others, x, y))
        return false;
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return X11Tests::IdleUntil([&] { return X11Tests::ReadActiveWindow(display) == main; }, idle);
}

// A new instance whose skin fails, under a real window manager, in hosts that open the editor
// before their plug-in window is shown, asking the size after the opening (Ardour's order) or
// before it. The box shows before the plug-in window, over the host's window as it will show the
// editor; the box and the chooser come to belong to the plug-in window once the manager manages
// it and stand over it, never at the screen's corner, with the keyboard, and above it after a
// click on the host's main window, also once the host hid and showed its plug-in window again,
// when they take the keyboard back from it; the host is told the
// panel's size and, after Cancel, its window shows the whole panel.
TEST(QuilloryEditorBoxesInX11Host, UnderAWindowManagerTheBoxesFollowTheHostsWindowShownLaterAndThePanelShowsWhole)
{
    using EShape = X11Tests::CEmbeddingHost::EShape;
    const std::unique_ptr<Display, int (*)(Display*)> watcher(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    const X11Tests::COpenboxProcess openbox(watcher.get());
    if (!openbox.IsRunning())
        GTEST_SKIP() << "openbox is not installed";
    CBrokenSkinModule module;
    struct Case {
        const char* what;
        EShape shape;
        bool sizeFirst;
    };
    // Where the host's first window stands, away from the screen's corner.
    constexpr int kHostX = 300, kHostY = 200;
    for (const Case& c : {Case{"Ardour's shape", EShape::Ardour, false}, Case{"Qtractor's shape", EShape::Qtractor, false},
                          Case{"Ardour's shape, the size asked first", EShape::Ardour, true}}) {
        SCOPED_TRACE(c.what);
        CVstTestHost plugin;
        ASSERT_TRUE(plugin.Load(module.GetPath().c_str()));
        ASSERT_TRUE(plugin.Instantiate());
        plugin.Dispatch(Vst2::effOpen);
        X11Tests::CEmbeddingHost host(c.shape, kHostX, kHostY);
        Display* display = host.GetDisplay();
        ASSERT_NE(display, nullptr);
        std::size_t sizesTaken = 0;
        const auto idle = [&] {
            plugin.Dispatch(Vst2::effEditIdle);
            const std::vector<ZorvikTest::HostCall> sizes = plugin.CallsOf(Vst2::audioMasterSizeWindow);
            for (; sizesTaken < sizes.size(); ++sizesTaken)
                host.Resize(sizes[sizesTaken].index, static_cast<int>(sizes[sizesTaken].value));
        };
        // The host's main window, which its plug-in windows belong to.
        const Window main = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1200, 900, 0, 0,
                                                WhitePixel(display, DefaultScreen(display)));
        XStoreName(display, main, "Main window");
        XMapWindow(display, main);
        XSync(display, False);
        ASSERT_TRUE(X11Tests::IdleUntil([&] {
            return X11Tests::FindManagedClient(display, {}, [&](Window window) { return window == main; }) != None;
        }, idle));

        Vst2::ERect* rect = nullptr;
        if (c.sizeFirst) {
            EXPECT_EQ(plugin.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
        }
        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
        if (!c.sizeFirst) {
            EXPECT_EQ(plugin.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
        }
        const int editorWidth = rect->right - rect->left;
        const int editorHeight = rect->bottom - rect->top;
        Window early = None;
        EXPECT_TRUE(X11Tests::IdleUntil([&] {
            early = X11Tests::FindManagedClient(display, {main}, [](Window) { return true; });
            return early != None;
        }, idle)) << "the box shows before the plug-in window";
        if (early != None) {
            // Centred on the editor as the host's window will show it; the client lies below the
            // caption of the window's frame.
            const CRootRectangle place = X11Tests::ReadRootRectangle(display, early);
            EXPECT_NEAR(place.CentreX(), kHostX + editorWidth / 2, 2);
            EXPECT_NEAR(place.CentreY(), kHostY + editorHeight / 2, 30);
        }
        host.Show(editorWidth, editorHeight, main);

        int boxes = 0;
        int choosers = 0;
        int still = 0;
        std::vector<Window> answered{host.GetTopLevel(), main};
        X11Tests::IdleUntil([&] {
            const Window shown = X11Tests::FindManagedClient(display, answered, [](Window) { return true; });
            if (shown == None)
                return ++still >= 25;
            still = 0;
            answered.push_back(shown);
            char* name = nullptr;
            const std::string title = XFetchName(display, shown, &name) != 0 && name != nullptr ? name : "";
            if (name != nullptr)
                XFree(name);
            SCOPED_TRACE(title);
            const bool chooser = title.rfind("Choose", 0) == 0;
            ++(chooser ? choosers : boxes);
            EXPECT_TRUE(X11Tests::IdleUntil([&] {
                const CRootRectangle top = X11Tests::ReadRootRectangle(display, host.GetTopLevel());
                const CRootRectangle place = X11Tests::ReadRootRectangle(display, shown);
                return X11Tests::ReadTransientFor(display, shown) == host.GetTopLevel()
                    && place.Contains(top.CentreX(), top.CentreY()) && X11Tests::ReadActiveWindow(display) == shown;
            }, idle))
                << "owned by the plug-in window, over it and active";
            for (const bool shownAgain : {false, true}) {
                SCOPED_TRACE(shownAgain ? "the plug-in window shown again" : "the plug-in window shown once");
                if (shownAgain) {
                    // Awaited: the manager marks the plug-in window managed, then the editor names
                    // it the owner again, which the manager reads before the click that follows.
                    XSelectInput(display, host.GetTopLevel(), PropertyChangeMask);
                    XSelectInput(display, shown, PropertyChangeMask);
                    host.ShowAgain();
                    const Atom wmState = XInternAtom(display, "WM_STATE", False);
                    bool managedAgain = false;
                    bool ownedAgain = false;
                    EXPECT_TRUE(X11Tests::IdleUntil([&] {
                        XEvent event;
                        while (XCheckTypedEvent(display, PropertyNotify, &event)) {
                            const XPropertyEvent& change = event.xproperty;
                            if (change.window == host.GetTopLevel() && change.atom == wmState) {
                                managedAgain = change.state == PropertyNewValue;
                                ownedAgain = false;
                            } else if (change.window == shown && change.atom == XA_WM_TRANSIENT_FOR) {
                                ownedAgain = managedAgain;
                            }
                        }
                        return ownedAgain && X11Tests::IsStackedAbove(display, shown, host.GetTopLevel())
                            && X11Tests::ReadActiveWindow(display) == shown;
                    }, idle)) << "above the plug-in window managed anew, and active again";
                    XSelectInput(display, shown, NoEventMask);
                }
                EXPECT_TRUE(ClickMainWindow(display, main, {host.GetTopLevel(), shown}, idle));
                EXPECT_TRUE(X11Tests::IsStackedAbove(display, shown, host.GetTopLevel()));
                EXPECT_TRUE(X11Tests::IsStackedAbove(display, shown, main));
            }
            XSetInputFocus(display, shown, RevertToPointerRoot, CurrentTime);
            const KeyCode key = XKeysymToKeycode(display, chooser ? XK_Escape : XK_Return);
            XTestFakeKeyEvent(display, key, True, CurrentTime);
            XTestFakeKeyEvent(display, key, False, CurrentTime);
            XSync(display, False);
            return false;
        }, idle);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(choosers, 1);
        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(display, host.GetTopLevel(), &attributes), 0);
        EXPECT_EQ(attributes.width, kFailurePanelWidth);
        EXPECT_EQ(attributes.height, kFailurePanelHeight);
        EXPECT_TRUE(ShowsTheWrappedFailurePanel(ReadPixels(display, host.GetEditorWindow(), kFailurePanelWidth, kFailurePanelHeight)));
        plugin.Dispatch(Vst2::effEditClose);
        idle();
        plugin.Unload();
        XDestroyWindow(display, main);
        XSync(display, False);
    }
}

} // namespace
