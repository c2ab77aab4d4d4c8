// The product's module with a skin that fails, in hosts that open the editor before their window
// is shown or sized, with no window manager and under openbox: the box and the chooser stand over
// the editor's size at the host window's place, wherever and whenever the host shows its window.
#include <gtest/gtest.h>

#include "BrokenSkinModule.h"
#include "PlatformX11/EmbeddingHost.h"
#include "PlatformX11/OpenboxProcess.h"
#include "PlatformX11/WindowManagerStandIn.h"
#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using EShape = X11Tests::CEmbeddingHost::EShape;
using ProductX11Tests::CBrokenSkinModule;
using X11Tests::CRootRectangle;
using X11Tests::IdleUntil;
using ZorvikTest::CVstTestHost;

// Where the host's first window stands, and where it shows its plug-in window later (a window
// manager may place that one elsewhere).
constexpr int kFirstX = 200, kFirstY = 150, kShownX = 640, kShownY = 500;

// Whether the point lies in the middle of the area, at least a quarter of its size from its edges.
bool LiesInTheMiddle(const CRootRectangle& area, int x, int y)
{
    return x >= area.x + area.width / 4 && x <= area.x + area.width * 3 / 4 && y >= area.y + area.height / 4
        && y <= area.y + area.height * 3 / 4;
}

std::string ReadTitle(Display* display, Window window)
{
    char* name = nullptr;
    const std::string title = XFetchName(display, window, &name) != 0 && name != nullptr ? name : "";
    if (name != nullptr)
        XFree(name);
    return title;
}

