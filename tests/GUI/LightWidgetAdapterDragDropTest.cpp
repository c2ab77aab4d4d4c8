/*
 * Tests how one adapter speaks for the drag and drop of all the light widgets in its tree. The
 * fixture puts two widgets under a root, and the tests call the manager's single drop target or
 * drag source with points in the root's coordinates. The widgets' own targets write what reaches
 * them into a shared log, which shows the order of the calls and the translated positions.
 */
#include "LightWidgetFixtures.h"
#include "Zorvik/GUI/CLightWidgetAdapterDragSource.h"
#include "Zorvik/GUI/CLightWidgetAdapterDropTarget.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"
#include "Zorvik/System/CClipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// A drop target over its whole widget, writing what it gets into a log.
class CRecordingTarget : public CTestDropTarget {
public:
    // Keeps a reference to the log, which therefore has to outlive the target. Two targets share
    // one log, so the order of calls across both widgets can be checked.
    CRecordingTarget(std::string name, std::vector<std::string>& log, int answer)
        : CTestDropTarget({"text/plain"}), m_name(std::move(name)), m_log(log), m_answer(answer)
    {
    }
    int OnDragEnter(System::IClipboard&, const IMouseEvent& event, int) override { return Log("enter", event); }
    int OnDragOver(System::IClipboard&, const IMouseEvent& event, int) override { return Log("over", event); }
    void OnDragLeave() override { m_log.push_back(m_name + " leave"); }
    int QueryDrop(System::IClipboard&, const IMouseEvent& event, int) override { return Log("query", event); }
    int OnDrop(System::IClipboard&, const IMouseEvent& event, int) override { return Log("drop", event); }

private:
    // Writes entries such as "a enter 5,5" and returns the fixed answer, whatever operations are
    // offered.
    int Log(const char* what, const IMouseEvent& event)
    {
        m_log.push_back(m_name + " " + what + " " + std::to_string(event.GetPosition().x) + "," +
                        std::to_string(event.GetPosition().y));
        return m_answer;
    }

    std::string m_name;
    std::vector<std::string>& m_log;
    int m_answer;
};

// A source with a drag image offset, allowing copy.
class CImageSource : public CDragDropSourceBase {
public:
    C2DPoint GetDragImagePosition() override { return C2DPoint(2, 3); }
};

// In an adapter's tree: a (10, 10, 30, 30) and b (50, 10, 30, 30), each with a drop target.
class LightWidgetAdapterDragDrop : public ::testing::Test {
protected:
    // Builds from the root outwards: adapter, children, then targets. The destructor goes the
    // opposite way.
    LightWidgetAdapterDragDrop()
    {
        root->SetAdapter(&host.adapter, &manager);
        root->AddChild(a.get(), false, nullptr);
        root->AddChild(b.get(), false, nullptr);
        a->AddDragDropTarget(&aTarget);
        b->AddDragDropTarget(&bTarget);
    }
    // The targets are declared after the widgets and so are destroyed before them. They have to be
    // removed here, or the widgets would be left with pointers to dead targets.
    ~LightWidgetAdapterDragDrop() override
    {
        a->RemoveDragDropTarget(&aTarget);
        b->RemoveDragDropTarget(&bTarget);
        root->RemoveAllChildren();
        root->SetAdapter(nullptr, nullptr);
    }

    // Null while no widget has a target, so tests ask again after each removal instead of keeping
    // the pointer.
    CLightWidgetAdapterDropTarget* DropTarget() { return manager.GetDropTarget(); }

    CTestHost host;
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> root = MakeWidget(new CCountingDrawer(C2DSize(100, 100), true));
    // Gets a reference to the manager, which is constructed only on the next line and needs this
    // object in turn. The order of the two cannot be swapped, and the mouse target must not use
    // the manager while it is being constructed.
    CLightWidgetAdapterInput::CMouseTarget mouse{*root, manager};
    CLightWidgetAdapterInput::CInputManager manager{host.adapter, *root, mouse};
    // Declared before the two targets that refer to it.
    std::vector<std::string> log;
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> a = MakeWidget(new CCountingDrawer(C2DSize(30, 30)), C2DPoint(10, 10));
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> b = MakeWidget(new CCountingDrawer(C2DSize(30, 30)), C2DPoint(50, 10));
    CRecordingTarget aTarget{"a", log, kDragDropCopy};
    CRecordingTarget bTarget{"b", log, kDragDropNone};
    System::CClipboard clipboard;
};

