/*
 * Checks the ready-made light widgets for text, bitmaps and arbitrary graphics, partly by the
 * events they raise and partly by the pixels they produce. For the pixels a widget is drawn into a
 * cleared 32-bit bitmap of its own size and one pixel is read back. Sizes and points are chosen so
 * that this single pixel tells the possible results apart.
 */
#include "../LightWidgetFixtures.h"
#include "Graphics/PixelReading.h"
#include "NotificationCounter.h"
#include "Zorvik/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/DrawShapes.h"

#include <gtest/gtest.h>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::Tests::ReadPixelWord;

// Draws the widget together with its children. The point has to lie within the widget's size,
// since the bitmap is no larger, and a pixel nothing was drawn on keeps its cleared value of 0.
// The inner block ends the surface before the bitmap is read.
std::uint32_t DrawnPixel(ILightWidget& widget, int x, int y)
{
    const C2DSize size = widget.GetSize();
    Graphics::CDIBBitmap target(size, 32);
    target.Clear();
    {
        std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
        widget.GetRecursiveGraphics()->Draw(*surface);
    }
    return ReadPixelWord(target, x, y);
}

TEST(TextLightWidgetTest, EveryTextIsMeasuredAndRedrawnEvenTheSameOne)
{
    LightWidgets::CTextLightWidget label(true);
    EXPECT_EQ(label.GetGraphics(), static_cast<Graphics::I2DGraphics*>(&label.m_drawer)) << "before any text";
    CNotificationCounter invalidated;
    label.GetInvalidateEvent()->AddListener(&invalidated);
    label.m_text.SetValue("Gain");
    // How many invalidations one text causes is left open; the test asks just that the second,
    // equal text adds to the count.
    const int afterFirst = invalidated.count;
    label.m_text.SetValue("Gain");
    EXPECT_GT(afterFirst, 0);
    EXPECT_GT(invalidated.count, afterFirst);
    EXPECT_GT(label.GetSize().width, 0) << "the widget takes the measured size";
    label.GetInvalidateEvent()->RemoveListener(&invalidated);
}

TEST(TextLightWidgetTest, OnlyAnOpaqueLabelFillsTheWindowColourBehindTheText)
{
    for (bool transparent : {true, false}) {
        LightWidgets::CTextLightWidget label(transparent);
        // With automatic sizing the label would shrink to its text and (58, 18) would fall
        // outside. At 60 x 20 the narrow letter leaves that corner to the background: 0 where
        // nothing was filled, opaque white where the label was.
        label.m_drawer.SetAutoSize(false);
        label.SetSize(C2DSize(60, 20));
        label.m_text.SetValue("i");
        EXPECT_EQ(DrawnPixel(label, 58, 18), transparent ? 0u : 0xFFFFFFFFu) << transparent;
    }
}

// A 2 x 2 image, red on the left and blue on the right.
Graphics::CDIBBitmap* MakeTwoColumnImage()
{
    auto* image = new Graphics::CDIBBitmap(C2DSize(2, 2), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(image->CreateDrawSurface());
    surface->GetSource().SetRGB(1, 0, 0);
    Graphics::FillRectangle(*surface, C2DRectangle(0, 0, 1, 2));
    surface->GetSource().SetRGB(0, 0, 1);
    Graphics::FillRectangle(*surface, C2DRectangle(1, 0, 1, 2));
    return image;
}

// Tiled, pixel (1, 0) is the image's blue column; stretched, it lies in the red half.
TEST(BitmapLightWidgetTest, StretchingWinsOverTiling)
{
    // Declared before the picture and so destroyed after it, as the picture is given a reference
    // to the image.
    std::unique_ptr<Graphics::CDIBBitmap> image(MakeTwoColumnImage());
    LightWidgets::CBitmapLightWidget picture;
    EXPECT_EQ(picture.GetSize(), C2DSize(0, 0)) << "no image yet";
    picture.m_imageGraphics.SetImage(*image);
    picture.SetSize(C2DSize(10, 10));
    picture.m_imageGraphics.SetDrawMode(1);
    // Tiles repeat every 2 pixels, so x = 1 falls on the second column. The mask leaves the top
    // byte out of the comparison.
    EXPECT_EQ(DrawnPixel(picture, 1, 0) & 0xFFFFFF, 0x0000FFu);
    picture.m_imageGraphics.SetDrawMode(2);
    const std::uint32_t stretched = DrawnPixel(picture, 1, 0);
    // Stretched from 2 to 10 pixels, each column becomes 5 wide and x = 1 lies well within the red
    // one. Comparing red with blue instead of an exact value allows for smoothing between the
    // columns.
    EXPECT_GT((stretched >> 16) & 0xFF, stretched & 0xFF);
}

// The widget leaves a borrowed graphics alive and no longer listens to it (AddressSanitizer
// would see a call into the deleted widget).
TEST(GraphicsLightWidgetTest, ABorrowedGraphicsOutlivesTheWidget)
{
    CCountingDrawer graphics(C2DSize(10, 10));
    {
        LightWidgets::CGraphicsLightWidget widget(&graphics, false);
        EXPECT_EQ(widget.GetGraphics(), &graphics);
    }
    // The widget is gone by now, and these calls would reach it if it were still listening. That
    // they run without touching it is the real check; the size compared below shows that the
    // graphics itself still works.
    graphics.SetSize(C2DSize(20, 20));
    graphics.Invalidate();
    EXPECT_EQ(graphics.GetSize(), C2DSize(20, 20));
}

} // namespace
} // namespace Zorvik::GUI::Tests
