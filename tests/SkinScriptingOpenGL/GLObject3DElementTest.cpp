/*
 * Loads skins whose 3-D view holds an object drawn by an inline script, and judges the result by
 * pixel colours, by a model parameter that scripts write, or by a count of binding registrations.
 * The fixture's string helpers nest into one another to form the markup: a square or a grid goes
 * into a view, and the view into the loaded skin. Tests then act on the model or the skin window.
 * Repainting and invalidating only ask for a new picture, so the driver's messages are pumped
 * before the outcome is read.
 */
#include "SkinUIOpenGL/COpenGLSkinFixture.h"

#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/RegisterOpenGL.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include "Platform/GL/GLEntryPoints.h"
#include "Platform/Win32/Painting.h"

#include <string>

namespace {

// Green and blue must both be exactly zero and red above 128: 0xFF0000 passes, 0xFF0100 and
// 0x800000 do not. The shift is not masked, so the colour must carry nothing above its 24 bits.
bool IsRed(std::uint32_t colour)
{
    return (colour & 0xFFFF) == 0 && (colour >> 16) > 128;
}

// Equal channels alone would also accept black, so red must exceed 64 as well. The red of the
// square fails because its green is 0.
bool IsGrey(std::uint32_t colour)
{
    const std::uint32_t red = colour >> 16, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    return red > 64 && red == green && green == blue;
}

// Kept at file scope because the binding is handed over as a plain function address, which can
// carry no state of its own. The test that counts sets it back to zero first.
int g_registrations = 0;

// Still performs the real registration after counting, so the scripts of the loaded skin find the
// GL names they call.
void CountRegistration(AngelScript::asIScriptEngine* engine)
{
    ++g_registrations;
    Zorvik::AppEngineAngelScript::RegisterOpenGL(engine);
}

// Skins of a 200 x 200 view whose scripted object draws a red square, over a model counter
// "renders" that scripts may count in.
class GLObject3DElement : public COpenGLSkinFixture {
protected:
    GLObject3DElement()
    {
        renders = new Zorvik::DataModel::Objects::CCaptureParam;
        // The range reaches 1000 so that the render counts and the 500 written by an action's
        // script lie inside it.
        renders->GetWritableInfo().SetMax(1000.0);
        Model().AddCaptureParam("renders", renders, nullptr, true);
    }

    // The attributes land inside the opening tag and the nested markup before the closing one.
    // Lighting is switched off in the script because with it on the colour would come from the
    // material and not from glColor3f, and IsRed accepts only a pure red.
    static std::string Square(const std::string& attributes, const std::string& inside = "")
    {
        return "<GL_OBJECT_3D " + attributes
               + R"( render_script="glDisable(GL_LIGHTING); glColor3f(1, 0, 0); glBegin(GL_QUADS);
                   glVertex3f(-0.3, -0.3, 0); glVertex3f(0.3, -0.3, 0); glVertex3f(0.3, 0.3, 0);
                   glVertex3f(-0.3, 0.3, 0); glEnd();">)"
               + inside + "</GL_OBJECT_3D>";
    }
    static std::string View(const std::string& inside)
    {
        // The "axis" parameter is declared ahead of the view because the nested grid refers to it
        // by id for all three of its axes.
        return R"(<PARAM id="axis" max="1"/><VIEW_3D width="200" height="200">)" + inside + "</VIEW_3D>";
    }
    static std::string Grid()
    {
        return R"(<GRID_3D x_param_info_id="axis" y_param_info_id="axis" z_param_info_id="axis"/>)";
    }

    // The errors of the last load, as the panel of a skin that failed to load shows them.
    std::string Messages()
    {
        // The panel has to be filled before its text can be read, so a call here changes the
        // skin's failure panel as well as returning the messages.
        skin.ShowLoadFailure(nullptr, folder.PathOf("skin.xml").c_str());
        return skin.GetLoadFailureText();
    }
    // The skin window and its view, which paints its scene again.
    void Repaint()
    {
        // RDW_ALLCHILDREN carries the invalidation down to the child windows. Nothing is painted
        // yet at this point; that happens while the messages are pumped.
        Platform::RedrawWindow(skin.GetSystemObject(), nullptr, nullptr,
                               Platform::RDW_INVALIDATE | Platform::RDW_ALLCHILDREN);
        driver.PumpUntilIdle();
    }
    int CountRed() const { return CountPixels(0, 0, 200, 200, IsRed); }
    int CountGrey() const { return CountPixels(0, 0, 200, 200, IsGrey); }

