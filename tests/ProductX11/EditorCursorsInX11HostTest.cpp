// The product's module as built, its editor opened again and again by a host, each time on an
// editor thread and into a window of its own: what the editor's X connection holds of the
// display server's cursors does not grow with the openings, and nothing of it stays once the
// module is gone.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "ProductEditor/GainEditorLayout.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/extensions/XRes.h>
#include <X11/extensions/Xfixes.h>

#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;

// The cursors the display server holds for all its clients, as its resource extension counts
// them; -1 when the server has no such extension.
int CountServerCursors(Display* display)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XResQueryExtension(display, &eventBase, &errorBase))
        return -1;
    int clientsCount = 0;
    XResClient* clients = nullptr;
    if (XResQueryClients(display, &clientsCount, &clients) == 0)
        return -1;
    const Atom cursorType = XInternAtom(display, "CURSOR", False);
    int cursors = 0;
    for (int i = 0; i < clientsCount; ++i) {
        int typesCount = 0;
        XResType* types = nullptr;
        if (XResQueryClientResources(display, clients[i].resource_base, &typesCount, &types) == 0)
            continue;
        for (int t = 0; t < typesCount; ++t)
            cursors += types[t].resource_type == cursorType ? static_cast<int>(types[t].count) : 0;
        XFree(types);
    }
    XFree(clients);
    return cursors;
}

// Whether the pointer shows a cursor of the theme (the editor's arrow), not the server's own.
bool ShowsThemeCursor(Display* display)
{
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    const bool shown = image != nullptr && image->name != nullptr && std::strcmp(image->name, "default") == 0;
    if (image != nullptr)
        XFree(image);
    return shown;
}

TEST(EditorCursorsInX11Host, AnEditorOpenedAgainAndAgainHoldsNoMoreXCursorsThanBefore)
{
    constexpr int kOpenings = 30;
    constexpr int kSettled = 10;
    Display* counter = XOpenDisplay(nullptr);
    ASSERT_NE(counter, nullptr);
    const int before = CountServerCursors(counter);
    if (before < 0) {
        XCloseDisplay(counter);
        GTEST_SKIP() << "the display server counts no resources";
    }
    ZorvikTest::CVstTestHost host;
    ASSERT_TRUE(host.Load(ZORVIK_PRODUCT_MODULE));
    ASSERT_TRUE(host.Instantiate());
    host.Dispatch(Vst2::effOpen);
    std::vector<int> open;
    for (int opening = 0; opening < kOpenings; ++opening) {
        std::thread editorThread([&] {
            X11Tests::CX11TestHost window(GainEditorLayout::kWidth, GainEditorLayout::kHeight);
            const auto idle = [&] { host.Dispatch(Vst2::effEditIdle); };
            Vst2::ERect* rect = nullptr;
            ASSERT_EQ(host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
            ASSERT_EQ(host.Dispatch(Vst2::effEditOpen, 0, reinterpret_cast<Vst2::VstIntPtr>(window.GetDisplay()),
                                    window.GetWindowId()),
                      1);
            ASSERT_TRUE(X11Tests::IdleUntil([&] { return window.IsShown(window.GetEditorWindow()); }, idle));
            // The pointer over the knob, where the editor shows its own cursor.
            window.MovePointer(GainEditorLayout::kKnobCentreX, GainEditorLayout::kKnobCentreY);
            EXPECT_TRUE(X11Tests::IdleUntil([&] { return ShowsThemeCursor(counter); }, idle));
            open.push_back(CountServerCursors(counter));
            host.Dispatch(Vst2::effEditClose);
            idle();
        });
        editorThread.join();
    }
    host.Unload();
    const int after = CountServerCursors(counter);
    XCloseDisplay(counter);
    ASSERT_EQ(open.size(), static_cast<std::size_t>(kOpenings));
    std::ostringstream counts;
    for (const int count : open)
        counts << count << ' ';
    EXPECT_GT(open.front(), before) << "the open editor shows a cursor of its own";
    EXPECT_LE(open.back(), open[kSettled - 1]) << "cursors while open, opening by opening: " << counts.str();
    EXPECT_LE(after, before) << "none stays once the module is gone";
}

} // namespace
