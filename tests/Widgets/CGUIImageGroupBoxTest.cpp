/*
 * Checks how a group box lays out and draws nine pieces, numbered row by row from the top left:
 * corners 0, 2, 6 and 8, edges 1, 3, 5 and 7, centre 4. The helper gives each piece a solid colour
 * and turns one row or column of the drawn picture into text, so R0-9 B10-89 means red in pixels 0
 * to 9 and blue in 10 to 89. The tests compare rectangles and colours, then cover transparency,
 * redrawing and the search for the widget under the pointer.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"

#include "Widgets/RectangleLog.h"
#include "Widgets/SolidImages.h"

#include <gtest/gtest.h>

using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DRectangle;
using Zorvik::Core::C2DSize;
using Zorvik::DataModel::GUIWidgets::CGUIImageGroupBox;
using Zorvik::DataModel::GUIWidgets::CImageGroupBoxGraphics;
using Zorvik::Graphics::CDIBBitmap;

namespace {

// A group box whose pieces are solid pictures; a piece without a size has no picture.
struct GroupBox {
    GroupBox(const C2DSize (&sizes)[9], const std::uint32_t (&colours)[9])
    {
        // The arrays are taken by reference with their length, so a call with fewer or more than
        // nine entries does not compile. A width of 0 marks a missing piece, which is also what
        // C2DSize() gives.
        for (int i = 0; i < 9; ++i) {
            if (sizes[i].width == 0)
                continue;
            pictures[i] = MakeSolidImage(sizes[i], colours[i]);
            box.GetBoxGraphics().SetPieceImage(i, *pictures[i]);
        }
    }
    std::string Row(int y)
    {
        // The box is drawn afresh at its current size on each call, so a change made between two
        // calls shows in the second.
        return Runs(*DrawnPicture(box.GetBoxGraphics(), box.GetBoxGraphics().GetSize()), false, y);
    }
    std::string Column(int x)
    {
        return Runs(*DrawnPicture(box.GetBoxGraphics(), box.GetBoxGraphics().GetSize()), true, x);
    }

    // Declared before the box so that the pictures outlive it, as the box goes on drawing from
    // them.
    std::unique_ptr<CDIBBitmap> pictures[9];
    CGUIImageGroupBox box;
};

constexpr std::uint32_t R = Solid::kRed;
constexpr std::uint32_t G = Solid::kGreen;
constexpr std::uint32_t B = Solid::kBlue;
constexpr std::uint32_t Y = Solid::kYellow;

// 10 x 10 corners, edges 10 pixels thick, a 1 x 1 centre.
const C2DSize kFrame[9] = {{10, 10}, {1, 10}, {10, 10}, {10, 1}, {1, 1}, {10, 1}, {10, 10}, {1, 10}, {10, 10}};

} // namespace

TEST(CGUIImageGroupBox, CornersKeepTheirSizeWhileEdgesAndCentreFillTheRest)
{
    GroupBox g(kFrame, {R, B, R, B, G, B, R, B, R});
    g.box.SetSize(C2DSize(100, 60));
    // The corners take 10 pixels at each end, which leaves 100 - 20 = 80 across and 60 - 20 = 40
    // down for the edges and the centre. The 1 pixel pictures are repeated to fill that.
    const C2DRectangle expected[9] = {{0, 0, 10, 10},  {10, 0, 80, 10},  {90, 0, 10, 10},
                                      {0, 10, 10, 40}, {10, 10, 80, 40}, {90, 10, 10, 40},
                                      {0, 50, 10, 10}, {10, 50, 80, 10}, {90, 50, 10, 10}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(g.box.GetBoxGraphics().GetPieceRectangle(i), expected[i]) << "piece " << i;
    EXPECT_EQ(g.Row(5), "R0-9 B10-89 R90-99");
    EXPECT_EQ(g.Row(30), "B0-9 G10-89 B90-99");
    EXPECT_EQ(g.Column(50), "B0-9 G10-49 B50-59");
    EXPECT_FALSE(g.box.GetBoxGraphics().IsTransparent());
}

TEST(CGUIImageGroupBox, ABoxSmallerThanItsCornersDrawsThemOverlappingInIndexOrder)
{
    GroupBox g(kFrame, {R, B, G, B, B, B, B, B, Y});
    g.box.SetSize(C2DSize(15, 15));
    // Two corners need 20 pixels and the box has 15, so the length of the edge stops at 0 instead
    // of becoming -5.
    EXPECT_EQ(g.box.GetBoxGraphics().GetPieceRectangle(1), C2DRectangle(10, 0, 0, 10));
    EXPECT_EQ(g.box.GetBoxGraphics().GetPieceRectangle(4), C2DRectangle(10, 10, 0, 0));
    // The right corner starts at 15 - 10 = 5 and covers the left one from there, being drawn
    // later. Row 7 lies in all four corners, as the bottom ones start at y = 5, and there pieces 6
    // and 8 win.
    EXPECT_EQ(g.Row(2), "R0-4 G5-14");
    EXPECT_EQ(g.Row(7), "B0-4 Y5-14");
}

// The centre picture is red in its left half, green in its right half.
TEST(CGUIImageGroupBox, ACentreAloneFillsTheWholeBoxTiledOrStretched)
{
    GroupBox g({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
               {0, 0, 0, 0, G, 0, 0, 0, 0});
    // The pixels are changed after the picture was handed to the box, so the expected red depends
    // on the box drawing from these bits and not from an earlier copy. All rows are written alike,
    // so it doesn't matter whether the first row is the top or the bottom one.
    auto* words = static_cast<std::uint32_t*>(g.pictures[4]->GetBits());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            words[y * 10 + x] = R;
    g.box.SetSize(C2DSize(35, 25));
    // Three whole tiles of 10 cover 0 to 29, and the fourth is cut off after its red half.
    EXPECT_EQ(g.Row(20), "R0-4 G5-9 R10-14 G15-19 R20-24 G25-29 R30-34");
    EXPECT_EQ(g.Column(7), "G0-24");
    EXPECT_FALSE(g.box.GetBoxGraphics().IsTransparent());

    g.box.GetBoxGraphics().SetFillMode(CImageGroupBoxGraphics::kStretched);
    auto picture = DrawnPicture(g.box.GetBoxGraphics(), C2DSize(35, 25));
    // Stretched 3.5 times, red ends at 17.5, and the samples keep clear of that blurred border.
    // Points 22 and 34 tell the modes apart: tiling would show red at both.
    EXPECT_EQ(PixelOf(*picture, 2, 20), R);
    EXPECT_EQ(PixelOf(*picture, 14, 20), R);
    EXPECT_EQ(PixelOf(*picture, 22, 20), G);
    EXPECT_EQ(PixelOf(*picture, 34, 24), G);
    EXPECT_FALSE(g.box.GetBoxGraphics().IsTransparent());
}

TEST(CGUIImageGroupBox, ItIsTransparentWhereItsPicturesLeaveAHole)
{
    struct Case {
        const char* what;
        unsigned present; // bit i: piece i has a picture
        bool transparent;
    };
    // A hole depends on the pieces beside it. With the corners present, a missing top edge leaves
    // a gap 80 wide and 10 high. With the centre alone, the missing edges have no thickness, so
    // the centre reaches the border.
    const Case cases[] = {
        {"all nine", 0x1FF, false},
        {"no picture", 0x000, true},
        {"the centre alone", 0x010, false},
        {"the top edge missing beside its corners", 0x1FD, true},
        {"a corner alone", 0x001, true},
    };
    for (const Case& c : cases) {
        C2DSize sizes[9];
        for (int i = 0; i < 9; ++i)
            sizes[i] = (c.present >> i) & 1 ? kFrame[i] : C2DSize();
        GroupBox g(sizes, {R, B, R, B, G, B, R, B, R});
        g.box.SetSize(C2DSize(100, 60));
        EXPECT_EQ(g.box.GetBoxGraphics().IsTransparent(), c.transparent) << c.what;
    }
    GroupBox g(kFrame, {R, B, R, B, G, B, R, B, R});
    // Index 9 is one past the last piece, and the call must change nothing. The same call with
    // index 0 then shows that alpha 128 does make the box transparent.
    g.box.GetBoxGraphics().SetPieceAlphaImage(9, *g.pictures[0], nullptr, 128); // no such piece
    EXPECT_FALSE(g.box.GetBoxGraphics().IsTransparent());
    g.box.GetBoxGraphics().SetPieceAlphaImage(0, *g.pictures[0], nullptr, 128);
    EXPECT_TRUE(g.box.GetBoxGraphics().IsTransparent()) << "a see-through piece";
}

TEST(CGUIImageGroupBox, AChangedFillModeRedrawsTheBox)
{
    GroupBox g(kFrame, {R, B, R, B, G, B, R, B, R});
    g.box.SetSize(C2DSize(100, 60));
    // The log starts after the box has its size, so the redraw from resizing is not in it.
    CRectangleLog log(g.box.GetBoxGraphics());
    // Tiled is already the mode of a new box, so setting it again may not cause a redraw.
    g.box.GetBoxGraphics().SetFillMode(CImageGroupBoxGraphics::kTiled);
    EXPECT_TRUE(log.rectangles.empty());
    g.box.GetBoxGraphics().SetFillMode(CImageGroupBoxGraphics::kStretched);
    EXPECT_EQ(log.rectangles, std::vector<C2DRectangle>{C2DRectangle(0, 0, 100, 60)});
}

// The search for the widget under the pointer passes over the box, drawn as it is there.
TEST(CGUIImageGroupBox, APointerOverTheBoxReachesTheWidgetBelow)
{
    GroupBox g(kFrame, {R, B, R, B, G, B, R, B, R});
    g.box.SetSize(C2DSize(100, 60));
    // The drawing itself is hit at this point, yet the box does not take the mouse there. The two
    // answers have to stay separate. At x = 100 the drawing is missed as well, since the last
    // column is 99.
    EXPECT_TRUE(g.box.GetBoxGraphics().HitTest(C2DPoint(50, 30)));
    EXPECT_FALSE(Zorvik::GUI::CLightWidgetAdapterInput::TakesMouseAt(g.box, C2DPoint(50, 30)));
    EXPECT_FALSE(g.box.GetBoxGraphics().HitTest(C2DPoint(100, 30))) << "outside every piece";
}
