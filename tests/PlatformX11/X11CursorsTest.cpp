// The X cursors of a connection follow the layer's cursors: one per cursor while it lives, given
// back to the server once the cursor is destroyed, as a skin's cursors are at each editor close.
#include "CurFile.h"
#include "Platform/Backends/X11/CX11Cursors.h"
#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Gdi/Cursors.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace {

// Whether the server still knows the X cursor: showing a freed one is a BadCursor error.
bool ServerHolds(Display* display, Window window, Cursor cursor)
{
    Platform::X11::CX11ErrorTrap trap(display);
    XDefineCursor(display, window, cursor);
    XSync(display, False);
    return trap.GetErrorCount() == 0;
}

TEST(X11Cursors, TheXCursorOfADestroyedCursorGoesBackToTheServerAtTheNextLookUp)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.WriteFile(
        "alpha.cur", Zorvik::Tests::MakeCurFile(2, 1, 32, {0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}, {}, 0, 0));
    {
        Platform::X11::CX11Cursors cursors(display);
        // An editor opened ten times, its cursor made, shown and destroyed each time.
        Cursor shown[10] = {};
        for (Cursor& made : shown) {
            const Platform::HCURSOR cursor = Platform::LoadCursorFromFile(path.c_str());
            made = cursors.GetCursor(cursor);
            ASSERT_NE(made, None);
            EXPECT_EQ(cursors.GetCursor(cursor), made) << "made once while it lives";
            ASSERT_TRUE(Platform::DestroyCursor(cursor));
        }
        const Platform::HCURSOR kept = Platform::LoadCursorFromFile(path.c_str());
        const Cursor keptX = cursors.GetCursor(kept);
        for (const Cursor made : shown)
            EXPECT_FALSE(ServerHolds(display, window, made));
        EXPECT_TRUE(ServerHolds(display, window, keptX));
        Platform::DestroyCursor(kept);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

} // namespace
