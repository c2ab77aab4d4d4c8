/*
 * Exercises the free functions around system windows, using real windows of a small test class on
 * the headless driver. Names, window properties, opacity, message boxes and geometry are set
 * through the toolkit's helpers and then read back, partly through the platform calls themselves.
 * The test procedure answers two messages in its own way, which the hit test and the message
 * sending rely on. Message boxes take their answers from a list in the driver, which also records
 * what was shown.
 */
#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/MessageBoxes.h"
#include "Zorvik/GUI/ModuleUniqueName.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WindowProperties.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zorvik::GUI;

Platform::HINSTANCE Instance(std::uintptr_t value)
{
    return reinterpret_cast<Platform::HINSTANCE>(value);
}

Platform::LRESULT UtilityTestProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                       Platform::LPARAM lParam)
{
    // Answering with a value computed from the parameter proves both that the message arrived and
    // that its result came back.
    if (message == Platform::WM_USER)
        return static_cast<Platform::LRESULT>(wParam + 1);
    // User data other than 0 switches the window to transparent for hit tests; a new window starts
    // with 0 and is hit normally.
    if (message == Platform::WM_NCHITTEST && Platform::GetWindowLongPtr(hwnd, Platform::GWLP_USERDATA) != 0)
        return Platform::HTTRANSPARENT;
    return Platform::DefWindowProc(hwnd, message, wParam, lParam);
}

class NativeWindowUtilitiesTest : public ::testing::Test {
protected:
    NativeWindowUtilitiesTest()
    {
        Platform::WNDCLASSEX record;
        // The system checks this size when the class is registered, so it has to be filled in
        // first.
        record.cbSize = sizeof(record);
        record.lpfnWndProc = &UtilityTestProcedure;
        record.lpszClassName = "NativeWindowUtilitiesTest";
        Platform::RegisterClassEx(&record);
    }
    ~NativeWindowUtilitiesTest() override { Platform::UnregisterClass("NativeWindowUtilitiesTest", nullptr); }

    Platform::HWND Create(Platform::DWORD style, Platform::HWND parent, int x, int y, int width, int height)
    {
        return Platform::CreateWindowEx(0, "NativeWindowUtilitiesTest", "", style, x, y, width, height, parent,
                                        nullptr, nullptr, nullptr);
    }

    Platform::Headless::CHeadlessDriver driver;
};

TEST_F(NativeWindowUtilitiesTest, ModuleUniqueNamesPrintTheHandleInSixteenDigits)
{
    // The handle is padded with zeros to sixteen digits, so 0x1234 gets twelve in front. Handles
    // of any size then give names of one form, and an empty suffix still leaves the two colons.
    EXPECT_STREQ(MakeModuleUniqueName(Instance(0x1234), "Suffix").GetString(), "0000000000001234::Suffix");
    EXPECT_STREQ(MakeModuleUniqueName(Instance(0xABCDEF0123456789), "").GetString(), "ABCDEF0123456789::");
    EXPECT_STRNE(MakeModuleUniqueName(Instance(0x1000), "x").GetString(),
                 MakeModuleUniqueName(Instance(0x2000), "x").GetString());
}

TEST_F(NativeWindowUtilitiesTest, PropertiesHoldThePointerAndDeadWindowsHoldNone)
{
    Platform::HWND window = Create(0, nullptr, 0, 0, 10, 10);
    int object = 0;
    SetWindowProperty(window, "Prop", nullptr);
    EXPECT_EQ(GetWindowProperty(window, "Prop"), nullptr) << "removing what is not there changes nothing";
    SetWindowProperty(window, "Prop", &object);
    EXPECT_EQ(GetWindowProperty(window, "Prop"), &object);
    // The address of an int stands in for a widget here. The test just stores and compares it, and
    // must never use it as a widget.
    SetWidgetBaseOfWindow(window, reinterpret_cast<CWidgetBase*>(&object));
    EXPECT_EQ(GetWidgetBaseOfWindow(window), reinterpret_cast<CWidgetBase*>(&object));
    // The widget entry and the window entry are separate: setting the first leaves the second
    // empty.
    EXPECT_EQ(GetWindowBaseOfWindow(window), nullptr);
    SetWindowProperty(window, "Prop", nullptr);
    EXPECT_EQ(GetWindowProperty(window, "Prop"), nullptr);
    Platform::DestroyWindow(window);
    // A handle whose window is gone answers null instead of the pointer stored earlier, so a late
    // lookup finds no stale object.
    EXPECT_EQ(GetWidgetBaseOfWindow(window), nullptr);
}

