/*
 * Checks the drawing binding that scripts know as Zv::Graphics without drawing anything. Some
 * tests ask the engine for the registered types, enums and functions; others compile scripts that
 * must be accepted or refused. The last one leaves engines aside and checks that registering skin
 * scripting stores the binding under its name, where it can be looked up.
 */
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"

#include "GraphicsScriptFixture.h"

using namespace ZorvikTests;

namespace {

using RegisterGraphicsTest = CGraphicsScriptFixture;

TEST_F(RegisterGraphicsTest, RegistersEveryDeclarationInItsNamespaceAndPutsTheDefaultBack)
{
    ASSERT_TRUE(Compile()) << AllMessages();
    AngelScript::asIScriptEngine* script = engine.GetHost().GetEngine();
    // Has to be checked before the next line changes the default namespace itself.
    EXPECT_STREQ(script->GetDefaultNamespace(), "");
    // Lookups by name or declaration start in the default namespace, so the short names below find
    // the types of the binding.
    script->SetDefaultNamespace("Zv::Graphics");
    // The counts are exact, so a method added to the binding must be added here too. They agree
    // with the members the next test uses: Bitmap has width, height and BuildContext, which makes
    // 3; Context has seven parts, such as path and font, and nine calls, such as Paint, which
    // makes 16.
    const struct {
        const char* type;
        AngelScript::asUINT methods;
    } types[] = {{"Bitmap", 3},      {"DrawSettings", 2},        {"DrawPath", 10},         {"DrawTransform", 3},
                 {"DrawPattern", 4}, {"GradientDrawPattern", 6}, {"DrawPatternSelect", 3}, {"DrawPatternFactory", 4},
                 {"DrawFont", 2},    {"Context", 16}};
    for (const auto& expected : types) {
        const AngelScript::asITypeInfo* type = script->GetTypeInfoByName(expected.type);
        ASSERT_NE(type, nullptr) << expected.type;
        EXPECT_EQ(type->GetMethodCount(), expected.methods) << expected.type;
        // Without a factory a script can't construct the type, only receive handles from calls
        // such as CreateBitmap.
        EXPECT_EQ(type->GetFactoryCount(), 0u) << expected.type << " is made only by the binding";
    }
    for (const char* name : {"PatternExtend", "PatternFilter", "FontSlant", "FontWeight", "EPixelFormat",
                             "CompositingOperator"})
        EXPECT_NE(script->GetTypeInfoByName(name), nullptr) << name;
    for (const char* declaration :
         {"Bitmap@ LoadImageFile(const string& filePath)", "bool SaveImageFile(const Bitmap& bmp,const string& filePath)",
          "Bitmap@ CreateBitmap(int width,int height,EPixelFormat format)", "Context@ GetCurrentContext()"})
        EXPECT_NE(script->GetGlobalFunctionByDecl(declaration), nullptr) << declaration;
    script->SetDefaultNamespace("");
}

// Nothing here calls the function, so the image files need not exist. What counts is that names,
// parameter types and default arguments compile: SelectFontFace is used with three arguments and
// with one, and SetBitmap with five and with one.
TEST_F(RegisterGraphicsTest, AModuleUsingEveryDeclarationBuilds)
{
    ASSERT_TRUE(Compile(R"(
        void everything(Zv::Graphics::Context@ c, Zv::Graphics::Bitmap@ b)
        {
            int size = b.width + b.height;
            Zv::Graphics::Bitmap@ loaded = Zv::Graphics::LoadImageFile("a.png");
            Zv::Graphics::SaveImageFile(b, "b.png");
            Zv::Graphics::Bitmap@ made = Zv::Graphics::CreateBitmap(4, 4, Zv::Graphics::k8Bits);
            c.settings.lineWidth = 2;
            c.settings.compositingOperator = Zv::Graphics::kDrawOpMultiply;
            c.path.MoveTo(0, 0); c.path.LineTo(1, 1); c.path.CurveTo(1, 2, 3, 4, 5, 6);
            c.path.Arc(1, 1, 1, 0, 90); c.path.ArcNegative(1, 1, 1, 90, 0); c.path.Rectangle(0, 0, 1, 1);
            c.path.Text("t"); c.path.NewSubPath(); c.path.Close(); c.path.Clear();
            c.transform.Translate(1, 1); c.transform.Scale(2, 2); c.transform.Rotate(45);
            Zv::Graphics::DrawPattern@ solid = c.patterns.NewRGBA(1, 0, 0, 0.5);
            solid.SetExtend(Zv::Graphics::kExtendPad); solid.SetFilter(Zv::Graphics::kFilterBest);
            solid.SelectAsSource(); solid.SelectAsMask();
            Zv::Graphics::GradientDrawPattern@ linear = c.patterns.NewLinearGradient(0, 0, 1, 1);
            linear.AddColorStopRGB(0, 1, 0, 0); linear.AddColorStopRGBA(1, 0, 0, 1, 1);
            linear.SetExtend(Zv::Graphics::kExtendRepeat); linear.SetFilter(Zv::Graphics::kFilterGood);
            linear.SelectAsSource(); linear.SelectAsMask();
            Zv::Graphics::GradientDrawPattern@ radial = c.patterns.NewRadialGradient(0, 0, 1, 0, 0, 2);
            @solid = c.patterns.NewRGB(0, 1, 0);
            c.source.SetRGB(1, 0, 0); c.source.SetRGBA(1, 0, 0, 1); c.source.SetBitmap(b);
            c.mask.SetBitmap(b, 1, 2, Zv::Graphics::kExtendReflect, Zv::Graphics::kFilterNearest);
            c.font.SelectFontFace("Sans", Zv::Graphics::kFontSlantItalic, Zv::Graphics::kFontWeightBold);
            c.font.SelectFontFace("Sans"); c.font.SetFontSize(12);
            c.Paint(); c.PaintWithAlpha(0.5); c.PaintWithMask(); c.StrokePath(); c.FillPath(); c.ClipWithPath();
            c.SaveState(); c.RestoreState(); c.WriteText("text");
            Zv::Graphics::Context@ own = b.BuildContext();
        })"))
        << AllMessages();
}

// The steps are written out here instead of going through Compile. The command is valid where the
// binding is present, so the refusal comes from the unknown names.
TEST_F(RegisterGraphicsTest, AnEngineNeverAskedKnowsNoneOfItsNames)
{
    AddCommand("Zv::Graphics::Context@ c = Zv::Graphics::GetCurrentContext();");
    BuildView();
    EXPECT_FALSE(engine.CompileScripts(&log)) << "an engine nobody asked for the binding does not know it";
}

// A gradient has the same four methods as a plain pattern and two for color stops, but the types
// are unrelated to the engine. Only the assignment to p is wrong; the module above keeps the same
// call's result in a gradient handle.
TEST_F(RegisterGraphicsTest, AGradientHandleIsNoPatternHandle)
{
    AddCommand(R"(Zv::Graphics::Context@ c = Zv::Graphics::GetCurrentContext();
                  Zv::Graphics::DrawPattern@ p = c.patterns.NewLinearGradient(0, 0, 1, 1);)");
    EXPECT_FALSE(Compile());
}

TEST_F(RegisterGraphicsTest, SkinScriptingHandsTheBindingToItsEngines)
{
    // Clears what an earlier registration may have left, so the binding found below can only come
    // from RegisterSkinScripting.
    AngelScriptEngine::SetOptionalScriptBinding("Zv::Graphics", nullptr);
    AppEngine::IAppScriptEngineFactory* engines = AppEngine::GetDefaultScriptEngineFactory();
    AppEngineAngelScript::RegisterSkinScripting();
    EXPECT_EQ(AngelScriptEngine::GetOptionalScriptBinding("Zv::Graphics"), &AppEngineAngelScript::RegisterGraphics);
    // The default factory outlives this test, so the one saved before the registration is put back
    // for the tests that follow.
    AppEngine::SetDefaultScriptEngineFactory(engines);
}

} // namespace
