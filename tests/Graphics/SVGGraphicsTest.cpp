/*
 * Checks SVG graphics through what they produce: document text, sizes, hit tests, invalidation
 * counts and pixels. Most tests wrap a markup fragment and its attributes with MakeSourceGraphics,
 * then set scale, margins and size before reading a result, because the document and the inner
 * size follow from those values. The luminance test instead hands a parsed image straight to a
 * plain graphics object. Drawing tests clear a 32-bit bitmap first, so that an untouched pixel
 * reads as 0. The locale test changes process-wide state and depends on its scope object to put it
 * back.
 */
#include "PixelReading.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CSVGSourceGraphics.h"
#include "Zorvik/Graphics/SVGImages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace Zorvik::Graphics::Tests {
namespace {

// Increments before it compares, so the first call already returns true. It is registered by
// address and has to be removed from the event before it goes out of scope.
struct CSvgInvalidationCounter : Core::TIArgCommand<const Core::C2DRectangle&> {
    bool Execute(const Core::C2DRectangle&) override { return ++count > 0; }
    int count = 0;
};

// Switches the process's number format to one with a decimal comma for the scope, as a host
// may; skipped where no such locale is installed.
class CCommaLocaleScope {
public:
    // A null locale only queries the current one. The answer is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    CCommaLocaleScope() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        // When the locale is not installed, setlocale returns null and changes nothing, so the
        // restore in the destructor is then harmless.
        m_switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CCommaLocaleScope() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    bool IsSwitched() const { return m_switched; }

private:
    std::string m_previous;
    bool m_switched = false;
};

std::unique_ptr<CSVGSourceGraphics> MakeSourceGraphics(const char* markup,
                                                       std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    // This set is gone when the function returns, yet tests find its attributes in documents
    // written later, so SetSource has to have taken over what it needs.
    Containers::CNamedAttributes named;
    for (const auto& [name, value] : attributes)
        named.SetAttribute(name, value);
    auto graphics = std::make_unique<CSVGSourceGraphics>();
    graphics->SetSource(markup, &named);
    return graphics;
}

TEST(SVGSourceGraphicsTest, TheDocumentIsLaidOutInUnscaledUnitsWhateverTheLocale)
{
    CCommaLocaleScope comma;
    if (!comma.IsSwitched())
        GTEST_SKIP() << "no locale with a decimal comma";
    auto graphics = MakeSourceGraphics("<rect width=\"100\" height=\"50\" fill=\"#ffffff\"/>\n", {});
    // The size is in scaled units: 200 x 100 at scale 2, without margins, makes a document of 100
    // x 50.
    graphics->SetScale(2);
    graphics->SetSize(Core::C2DSize(200, 100));
    // The generated numbers keep a decimal point although the C locale now prints a comma, which
    // would not be a valid SVG number.
    EXPECT_STREQ(graphics->WriteDocument(true).GetString(),
                 "<svg width=\"100.000000\" height=\"50.000000\" viewBox=\"0 0 100.000000 50.000000\">\n"
                 "<rect width=\"100\" height=\"50\" fill=\"#ffffff\"/>\n</svg>\n");
    EXPECT_FALSE(graphics->IsTransparent()) << "the document parsed and covers the whole size";
    // The rectangle spans all 100 x 50 units, so after scaling even the last pixel, (199, 99), is
    // hit.
    EXPECT_TRUE(graphics->HitTest(Core::C2DPoint(199, 99)));
}

TEST(SVGSourceGraphicsTest, AttributesAreEscapedAndAGivenViewBoxIsKept)
{
    // A raw quote would end the attribute value early and a raw ampersand would start an entity,
    // so both must be escaped for the document to parse.
    auto graphics = MakeSourceGraphics("", {{"id", "a\"b&c"}, {"viewBox", "0 0 5 5"}});
    graphics->SetSize(Core::C2DSize(10, 10));
    std::string document = graphics->WriteDocument(true).GetString();
    EXPECT_NE(document.find(" id=\"a&quot;b&amp;c\""), std::string::npos) << document;
    EXPECT_NE(document.find(" viewBox=\"0 0 5 5\""), std::string::npos) << document;
    EXPECT_EQ(document.find("viewBox=\"0 0 10"), std::string::npos) << "no generated viewBox";
    // The size was set above, so passing false is what leaves width out; -1 means the text was not
    // found.
    EXPECT_EQ(graphics->WriteDocument(false).Find("width="), -1) << "no size attributes";
}

TEST(SVGSourceGraphicsTest, FittingAddsTheMarginsToTheScaledImage)
{
    auto graphics = MakeSourceGraphics("", {{"viewBox", "0 0 40 30"}});
    graphics->SetScale(1.5);
    graphics->SetHorizontalMargin(2);
    graphics->SetVerticalMargin(3);
    graphics->FitSizeToImage();
    // 40 * 1.5 + 2 * 2 = 64 and 30 * 1.5 + 2 * 3 = 51; the inner graphics get the same size
    // without the margins.
    EXPECT_EQ(graphics->GetSize(), Core::C2DSize(64, 51));
    EXPECT_EQ(graphics->GetInnerGraphics().GetSize(), Core::C2DSize(60, 45));

    graphics->SetHorizontalMargin(6);
    graphics->SetSize(Core::C2DSize(10, 10));
    // The margins take 12 of the 10 units of width, which is held at 0 rather than going to -2;
    // the height keeps 10 - 2 * 3 = 4.
    EXPECT_EQ(graphics->GetInnerGraphics().GetSize(), Core::C2DSize(0, 4));
}

TEST(SVGSourceGraphicsTest, EqualValuesChangeNothingAndOpacityIsLeftToTheCaller)
{
    auto graphics = MakeSourceGraphics("<rect width=\"4\" height=\"4\"/>", {});
    CSvgInvalidationCounter counter;
    graphics->GetInvalidateRectEvent().AddListener(&counter);
    graphics->SetScale(2);
    graphics->SetScale(2);
    graphics->SetHorizontalMargin(0);
    graphics->SetVerticalMargin(1);
    graphics->SetVerticalMargin(1);
    // One for the first SetScale and one for the first SetVerticalMargin. The repeated calls, and
    // a horizontal margin of 0 that was already 0, add nothing.
    EXPECT_EQ(counter.count, 2);
    EXPECT_FALSE(graphics->SetOpacity(0.5));
    CSVGGraphics plain;
    EXPECT_FALSE(plain.SetOpacity(0.5));
    // The counter is declared after the graphics and so is destroyed first; removing it keeps the
    // event from holding a dead pointer.
    graphics->GetInvalidateRectEvent().RemoveListener(&counter);
}

// A black, a white and an empty third: only light, opaque pixels take the mouse.
TEST(SVGGraphicsTest, HitTestsFollowTheLuminanceOfTheStretchedImage)
{
    CSVGGraphics graphics;
    graphics.SetImage(CreateSVGImageFromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="1">)"
        R"(<rect width="1" height="1" fill="#000000"/><rect x="1" width="1" height="1" fill="#ffffff"/></svg>)"));
    graphics.SizeToImage();
    EXPECT_EQ(graphics.GetSize(), Core::C2DSize(3, 1));
    // Stretches each unit of the image to 10 pixels, so x 5, 15 and 25 lie in the middle of the
    // black, white and empty thirds.
    graphics.SetSize(Core::C2DSize(30, 10));
    EXPECT_FALSE(graphics.HitTest(Core::C2DPoint(5, 5)));
    EXPECT_TRUE(graphics.HitTest(Core::C2DPoint(15, 5)));
    EXPECT_FALSE(graphics.HitTest(Core::C2DPoint(25, 5)));
    // With a width of 30 the last column is 29, so 30 and -1 both lie just outside.
    EXPECT_FALSE(graphics.HitTest(Core::C2DPoint(30, 5)));
    EXPECT_FALSE(graphics.HitTest(Core::C2DPoint(-1, 5)));
    EXPECT_TRUE(graphics.IsTransparent());

    // The size stays 30 x 10, and white now covers all of it; an answer kept from the previous
    // image would still say transparent.
    graphics.SetImage(CreateSVGImageFromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="1"><rect width="3" height="1" fill="#ffffff"/></svg>)"));
    EXPECT_FALSE(graphics.IsTransparent()) << "the cache follows a new image";
    graphics.SetImage(nullptr);
    EXPECT_TRUE(graphics.IsTransparent());
    graphics.SetSize(Core::C2DSize(0, 0));
    EXPECT_TRUE(graphics.IsTransparent());
}

TEST(SVGSourceGraphicsTest, DrawsAtTheScaleInsideTheMargins)
{
    // The red rectangle comes later in the markup and so paints over the right half of the blue
    // one.
    auto graphics = MakeSourceGraphics(R"(<rect width="10" height="5" fill="#0000ff"/><rect x="5" width="5" height="5" fill="#ff0000"/>)",
                                       {{"viewBox", "0 0 10 5"}});
    graphics->SetScale(2);
    graphics->SetHorizontalMargin(1);
    graphics->SetVerticalMargin(1);
    graphics->FitSizeToImage();
    // An assertion, since the bitmap and all pixel positions below depend on it: 10 * 2 + 2 * 1 =
    // 22 and 5 * 2 + 2 * 1 = 12.
    ASSERT_EQ(graphics->GetSize(), Core::C2DSize(22, 12));
    CDIBBitmap target(graphics->GetSize(), 32);
    target.Clear();
    graphics->Draw(*DrawOn(target));
    EXPECT_EQ(ReadPixelWord(target, 0, 0), 0u) << "margin";
    EXPECT_EQ(ReadPixelWord(target, 21, 11), 0u) << "margin";
    // Pixel words read as alpha, red, green, blue: this is opaque blue at the first pixel inside
    // the margins.
    EXPECT_EQ(ReadPixelWord(target, 1, 1), 0xFF0000FFu);
    EXPECT_EQ(ReadPixelWord(target, 10, 10), 0xFF0000FFu);
    EXPECT_EQ(ReadPixelWord(target, 11, 1), 0xFFFF0000u) << "x 5 of the document lands at 1 + 2 * 5";
    // The image covers x 1 to 20 and y 1 to 10, so this is its last pixel.
    EXPECT_EQ(ReadPixelWord(target, 20, 10), 0xFFFF0000u);
}

TEST(SVGSourceGraphicsTest, MarkupThatDoesNotParseDrawsNothing)
{
    // The tag is never closed, so the document around it is malformed. Drawing and hit tests must
    // then behave as if there were no image.
    auto graphics = MakeSourceGraphics("<rect width=\"10\"", {});
    graphics->SetSize(Core::C2DSize(10, 10));
    CDIBBitmap target(graphics->GetSize(), 32);
    target.Clear();
    graphics->Draw(*DrawOn(target));
    EXPECT_EQ(ReadPixelWord(target, 5, 5), 0u);
    EXPECT_FALSE(graphics->HitTest(Core::C2DPoint(5, 5)));
    EXPECT_TRUE(graphics->IsTransparent());
}

} // namespace
} // namespace Zorvik::Graphics::Tests