TEST_F(LightWidgetAdapterDragDrop, ADragLeavesOneWidgetAndEntersTheNextInItsOwnCoordinates)
{
    ASSERT_NE(DropTarget(), nullptr);
    CLightWidgetAdapterDropTarget& target = *DropTarget();
    // The point (15, 15) less the corner of a at (10, 10) gives the "5,5" in the log.
    EXPECT_EQ(target.OnDragEnter(clipboard, CTestMouseEvent(C2DPoint(15, 15)), 3), kDragDropCopy);
    EXPECT_EQ(target.OnDragOver(clipboard, CTestMouseEvent(C2DPoint(16, 15)), 3), kDragDropCopy);
    // The move crosses from a to b within a single call: a is left first, then b is entered at (55
    // - 50, 15 - 10). The result is b's answer, none.
    EXPECT_EQ(target.OnDragOver(clipboard, CTestMouseEvent(C2DPoint(55, 15)), 3), kDragDropNone);
    // The drop still reaches b although it refused the operation before, so a target must be ready
    // for that.
    EXPECT_EQ(target.OnDrop(clipboard, CTestMouseEvent(C2DPoint(55, 15)), 3), kDragDropNone) << "b takes nothing";
    // The point lies outside both widgets, so neither this call nor the leave after it adds to the
    // log. The drop had already ended b's part, hence no "b leave".
    EXPECT_EQ(target.OnDragEnter(clipboard, CTestMouseEvent(C2DPoint(95, 95)), 3), kDragDropNone) << "over no widget";
    target.OnDragLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"a enter 5,5", "a over 6,5", "a leave", "b enter 5,5", "b drop 5,5"}));
}

TEST_F(LightWidgetAdapterDragDrop, ATypeStaysAcceptedUntilEveryWidgetWithdrawsIt)
{
    auto TypesOf = [](IDragDropTarget& target) {
        std::vector<std::string> types;
        std::unique_ptr<Containers::IConstValueIterator<const char*>> it(target.BuildSupportedTypesIterator());
        for (it->MoveToBegin(); !it->IsAtEnd(); it->MoveNext())
            types.emplace_back(it->GetValue());
        return types;
    };
    // Two widgets have targets, yet the adapter registers only one on their behalf.
    ASSERT_EQ(host.adapter.GetDragDropRegistry().GetTargets().size(), 1u);
    EXPECT_EQ(TypesOf(*DropTarget()), std::vector<std::string>{"text/plain"});
    a->RemoveDragDropTarget(&aTarget);
    EXPECT_EQ(TypesOf(*DropTarget()), std::vector<std::string>{"text/plain"}) << "b still takes it";
    b->RemoveDragDropTarget(&bTarget);
    // With the last target gone, the adapter's own target disappears from both the manager and the
    // registry.
    EXPECT_EQ(DropTarget(), nullptr);
    EXPECT_TRUE(host.adapter.GetDragDropRegistry().GetTargets().empty());
    // Restores the state that the fixture's destructor takes down.
    a->AddDragDropTarget(&aTarget);
    b->AddDragDropTarget(&bTarget);
}

TEST_F(LightWidgetAdapterDragDrop, ADragBeginsOnlyOnALightWidgetsSource)
{
    CImageSource source;
    b->AddDragDropSource(&source);
    ASSERT_NE(manager.GetDragSource(), nullptr);
    CLightWidgetAdapterDragSource& adapterSource = *manager.GetDragSource();
    // The point is over a, which has no source, so the drag is refused here and in BeginDrag
    // below.
    EXPECT_FALSE(adapterSource.HitTest(C2DPoint(15, 15)));
    EXPECT_EQ(adapterSource.BeginDrag(CTestMouseEvent(C2DPoint(15, 15))), kDragDropNone);
    EXPECT_TRUE(adapterSource.HitTest(C2DPoint(55, 15)));
    EXPECT_EQ(adapterSource.BeginDrag(CTestMouseEvent(C2DPoint(55, 15))), kDragDropCopy | kDragDropMove);
    // The adapter passes the begin on to the source of the widget under the mouse, and later the
    // end as well.
    EXPECT_TRUE(source.IsDragging());
    // The corner of b at (50, 10) plus the offset (2, 3) gives (52, 13).
    EXPECT_EQ(adapterSource.GetDragImagePosition(), C2DPoint(52, 13)) << "the widget's place plus the source's offset";
    adapterSource.EndDrag(kDragDropNone);
    EXPECT_FALSE(source.IsDragging());
    // The source is a local object, so it has to be removed before the test ends. The adapter's
    // source goes with it, and adapterSource must not be used from here on.
    b->RemoveDragDropSource(&source);
    EXPECT_EQ(manager.GetDragSource(), nullptr);
}

} // namespace
} // namespace Zorvik::GUI::Tests
