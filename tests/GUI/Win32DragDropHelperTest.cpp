/*
 * Tests drag and drop between windows on the headless Win32 backend, with the drag's input queued
 * beforehand. One helper turns a press and a move in the source window into a drag; the other
 * passes what arrives at the target window to the target under the pointer. The drag runs to its
 * end inside OnMouseMove, so a test must queue moves, release or escape before calling Drag and
 * can check results right after it. Source and targets record their calls, and the tests compare
 * these records in order.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/TestWindow.h"
#include "TestWidget.h"
#include "Zorvik/Containers/TStdConstValueIterator.h"
#include "Zorvik/GUI/CDragDropMouseEvent.h"
#include "Zorvik/GUI/CDragDropSourceBase.h"
#include "Zorvik/GUI/CWin32DragDropHelper.h"
#include "Zorvik/GUI/Private/TypeNamesIterator.h"
#include "Zorvik/Graphics/CColorDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;

// Writes one text under "text/plain", counting how often it is asked to.
class CTextProvider : public IClipboardDataProvider {
public:
    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override
    {
        return Private::BuildTypeNamesIterator(m_types);
    }
    bool SaveDataForType(System::IClipboard& clipboard, const char* type) const override
    {
        ++saves;
        return clipboard.SetData("hello", 5, type);
    }

    // Mutable because SaveDataForType is const and still has to count.
    mutable int saves = 0;

private:
    std::set<std::string> m_types{"text/plain"};
};

// A source over the left half of its window (x below 50).
class CHalfSource : public CDragDropSourceBase {
public:
    CHalfSource() { AddDataProvider(&provider); }
    bool HitTest(const C2DPoint& point) override { return point.x < 50; }
    C2DPoint GetDragImagePosition() override { return imagePosition; }
    // The result is recorded first and then passed on to the base, which keeps the drag's state.
    void EndDrag(int operation) override
    {
        ended.push_back(operation);
        CDragDropSourceBase::EndDrag(operation);
    }

    CTextProvider provider;
    std::vector<int> ended;
    C2DPoint imagePosition;
};

// A target over a band of x, logging what it gets; it reads the text twice on a drop.
class CLoggingTarget : public IDragDropTarget {
public:
    // With takesDrop false only QueryDrop refuses; entering and moving over the target still
    // answer with a copy. The log is kept by reference and has to outlive the target.
    CLoggingTarget(std::string name, int left, int right, std::vector<std::string>& log, bool takesDrop = true)
        : m_name(std::move(name)), m_left(left), m_right(right), m_log(log), m_takesDrop(takesDrop)
    {
    }
    // The right edge is excluded, so with bands 0 to 50 and 50 to 100 a point at x 50 belongs to
    // the second alone.
    bool HitTest(const C2DPoint& point) override { return point.x >= m_left && point.x < m_right; }
    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const override
    {
        return Private::BuildTypeNamesIterator(m_types);
    }
    int OnDragEnter(System::IClipboard&, const IMouseEvent& event, int allowed) override
    {
        return Log("enter", event, allowed);
    }
    int OnDragOver(System::IClipboard&, const IMouseEvent& event, int allowed) override
    {
        return Log("over", event, allowed);
    }
    void OnDragLeave() override { m_log.push_back(m_name + " leave"); }
    int QueryDrop(System::IClipboard&, const IMouseEvent& event, int allowed) override
    {
        const int answer = Log("query", event, allowed);
        return m_takesDrop ? answer : kDragDropNone;
    }
    int OnDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override
    {
        // Asking twice lets a test see whether the provider has to write the text again. The
        // unique_ptr owns each buffer, and a null one leaves the earlier text in place.
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<Core::IConstBuffer> text(clipboard.GetData("text/plain"));
            if (text != nullptr)
                dropped = std::string(static_cast<const char*>(text->GetData()), text->GetSize());
        }
        return Log("drop", event, allowed);
    }

    std::string dropped;

private:
    // Adds an entry such as "a enter 10 allowed 3" and answers with a copy if that is among the
    // allowed operations. With nothing allowed the answer is 0.
    int Log(const char* what, const IMouseEvent& event, int allowed)
    {
        m_log.push_back(m_name + " " + what + " " + std::to_string(event.GetPosition().x) + " allowed " +
                        std::to_string(allowed));
        return allowed & kDragDropCopy;
    }

    std::string m_name;
    int m_left;
    int m_right;
    std::vector<std::string>& m_log;
    bool m_takesDrop;
    std::set<std::string> m_types{"text/plain"};
};

// Two windows side by side on the screen: a source window at (0, 0) and a target window at
// (200, 0) whose targets a and b share its width.
class Win32DragDropHelperTest : public ::testing::Test {
protected:
    // The helper from has only a source and to has only targets, so a drag moving over its own
    // source window leaves no entry in the log.
    Win32DragDropHelperTest()
    {
        from.SetWindow(fromWindow);
        to.SetWindow(toWindow);
        from.AddDragSource(&source);
        to.AddDropTarget(&a);
        to.AddDropTarget(&b);
    }
    ~Win32DragDropHelperTest() override
    {
        // The windows go while the helpers set on them are still alive, since members are
        // destroyed after this body.
        Platform::DestroyWindow(fromWindow);
        Platform::DestroyWindow(toWindow);
    }

    // A press at x in the source window, then a move to x + 10 that starts the drag.
    bool Drag(int x = 10, int to = 20)
    {
        from.OnButtonDown(CDragDropMouseEvent(Platform::MK_LBUTTON, C2DPoint(x, 10)));
        return from.OnMouseMove(CDragDropMouseEvent(Platform::MK_LBUTTON, C2DPoint(to, 10)));
    }

    Platform::Headless::CHeadlessDriver driver;
    PlatformTests::CTestWindowClass windowClass{"DragDropTestWindow"};
    Platform::HWND fromWindow =
        windowClass.Create(nullptr, nullptr, Platform::WS_POPUP | Platform::WS_VISIBLE, Platform::RECT{0, 0, 100, 100});
    Platform::HWND toWindow =
        windowClass.Create(nullptr, nullptr, Platform::WS_POPUP | Platform::WS_VISIBLE, Platform::RECT{200, 0, 300, 100});
    CWin32DragDropHelper from;
    CWin32DragDropHelper to;
    // Stands before a and b, which hold a reference to it.
    std::vector<std::string> log;
    CHalfSource source;
    CLoggingTarget a{"a", 0, 50, log};
    CLoggingTarget b{"b", 50, 100, log};
};

TEST_F(Win32DragDropHelperTest, ADragCrossesWindowsAndTargetsAndDrops)
{
    // The target window starts at 200 on the screen, so 210 is x 10 in it, within a, and 260 is x
    // 60, within b. The release brings one more over, then the query, then the drop, which is
    // allowed only the copy that the query answered.
    driver.QueueDragMove(30, 10);
    driver.QueueDragMove(210, 10);
    driver.QueueDragMove(211, 10);
    driver.QueueDragMove(260, 10);
    driver.QueueDragRelease(260, 10);
    EXPECT_TRUE(Drag());
    EXPECT_EQ(log, (std::vector<std::string>{"a enter 10 allowed 3", "a over 11 allowed 3", "a leave",
                                             "b enter 60 allowed 3", "b over 60 allowed 3", "b query 60 allowed 3",
                                             "b drop 60 allowed 1"}));
    EXPECT_EQ(b.dropped, "hello");
    EXPECT_EQ(source.provider.saves, 1) << "a format asked twice is rendered once";
    EXPECT_EQ(source.ended, std::vector<int>{kDragDropCopy});
    EXPECT_FALSE(source.IsDragging());
}

TEST_F(Win32DragDropHelperTest, EscapeOrNowhereToDropEndsTheDragWithNothingDone)
{
    driver.QueueDragMove(210, 10);
    driver.QueueDragEscape();
    EXPECT_TRUE(Drag());
    EXPECT_EQ(log, (std::vector<std::string>{"a enter 10 allowed 3", "a leave"}));
    // 150 lies in the gap between the windows, which end at 100 and start at 200, so no target
    // hears of this drag.
    driver.QueueDragRelease(150, 10);
    EXPECT_TRUE(Drag());
    EXPECT_EQ(source.ended, (std::vector<int>{kDragDropNone, kDragDropNone}));
    EXPECT_TRUE(b.dropped.empty());
}

TEST_F(Win32DragDropHelperTest, NoDragWithoutASourceUnderThePressOrWithinHalfTheDragDistance)
{
    // Should a drag start by mistake, this release would end it over b and leave an entry in
    // source.ended.
    driver.QueueDragRelease(260, 10);
    EXPECT_FALSE(Drag(60, 70)) << "outside the source";
    EXPECT_FALSE(Drag(10, 12)) << "two pixels: half the drag distance";
    // The last press was at x 10, so 30 is far enough; only the missing button flag stops the
    // drag.
    EXPECT_FALSE(from.OnMouseMove(CDragDropMouseEvent(0, C2DPoint(30, 10)))) << "the button is up";
    EXPECT_TRUE(source.ended.empty());
}

// A target that refuses the drop when asked is entered again and asked to drop with nothing
// allowed.
TEST_F(Win32DragDropHelperTest, ATargetRefusingTheDropIsAskedWithNothingAllowed)
{
    CLoggingTarget refusing("r", 0, 100, log, false);
    CWin32DragDropHelper only;
    only.SetWindow(toWindow);
    // The helper to gives up the window, so that refusing is the one target the drag meets there.
    to.SetWindow(nullptr);
    only.AddDropTarget(&refusing);
    driver.QueueDragMove(210, 10);
    driver.QueueDragRelease(210, 10);
    EXPECT_TRUE(Drag());
    EXPECT_EQ(log, (std::vector<std::string>{"r enter 10 allowed 3", "r over 10 allowed 3", "r query 10 allowed 3",
                                             "r enter 10 allowed 0", "r drop 10 allowed 0"}));
    EXPECT_EQ(source.ended, std::vector<int>{kDragDropNone});
}

// A widget's drop targets take drops on its window while the window lives.
TEST_F(Win32DragDropHelperTest, AWidgetTakesDropsOnItsWindowWhileItLives)
{
    CTestWidget::RegisterClass();
    CTestWidget widget;
    CLoggingTarget target("w", 0, 100, log);
    // The target is added before the window exists and still has to get the drop once it does.
    widget.AddDragDropTarget(&target);
    ASSERT_TRUE(widget.Create(nullptr, 400, 0, 100, 100, Platform::WS_POPUP | Platform::WS_VISIBLE));
    driver.QueueDragRelease(410, 10);
    EXPECT_TRUE(Drag());
    EXPECT_EQ(target.dropped, "hello");
    const Platform::HWND window = widget.GetSystemObject();
    widget.DestroySystemObject();
    EXPECT_EQ(Platform::RevokeDragDrop(window), Platform::DRAGDROP_E_NOTREGISTERED) << "revoked with the window";
    log.clear();
    // The same release now meets no window at 410: the drag still runs, but nothing is logged.
    driver.QueueDragRelease(410, 10);
    EXPECT_TRUE(Drag());
    EXPECT_TRUE(log.empty());
    // The target is declared after the widget and destroyed before it, so the widget has to let go
    // of it first.
    widget.RemoveDragDropTarget(&target);
    Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
}

// The source's image is drawn at its size and shown with the pressed point of it under the
// pointer; a source without one shows none.
TEST_F(Win32DragDropHelperTest, TheSourcesImageGoesWithTheDrag)
{
    Graphics::CColorDrawer picture(Graphics::CRGBColor(255, 0, 0), false);
    picture.SetSize(Core::C2DSize(8, 6));
    source.SetDragImage(&picture);
    // The hot spot is the point of the move that starts the drag less this position: 20 - 16 = 4
    // and 10 - 7 = 3.
    source.imagePosition = C2DPoint(16, 7);
    driver.QueueDragRelease(150, 10);
    EXPECT_TRUE(Drag(10, 20));
    // The driver still tells the image after the drag has ended; the drag without an image below
    // leaves it with none.
    const std::optional<Platform::DRAGIMAGE> image = driver.GetShownDragImage();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 6);
    EXPECT_EQ(image->hotSpot.x, 4);
    EXPECT_EQ(image->hotSpot.y, 3);
    EXPECT_EQ(image->pixels, std::vector<Platform::DWORD>(8 * 6, 0xFFFF0000u));
    // The source belongs to the fixture and outlives picture, so it must not keep the pointer.
    source.SetDragImage(nullptr);
    driver.QueueDragRelease(150, 10);
    EXPECT_TRUE(Drag());
    EXPECT_FALSE(driver.GetShownDragImage().has_value());
}

} // namespace
} // namespace Zorvik::GUI::Tests
