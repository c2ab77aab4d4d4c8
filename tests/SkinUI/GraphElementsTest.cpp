/*
 * Builds small skins with graph elements and checks the pixels they draw, the settings of their
 * widgets or the parameters they publish. BuildElement empties the host, adds known curves and
 * descriptions to the model and then builds the markup, so one test can build several elements in
 * turn. Names passed to UseName must be given before that, because they are entered in the model
 * ahead of the build. The pixel helpers rely on a black background: whatever is not black counts
 * as drawn.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "TempFolder.h"
#include "Widgets/SampledFunctions.h"
#include "Zorvik/DataModel/GUIWidgets/CGUICurveRulers.h"
#include "Zorvik/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIRuler.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Zorvik::DataModel::Objects::CParamInfo;

// Graphs over the curve "line" (y = x), the curve "level" (y = the test's level) and the
// descriptions of "gx" and "gy" (reals from 0 to 1, default 0.5), drawn at the skin's top left.
class GraphElements : public CSkinBuildFixture {
protected:
    // The "level" curve reads a member of this class, which is destroyed before the host in the
    // base class. Unloading here removes the curve while that member still exists.
    ~GraphElements() override { host.Unload(); }

    // A skin of the element alone, over a model made anew (an unload empties it).
    bool BuildElement(const std::string& element, double scale = 1.0)
    {
        // The order matters: an unload after AddModel would take the new objects away again, and
        // the names must be in the model before the element that looks for them is built.
        host.Unload();
        AddModel();
        for (const std::string& name : usedNames)
            host.GetSkinData().GetModel().GetUsedNames()->AddName(name.c_str());
        return Build("<SKIN>" + element + "</SKIN>", scale);
    }
    void AddModel()
    {
        AddCurve("line", [](double x) { return x; });
        AddCurve("level", [this](double) { return level; });
        for (const char* name : {"gx", "gy"}) {
            auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
            // Only the type, the maximum and the default are set; the minimum keeps its initial
            // value.
            param->GetWritableInfo().SetType(2);
            param->GetWritableInfo().SetMax(1.0);
            param->GetWritableInfo().SetDefaultValue(0.5);
            host.GetSkinData().GetModel().AddCaptureParam(name, param, nullptr, true);
        }
    }
    void AddCurve(const char* name, std::function<double(double)> form)
    {
        auto* curve = new Zorvik::DataModel::Objects::CCaptureCurve(
            new SampledFunctions::CCurve(std::move(form), std::make_shared<SampledFunctions::CCounts>()));
        // Both axes are described as 0 to 1, so in a graph 100 pixels high the value 0.75 stands
        // about 25 pixels from the top.
        curve->GetWritableInfo().SetXInfo(CParamInfo(2, 0, 1));
        curve->GetWritableInfo().SetYInfo(CParamInfo(2, 0, 1));
        host.GetSkinData().GetModel().AddCurve(name, curve, nullptr, true);
    }
    // The skin refers to the name, so that the element publishes it.
    void UseName(const char* name) { usedNames.push_back(name); }
    Zorvik::DataModel::Objects::ICaptureParam* Published(const char* name)
    {
        return host.GetSkinData().GetModel().GetObjects()->GetParam(name, false);
    }
    // For values that the element offers for reading only, such as the extra pixels; as_const
    // selects the const side of the model.
    const Zorvik::DataModel::Objects::IConstCaptureParam* PublishedConst(const char* name)
    {
        return std::as_const(host.GetSkinData().GetModel()).GetObjects()->GetConstParam(name, false);
    }
    // The first widget of the type in the skin's tree, depth first.
    template <class T> T* Find(Zorvik::GUI::ILightWidget* widget = nullptr)
    {
        // A null start means the skin's root widget, which is itself tested before its children.
        if (widget == nullptr)
            widget = host.GetLightWidget();
        if (auto* found = dynamic_cast<T*>(widget))
            return found;
        // The iterator belongs to the caller, so the smart pointer frees it on the early return as
        // well.
        std::unique_ptr<Zorvik::Containers::I2WaysIterator<Zorvik::GUI::ILightWidget>> child(
            widget->CreateChildrenIterator());
        for (child->MoveToBegin(); !child->IsAtEnd(); child->MoveNext())
            if (auto* found = Find<T>(child->GetItem()))
                return found;
        return nullptr;
    }
    // How much of a channel (0xFF0000 red, ...) the pixels of a row hold from x on, in pixels of
    // full intensity, across the first run of pixels that have any of it.
    double RunInk(int y, int fromX, std::uint32_t channel)
    {
        // Brings the chosen channel down to the lowest byte; whatever is neither red nor green is
        // read as blue.
        const int shift = channel == 0xFF0000 ? 16 : channel == 0x00FF00 ? 8 : 0;
        int x = fromX;
        // Skips the pixels that have none of the channel. If the row holds none up to x = 400, the
        // second loop does not run and the ink is 0.
        while (x < 400 && (Pixel(x, y) & channel) == 0)
            ++x;
        // Summing intensities makes soft edges count in part: a run of 0x80, 0xFF, 0x80 gives
        // about 2.0, the true width of a line that covers two of its pixels only by half.
        double ink = 0.0;
        for (; x < 400 && (Pixel(x, y) & channel) != 0; ++x)
            ink += ((Pixel(x, y) >> shift) & 0xFF) / 255.0;
        return ink;
    }
    // The number of pixels of a rectangle that are not black.
    int Lit(int x0, int y0, int width, int height)
    {
        // A faint pixel counts as much as a full one, so this measures coverage and not
        // brightness.
        int lit = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x)
                lit += Pixel(x, y) != 0 ? 1 : 0;
        return lit;
    }

    // The "level" curve reads this each time it is sampled, so a test sets it before the drawing
    // it should affect.
    double level = 1.0;
    // Kept through the whole test and entered again into the new model at each BuildElement.
    std::vector<std::string> usedNames;
};

// The width is in device pixels: a line_width of 2 gives 2 at scale 1.0 and 3 at scale 1.5.
struct CGridWidthCase {
    double scale;
    double width;
};

class GridLineWidth : public GraphElements, public ::testing::WithParamInterface<CGridWidthCase> {};

TEST_P(GridLineWidth, FollowsLineWidthForEveryKindOfLine)
{
    // Main lines red, the origin blue in the middle, one green subdivision between main lines.
    const CGridWidthCase& c = GetParam();
    ASSERT_TRUE(BuildElement("<GRID x_param_info_id=\"gx\" x_positions_count=\"5\" x_subdiv_count=\"1\" "
                             "line_width=\"2\" color=\"#FF0000\" origin_color=\"#0000FF\" subdiv_color=\"#00FF00\" "
                             "width=\"100\" height=\"100\"/>",
                             c.scale));
    // Halfway down the scaled grid, at y = 50 or 75. The searches start at x = 3 to pass the left
    // edge, where a line could be cut off by the border.
    const int row = static_cast<int>(50 * c.scale);
    EXPECT_NEAR(RunInk(row, 3, 0xFF0000), c.width, 0.05) << "main line";
    // The colours are pure, so a search for one channel passes over the lines of the other two
    // kinds.
    EXPECT_NEAR(RunInk(row, 3, 0x0000FF), c.width, 0.05) << "origin line";
    EXPECT_NEAR(RunInk(row, 3, 0x00FF00), c.width, 0.05) << "subdivision line";
}

INSTANTIATE_TEST_SUITE_P(Scales, GridLineWidth, ::testing::Values(CGridWidthCase{1.0, 2.0}, CGridWidthCase{1.5, 3.0}));

TEST_F(GraphElements, AGridWithoutDescriptionsWarnsAndDrawsNothing)
{
    ASSERT_TRUE(BuildElement("<GRID color=\"#FFFFFF\" width=\"100\" height=\"100\"/>"));
    EXPECT_TRUE(Logged(1, "GRID, not connected to any parameter information (x or y)"));
    EXPECT_EQ(Lit(0, 0, 100, 100), 0);
}

TEST_F(GraphElements, AGridWithOneDescriptionDrawsThatAxisOnly)
{
    ASSERT_TRUE(BuildElement("<GRID id=\"g\" y_param_info_id=\"gy\" y_positions_count=\"3\" color=\"#FFFFFF\" "
                             "width=\"100\" height=\"100\"/>"));
    EXPECT_FALSE(Logged(1, "GRID, not connected to any parameter information (x or y)"));
    // The column is one pixel wide, so a count of 3 also means that each line is exactly one pixel
    // thick.
    EXPECT_EQ(Lit(20, 0, 1, 100), 3) << "three horizontal lines cross a column";
    EXPECT_EQ(Lit(0, 20, 100, 1), 0) << "no vertical line crosses a row between them";
}

TEST_F(GraphElements, ACurveGraphDrawsTheCurveInTheTextColourAndFillsBelowWhenAsked)
{
    // y = x over 100 x 100 pixels: at x = 25 the curve stands near y = 75.
    ASSERT_TRUE(BuildElement("<CURVE_GRAPH curve_id=\"line\" text_color=\"#00FF00\" width=\"100\" height=\"100\"/>"));
    EXPECT_GT(Lit(24, 70, 3, 10), 0) << "the diagonal";
    // The three pixels are combined and compared with their own green part, so any red or blue in
    // one of them fails the check.
    EXPECT_EQ(Pixel(25, 74) | Pixel(25, 75) | Pixel(25, 76), 0x00FF00u & (Pixel(25, 74) | Pixel(25, 75) | Pixel(25, 76)))
        << "drawn in the text colour";
    EXPECT_EQ(Lit(20, 90, 10, 5), 0) << "nothing below the line";

    ASSERT_TRUE(BuildElement("<CURVE_GRAPH curve_id=\"line\" graph_style=\"filled\" color=\"#FFFFFF\" "
                             "width=\"100\" height=\"100\"/>"));
    // Between x = 20 and 29 the curve runs from about y = 80 up to 71, so the rectangle at y = 90
    // lies below it and the one at y = 40 above it. 10 x 5 pixels make 50, the whole rectangle.
    EXPECT_EQ(Lit(20, 90, 10, 5), 50) << "filled below the line";
    EXPECT_EQ(Lit(20, 40, 10, 5), 0) << "and not above it";
}

TEST_F(GraphElements, OnlyFastSelectsTheFastAntiAliasing)
{
    // The attribute is compared with regard to case: "Fast" gives 6, like an unknown word or no
    // attribute at all. The mode only selects the kind of anti-aliasing, which stays on in all
    // four cases.
    const std::pair<const char*, int> cases[] = {
        {"", 6}, {" anti_alias_mode=\"fast\"", 4}, {" anti_alias_mode=\"Fast\"", 6}, {" anti_alias_mode=\"good\"", 6}};
    for (const auto& [attribute, mode] : cases) {
        ASSERT_TRUE(BuildElement(std::string("<CURVE_GRAPH curve_id=\"line\"") + attribute + "/>"));
        auto* graph = Find<Zorvik::DataModel::GUIWidgets::CGUICurveViewer>();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetCurveGraphics().GetAntiAliasMode(), mode) << attribute;
        EXPECT_TRUE(graph->GetCurveGraphics().IsAntiAlias());
    }
}

TEST_F(GraphElements, ACurveGraphPublishesItsExtraPixelsAndAntiAliasing)
{
    UseName("c.x_extra_pixels");
    UseName("c.y_extra_pixels");
    UseName("c.anti_alias");
    ASSERT_TRUE(BuildElement("<CURVE_GRAPH id=\"c\" curve_id=\"line\" x_zoom=\"2.5\" anti_alias=\"false\" "
                             "width=\"100\" height=\"80\"/>"));
    ASSERT_NE(PublishedConst("c.x_extra_pixels"), nullptr);
    // A zoom of 2.5 makes the curve 250 pixels wide in a widget of 100, which leaves 150 extra. No
    // zoom is given for y, so nothing is left over there.
    EXPECT_EQ(PublishedConst("c.x_extra_pixels")->GetValue(), 150.0);
    EXPECT_EQ(PublishedConst("c.y_extra_pixels")->GetValue(), 0.0);
    ASSERT_NE(Published("c.anti_alias"), nullptr);
    EXPECT_EQ(Published("c.anti_alias")->GetValue(), 0.0);
    // The published parameter works in both directions: it showed the attribute's value, and
    // writing to it changes the widget without a new build.
    Published("c.anti_alias")->SetValue(1.0);
    EXPECT_TRUE(Find<Zorvik::DataModel::GUIWidgets::CGUICurveViewer>()->GetCurveGraphics().IsAntiAlias());
}

TEST_F(GraphElements, AnXYGraphPlots1024PointsAndBoundsAWrittenCount)
{
    // Set before the build so that the flat line stands at half height, inside the band of rows 45
    // to 54 counted at the end.
    level = 0.5;
    UseName("xy.positions_count");
    UseName("xy.graph_style");
    ASSERT_TRUE(BuildElement("<XY_CURVES_GRAPH id=\"xy\" x_curve_id=\"line\" y_curve_id=\"level\" graph_style=\"curve\" "
                             "color=\"#FFFFFF\" width=\"100\" height=\"100\"/>"));
    auto* count = Published("xy.positions_count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetValue(), 1024.0);
    EXPECT_EQ(Published("xy.graph_style")->GetValue(), 1.0);
    // The largest int stands for any count far too high; the parameter then holds 65536, and the
    // graph must still draw with it.
    count->SetValue(2147483647.0);
    EXPECT_EQ(count->GetValue(), 65536.0);
    // The redraw caused by the new count has to be done before the pixels are counted.
    ASSERT_TRUE(driver.PumpUntilIdle());
    EXPECT_GT(Lit(0, 45, 100, 10), 50) << "the line y = 0.5 across the middle is drawn";
}

TEST_F(GraphElements, ARulerKeepsItsScaledMarginFreeAndACurveScaleItsDeviceMargin)
{
    struct Case {
        const char* element;
        int margin;
    };
    // At scale 2 a ruler's margin of 3 becomes 6 pixels. An h_margin of 1 takes the place of the
    // margin and becomes 2. The curve scale's h_margin of 3 is already in device pixels and stays
    // 3.
    const Case cases[] = {
        {"<RULER param_info_id=\"gx\" x_positions_count=\"3\" margin=\"3\" color=\"#FFFFFF\" width=\"100\"/>", 6},
        {"<RULER param_info_id=\"gx\" x_positions_count=\"3\" margin=\"3\" h_margin=\"1\" color=\"#FFFFFF\" width=\"100\"/>", 2},
        {"<CURVE_XSCALE curve_id=\"line\" x_positions_count=\"3\" h_margin=\"3\" color=\"#FFFFFF\" width=\"100\" height=\"20\"/>", 3},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(BuildElement(std::string(c.element), 2.0)) << c.element;
        // Rulers and curve scales are different widgets with the same kind of graphics, so
        // whichever is found supplies it; null means that neither was built.
        Zorvik::DataModel::GUIWidgets::CGUIRulerGraphics* graphics = nullptr;
        if (auto* ruler = Find<Zorvik::DataModel::GUIWidgets::CGUIRuler>())
            graphics = &ruler->GetRulerGraphics();
        else if (auto* scale = Find<Zorvik::DataModel::GUIWidgets::CGUICurveRuler>())
            graphics = &scale->GetRulerGraphics();
        ASSERT_NE(graphics, nullptr);
        EXPECT_EQ(graphics->GetMargin(), c.margin) << c.element;
        // The margin is checked from both sides: nothing is drawn inside it, and something is
        // drawn right after it, so a label pushed too far to the right would fail as well.
        EXPECT_EQ(Lit(0, 0, c.margin, 40), 0) << c.element;
        EXPECT_GT(Lit(c.margin, 0, 40, 40), 0) << "the first label stands after the margin: " << c.element;
    }
}

TEST_F(GraphElements, ARulerFitsItsHeightToItsLabelsAndAlignsThemTowardTheGraph)
{
    // The element gives no height, so a height above 0 has to come from the labels.
    ASSERT_TRUE(BuildElement("<RULER param_info_id=\"gx\" width=\"100\"/>"));
    auto* ruler = Find<Zorvik::DataModel::GUIWidgets::CGUIRuler>();
    ASSERT_NE(ruler, nullptr);
    EXPECT_GT(ruler->GetRulerGraphics().GetSize().height, 0);
    EXPECT_EQ(ruler->GetRulerGraphics().GetLabelDrawer().GetTextLayout().verticalAlignment, 0);
    ASSERT_TRUE(BuildElement("<RULER param_info_id=\"gx\" orientation=\"vertical\" height=\"100\"/>"));
    // The second build unloaded the first skin together with its ruler, so the widget must be
    // looked up again.
    ruler = Find<Zorvik::DataModel::GUIWidgets::CGUIRuler>();
    ASSERT_NE(ruler, nullptr);
    EXPECT_TRUE(ruler->GetRulerGraphics().IsVertical());
    EXPECT_EQ(ruler->GetRulerGraphics().GetLabelDrawer().GetTextLayout().horizontalAlignment, 2);
}

TEST_F(GraphElements, ACurveOverTimeMapFillsHalfItsWidthIn2500MsAndFreezesWhenPaused)
{
    // The curve's level 1 is the high colour, white, over the low colour's black.
    // Loaded as a skin window loads it, so that the skin's timers run.
    host.Unload();
    AddModel();
    const Zorvik::Tests::TempFolder folder;
    // The text element refers to "m.paused", which makes the map publish that parameter; no
    // UseName is needed here.
    const std::string path = folder.WriteFile(
        "map.xml", "<SKIN><CURVE_OVER_TIME_COLOR_MAP id=\"m\" curve_id=\"level\" width=\"100\" height=\"20\"/>"
                             "<PARAM_TEXT param_id=\"m.paused\"/></SKIN>");
    host.SetReportLoadingMessages(false);
    ASSERT_TRUE(host.LoadSkin(path.c_str(), 1.0));
    driver.PumpUntilIdle();
    // 50 steps of 50 ms make 2500 ms, half of the 5000 ms that span the width, so about 50 of the
    // 100 columns are white. Pumping after each step lets the timers run as time passes and not
    // all at once at the end.
    for (int step = 0; step < 50; ++step) {
        driver.AdvanceClock(50);
        driver.PumpUntilIdle();
    }
    const int history = Lit(0, 10, 100, 1);
    EXPECT_NEAR(history, 50, 2) << "5000 ms span the width";
    auto* paused = Published("m.paused");
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->GetValue(), 0.0);
    paused->SetValue(1.0);
    // Another 1000 ms would add about 20 columns if the map were still running.
    for (int step = 0; step < 20; ++step) {
        driver.AdvanceClock(50);
        driver.PumpUntilIdle();
    }
    EXPECT_EQ(Lit(0, 10, 100, 1), history);
}

TEST_F(GraphElements, NoGraphTakesTheMouseUnlessAsked)
{
    // The strings hold the tag name along with the attributes the element needs, so the markup is
    // made by adding the brackets and the size.
    for (const char* element : {"CURVE_GRAPH curve_id=\"line\"", "GRID", "RULER param_info_id=\"gx\"",
                                "COLOR_SCALE param_info_id=\"gx\"", "CURVE_OVER_TIME_COLOR_MAP curve_id=\"level\""}) {
        ASSERT_TRUE(BuildElement(std::string("<") + element + " width=\"50\" height=\"50\"/>")) << element;
        Zorvik::GUI::ILightWidget* root = host.GetLightWidget();
        std::unique_ptr<Zorvik::Containers::I2WaysIterator<Zorvik::GUI::ILightWidget>> child(root->CreateChildrenIterator());
        // The element is the only one in the skin, so it is the root's first child.
        child->MoveToBegin();
        ASSERT_FALSE(child->IsAtEnd());
        EXPECT_FALSE(child->GetItem()->IsMouseSensitive()) << element;
        ASSERT_TRUE(BuildElement(std::string("<") + element + " mouse_sensitive=\"true\" width=\"50\" height=\"50\"/>"));
        // The second build made a new widget tree, so the iterator is taken from the host again
        // and not from root, which belonged to the skin before.
        child.reset(host.GetLightWidget()->CreateChildrenIterator());
        child->MoveToBegin();
        EXPECT_TRUE(child->GetItem()->IsMouseSensitive()) << element;
    }
}

} // namespace