    Zorvik::DataModel::Objects::CCaptureParam* renders = nullptr;
};

// Disconnected by its model, the object draws nothing of its own; what is nested in it still
// draws.
TEST_F(GLObject3DElement, DrawsItsScriptThenItsNestedObjectsUntilTheModelDisconnectsIt)
{
    // The view has 200 x 200 = 40000 pixels, so the bound of 1000 asks for 2.5 percent of it. That
    // proves a filled square without fixing its exact projected size.
    ASSERT_TRUE(Load(View(Square("", Grid())))) << Messages();
    EXPECT_GT(CountRed(), 1000) << "the square";
    EXPECT_GT(CountGrey(), 0) << "the nested grid";

    auto* model = dynamic_cast<Zorvik::AppEngine::CSkinModel*>(&Model());
    ASSERT_NE(model, nullptr);
    model->Disconnect();
    Repaint();
    // No red left also shows that the scene really was painted again, so the grey counted next is
    // not a remainder of the first picture.
    EXPECT_EQ(CountRed(), 0);
    EXPECT_GT(CountGrey(), 0);
}

// Two objects in one skin must share one registration, and a reload must add exactly one more: 1,
// then 2. The process-wide binding is swapped for the counting one and put back at the end. The
// checks are EXPECT and not ASSERT because an early return would skip that last step.
TEST_F(GLObject3DElement, ASkinRegistersTheBindingOnceIntoEachOfItsEngines)
{
    const auto previous = Zorvik::AngelScriptEngine::GetOptionalScriptBinding("OpenGL");
    Zorvik::AngelScriptEngine::SetOptionalScriptBinding("OpenGL", &CountRegistration);
    g_registrations = 0;
    const std::string twoObjects = View(Square("") + Square("x_position=\"0.5\""));
    EXPECT_TRUE(Load(twoObjects)) << Messages();
    EXPECT_EQ(g_registrations, 1);
    skin.Unload();
    EXPECT_TRUE(Load(twoObjects)) << Messages();
    EXPECT_EQ(g_registrations, 2) << "the skin loaded again has an engine of its own";
    Zorvik::AngelScriptEngine::SetOptionalScriptBinding("OpenGL", previous);
}

TEST_F(GLObject3DElement, TheScriptSeesTheNamesItRequiresAndInvalidateRunsItAgain)
{
    // Added ahead of the load, so the name already counts as used while the element is being
    // built.
    Model().GetUsedNames()->AddName("counter.Invalidate");
    ASSERT_TRUE(Load(View(R"(<GL_OBJECT_3D id="counter" requires="renders" render_script="renders = renders + 1;"/>)")))
        << Messages();
    Zorvik::DataModel::Objects::IConstAction* invalidate = Model().GetObjects()->GetAction("counter.Invalidate", false);
    ASSERT_NE(invalidate, nullptr);
    // The count is read and not assumed to be 1, since showing the view may paint it more than
    // once. Only the difference matters: 1 must become 2, or 3 become 4.
    const double before = renders->GetValue();
    EXPECT_GE(before, 1.0) << "drawn once shown";
    invalidate->Execute();
    driver.PumpUntilIdle();
    EXPECT_EQ(renders->GetValue(), before + 1);
}

TEST_F(GLObject3DElement, AnEmptyRenderScriptFailsTheElement)
{
    EXPECT_FALSE(Load(View(R"(<GL_OBJECT_3D render_script=""/>)")));
    // Only a fragment of the message is matched, so the text around it may change freely.
    EXPECT_NE(Messages().find("render_script attribute is empty"), std::string::npos) << Messages();
}

// A model action runs with no GL context current: its GL calls go nowhere and the skin goes on.
TEST_F(GLObject3DElement, AnActionCallingGLWithoutAContextDoesNothing)
{
    Model().GetUsedNames()->AddName("lines");
    ASSERT_TRUE(Load(View(Square("")) + R"(<ACTION id="lines" type="Script" requires="renders"
        script="glBegin(GL_LINES); glVertex3f(0, 0, 0); glVertex3f(1, 1, 0); glEnd(); renders = 500;"/>)"))
        << Messages();
    Zorvik::DataModel::Objects::IConstAction* lines = Model().GetObjects()->GetAction("lines", false);
    ASSERT_NE(lines, nullptr);
    // A precondition of the test: with a context left current, the action's GL calls would reach
    // it and the check would prove nothing.
    ASSERT_EQ(Platform::GetGLEntryPoints().eglGetCurrentContext(), EGL_NO_CONTEXT);
    lines->Execute();
    // The assignment is the script's last statement, so reading 500 shows that the GL calls before
    // it did not stop the script.
    EXPECT_EQ(renders->GetValue(), 500.0);
    Repaint();
    EXPECT_GT(CountRed(), 1000) << "the view still draws";
}

} // namespace
