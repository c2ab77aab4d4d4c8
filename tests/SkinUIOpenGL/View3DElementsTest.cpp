/*
 * Checks the 3-D elements of a skin from loading to pixels. The fixture tests put curves and a
 * surface in the model, load a skin that refers to them, then read and write the properties of
 * views and objects as model parameters and count grey or red pixels to see what was drawn. The
 * placement tests run the skin factory directly instead, with a message log of their own, because
 * they look at the reports of a load and at what is still built after a failure.
 */
#include "SkinUIOpenGL/COpenGLSkinFixture.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/SkinEngine/UI/CSkinUIFactory.h"

#include "NotificationCounter.h"
#include "SkinUI/CTestSkinWidget.h"

#include "Platform/Win32/Painting.h"

#include <cmath>
#include <limits>

namespace {

using Zorvik::DataModel::Objects::CCaptureCurve;
using Zorvik::DataModel::Objects::CCaptureSurface;
using Zorvik::DataModel::Objects::CParamInfo;

// Three equal channels brighter than 64, which keeps a black or dark background out of the count:
// 0x808080 matches, 0x404040 does not. White matches too.
bool IsGrey(std::uint32_t colour)
{
    const std::uint32_t red = colour >> 16, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    return red > 64 && red == green && green == blue;
}

// Pure red only: the low 16 bits hold green and blue and must both be zero. 0xFF0000 matches;
// 0x800000 does not, as its red is exactly 128.
bool IsRed(std::uint32_t colour)
{
    return (colour & 0xFFFF) == 0 && (colour >> 16) > 128;
}

// The model of the views: a parameter "axis" (0 to 1) whose description the grids take for each
// axis, a flat surface "flat" (0.5 over the unit square) and two constant curves "cx" and "cy".
class View3DElements : public COpenGLSkinFixture {
protected:
    // Fills the model before a test loads its skin, so that surface_id="flat" and the curve ids
    // name objects that are already there.
    View3DElements()
    {
        auto* surface = new CCaptureSurface(new Zorvik::Math::CConstantBinaryFunction(0.5));
        for (auto set : {&Zorvik::DataModel::Objects::CSurfaceInfo::SetXInfo,
                         &Zorvik::DataModel::Objects::CSurfaceInfo::SetYInfo,
                         &Zorvik::DataModel::Objects::CSurfaceInfo::SetZInfo})
            (surface->GetWritableInfo().*set)(CParamInfo(2, 0.0, 1.0, 0.0));
        Model().AddSurface("flat", surface, nullptr, true);
        for (const char* name : {"cx", "cy"})
            Model().AddCurve(name, new CCaptureCurve(new Zorvik::Math::CConstantFunction(0.5)), nullptr, true);
    }

    // The three axes name the parameter "axis", so a skin that uses this also needs the axis
    // member in its body. The attributes go into the start tag and the inside text becomes nested
    // elements.
    static std::string Grid(const std::string& attributes, const std::string& inside = "")
    {
        return "<GRID_3D x_param_info_id=\"axis\" y_param_info_id=\"axis\" z_param_info_id=\"axis\" " + attributes + ">"
               + inside + "</GRID_3D>";
    }
    // An element that makes the skin refer to the model name.
    static std::string Refer(const char* name)
    {
        return std::string("<INVISIBLE_PARAM_BUTTON param_id=\"") + name + "\"/>";
    }
    // Load pumps the messages itself, but a value set afterwards needs this before pixels are
    // counted: the whole window is invalidated and the driver runs until the painting is done.
    void Repaint()
    {
        Platform::InvalidateRect(skin.GetSystemObject(), nullptr, true);
        driver.PumpUntilIdle();
    }
    // The area is that of the 200 x 200 views in the tests that count red.
    int CountRed() const { return CountPixels(0, 0, 200, 200, IsRed); }

