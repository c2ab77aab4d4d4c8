/*
 * Holds the target cache to one rule: it answers like the full search for the mouse target,
 * whatever has happened to the tree since its last answer. One cache lives through a whole test
 * and carries its state from query to query. The main test first lets it answer at a point, then
 * changes the tree, then asks again and compares with the search, first there and then over the
 * whole area. A second test hides the tree and its window while an answer is held.
 */
#include "LightWidgetFixtures.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"
#include "Zorvik/GUI/CLightWidgetTargetCache.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// In a root of 60 x 60 that takes no input: a (10, 10, 30, 30) with its child a1 (5, 5, 10,
// 10), b above a (20, 20, 30, 30), and d (40, 0, 20, 60) above b, hidden; extra (2, 2, 6, 6)
// for a child to come.
class LightWidgetTargetCache : public ::testing::Test {
protected:
    LightWidgetTargetCache()
    {
        // The reference cast throws if the graphics is of another type, so a changed fixture fails
        // loudly instead of leaving the root hittable.
        dynamic_cast<CCountingDrawer&>(*root->GetGraphics()).hit = false;
        root->SetAdapter(&host.adapter, &manager);
        root->AddChild(a.get(), false, nullptr);
        a->AddChild(a1.get(), false, nullptr);
        root->AddChild(b.get(), false, nullptr);
        root->AddChild(d.get(), false, nullptr);
        d->Show(false);
    }
    ~LightWidgetTargetCache() override
    {
        // The widgets are borrowed and are destroyed in reverse order of declaration, children
        // before parents, so the parents drop them first. This includes b, which can still hold
        // extra when a test ends.
        a->RemoveAllChildren();
        b->RemoveAllChildren();
        root->RemoveAllChildren();
        root->SetAdapter(nullptr, nullptr);
    }

    // Splits the area: the size goes to the drawer, the position, relative to the later parent, to
    // the widget.
    static std::unique_ptr<LightWidgets::CGraphicsLightWidget> Make(C2DRectangle area)
    {
        return MakeWidget(new CCountingDrawer(C2DSize(area.width, area.height)), C2DPoint(area.x, area.y));
    }
    static CCountingDrawer& DrawerOf(ILightWidget& widget)
    {
        return dynamic_cast<CCountingDrawer&>(*widget.GetGraphics());
    }

    // Every point of the root, and around it, answered by the cache as by the full search,
    // the cache taking over from the point before each one.
    void ExpectSameAsSearchEverywhere(const char* what)
    {
        // Goes one step past the 60 x 60 root on each side, 63 x 63 points. Neighbouring points
        // follow one another, so the cache is taken across the borders of the widgets. A failed
        // assertion leaves this helper only, and the caller goes on with its next row.
        for (int y = -1; y <= 61; ++y)
            for (int x = -1; x <= 61; ++x) {
                const C2DPoint point(x, y);
                ASSERT_EQ(cache.FindMouseTargetAt(*root, point),
                          CLightWidgetAdapterInput::FindMouseTargetAt(*root, point))
                    << what << " at " << x << "," << y;
            }
    }

    CTestHost host;
    CTestInputManager manager;
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> root = MakeWidget(new CCountingDrawer(C2DSize(60, 60)));
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> a = Make(C2DRectangle(10, 10, 30, 30));
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> a1 = Make(C2DRectangle(5, 5, 10, 10));
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> b = Make(C2DRectangle(20, 20, 30, 30));
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> d = Make(C2DRectangle(40, 0, 20, 60));
    // Out of the tree at first.
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> extra = Make(C2DRectangle(2, 2, 6, 6));
    // Declared last and so destroyed first, while the widgets it was asked about still exist.
    CLightWidgetTargetCache cache;
};

// Each change is made while the cache holds an answer at the point, which is asked first
// after the change and then with every other point.
TEST_F(LightWidgetTargetCache, AnswersAsTheFullSearchAcrossChangesOfTheTree)
{
    // The rows build on one another and cannot be reordered freely: each starts from the tree the
    // row before left. Once a is brought to the front it lies above b, so extra, at (22, 22) to
    // (28, 28) in the root, is added beneath it, and the answer at (24, 24) has to stay correct
    // although the new child is not on top.
    struct {
        const char* what;
        C2DPoint point;
        std::function<void()> change;
    } cases[] = {
        {"unchanged", C2DPoint(15, 15), [] {}},
        {"a sibling moved over the point", C2DPoint(15, 15), [&] { b->SetPosition(C2DPoint(5, 5)); }},
        {"the top widget moved away", C2DPoint(15, 15), [&] { b->SetPosition(C2DPoint(20, 20)); }},
        {"a hidden widget shown over it", C2DPoint(45, 30), [&] { d->Show(true); }},
        {"the widget on top hidden", C2DPoint(45, 30), [&] { d->Show(false); }},
        {"the widget beneath brought to the front", C2DPoint(25, 25), [&] { a->BringToFront(); }},
        {"a widget grown over the point", C2DPoint(17, 35), [&] { a1->SetSize(C2DSize(30, 30)); }},
        {"a child added under the point", C2DPoint(24, 24), [&] { b->AddChild(extra.get(), false, nullptr); }},
        {"the child removed", C2DPoint(23, 23), [&] { b->RemoveChild(extra.get()); }},
        {"the widget found disabled", C2DPoint(45, 45), [&] { b->Enable(false); }},
        {"the widget found missing the point", C2DPoint(17, 17), [&] { DrawerOf(*a1).hit = false; }},
        {"a widget declining the point over it, with a child that takes others", C2DPoint(17, 17),
         [&] {
             // At (5, 5) b covers 5 to 35 and so the point (17, 17), but it was disabled two rows
             // earlier. Its child extra now starts at (25, 25) in the root, which leaves the point
             // outside it.
             b->SetPosition(C2DPoint(5, 5));
             extra->SetPosition(C2DPoint(20, 20));
             b->AddChild(extra.get(), false, nullptr);
             b->BringToFront();
         }},
        {"the widget found leaving the tree", C2DPoint(20, 20), [&] { root->RemoveChild(a.get()); }},
    };
    for (auto& c : cases) {
        // The result is dropped on purpose; the call makes the cache hold an answer from before
        // the change.
        cache.FindMouseTargetAt(*root, c.point);
        c.change();
        // Asked before the sweep, which starts at (-1, -1) and would replace the held answer long
        // before it came to this point.
        ASSERT_EQ(cache.FindMouseTargetAt(*root, c.point), CLightWidgetAdapterInput::FindMouseTargetAt(*root, c.point))
            << c.what;
        ExpectSameAsSearchEverywhere(c.what);
    }
}

TEST_F(LightWidgetTargetCache, AHiddenTreeHasNoTarget)
{
    ASSERT_EQ(cache.FindMouseTargetAt(*root, C2DPoint(15, 15)), a.get());
    // The point stays the same throughout, so a cache that looked at the point alone would go on
    // giving the old target.
    root->Show(false);
    EXPECT_EQ(cache.FindMouseTargetAt(*root, C2DPoint(15, 15)), nullptr);
    root->Show(true);
    ASSERT_EQ(cache.FindMouseTargetAt(*root, C2DPoint(15, 15)), a.get());
    // The widgets keep their own visibility here; hiding the adapter alone has to be enough to end
    // the answer held from the query above.
    host.adapter.Show(false);
    EXPECT_EQ(cache.FindMouseTargetAt(*root, C2DPoint(15, 15)), nullptr) << "the adapter's window hidden";
}

} // namespace
} // namespace Zorvik::GUI::Tests
