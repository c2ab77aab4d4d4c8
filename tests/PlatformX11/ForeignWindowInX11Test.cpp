// A window of ours that holds another program's window, as a hosted plug-in's editor is held:
// the other program makes its window in the id it is given, on a connection of its own.
#include <gtest/gtest.h>

#include "X11TestHost.h"

#include "Platform/Win32/TestWindow.h"

#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <cstdint>

namespace ForeignWindowTests {

using namespace PlatformTests;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

constexpr std::uint32_t kRed = 0xFF0000;

struct CPlace {
    int x;
    int y;
    int width;
    int height;
    bool mapped;
    bool operator==(const CPlace&) const = default;
};

class ForeignWindowInX11 : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
        hostWindow = AdoptHostWindow(host.GetWindowId());
        ASSERT_NE(hostWindow, nullptr);
        editor = windowClass.Create(&editorLog, hostWindow, WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300});
        holder = windowClass.Create(&holderLog, editor, WS_CHILD | WS_VISIBLE, RECT{50, 40, 170, 120});
        ASSERT_NE(holder, nullptr);
        id = static_cast<Window>(reinterpret_cast<std::uintptr_t>(GetNativeWindowId(holder)));
        ASSERT_NE(id, None);
    }
    void TearDown() override
    {
        if (IsWindow(hostWindow))
            ReleaseHostWindow(hostWindow);
        ProcessPendingMessages();
    }

    // The other program's window: red, filling the id, on the host's own connection.
    Window MakeRedChild(int width, int height)
    {
        Display* display = host.GetDisplay();
        const Window child = XCreateSimpleWindow(display, id, 0, 0, width, height, 0, 0, kRed);
        XMapWindow(display, child);
        XSync(display, False);
        return child;
    }
    CPlace GetPlace(Window window) const
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(host.GetDisplay(), window, &attributes) == 0)
            return CPlace{-1, -1, -1, -1, false};
        return CPlace{attributes.x, attributes.y, attributes.width, attributes.height,
                      attributes.map_state != IsUnmapped};
    }

    CX11TestHost host{400, 300};
    CTestWindowClass windowClass{"ForeignWindowInX11"};
    CWindowLog editorLog;
    CWindowLog holderLog;
    HWND hostWindow = nullptr;
    HWND editor = nullptr;
    HWND holder = nullptr;
    Window id = None;
};

TEST_F(ForeignWindowInX11, TheOtherProgramsWindowShowsInOursAndFollowsItsLayerWindow)
{
    EXPECT_EQ(static_cast<Window>(reinterpret_cast<std::uintptr_t>(GetNativeWindowId(holder))), id) << "stable";
    MakeRedChild(120, 80);
    const Window frame = host.GetEditorWindow();
    EXPECT_TRUE(PumpUntil([&] { return host.GetPixel(frame, 60, 50) == kRed && host.GetPixel(frame, 169, 119) == kRed; }))
        << "our frame shows it";
    EXPECT_NE(host.GetPixel(frame, 171, 60), kRed) << "and only where the window is";

    SetWindowPos(holder, nullptr, 10, 20, 100, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(PumpUntil([&] { return GetPlace(id) == CPlace{10, 20, 100, 50, true}; }));
    EXPECT_TRUE(PumpUntil([&] { return host.GetPixel(frame, 15, 25) == kRed; }));

    ShowWindow(holder, SW_HIDE);
    EXPECT_TRUE(PumpUntil([&] { return !GetPlace(id).mapped; }));
    ShowWindow(holder, SW_SHOW);
    EXPECT_TRUE(PumpUntil([&] { return GetPlace(id).mapped; }));
}

TEST_F(ForeignWindowInX11, WMDestroyArrivesWhileTheXWindowIsStillThere)
{
    MakeRedChild(120, 80);
    Display* display = host.GetDisplay();
    XSelectInput(display, id, StructureNotifyMask);
    XSync(display, False);
    bool destroyed = false;
    bool existedAtDestroy = false;
    holderLog.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_DESTROY) {
            XEvent event;
            XSync(display, False);
            destroyed = XCheckTypedWindowEvent(display, id, DestroyNotify, &event) != 0;
            XWindowAttributes attributes;
            existedAtDestroy = !destroyed && XGetWindowAttributes(display, id, &attributes) != 0;
        }
        return false;
    };
    // The editor goes, and the holder with it.
    DestroyWindow(editor);
    EXPECT_TRUE(existedAtDestroy);
    XEvent event;
    EXPECT_TRUE(PumpUntil([&] {
        XSync(display, False);
        return XCheckTypedWindowEvent(display, id, DestroyNotify, &event) != 0;
    })) << "the X window goes after it";
}

} // namespace ForeignWindowTests