    const std::string axis = "<PARAM id=\"axis\" max=\"1\"/>";
};

TEST_F(View3DElements, AViewWithoutDepthLooksFromMinusTwoAtItsGrid)
{
    ASSERT_TRUE(Load(axis + "<VIEW_3D id=\"view\" width=\"200\" height=\"200\">" + Grid("") + "</VIEW_3D>"
                     + Refer("view.transform.tz") + Refer("view.transform.ry")));
    ASSERT_NE(Param("view.transform.tz"), nullptr);
    EXPECT_FLOAT_EQ(Param("view.transform.tz")->GetValue(), -2.0f);
    EXPECT_EQ(Param("view.transform.ry")->GetValue(), 0.0);
    EXPECT_GT(CountPixels(0, 0, 200, 200, IsGrey), 0) << "the grid's lines";
    EXPECT_EQ(CountRed(), 0) << "no test scene";
}

// A surface nested in a grid goes with the grid; a hidden object's changes reach nobody.
TEST_F(View3DElements, ANestedObjectIsItsParentsChild)
{
    // Both ends of the colour range are the same red, so the surface is red whatever its values
    // are, and CountRed can tell it from the grey grid.
    const std::string surface = R"(<COLOR_SURFACE_3D id="surface" surface_id="flat" low_color="#FF0000"
        high_color="#FF0000" z_position="0.25"/>)";
    ASSERT_TRUE(Load(axis + "<VIEW_3D width=\"200\" height=\"200\">" + Grid("id=\"grid\"", surface) + "</VIEW_3D>"
                     + Refer("grid.visible") + Refer("surface.opacity") + Refer("surface.visible")));
    EXPECT_GT(CountRed(), 1000) << "the surface's top right quarter";

    // Only the grid's parameter changes here. The surface's own "visible" is left alone, so red
    // pixels can vanish only through the parent.
    Param("grid.visible")->SetValue(0.0);
    Repaint();
    EXPECT_EQ(CountRed(), 0) << "hidden with its parent";

    Param("grid.visible")->SetValue(1.0);
    Zorvik::DataModel::Objects::ICaptureParam* opacity = Param("surface.opacity");
    CNotificationCounter told;
    opacity->GetValueChangedEvent()->AddListener(&told);
    opacity->SetValue(0.5);
    EXPECT_EQ(told.count, 1);
    // The count is set back after hiding, not before, so a notice caused by the hiding itself
    // cannot be taken for one caused by the opacity change that follows.
    Param("surface.visible")->SetValue(0.0);
    told.count = 0;
    opacity->SetValue(0.25);
    EXPECT_EQ(told.count, 0) << "a hidden object tells nothing";
    EXPECT_FLOAT_EQ(opacity->GetValue(), 0.25f);
    // The listener is a local of this test while the skin belongs to the fixture and lives longer,
    // so it has to be taken off before the test returns.
    opacity->GetValueChangedEvent()->RemoveListener(&told);
}

// Skipped without a script engine, the scripted object leaves the objects nested in it to its
// view.
TEST_F(View3DElements, AScriptedObjectWithoutAScriptEngineLeavesItsNestedObjects)
{
    ASSERT_TRUE(Load(axis + "<VIEW_3D width=\"200\" height=\"200\"><GL_OBJECT_3D render_script=\"glEnd();\">" + Grid("")
                     + "</GL_OBJECT_3D></VIEW_3D>"));
    EXPECT_GT(CountPixels(0, 0, 200, 200, IsGrey), 0) << "the nested grid's lines";
}

TEST_F(View3DElements, APersistentViewpointComesBackWithTheState)
{
    struct CCase {
        const char* persistent;
        double expected;
    };
    // Each round turns the view to 45, unloads the skin and loads the same text again. With "true"
    // the 45 returns; with "false" the view starts at 0, although a view of the same id stood at
    // 45 just before.
    for (const CCase& c : {CCase{"true", 45.0}, CCase{"false", 0.0}}) {
        SCOPED_TRACE(c.persistent);
        const std::string text = "<VIEW_3D id=\"view\" width=\"50\" height=\"50\" persistent_viewpoint=\""
                                 + std::string(c.persistent) + "\"/>" + Refer("view.transform.ry");
        ASSERT_TRUE(Load(text));
        Param("view.transform.ry")->SetValue(45.0);
        skin.Unload();
        ASSERT_TRUE(Load(text));
        EXPECT_NEAR(Param("view.transform.ry")->GetValue(), c.expected, 1e-3);
        skin.Unload();
    }
}

