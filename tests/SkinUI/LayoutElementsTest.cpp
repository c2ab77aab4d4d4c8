/*
 * Builds skins from rows, columns, tables, widgets and inline pictures and checks the resulting
 * sizes, pixels, child windows and logged messages. Plain coloured squares serve as content, so a
 * single pixel tells which cell lies at a place. One test runs at two scales, and several others
 * pass a scale to the build to see how skin pixels turn into screen pixels. Style inheritance is
 * observed by a probe registered as an element of its own, which records what the handler reports
 * at the moment the parser reaches it.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Graphics/CSharedFont.h"

#include <string>
#include <vector>

#include "Platform/Win32/WindowGeometry.h"

namespace {

// Returns the markup of an inline picture filled with one colour; the side is in skin pixels and
// is scaled with the skin.
std::string Square(const char* colour, int size = 20)
{
    const std::string side = std::to_string(size);
    return "<svg width=\"" + side + "\" height=\"" + side + "\"><rect x=\"0\" y=\"0\" width=\"" + side + "\" height=\""
           + side + "\" fill=\"" + colour + "\"/></svg>";
}

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kYellow = 0xFFFF00, kBlack = 0;

class LayoutElementsTest : public CSkinBuildFixture, public ::testing::WithParamInterface<double> {};

// A row of two squares around a 10 x 20 widget, over a table of two rows, each a square: the
// root column is as wide as the row, the table centred under it.
TEST_P(LayoutElementsTest, RowsTablesAndPicturesAreSizedAndPlacedByTheirCells)
{
    const double scale = GetParam();
    ASSERT_TRUE(Build("<SKIN><ROW>" + Square("#ff0000") + "<WIDGET width=\"10\" height=\"20\"/>" + Square("#0000ff")
                          + "</ROW><TABLE><TABLE_ROW>" + Square("#00ff00") + "</TABLE_ROW><TABLE_ROW>"
                          + Square("#ffff00") + "</TABLE_ROW></TABLE></SKIN>",
                      scale));
    // The cast cuts off the fraction: at scale 1.5, skin pixel 25 becomes 37 and not 38.
    const auto at = [scale](double skinPixels) { return static_cast<int>(skinPixels * scale); };
    // The row is 20 + 10 + 20 = 50 wide, and its height of 20 plus two table rows of 20 gives 60.
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(at(50), at(60)));
    EXPECT_EQ(Pixel(at(10), at(10)), kRed);
    EXPECT_EQ(Pixel(at(25), at(10)), kBlack) << "the widget is transparent over the black root";
    EXPECT_EQ(Pixel(at(40), at(10)), kBlue);
    EXPECT_EQ(Pixel(at(25), at(30)), kGreen);
    EXPECT_EQ(Pixel(at(25), at(50)), kYellow);
    // The table is 20 wide in a column of 50, so it covers skin pixels 15 to 34 and leaves 10 to
    // the root.
    EXPECT_EQ(Pixel(at(10), at(30)), kBlack) << "the table is centred";
}

INSTANTIATE_TEST_SUITE_P(Scales, LayoutElementsTest, ::testing::Values(1.0, 1.5));

using LayoutElements = CSkinBuildFixture;

TEST_F(LayoutElements, ATableRowOutsideATableFailsAndLaterElementsAreBuilt)
{
    EXPECT_FALSE(Build("<SKIN><TABLE_ROW/>" + Square("#ff0000") + "</SKIN>"));
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageError, "Cannot TABLE_ROW element outside a TABLE element."));
    EXPECT_EQ(Pixel(10, 10), kRed);
}

TEST_F(LayoutElements, AGivenWidthStaysAndTheOtherDimensionFollowsTheContent)
{
    ASSERT_TRUE(Build("<SKIN><ROW width=\"100\">" + Square("#ff0000") + "</ROW><CELL layout_type=\"foo\">"
                      + Square("#00ff00") + Square("#0000ff") + "</CELL></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(100, 60)) << "a row of 100 by 20, a column of 20 by 40";
    EXPECT_EQ(Pixel(50, 10), kRed) << "the square is centred in the row";
    // The column of 20 is centred in the width of 100 that the row sets, so it covers 40 to 59 and
    // x = 50 meets it.
    EXPECT_EQ(Pixel(50, 30), kGreen);
    EXPECT_EQ(Pixel(50, 50), kBlue) << "an unknown layout type is a column";
}

} // namespace

namespace {

// The host's child windows from the top of the stacking order down, by their top edge.
std::vector<int> ChildTopsTopFirst(Platform::HWND parent)
{
    std::vector<int> tops;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the list runs from top
    // to bottom.
    for (Platform::HWND child = Platform::GetWindow(parent, Platform::GW_CHILD); child != nullptr;
         child = Platform::GetWindow(child, Platform::GW_HWNDNEXT)) {
        Platform::RECT rect{};
        // The rectangle is in screen coordinates, so its top equals the offset inside the parent
        // only while the parent stands at the top of the screen.
        Platform::GetWindowRect(child, &rect);
        tops.push_back(rect.top);
    }
    return tops;
}

TEST_F(LayoutElements, SystemWidgetsInSiblingCellsStackInDocumentOrder)
{
    ASSERT_TRUE(Build(R"(<SKIN><ROW><WIDGET system_widget="true" width="10" height="10"/></ROW>
        <ROW><WIDGET system_widget="true" width="10" height="10"/></ROW>
        <ROW><WIDGET width="10" height="10"/></ROW></SKIN>)"));
    // Only two windows are listed, because the plain widget of the third row has none of its own.
    // The second row's widget, at 10, lies above the first, at 0.
    EXPECT_EQ(ChildTopsTopFirst(host.GetSystemObject()), (std::vector<int>{10, 0})) << "the first at the bottom";
}

TEST_F(LayoutElements, AnOpenGLWidgetIsHostedNativelyWithAWarning)
{
    ASSERT_TRUE(Build(R"(<SKIN><WIDGET opengl="true" width="10" height="10"/></SKIN>)"));
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageWarning), 1);
    EXPECT_EQ(ChildTopsTopFirst(host.GetSystemObject()).size(), 1u);
}

// What an element sees of the style of the elements around it.
struct CStyleProbe : Zorvik::AppEngine::CSkinParser::IStartElementCommand {
    explicit CStyleProbe(Zorvik::AppEngine::CSkinUIElementsHandler& handler) : handler(handler) {}
    // Adds one entry to each of the four lists, so that equal indexes belong to the same PROBE
    // element; returning true reports the element as handled.
    bool Execute(const Zorvik::Containers::IConstNamedAttributes&) override
    {
        fontHeights.push_back(handler.GetCurrentTextStyle().font->GetDescription().GetHeight());
        colours.push_back(handler.GetCurrentTextColor());
        escapements.push_back(handler.GetCurrentEscapement());
        const char* text = handler.GetParser().GetVariables().GetAttribute("PIXEL_SCALE_FACTOR");
        // A variable that is not set is stored as an empty text, which keeps this list as long as
        // the others.
        factors.emplace_back(text != nullptr ? text : "");
        return true;
    }
    Zorvik::AppEngine::CSkinUIElementsHandler& handler;
    std::vector<int> fontHeights;
    std::vector<int> colours;
    std::vector<double> escapements;
    std::vector<std::string> factors;
};

TEST_F(LayoutElements, ScalingMultipliesTheSkinScaleOnceAndAnInvalidFormulaKeepsIt)
{
    // The pointer is kept because the probe goes on collecting over both builds: the first adds
    // two entries and the second a third, hence front() and back() below.
    auto* probe = new CStyleProbe(handler);
    parser.RegisterStartElementCommand("PROBE", probe);
    ASSERT_TRUE(Build(R"(<SKIN><COLUMN scaling="2" text_color="#ff0000" font_escapement="90"><PROBE/></COLUMN>
        <PROBE/></SKIN>)", 1.5));
    EXPECT_EQ(probe->factors.front(), "3");
    // Inside the column the scale is 1.5 x 2 = 3 and outside it is 1.5, a ratio of 2; applying the
    // factor twice would give 4.
    EXPECT_EQ(probe->fontHeights[0], 2 * probe->fontHeights[1]) << "doubled once";
    EXPECT_EQ(probe->colours, (std::vector<int>{0xFF0000, 0}));
    EXPECT_EQ(probe->escapements, (std::vector<double>{90.0, 0.0})) << "the style ends with its element";

    EXPECT_FALSE(CSkinBuildFixture::Build(R"(<SKIN><COLUMN scaling="(("><PROBE/></COLUMN></SKIN>)", 1.5));
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageError, "Line 1:'((' is an invalid formula."));
    // The build fails, yet the probe inside the column still ran and saw the skin's own scale.
    EXPECT_EQ(probe->factors.back(), "1.5");
}

TEST_F(LayoutElements, APictureGivenOnlyAWidthKeepsItsNaturalHeight)
{
    ASSERT_TRUE(Build(R"(<SKIN><svg width="40" viewBox="0 0 20 10"><rect x="0" y="0" width="20" height="10" fill="#ff0000"/></svg></SKIN>)"));
    // Keeping the proportions of the view box would have given a height of 20.
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(40, 10)) << "the picture's own size is 20 by 10";
}

TEST_F(LayoutElements, HostileSizesStayWithinWhatABitmapCanMeasure)
{
    // Times 1.5 the size would leave the int range: it is held at 32767 skin pixels.
    ASSERT_TRUE(Build(R"(<SKIN><WIDGET width="2000000000" height="2000000000"/></SKIN>)", 1.5));
    // 32767 x 1.5 is about 49150, which lies between the two bounds; 2000000000 x 1.5 would exceed
    // the largest int, 2147483647.
    EXPECT_LT(host.GetSize().width, 50000);
    EXPECT_GT(host.GetSize().width, 40000);
}

} // namespace

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/CSVGGraphics.h"
#include "Zorvik/Graphics/SVGImages.h"

#include "TempFolder.h"

#include <fstream>

namespace {

TEST_F(LayoutElements, AnInlinePictureDrawsAsTheSameDocumentLoadedFromAFile)
{
    const char* content = R"(<circle cx="10" cy="10" r="7" fill="#ff8000"/><rect x="2" y="15" width="9" height="3"/>)";
    Zorvik::Tests::TempFolder folder;
    const std::string path = (folder.GetPath() / "picture.svg").string();
    // The temporary stream closes with this statement, so the whole document is on disk before it
    // is loaded below.
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)" << content << "</svg>";
    ASSERT_TRUE(Build(std::string(R"(<SKIN><svg width="20" height="20">)") + content + "</svg></SKIN>", 1.5));
    ASSERT_EQ(host.GetSize(), Zorvik::Core::C2DSize(30, 30));

    auto* file = new Zorvik::Graphics::CSVGGraphics;
    file->SetImage(Zorvik::Graphics::LoadSVGImageFile(path.c_str()));
    file->SetSize(Zorvik::Core::C2DSize(30, 30));
    Zorvik::GUI::CLightWidgetAdapter beside(new Zorvik::GUI::LightWidgets::CGraphicsLightWidget(file, true), true);
    // Both pictures are 30 wide, so an offset of 100 keeps them apart in the same window, where
    // they can be compared pixel by pixel.
    beside.SetPosition(Zorvik::Core::C2DPoint(100, 0));
    ASSERT_TRUE(beside.CreateInWidget(window));
    driver.PumpUntilIdle();
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            differing += driver.GetWindowPixel(top, x, y) != driver.GetWindowPixel(top, 100 + x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // Two blank pictures would also match, so the centre is checked for the circle's colour: skin
    // pixel 10 times 1.5 is 15. The mask drops the top byte, which is not part of the colour.
    EXPECT_EQ(driver.GetWindowPixel(top, 15, 15) & 0xFFFFFF, 0xFF8000u);
}

} // namespace

namespace {

TEST_F(LayoutElements, OnlyTheElementsDefaultDecidesMouseSensitivityUnlessItSaysOtherwise)
{
    ASSERT_TRUE(Build(R"(<SKIN><ROW><WIDGET width="10" height="10"/><WIDGET width="10" height="10" mouse_sensitive="true"/>
        <WIDGET width="10" height="10" mouse_sensitive="True"/></ROW></SKIN>)"));
    // The three widgets are 10 wide and stand side by side, so x = 5, 15 and 25 are their middles.
    EXPECT_FALSE(host.IsMouseSensitiveAt(Zorvik::Core::C2DPoint(5, 5))) << "a plain widget is not by default";
    EXPECT_TRUE(host.IsMouseSensitiveAt(Zorvik::Core::C2DPoint(15, 5)));
    EXPECT_FALSE(host.IsMouseSensitiveAt(Zorvik::Core::C2DPoint(25, 5))) << "only \"true\" turns it on";
}

} // namespace