TEST_F(NativeWindowUtilitiesTest, LayeredAlphaScreenFittingAndColours)
{
    Platform::HWND window = Create(0, nullptr, 0, 0, 10, 10);
    // The factor is cut off, not rounded: 0.999 times 255 is 254.745 and becomes 254. An almost
    // opaque window thus never reaches the full value and stays layered.
    Win32::SetLayeredAlpha(window, 0.999f);
    EXPECT_TRUE(Win32::IsLayeredWindow(window));
    Platform::BYTE alpha = 0;
    Platform::GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 254);
    EXPECT_FALSE(IsSystemWindowOpaque(window));
    Win32::SetLayeredAlpha(window, 1.0f);
    EXPECT_FALSE(Win32::IsLayeredWindow(window)) << "a fully opaque window is not layered";
    EXPECT_TRUE(IsSystemWindowOpaque(window));
    Platform::DestroyWindow(window);

    struct Case {
        Zorvik::Core::C2DRectangle rectangle;
        Zorvik::Core::C2DPoint expected;
    };
    // Rectangles are given as x, y, width and height. The first already fits and stays. The second
    // is moved from x -50 to 0 and up to 880, where 880 + 200 ends at the screen height of 1080.
    // The third is too wide to fit, and then the left edge wins: its x becomes 0 while y stays 10.
    const Case cases[] = {
        {{100, 100, 200, 200}, {100, 100}},
        {{-50, 2000, 200, 200}, {0, 880}},
        {{1900, 10, 3000, 50}, {0, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToVirtualScreen(c.rectangle), c.expected) << c.rectangle.x << ", " << c.rectangle.y;

    EXPECT_EQ(GetSystemColor(4), Zorvik::Graphics::CRGBColor(0, 0, 0));
    EXPECT_EQ(GetSystemColor(0), Zorvik::Graphics::CRGBColor(0, 0, 0));
    EXPECT_EQ(GetSystemColor(2), Zorvik::Graphics::CRGBColor(255, 255, 255));
    EXPECT_TRUE(IsWindows7OrLater());
}

TEST_F(NativeWindowUtilitiesTest, MessageBoxesAnswerThroughTheProvider)
{
    auto& boxes = driver.GetMessageBoxes();
    // One answer is queued for the first box; the other two are shown without one, and their
    // return values are not looked at.
    boxes.AddAnswer(Platform::IDOK);
    EXPECT_EQ(ShowErrorMessageBox(nullptr, "e", "E"), Platform::IDOK);
    ShowInfoMessageBox(nullptr, "i", "I");
    ShowWarningMessageBox(nullptr, "w", "W");
    std::vector<Platform::Headless::CHeadlessMessageBoxes::CShown> shown = boxes.GetShown();
    ASSERT_EQ(shown.size(), 3u);
    // The three kinds differ in the type they pass on: 16 for the error box, 64 for information
    // and 48 for the warning.
    EXPECT_EQ(shown[0].type, 16u);
    EXPECT_EQ(shown[1].type, 64u);
    EXPECT_EQ(shown[2].type, 48u);

    CustomMessageBox box;
    box.text = "Save?";
    box.icon = CustomMessageBox::kIconWarning;
    const char* labels[] = {"Yes", "No\nthanks", "Later", "Never", "Five", "Six"};
    std::copy(labels, labels + 4, box.labels);
    // Deliberately more than the four labels copied above: the box has to limit the count itself
    // rather than read past its array.
    box.labelCount = 6;
    box.timeOut = 3000;
    struct Case {
        int answer;
        int index;
    };
    // Custom buttons are numbered from 23, so the index is the answer less 23: 24 gives 1 and 26
    // gives 3. A plain OK counts as the first button, and an answer of 0 means no choice, reported
    // as -1.
    for (const Case& c : {Case{1, 0}, Case{23, 0}, Case{24, 1}, Case{26, 3}, Case{0, -1}}) {
        boxes.AddAnswer(c.answer);
        EXPECT_EQ(box.Show(), c.index) << c.answer;
    }
    // A box that runs out of time reports the same -1 as one without a choice, so callers cannot
    // tell the two apart by the index.
    boxes.AddTimeOutAnswer();
    EXPECT_EQ(box.Show(), -1) << "timed out";
    shown = boxes.GetShown();
    EXPECT_EQ(shown.back().labels, "Yes\nNo thanks\nLater\nNever") << "four labels, line breaks made spaces";
    EXPECT_EQ(shown.back().type, 48u | 0x20000000u);
    EXPECT_EQ(shown.back().timeout, 3000);
    EXPECT_EQ(shown.back().caption, "") << "a null caption shows as empty";
}

TEST_F(NativeWindowUtilitiesTest, JoinedLabelsAreCutAtACharacterBoundary)
{
    // 129 two-byte characters: the byte limit of 259 falls inside the 130th character.
    std::string label;
    // 130 characters of two bytes make 260 bytes, one more than the limit. Cutting at 259 would
    // leave half a character, so the text ends at 258.
    for (int i = 0; i < 130; ++i)
        label += "\xC3\xA9";
    CustomMessageBox box;
    box.labels[0] = label.c_str();
    box.labelCount = 1;
    box.Show();
    const std::string shown = driver.GetMessageBoxes().GetShown().back().labels;
    EXPECT_EQ(shown.size(), 258u);
    EXPECT_EQ(shown, label.substr(0, 258));
}

TEST_F(NativeWindowUtilitiesTest, GeometryOfChildAndTopLevelWindows)
{
    // The sizes below follow from the frame. 300 less 4 on either side leaves a client width of
    // 292; 200 less 24 above and 4 below leaves 172. The child's border takes 1 on each side, so
    // 50 x 40 leaves 48 x 38.
    Platform::HWND top = Create(Platform::WS_OVERLAPPEDWINDOW | Platform::WS_VISIBLE, nullptr, 100, 100, 300, 200);
    Platform::HWND child = Create(Platform::WS_CHILD | Platform::WS_VISIBLE | Platform::WS_BORDER, top, 10, 20, 50, 40);
    Platform::HWND sibling = Create(Platform::WS_CHILD | Platform::WS_VISIBLE, top, 0, 0, 5, 5);

    EXPECT_EQ(Win32::GetTopLevelWindow(child), top);
    EXPECT_EQ(GetParentWindow(child), top);
    EXPECT_EQ(GetParentWindow(top), nullptr);
    EXPECT_EQ(Win32::GetPositionInParent(child), Zorvik::Core::C2DPoint(10, 20));
    // Measured from the outer corner of the parent: 10 + 4 and 20 + 24. Adding the parent's own
    // (100, 100) gives the screen position (114, 144) checked further down.
    EXPECT_EQ(Win32::GetPositionInParentWindow(child), Zorvik::Core::C2DPoint(14, 44)) << "past the frame";
    EXPECT_EQ(Win32::GetWidgetClientRect(child), Zorvik::Core::C2DRectangle(1, 1, 48, 38));
    EXPECT_EQ(Win32::GetWidgetClientRect(top), Zorvik::Core::C2DRectangle(0, 0, 292, 172));
    EXPECT_EQ(Win32::GetWindowClientRect(top), Zorvik::Core::C2DRectangle(4, 24, 292, 172));
    EXPECT_EQ(GetWindowSize(child), Zorvik::Core::C2DSize(50, 40));
    EXPECT_EQ(GetWindowSize(top), Zorvik::Core::C2DSize(292, 172));
    EXPECT_EQ(GetWindowOuterSize(top), Zorvik::Core::C2DSize(300, 200));
    EXPECT_EQ(GetWindowPosition(child), Zorvik::Core::C2DPoint(114, 144));

    // The same call means different things: for a top-level window the size is that of the client
    // area, for a child it is the outer size, border included.
    Win32::SetWindowSize(top, Zorvik::Core::C2DSize(400, 300));
    EXPECT_EQ(Win32::GetClientSize(top), Zorvik::Core::C2DSize(400, 300)) << "a top-level's size is its client size";
    Win32::SetWindowSize(child, Zorvik::Core::C2DSize(60, 30));
    EXPECT_EQ(GetWindowOuterSize(child), Zorvik::Core::C2DSize(60, 30));
    Win32::MoveChildBy(child, Zorvik::Core::C2DVector(5, -5));
    EXPECT_EQ(Win32::GetPositionInParent(child), Zorvik::Core::C2DPoint(15, 15));
    Win32::MoveTopLevelTo(top, Zorvik::Core::C2DPoint(0, 0));
    EXPECT_EQ(GetWindowPosition(top), Zorvik::Core::C2DPoint(0, 0));

    // The first argument is the window that moves, the second the one it is placed against.
    // GW_HWNDNEXT names the window directly below.
    Win32::PlaceBelow(sibling, child);
    EXPECT_EQ(Platform::GetWindow(child, Platform::GW_HWNDNEXT), sibling);
    Win32::PlaceAbove(sibling, child);
    // GW_CHILD gives the topmost child, so this holds once the sibling lies above the other child.
    EXPECT_EQ(Platform::GetWindow(top, Platform::GW_CHILD), sibling);
    Win32::SendToBack(sibling);
    EXPECT_EQ(Platform::GetWindow(child, Platform::GW_HWNDNEXT), sibling);

    // The sibling's own top left corner in screen coordinates, which counts as inside.
    const Zorvik::Core::C2DPoint inside = GetWindowPosition(sibling);
    EXPECT_TRUE(Win32::HitTest(sibling, inside));
    // Makes the test procedure answer HTTRANSPARENT, so the same point that was a hit a moment ago
    // no longer is.
    Platform::SetWindowLongPtr(sibling, Platform::GWLP_USERDATA, 1);
    EXPECT_FALSE(Win32::HitTest(sibling, inside)) << "a transparent window";

    CWin32NativeEvent event(child, Platform::WM_USER, 41, 0);
    Win32::SendSystemMessage(child, event);
    EXPECT_EQ(event.GetResult(), 42);

    Win32::SetWindowTextString(top, "Title");
    Zorvik::Core::CCharString title;
    Win32::GetWindowTextString(top, title);
    EXPECT_STREQ(title.GetString(), "Title");

    // Were this carried out, the window would become the child of its own child. The request is
    // ignored because the window is not a child window.
    SetParentWindow(top, child);
    EXPECT_EQ(Platform::GetParent(top), nullptr) << "only a child changes parents";
    // Destroying the top-level window takes its children with it, so neither needs a call of its
    // own.
    Platform::DestroyWindow(top);
}

} // namespace
