/*
 * Drives a CLightWidgetAdapter through a headless Win32 driver, from queued mouse and key input
 * down to the handlers of light widgets, and checks the focus, size, enabled state, cursor and
 * drag and drop that result. The host's window stands at the screen's origin with the adapter in
 * it, so driver coordinates are also root coordinates. Input is queued by the driver and delivered
 * while PumpUntilIdle() runs.
 */
#include "LightWidgetFixtures.h"
#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CDragDropTargetBase.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/Private/TypeNamesIterator.h"

#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// A host widget on a top-level window at the screen's origin, and an adapter of 200 x 100 at
// its origin over a root that takes no input itself, holding a (10, 10, 30, 30) and b above it
// (20, 20, 30, 30).
class LightWidgetAdapterTest : public ::testing::Test {
protected:
    LightWidgetAdapterTest()
    {
        // The class has to exist before CreateWindowEx names it. The window is created with the
        // address of host, so host has to live as long as top does.
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &host);
        dynamic_cast<CCountingDrawer&>(*root->GetGraphics()).hit = false;
        root->AddChild(&a, false, nullptr);
        root->AddChild(&b, false, nullptr);
        adapter.CreateInWidget(host);
    }
    ~LightWidgetAdapterTest() override
    {
        // The children leave while a, b and log still exist. Destroying top takes the adapter's
        // child window with it, and the class can only be unregistered once no window of it is
        // left.
        root->RemoveAllChildren();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        driver.PumpUntilIdle();
        taken.swap(log);
        return taken;
    }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
    std::vector<std::string> log;
    CLoggingWidget a{"a", C2DRectangle(10, 10, 30, 30), log};
    CLoggingWidget b{"b", C2DRectangle(20, 20, 30, 30), log};
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> root = MakeWidget(new CCountingDrawer(C2DSize(200, 100), true));
    // root stays with its unique_ptr. The adapter is declared after it and so is destroyed before
    // the root it refers to.
    CLightWidgetAdapter adapter{root.get(), false};
};

TEST_F(LightWidgetAdapterTest, ClicksReachTheTopmostWidgetAndDoubleClicksMakeOneClick)
{
    // b starts at (20, 20), so it sees (25, 25) as (5, 5); a covers that point too but lies
    // beneath. The pointer's arrival gives an enter and a move before the press.
    driver.Click(25, 25);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b enter 5,5", "b move 5,5", "b down 5,5", "b up 5,5", "b click 5,5"}));
    // A second click on the same spot is reported as a double click in place of the press, and the
    // release after it brings no click.
    driver.Click(25, 25);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b move 5,5", "b double 5,5", "b up 5,5"})) << "no second click";
    EXPECT_TRUE(b.HasFocus());
}

TEST_F(LightWidgetAdapterTest, APointWithoutAnEnabledWidgetLetsTheClickThrough)
{
    // The point is past both widgets and the root takes no input, so the press turns up among the
    // messages the host handled.
    driver.Click(100, 80);
    driver.PumpUntilIdle();
    EXPECT_EQ(std::count(host.handled.begin(), host.handled.end(), Platform::WM_LBUTTONDOWN), 1) << "empty area";
    a.Enable(false);
    b.Enable(false);
    driver.Click(25, 25);
    driver.PumpUntilIdle();
    EXPECT_EQ(std::count(host.handled.begin(), host.handled.end(), Platform::WM_LBUTTONDOWN), 2) << "disabled widgets";
    EXPECT_TRUE(Take().empty());
}

TEST_F(LightWidgetAdapterTest, KeysWithoutAFocusWidgetGoToTheParentWindow)
{
    adapter.SetFocus(true);
    driver.PumpUntilIdle();
    // Forgets the messages that taking the focus caused, so that the count below is of the key
    // alone.
    host.handled.clear();
    driver.TypeKey(0x25); // the left arrow
    driver.PumpUntilIdle();
    EXPECT_EQ(std::count(host.handled.begin(), host.handled.end(), Platform::WM_KEYDOWN), 1);
}

TEST_F(LightWidgetAdapterTest, SizeAndEnabledStateFollowTheRootBothWays)
{
    const Platform::HWND window = adapter.GetSystemObject();
    root->GetGraphics()->SetSize(C2DSize(120, 90));
    Platform::RECT rect;
    Platform::GetClientRect(window, &rect);
    EXPECT_EQ(rect.right, 120);
    EXPECT_EQ(rect.bottom, 90);
    // Now the other way round: the window is resized and enabled from outside, and the root has to
    // follow.
    Platform::MoveWindow(window, 0, 0, 150, 60, true);
    EXPECT_EQ(root->GetSize(), C2DSize(150, 60));

    root->Enable(false);
    EXPECT_FALSE(Platform::IsWindowEnabled(window));
    Platform::EnableWindow(window, true);
    EXPECT_TRUE(root->IsEnabled());
}

