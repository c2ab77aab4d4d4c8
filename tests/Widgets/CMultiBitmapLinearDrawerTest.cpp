#include "Zorvik/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include "Widgets/RectangleLog.h"
#include "Widgets/SolidImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;
using Zorvik::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
using Zorvik::Graphics::CDIBBitmap;

namespace {

// A bar with an unlit and a lit picture at image index 0, sized to them.
struct LinearBar {
    LinearBar(std::unique_ptr<CDIBBitmap> unlitImage, std::unique_ptr<CDIBBitmap> litImage, int before, int after)
        : unlit(std::move(unlitImage)), lit(std::move(litImage))
    {
        bar.GetUnlitImages().SetCount(1);
        bar.GetLitImages().SetCount(1);
        bar.GetUnlitImages().SetImage(0, *unlit);
        bar.GetLitImages().SetImage(0, *lit);
        bar.UpdateSize();
        bar.SetMarginBefore(before);
        bar.SetMarginAfter(after);
    }
    // The colour runs down the middle column, or along the middle row of a horizontal bar.
    std::string Shown()
    {
        const C2DSize size = bar.GetSize();
        auto picture = DrawnPicture(bar, size);
        return bar.IsHorizontal() ? Runs(*picture, false, size.height / 2) : Runs(*picture, true, size.width / 2);
    }

    std::unique_ptr<CDIBBitmap> unlit;
    std::unique_ptr<CDIBBitmap> lit;
    CMultiBitmapLinearDrawer bar;
};

// A picture of the given colour with its first ten columns green.
std::unique_ptr<CDIBBitmap> GreenFirstColumns(C2DSize size, std::uint32_t colour)
{
    auto image = MakeSolidImage(size, colour);
    auto* words = static_cast<std::uint32_t*>(image->GetBits());
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < 10; ++x)
            words[y * size.width + x] = Solid::kGreen;
    return image;
}

} // namespace

TEST(CMultiBitmapLinearDrawer, AVerticalBarLightsItsZonesAsThePositionSays)
{
    struct Case {
        float position;
        bool reversed;
        int before;
        int after;
        const char* shown;
    };
    const Case cases[] = {
        {0.0f, false, 10, 10, "B0-119"},
        {0.5f, false, 10, 10, "B0-59 R60-119"},
        {0.999f, false, 10, 10, "B0-9 R10-119"}, // the running area is full, the end zone waits for 1
        {1.0f, false, 10, 10, "R0-119"},
        {0.25f, true, 10, 10, "R0-84 B85-119"}, // lit from the end: its zone and 75 rows
        {0.5f, false, 0, 0, "B0-59 R60-119"},
        {0.5f, false, 80, 80, "B0-39 R40-119"}, // no running area: the two zones only
    };
    for (const Case& c : cases) {
        LinearBar b(MakeSolidImage({20, 120}, Solid::kBlue), MakeSolidImage({20, 120}, Solid::kRed), c.before, c.after);
        b.bar.SetPosition(c.position);
        b.bar.SetReversed(c.reversed);
        EXPECT_EQ(b.Shown(), c.shown) << c.position << (c.reversed ? " reversed" : "") << " margins " << c.before;
    }
}

TEST(CMultiBitmapLinearDrawer, AHorizontalBarRunsRightwardsAndReadsANarrowerLitPictureRightAligned)
{
    struct Case {
        int before;
        int after;
        const char* shown;
    };
    // The lit picture is 110 wide, its first ten columns green: column k shows at k + 10 (the
    // start zone reads it unshifted).
    const Case cases[] = {
        {10, 10, "G0-19 R20-59 B60-119"},
        {0, 0, ".0-9 G10-19 R20-59 B60-119"}, // nothing of the picture lies left of column 10
    };
    for (const Case& c : cases) {
        LinearBar b(MakeSolidImage({120, 20}, Solid::kBlue), GreenFirstColumns({110, 20}, Solid::kRed), c.before, c.after);
        b.bar.SetHorizontal(true);
        b.bar.SetPosition(0.5f);
        EXPECT_EQ(b.Shown(), c.shown) << "margins " << c.before;
    }
    LinearBar same(MakeSolidImage({120, 20}, Solid::kBlue), MakeSolidImage({120, 20}, Solid::kRed), 10, 20);
    same.bar.SetHorizontal(true);
    same.bar.SetPosition(0.5f); // L = 90, F = 45
    EXPECT_EQ(same.Shown(), "R0-54 B55-119");
}