TEST_F(View3DElements, ViewpointValuesAreHeldInTheirRanges)
{
    // Attributes that are not numbers fall back to the defaults, -2 for the depth and 1 for the
    // ratio, instead of making the load fail.
    ASSERT_TRUE(Load("<VIEW_3D id=\"v\" width=\"50\" height=\"50\" transform.tz=\"nan\" x_ratio=\"abc\"/>"
                     + Refer("v.transform.ry") + Refer("v.transform.tz") + Refer("v.transform.tx")
                     + Refer("v.x_ratio")));
    EXPECT_FLOAT_EQ(Param("v.transform.tz")->GetValue(), -2.0f) << "a depth that is no number";
    EXPECT_FLOAT_EQ(Param("v.x_ratio")->GetValue(), 1.0f);
    struct CCase {
        const char* name;
        double written;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values written through the model are cut off at the end of the range, not wrapped: 500
    // becomes 180, where wrapping would give 140. A NaN written here ends at the lower bound, -20,
    // unlike the NaN in the skin text above, which gives the default -2. The tx row shows that a
    // value within its range passes unchanged.
    for (const CCase& c : {CCase{"v.transform.ry", 500.0, 180.0}, CCase{"v.transform.ry", -1e30, -180.0},
                           CCase{"v.transform.tz", 5.0, 0.0}, CCase{"v.transform.tz", -100.0, -20.0},
                           CCase{"v.transform.tz", nan, -20.0}, CCase{"v.transform.tx", 3.5, 3.5},
                           CCase{"v.x_ratio", 2.0, 1.0}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.written));
        Param(c.name)->SetValue(c.written);
        EXPECT_NEAR(Param(c.name)->GetValue(), c.expected, 1e-3);
    }
}

TEST_F(View3DElements, ObjectPropertiesKeepTheirRanges)
{
    ASSERT_TRUE(Load(axis + R"(<VIEW_3D width="50" height="50">
        <COLOR_SURFACE_3D id="surface" surface_id="flat" draw_style="wireframe"/>
        <XY_CURVES_3D id="curves" x_curve_id="cx" y_curve_id="cy" positions_count="100000000"/></VIEW_3D>)"
                     + Refer("surface.draw_style") + Refer("curves.positions_count")));
    // The style is a number in the model: "wireframe" in the skin reads as 1, and 2 turns back
    // into the text "solid".
    Zorvik::DataModel::Objects::ICaptureParam* style = Param("surface.draw_style");
    EXPECT_EQ(style->GetValue(), 1.0);
    EXPECT_EQ(style->GetInfo().GetMin(), 1.0);
    EXPECT_EQ(style->GetInfo().GetMax(), 2.0);
    // ValueToText sets the pointer to an array that the caller must release with delete[].
    char* text = nullptr;
    style->GetInfo().GetValueToText()->ValueToText(2.0, text);
    EXPECT_STREQ(text, "solid");
    delete[] text;

    Zorvik::DataModel::Objects::ICaptureParam* count = Param("curves.positions_count");
    EXPECT_EQ(count->GetValue(), 65536.0) << "from the skin";
    // Going down to 10 first shows that the count can be changed, so the 65536 read after the next
    // write comes from limiting 2147483647 and is not left over from the skin.
    count->SetValue(10.0);
    EXPECT_EQ(count->GetValue(), 10.0);
    count->SetValue(2147483647.0);
    EXPECT_EQ(count->GetValue(), 65536.0) << "from the model";
}