TEST_F(LightWidgetAdapterTest, CursorsAreTheRootsAndThoseOfTheWidgetUnderThePointer)
{
    std::unique_ptr<CCursor> hand(CCursor::CreateStandard(1));
    // SetCursor on the adapter writes to the root, while GetCursor asks the widget under the
    // pointer, so the two need not agree. Cursors are compared by their system objects and not by
    // the addresses of the CCursor objects.
    adapter.SetCursor(hand.get());
    EXPECT_NE(root->GetCursor(), nullptr);
    EXPECT_EQ(root->GetCursor()->GetSystemObject(), hand->GetSystemObject());
    EXPECT_EQ(adapter.GetCursor(), nullptr) << "over no widget";
    b.SetCursor(hand.get());
    driver.MoveMouse(25, 25);
    driver.PumpUntilIdle();
    ASSERT_NE(adapter.GetCursor(), nullptr);
    EXPECT_EQ(adapter.GetCursor()->GetSystemObject(), hand->GetSystemObject());
    EXPECT_EQ(Platform::GetCursor(), hand->GetSystemObject()) << "the pointer shows it";
    driver.MoveMouse(26, 26);
    driver.PumpUntilIdle();
    EXPECT_EQ(Platform::GetCursor(), hand->GetSystemObject()) << "and keeps it while it moves over the widget";
}

TEST_F(LightWidgetAdapterTest, DestroyingTheWindowOrClearingTheTreeDropsFocusAndCapture)
{
    driver.MoveMouse(25, 25);
    driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_TRUE(b.HasFocus());
    adapter.Clear();
    EXPECT_EQ(b.GetParent(), nullptr);
    driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "b up 5,5") == log.end()) << "a removed widget gets nothing";
    Take();

    root->AddChild(&a, false, nullptr);
    // This time the window goes and not the tree: a has the focus through the adapter and must
    // lose it with the window.
    a.SetFocus(true);
    adapter.DestroySystemObject();
    EXPECT_FALSE(a.HasFocus());
}

// A light widget's drop target in one adapter takes a drag from a light widget's source in
// another, each in its own coordinates.
TEST_F(LightWidgetAdapterTest, LightWidgetsDragAndDropAcrossAdapters)
{
    struct CTextProvider : IClipboardDataProvider {
        Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override
        {
            return Private::BuildTypeNamesIterator(types);
        }
        // Puts two bytes on the clipboard under the type asked for. Provider and receiver both
        // name text/plain, which is what lets the drop go through.
        bool SaveDataForType(System::IClipboard& clipboard, const char* type) const override
        {
            return clipboard.SetData("hi", 2, type);
        }
        std::set<std::string> types{"text/plain"};
    } provider;
    struct CTextReceiver : IClipboardDataReceiver {
        Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override
        {
            return Private::BuildTypeNamesIterator(types);
        }
        bool IsDataAvailable(System::IClipboard& clipboard) override { return clipboard.IsFormatAvailable("text/plain"); }
        bool LoadData(System::IClipboard&) override { return ++loads > 0; }
        std::set<std::string> types{"text/plain"};
        int loads = 0;
    } receiver;
    CDragDropSourceBase source;
    source.AddDataProvider(&provider);
    CDragDropTargetBase target;
    target.AddDataReceiver(&receiver, kDragDropCopy);
    // A widget whose own handler leaves its drags to the system.
    auto dragged = MakeWidget(new CCountingDrawer(C2DSize(30, 30)), C2DPoint(100, 10));
    root->AddChild(dragged.get(), false, nullptr);
    dragged->AddDragDropSource(&source);

    auto otherRoot = MakeWidget(new CCountingDrawer(C2DSize(100, 100), true));
    CLoggingWidget drop("drop", C2DRectangle(50, 50, 40, 40), log);
    otherRoot->AddChild(&drop, false, nullptr);
    CLightWidgetAdapter other(otherRoot.get(), false);
    // Puts the second adapter to the right of the first, so drop spans 250 to 290 across and 50 to
    // 90 down on the screen.
    other.SetPosition(C2DPoint(200, 0));
    other.CreateInWidget(host);
    drop.AddDragDropTarget(&target);
    EXPECT_EQ(adapter.GetDragDropRegistry().GetSources().size(), 1u);
    EXPECT_EQ(other.GetDragDropRegistry().GetTargets().size(), 1u);

    // The drag's moves and its release are queued ahead of the press, because the drag starts and
    // ends inside one pump and the test gets no turn in between. (205, 5) is over the other root
    // but beside drop, and (260, 60) is (10, 10) to drop.
    driver.QueueDragMove(205, 5);
    driver.QueueDragMove(260, 60);
    driver.QueueDragRelease(260, 60);
    // The press lands on dragged at (15, 5) in its own coordinates, and a move of ten pixels to
    // the right, still inside it, begins the drag.
    driver.MoveMouse(115, 15);
    driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.MoveMouse(125, 15);
    driver.PumpUntilIdle();
    EXPECT_EQ(receiver.loads, 1);
    EXPECT_FALSE(source.IsDragging());
    driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();

    drop.RemoveDragDropTarget(&target);
    EXPECT_TRUE(other.GetDragDropRegistry().GetTargets().empty()) << "withdrawn with the last type";
    dragged->RemoveDragDropSource(&source);
    EXPECT_TRUE(adapter.GetDragDropRegistry().GetSources().empty());
    // drop is declared after otherRoot and is destroyed before it, so the tree must not keep it.
    otherRoot->RemoveAllChildren();
}

} // namespace
} // namespace Zorvik::GUI::Tests