TEST(CMultiBitmapLinearDrawer, SettersRedrawTheWholeBarOnlyWhenTheValueChanged)
{
    LinearBar b(MakeSolidImage({20, 120}, Solid::kBlue), MakeSolidImage({20, 120}, Solid::kRed), 0, 0);
    CRectangleLog log(b.bar);
    std::vector<Zorvik::Core::C2DRectangle>& invalidated = log.rectangles;
    const std::function<void(CMultiBitmapLinearDrawer&, bool)> setters[] = {
        [](CMultiBitmapLinearDrawer& d, bool change) { d.SetPosition(change ? 0.5f : 0.0f); },
        [](CMultiBitmapLinearDrawer& d, bool change) { d.SetImageIndex(change ? 1 : 0); },
        [](CMultiBitmapLinearDrawer& d, bool change) { d.SetReversed(change); },
        [](CMultiBitmapLinearDrawer& d, bool change) { d.SetHorizontal(change); },
        [](CMultiBitmapLinearDrawer& d, bool change) { d.SetMarginBefore(change ? 3 : 0); },
        [](CMultiBitmapLinearDrawer& d, bool change) { d.SetMarginAfter(change ? 3 : 0); },
        [](CMultiBitmapLinearDrawer& d, bool change) { d.SetOpacity(change ? 0.5 : 1.0); },
    };
    int i = 0;
    for (const auto& set : setters) {
        set(b.bar, false);
        EXPECT_TRUE(invalidated.empty()) << "setter " << i;
        set(b.bar, true);
        set(b.bar, true);
        ASSERT_EQ(invalidated.size(), 1u) << "setter " << i;
        EXPECT_EQ(invalidated[0], Zorvik::Core::C2DRectangle(0, 0, 20, 120)) << "setter " << i;
        invalidated.clear();
        ++i;
    }
}

// An unlit picture whose black mask is never hit: only the lit side of the split answers.
TEST(CMultiBitmapLinearDrawer, HitTestingSplitsTheUnlitPictureProportionally)
{
    struct Case {
        bool horizontal;
        C2DPoint point;
        bool hit;
    };
    const Case cases[] = {
        {false, {5, 89}, false}, {false, {5, 90}, true}, // lit from row (int)(120 x 0.75 + 0.5)
        {true, {29, 5}, true}, {true, {30, 5}, false},   // lit below column (int)(120 x 0.25 + 0.5)
    };
    for (const Case& c : cases) {
        const C2DSize size = c.horizontal ? C2DSize(120, 120) : C2DSize(20, 120);
        LinearBar b(MakeSolidImage(size, Solid::kBlue), MakeSolidImage(size, Solid::kRed), 10, 10);
        auto mask = MakeSolidImage(size, 0xFF000000u);
        b.bar.GetUnlitImages().SetImage(0, *b.unlit, mask.get());
        b.bar.SetHorizontal(c.horizontal);
        b.bar.SetPosition(0.25f);
        EXPECT_EQ(b.bar.HitTest(c.point), c.hit) << c.point.x << ", " << c.point.y;
    }
}

TEST(CMultiBitmapLinearDrawer, SizeAndTransparencyComeFromBothCatalogs)
{
    LinearBar b(MakeSolidImage({20, 120}, Solid::kBlue), MakeSolidImage({30, 100}, Solid::kRed), 0, 0);
    EXPECT_EQ(b.bar.GetSize(), C2DSize(30, 120)) << "the largest width and the largest height";
    EXPECT_FALSE(b.bar.IsTransparent());
    b.bar.SetImageIndex(1);
    EXPECT_TRUE(b.bar.IsTransparent()) << "no picture at that index";
    b.bar.SetImageIndex(0);
    b.bar.GetLitImages().SetAlphaImage(0, *b.lit, nullptr, 128);
    EXPECT_TRUE(b.bar.IsTransparent());
    CMultiBitmapLinearDrawer empty;
    EXPECT_EQ(empty.GetMaxImageSize(), C2DSize(0, 0));
}