// The builder of the loading report: elements in the wrong place fail with their message, and
// what follows them is built.
TEST(View3DPlacement, MisplacedElementsFailAndTheRestBuilds)
{
    struct CCase {
        const char* name;
        const char* skin;
        const char* message;
        int count;
    };
    // Each skin has a view called "outer" that must survive the error. The count is the number of
    // times the message is expected: the third skin gives 2, because the grid and the curves
    // nested in it each report being outside a view.
    const CCase cases[] = {
        {"a view in a view", R"(<VIEW_3D id="outer"><VIEW_3D id="inner"/></VIEW_3D>)",
         "Cannot instantiate a 3D viewer within another", 1},
        {"an object after its view", R"(<VIEW_3D id="outer"></VIEW_3D><COLOR_SURFACE_3D id="s"/>)",
         "Cannot create 3D Object outside of a 3D Viewer", 1},
        {"objects nested after their view", R"(<VIEW_3D id="outer"/><GRID_3D><XY_CURVES_3D/></GRID_3D>)",
         "Cannot create 3D Object outside of a 3D Viewer", 2},
        {"a scripted object after its view", R"(<VIEW_3D id="outer"/><GL_OBJECT_3D render_script="glEnd();"/>)",
         "Cannot create 3D Object outside of a 3D Viewer", 1},
    };
    Platform::Headless::CHeadlessDriver driver;
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zorvik::CoreUtilities::CMemMessageLog log;
        Zorvik::AppEngine::CSkinParser parser(&log);
        CTestSkinWidget host;
        {
            // The factory works on the log, the parser and the host's skin data, so it is reset
            // and its scope ends before the data is cleared.
            Zorvik::AppEngine::CSkinUIFactory factory(log, parser, host.skinData, &host);
            const std::string text = std::string("<SKIN>") + c.skin
                                     + R"(<VIEW_3D id="after"/><INVISIBLE_PARAM_BUTTON param_id="outer.transform.tz"/>
                                          <INVISIBLE_PARAM_BUTTON param_id="after.transform.tz"/></SKIN>)";
            // The load as a whole answers false even though the elements around the misplaced one
            // are built, which the lookups below confirm.
            EXPECT_FALSE(factory.LoadFromString(text.c_str(), nullptr));
            int count = 0;
            // GetMessageAt answers null past the last message, and that ends the loop. Only errors
            // with exactly the expected text are counted.
            for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
                count += message->severity == Zorvik::Core::kMessageError && message->text.GetString() == std::string(c.message);
            EXPECT_EQ(count, c.count);
            EXPECT_NE(host.skinData.GetModel().GetObjects()->GetParam("outer.transform.tz", false), nullptr);
            EXPECT_NE(host.skinData.GetModel().GetObjects()->GetParam("after.transform.tz", false), nullptr)
                << "the view after the failure";
            factory.Reset();
        }
        host.skinData.Clear();
    }
}

// A program without scripts says so once per scripted object; the rest of the skin builds.
TEST(View3DPlacement, AScriptedObjectWithoutAScriptEngineSaysSo)
{
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AppEngine::CSkinParser parser(&log);
    CTestSkinWidget host;
    {
        Zorvik::AppEngine::CSkinUIFactory factory(log, parser, host.skinData, &host);
        factory.LoadFromString(R"(<SKIN><VIEW_3D id="view"><GL_OBJECT_3D render_script="glEnd();"/></VIEW_3D>
            <INVISIBLE_PARAM_BUTTON param_id="view.transform.tz"/></SKIN>)",
                               nullptr);
        // Here the message is a warning, not an error as for misplaced elements, and it must
        // appear exactly once for the one scripted object.
        int count = 0;
        for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
            count += message->severity == Zorvik::Core::kMessageWarning
                     && message->text.GetString() == std::string("no script engine available, cannot use script.");
        EXPECT_EQ(count, 1);
        EXPECT_NE(host.skinData.GetModel().GetObjects()->GetParam("view.transform.tz", false), nullptr);
        factory.Reset();
    }
    host.skinData.Clear();
}

} // namespace