// The failing skin's box or chooser, shown: a top-level window, or a window manager's client in
// its frame; None without one. Whether it takes the keyboard is the keys' test's matter.
Window FindShownBox(Display* display)
{
    const std::vector<Window> topLevels = X11Tests::ListChildWindows(display, DefaultRootWindow(display));
    std::vector<Window> windows = topLevels;
    for (const Window frame : topLevels)
        for (const Window client : X11Tests::ListChildWindows(display, frame))
            windows.push_back(client);
    for (const Window window : windows) {
        const std::string title = ReadTitle(display, window);
        XWindowAttributes attributes;
        if ((title == "BRENZ Loading Error" || title.rfind("Choose", 0) == 0)
            && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
            return window;
    }
    return None;
}

// A host shaped like Ardour's shows its 1x1 window, embedded into its plug-in window, a while
// after it opened the editor there, and sizes it to the editor's size once told (after the box and
// the chooser were answered); also when that 1x1 window stood shown at the screen's corner from the
// start, as Ardour's does. One shaped like Qtractor's shows a 1x1 window at once and sizes it
// later too. Each box and chooser comes to stand with its centre in the middle of the area the
// editor will have there, the host window's place and the size the host was given; none shows
// before the host's window does.
TEST(EditorBoxPlacesInX11Host, TheBoxesOfAFailingSkinStandOverTheEditorWhereverTheHostShowsItsWindow)
{
    const X11Tests::CQuietHostErrors handler;
    const std::unique_ptr<Display, int (*)(Display*)> watcher(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    struct Case {
        const char* what;
        EShape shape;
        int showAfterMilliseconds;
        bool fifoPicture;
        bool sizeFirst;
    };
    const Case cases[] = {
        {"Ardour's shape, shown 300 ms later", EShape::Ardour, 300, false, false},
        {"Ardour's shape, shown 1,500 ms later", EShape::Ardour, 1500, false, false},
        {"Ardour's shape through a shown 1x1 override-redirect window, embedded 300 ms later",
         EShape::ArdourShownAtCorner, 300, false, false},
        {"Ardour's shape through a shown 1x1 override-redirect window, embedded 1,500 ms later",
         EShape::ArdourShownAtCorner, 1500, false, false},
        {"Qtractor's shape", EShape::Qtractor, 0, false, false},
        {"Ardour's shape, a skin whose picture is a FIFO", EShape::Ardour, 300, true, false},
        {"Ardour's shape, a skin whose picture is a FIFO, the size asked first", EShape::Ardour, 300, true, true},
    };
    for (const bool managed : {false, true}) {
        std::unique_ptr<X11Tests::COpenboxProcess> openbox;
        if (managed) {
            openbox = std::make_unique<X11Tests::COpenboxProcess>(watcher.get());
            if (!openbox->IsRunning())
                continue;
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(managed ? "openbox, " : "no window manager, ") + c.what);
            const CBrokenSkinModule module("Broken", c.fifoPicture
                                                         ? "<SKIN width=\"100\" height=\"80\">\n<IMAGE image=\"pipe.png\"/>\n</SKIN>"
                                                         : "<not a skin");
            if (c.fifoPicture) {
                ASSERT_EQ(::mkfifo((module.GetSkinFolder() / "pipe.png").c_str(), 0600), 0);
            }
            CVstTestHost plugin;
            ASSERT_TRUE(plugin.Load(module.GetPath().c_str()));
            ASSERT_TRUE(plugin.Instantiate());
            plugin.Dispatch(Vst2::effOpen);
            X11Tests::CEmbeddingHost host(c.shape, kFirstX, kFirstY);
            Display* display = host.GetDisplay();
            ASSERT_NE(display, nullptr);
            std::size_t sizesTaken = 0;
            const auto idle = [&] {
                plugin.Dispatch(Vst2::effEditIdle);
                const std::vector<ZorvikTest::HostCall> sizes = plugin.CallsOf(Vst2::audioMasterSizeWindow);
                for (; sizesTaken < sizes.size(); ++sizesTaken)
                    host.Resize(sizes[sizesTaken].index, static_cast<int>(sizes[sizesTaken].value));
            };
            Vst2::ERect* rect = nullptr;
            if (c.sizeFirst) {
                EXPECT_EQ(plugin.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
            }
            ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
            if (!c.sizeFirst) {
                EXPECT_EQ(plugin.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
            }
            ASSERT_NE(rect, nullptr);
            const int editorWidth = rect->right - rect->left;
            const int editorHeight = rect->bottom - rect->top;
            // Until the host shows its window, the box has no place to stand: it never shows
            // elsewhere (at the screen's corner) meanwhile.
            const auto shown = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.showAfterMilliseconds);
            bool shownBeforeTheHost = false;
            while (std::chrono::steady_clock::now() < shown) {
                idle();
                shownBeforeTheHost = shownBeforeTheHost || FindShownBox(display) != None;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            EXPECT_FALSE(shownBeforeTheHost) << "a box shown before the host's window";
            host.Show(1, 1, None, kShownX, kShownY);

            int answered = 0;
            std::vector<Window> seen;
            int still = 0;
            IdleUntil([&] {
                const Window box = FindShownBox(display);
                if (box == None || std::find(seen.begin(), seen.end(), box) != seen.end())
                    return answered > 0 && ++still >= 100;
                still = 0;
                seen.push_back(box);
                const std::string title = ReadTitle(display, box);
                SCOPED_TRACE(title);
                CRootRectangle editor;
                CRootRectangle place;
                EXPECT_TRUE(IdleUntil([&] {
                    const CRootRectangle window = X11Tests::ReadRootRectangle(display, host.GetWindow());
                    editor = CRootRectangle{window.x, window.y, editorWidth, editorHeight};
                    place = X11Tests::ReadRootRectangle(display, box);
                    return LiesInTheMiddle(editor, place.CentreX(), place.CentreY());
                }, idle)) << "the box at " << place.x << "," << place.y << " of " << place.width << "x" << place.height
                          << ", the editor at " << editor.x << "," << editor.y;
                // The keyboard given to it as a window manager would.
                XSetInputFocus(display, box, RevertToPointerRoot, CurrentTime);
                const KeyCode key = XKeysymToKeycode(display, title.rfind("Choose", 0) == 0 ? XK_Escape : XK_Return);
                XTestFakeKeyEvent(display, key, True, CurrentTime);
                XTestFakeKeyEvent(display, key, False, CurrentTime);
                XSync(display, False);
                ++answered;
                return false;
            }, idle, std::chrono::milliseconds(20), std::chrono::seconds(90));
            EXPECT_EQ(answered, 2) << "the box and the chooser";
            plugin.Dispatch(Vst2::effEditClose);
            idle();
            plugin.Unload();
        }
    }
}

} // namespace
