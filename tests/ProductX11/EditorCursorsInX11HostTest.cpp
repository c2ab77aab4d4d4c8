// The product's module opened again and again by a host, each time on an editor thread and into
// a window of its own, its example skin giving the knob's label a cursor file: the skin's cursors
// are made anew at each opening and the X cursors of the earlier openings go back to the display
// server, so that the open editor holds no more of them at its 30th opening than at its 10th, and
// nothing stays once the module is gone.
#include <gtest/gtest.h>

#include "CurFile.h"
#include "PlatformX11/X11TestHost.h"
#include "ProductEditor/GainEditorLayout.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/extensions/XRes.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;

// The middle of the knob's label, which the example's look gives a cursor of its own.
constexpr int kLabelX = 130, kLabelY = 78;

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

struct CShownCursor {
    unsigned long serial = 0;
    bool isLabels = false; // the label's is the only one of 2 x 1 pixels
};

CShownCursor GetShownCursor(Display* display)
{
    CShownCursor shown;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        shown.serial = image->cursor_serial;
        shown.isLabels = image->width == 2 && image->height == 1;
        XFree(image);
    }
    return shown;
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(EditorCursorsInX11Host, AnEditorOpenedAgainAndAgainHoldsNoMoreXCursorsThanBefore)
{
    constexpr int kOpenings = 30;
    constexpr int kSettled = 10;
    // A module copy of its own, whose look gives the label a cursor file in place of the hand.
    Zorvik::Tests::TempFolder folder;
    const fs::path module = folder.GetPath() / "Cursors.so";
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    const fs::path built(ZORVIK_PRODUCT_MODULE);
    const fs::path skins = folder.GetPath() / "Cursors data" / "Skins";
    fs::copy(built.parent_path() / (built.stem().string() + " data"), skins.parent_path(),
             fs::copy_options::recursive);
    std::ofstream(skins / "label.cur", std::ios::binary)
        << Zorvik::Tests::MakeCurFile(2, 1, 32, {0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}, {}, 0, 0);
    std::string look = ReadWhole(skins / "look.xml");
    const std::string hand = "cursor=\"system::hand\"";
    const std::size_t at = look.find(hand);
    ASSERT_NE(at, std::string::npos);
    look.replace(at, hand.size(), "cursor=\"label.cur\"");
    std::ofstream(skins / "look.xml", std::ios::trunc) << look;

    Display* counter = XOpenDisplay(nullptr);
    ASSERT_NE(counter, nullptr);
    const int before = CountServerCursors(counter);
    if (before < 0) {
        XCloseDisplay(counter);
        GTEST_SKIP() << "the display server counts no resources";
    }
    // What the pointer shows before any editor: over the knob the editor must have shown a
    // cursor of its own before the pointer moves on, or that opening would count one fewer.
    const unsigned long rootSerial = GetShownCursor(counter).serial;
    ZorvikTest::CVstTestHost host;
    ASSERT_TRUE(host.Load(module.c_str()));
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
            // Onto the knob, then the label: the editor looks the label's cursor up.
            window.MovePointer(GainEditorLayout::kKnobCentreX, GainEditorLayout::kKnobCentreY);
            EXPECT_TRUE(X11Tests::IdleUntil(
                [&] {
                    const CShownCursor shown = GetShownCursor(counter);
                    return !shown.isLabels && shown.serial != rootSerial;
                },
                idle));
            window.MovePointer(kLabelX, kLabelY);
            EXPECT_TRUE(X11Tests::IdleUntil([&] { return GetShownCursor(counter).isLabels; }, idle));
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
    // A cursor on its way out may still count at one opening and not at the next; a leak grows
    // with every opening, so even the fewest of the last openings would exceed the most of the first.
    const int firstMost = *std::max_element(open.begin(), open.begin() + kSettled);
    const int lastFewest = *std::min_element(open.end() - kSettled, open.end());
    EXPECT_LE(lastFewest, firstMost) << "cursors while open, opening by opening: " << counts.str();
    EXPECT_LE(after, before) << "none stays once the module is gone";
}

} // namespace
