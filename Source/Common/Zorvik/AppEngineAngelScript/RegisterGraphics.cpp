/*
 * Publishes the drawing interface to scripts in the namespace Zv::Graphics: bitmaps, contexts,
 * patterns and the parts of a context through which path, font, transform, settings and pattern
 * are set. Two kinds of reference type are used: bitmaps, patterns and contexts carry their own
 * count, while the parts pass theirs on to the context they belong to. Every declaration is parsed
 * when it is registered, so the enums come first, then the types, and the context, whose accessors
 * return the parts, comes last. Registration results are ignored, so a refused declaration doesn't
 * stop the ones after it.
 */
#include "Zorvik/AppEngineAngelScript/RegisterGraphics.h"

#include "Zorvik/AppEngineAngelScript/GraphicsBindingFunctions.h"

#include <cstring>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

namespace B = GraphicsBinding;
using Graphics::IDrawFont;
using Graphics::IDrawPath;
using Graphics::IDrawPatternSelect;
using Graphics::IDrawSettings;
using Graphics::IDrawTransform;

struct CEnumValue {
    const char* name;
    int value;
};

// The type has to exist before its values can be added, hence the call ahead of the loop.
void RegisterEnum(asIScriptEngine* engine, const char* name, std::initializer_list<CEnumValue> values)
{
    engine->RegisterEnum(name);
    for (const CEnumValue& value : values)
        engine->RegisterEnumValue(name, value.name, value.value);
}

// Scripts hand these numbers to the native functions as plain integers, so each value must agree
// with what the C++ side expects; renumbering an entry changes what existing calls mean.
void RegisterEnums(asIScriptEngine* engine)
{
    RegisterEnum(engine, "PatternExtend",
                 {{"kExtendNone", 0}, {"kExtendRepeat", 1}, {"kExtendReflect", 2}, {"kExtendPad", 3}});
    RegisterEnum(engine, "PatternFilter",
                 {{"kFilterFast", 0}, {"kFilterGood", 1}, {"kFilterBest", 2}, {"kFilterNearest", 3},
                  {"kFilterBilinear", 4}, {"kFilterGaussian", 5}});
    RegisterEnum(engine, "FontSlant", {{"kFontSlantNormal", 0}, {"kFontSlantItalic", 1}});
    RegisterEnum(engine, "FontWeight", {{"kFontWeightNormal", 0}, {"kFontWeightBold", 1}});
    // Here the value is the bit count itself, not a running index as in the enums above.
    RegisterEnum(engine, "EPixelFormat", {{"k8Bits", 8}, {"k24Bits", 24}, {"k32Bits", 32}});
    // The graphics library's own operator numbers, hence the gaps.
    RegisterEnum(engine, "CompositingOperator",
                 {{"kDrawOpOver", 2}, {"kDrawOpXor", 11}, {"kDrawOpAdd", 12}, {"kDrawOpMultiply", 14},
                  {"kDrawOpDifference", 23}});
}

// Size 0 with asOBJ_REF means that scripts hold these objects by handle only, and the object's own
// AddRef and Release decide its lifetime. No factory is registered here, so a script can't
// construct one by declaring a variable; it has to obtain a handle from a registered function.
template <class T> void RegisterCounted(asIScriptEngine* engine, const char* type)
{
    engine->RegisterObjectType(type, 0, asOBJ_REF);
    engine->RegisterObjectBehaviour(type, asBEHAVE_ADDREF, "void f()", asMETHOD(T, AddRef), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASE, "void f()", asMETHOD(T, Release), asCALL_THISCALL);
}

// A part of a context's surface: its handles count on the context.
template <class TPart> void RegisterPart(asIScriptEngine* engine, const char* type)
{
    // Parts have no count of their own in script terms: both behaviours are free functions that
    // receive the part as their first argument. A script that keeps a handle to a path therefore
    // keeps the whole context alive, even after it drops its context handle.
    engine->RegisterObjectType(type, 0, asOBJ_REF);
    engine->RegisterObjectBehaviour(type, asBEHAVE_ADDREF, "void f()", asFUNCTION(B::AddPartReference<TPart>),
                                    asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASE, "void f()", asFUNCTION(B::ReleasePart<TPart>),
                                    asCALL_CDECL_OBJFIRST);
}

// The method is a template argument, so each one yields a separate plain function that takes the
// part first. The engine sees only a function pointer and can't compare it with the text:
// parameter types and order in the declaration must match the C++ method by hand.
template <auto Method> void RegisterPartMethod(asIScriptEngine* engine, const char* type, const char* declaration)
{
    engine->RegisterObjectMethod(type, declaration, asFUNCTION(B::TPartCall<Method>::Call), asCALL_CDECL_OBJFIRST);
}

void RegisterBitmap(asIScriptEngine* engine)
{
    RegisterCounted<BitmapWrapper>(engine, "Bitmap");
    // The "property" mark lets a script write bmp.width. No setter is registered for either
    // dimension, so both are read-only.
    engine->RegisterObjectMethod("Bitmap", "int get_width()const property", asFUNCTION(B::GetBitmapWidth), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Bitmap", "int get_height()const property", asFUNCTION(B::GetBitmapHeight),
                                 asCALL_CDECL_OBJFIRST);
    // For a function returning a handle with "@", AngelScript takes over one reference without
    // adding it. LoadImageFile and CreateBitmap must therefore return an object already counted
    // for the caller.
    engine->RegisterGlobalFunction("Bitmap@ LoadImageFile(const string& filePath)", asFUNCTION(B::LoadImageFile),
                                   asCALL_CDECL);
    // Both arguments are passed by reference, so saving doesn't need a copy of the bitmap, a type
    // for which no copy operation is registered.
    engine->RegisterGlobalFunction("bool SaveImageFile(const Bitmap& bmp,const string& filePath)",
                                   asFUNCTION(B::SaveImageFile), asCALL_CDECL);
    // The default is spelled with its full namespace, so it doesn't depend on where the calling
    // script stands. CreateBitmap(64, 32) is the same as passing k32Bits, that is 32.
    engine->RegisterGlobalFunction("Bitmap@  CreateBitmap(int width,int height,EPixelFormat format=Zv::Graphics::k32Bits)",
                                   asFUNCTION(B::CreateBitmap), asCALL_CDECL);
}

void RegisterSettingsPathAndTransform(asIScriptEngine* engine)
{
    RegisterPart<IDrawSettings>(engine, "DrawSettings");
    // Only setters exist for the settings, so a script can assign lineWidth or compositingOperator
    // but can't read them back.
    RegisterPartMethod<&IDrawSettings::SetLineWidth>(engine, "DrawSettings", "void set_lineWidth(double x) property");
    RegisterPartMethod<&IDrawSettings::SetCompositingOperator>(
        engine, "DrawSettings", "void set_compositingOperator(CompositingOperator x) property");

    RegisterPart<IDrawPath>(engine, "DrawPath");
    RegisterPartMethod<&IDrawPath::MoveTo>(engine, "DrawPath", "void MoveTo(double x,double y)");
    RegisterPartMethod<&IDrawPath::LineTo>(engine, "DrawPath", "void LineTo(double x,double y)");
    RegisterPartMethod<&IDrawPath::CurveTo>(
        engine, "DrawPath", "void CurveTo(double x1,double y1,double x2, double y2,double x3, double y3)");
    RegisterPartMethod<&IDrawPath::Arc>(engine, "DrawPath",
                                        "void Arc(double xc,double yc,double radius, double angle1,double angle2)");
    RegisterPartMethod<&IDrawPath::ArcNegative>(
        engine, "DrawPath", "void ArcNegative(double xc,double yc,double radius, double angle1,double angle2)");
    RegisterPartMethod<&IDrawPath::Rectangle>(engine, "DrawPath",
                                              "void Rectangle(double x1,double y1,double w, double h)");
    // Registered directly with a free function instead of through RegisterPartMethod; the calling
    // convention is the same, with the path as first argument.
    engine->RegisterObjectMethod("DrawPath", "void Text(const string&)", asFUNCTION(B::AddPathText),
                                 asCALL_CDECL_OBJFIRST);
    RegisterPartMethod<&IDrawPath::NewSubPath>(engine, "DrawPath", "void NewSubPath()");
    RegisterPartMethod<&IDrawPath::Close>(engine, "DrawPath", "void Close()");
    RegisterPartMethod<&IDrawPath::Clear>(engine, "DrawPath", "void Clear()");

    RegisterPart<IDrawTransform>(engine, "DrawTransform");
    RegisterPartMethod<&IDrawTransform::Translate>(engine, "DrawTransform", "void Translate(double x,double y)");
    RegisterPartMethod<&IDrawTransform::Scale>(engine, "DrawTransform", "void Scale(double sx,double sy)");
    RegisterPartMethod<&IDrawTransform::Rotate>(engine, "DrawTransform", "void Rotate(double x)");
}

// "GradientDrawPattern" is a type of its own, with its own copies of the pattern methods: no
// conversion between the two handles exists.
void RegisterPatternMethods(asIScriptEngine* engine, const char* type)
{
    // The same DrawPatternWrapper methods are used for both script types, and the engine passes
    // the raw object pointer as "this". For gradients this rests on DrawPatternWrapper being the
    // base at the start of GradientDrawPatternWrapper; moving it behind another base would break
    // these calls.
    engine->RegisterObjectMethod(type, "void SelectAsSource()", asMETHOD(DrawPatternWrapper, SelectAsSource),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "void SelectAsMask()", asMETHOD(DrawPatternWrapper, SelectAsMask),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "void SetExtend(PatternExtend ext)", asMETHOD(DrawPatternWrapper, SetExtend),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "void SetFilter(PatternFilter filter)",
                                 asMETHOD(DrawPatternWrapper, SetFilter), asCALL_THISCALL);
}

void RegisterPatterns(asIScriptEngine* engine)
{
    RegisterCounted<DrawPatternWrapper>(engine, "DrawPattern");
    RegisterPatternMethods(engine, "DrawPattern");
    RegisterCounted<GradientDrawPatternWrapper>(engine, "GradientDrawPattern");
    RegisterPatternMethods(engine, "GradientDrawPattern");
    // Colour stops exist only on the gradient type. Since the handles don't convert, a pattern
    // obtained as DrawPattern@ from NewRGB can't be given any.
    engine->RegisterObjectMethod("GradientDrawPattern", "void AddColorStopRGB(double offset,double r,double g,double b)",
                                 asMETHOD(GradientDrawPatternWrapper, AddColorStopRGB), asCALL_THISCALL);
    engine->RegisterObjectMethod("GradientDrawPattern",
                                 "void AddColorStopRGBA(double offset,double r,double g,double b,double a)",
                                 asMETHOD(GradientDrawPatternWrapper, AddColorStopRGBA), asCALL_THISCALL);

    // One type serves two accessors of the context, get_source and get_mask; which of them the
    // script used decides which object these calls reach.
    RegisterPart<IDrawPatternSelect>(engine, "DrawPatternSelect");
    RegisterPartMethod<&IDrawPatternSelect::SetRGB>(engine, "DrawPatternSelect", "void SetRGB(double r,double g,double b)");
    RegisterPartMethod<&IDrawPatternSelect::SetRGBA>(engine, "DrawPatternSelect",
                                                     "void SetRGBA(double r,double g,double b,double a)");
    // SetBitmap(bmp) alone means position 0, 0 with kExtendNone (0) and kFilterBilinear (4). The
    // declaration names Bitmap and both pattern enums, so it only parses after RegisterEnums and
    // RegisterBitmap.
    engine->RegisterObjectMethod("DrawPatternSelect",
                                 "void SetBitmap(const Bitmap& bmp,double x=0, double y=0,PatternExtend "
                                 "ext=Zv::Graphics::kExtendNone,PatternFilter filter=Zv::Graphics::kFilterBilinear)",
                                 asFUNCTION(B::SetBitmap), asCALL_CDECL_OBJFIRST);

    // Comes after both pattern types because its methods return handles to them. As with bitmaps,
    // each function must return a pattern that already holds the caller's reference.
    RegisterPart<Graphics::IDrawPatternFactory>(engine, "DrawPatternFactory");
    engine->RegisterObjectMethod("DrawPatternFactory", "DrawPattern@ NewRGB(double r,double g,double b)",
                                 asFUNCTION(B::NewRGB), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPatternFactory", "DrawPattern@ NewRGBA(double r,double g,double b,double a)",
                                 asFUNCTION(B::NewRGBA), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPatternFactory",
                                 "GradientDrawPattern@ NewLinearGradient(double x0,double y0,double x1,double y1)",
                                 asFUNCTION(B::NewLinearGradient), asCALL_CDECL_OBJFIRST);
    // Six doubles in a row, so a mix-up goes unnoticed: each circle is given as centre x, centre
    // y, radius, first one circle and then the other.
    engine->RegisterObjectMethod(
        "DrawPatternFactory",
        "GradientDrawPattern@ NewRadialGradient(double cx0,double cy0,double radius1,double cx1,double cy1,double radius2)",
        asFUNCTION(B::NewRadialGradient), asCALL_CDECL_OBJFIRST);
}

void RegisterFont(asIScriptEngine* engine)
{
    RegisterPart<IDrawFont>(engine, "DrawFont");
    // With only a family given, both defaults apply: normal slant (0) and normal weight (0).
    engine->RegisterObjectMethod("DrawFont",
                                 "void SelectFontFace(const string& family, FontSlant slant=Zv::Graphics::kFontSlantNormal, "
                                 "FontWeight weight=Zv::Graphics::kFontWeightNormal)",
                                 asFUNCTION(B::SelectFontFace), asCALL_CDECL_OBJFIRST);
    RegisterPartMethod<&IDrawFont::SetFontSize>(engine, "DrawFont", "void SetFontSize(double size)");
}

void RegisterContext(asIScriptEngine* engine)
{
    using W = DrawSurfaceWrapper;
    RegisterCounted<W>(engine, "Context");
    // Kept as a table because all entries share the type name and the calling convention. The
    // accessors return references, which add no count by themselves; counting starts when a script
    // stores the part in a handle.
    const struct {
        const char* declaration;
        asSFuncPtr method;
    } methods[] = {
        {"DrawSettings& get_settings() property", asMETHOD(W, GetSettings)},
        {"DrawPath& get_path() property", asMETHOD(W, GetPath)},
        {"DrawPatternSelect& get_source() property", asMETHOD(W, GetSource)},
        {"DrawPatternSelect& get_mask() property", asMETHOD(W, GetMask)},
        {"DrawTransform& get_transform() property", asMETHOD(W, GetTransform)},
        {"DrawFont& get_font() property", asMETHOD(W, GetFont)},
        {"DrawPatternFactory& get_patterns() property", asMETHOD(W, GetPatterns)},
        {"void Paint()", asMETHOD(W, Paint)},
        {"void PaintWithAlpha(double alpha)", asMETHOD(W, PaintWithAlpha)},
        {"void PaintWithMask()", asMETHOD(W, PaintWithMask)},
        {"void StrokePath()", asMETHOD(W, StrokePath)},
        {"void FillPath()", asMETHOD(W, FillPath)},
        {"void ClipWithPath()", asMETHOD(W, ClipWithPath)},
        {"void SaveState()", asMETHOD(W, SaveState)},
        {"void RestoreState()", asMETHOD(W, RestoreState)},
        {"void WriteText(const string&)", asMETHOD(W, WriteText)},
    };
    for (const auto& method : methods)
        engine->RegisterObjectMethod("Context", method.declaration, method.method, asCALL_THISCALL);
}

} // namespace

// The declarations are the script API's; accessors carry the library's "property" mark.
void RegisterGraphics(asIScriptEngine* engine)
{
    // Both tests come before the namespace is touched, so an early return leaves the engine as it
    // was.
    if (engine == nullptr || std::strstr(asGetLibraryOptions(), "AS_MAX_PORTABILITY") != nullptr)
        return;
    // The helpers below use unqualified type names, which resolve in this namespace; the default
    // arguments in their declarations spell it out and must change along with it.
    engine->SetDefaultNamespace("Zv::Graphics");
    RegisterEnums(engine);
    RegisterBitmap(engine);
    RegisterSettingsPathAndTransform(engine);
    RegisterPatterns(engine);
    RegisterFont(engine);
    RegisterContext(engine);
    // The bitmap's context comes once "Context" exists.
    engine->RegisterObjectMethod("Bitmap", "Context@ BuildContext()", asFUNCTION(B::BuildContext),
                                 asCALL_CDECL_OBJFIRST);
    // Returns a handle as well, so GetCurrentContext has to add a reference for the script, or the
    // script's release would take one that belongs to someone else.
    engine->RegisterGlobalFunction("Context@ GetCurrentContext()", asFUNCTION(B::GetCurrentContext), asCALL_CDECL);
    // The default namespace is state of the whole engine. Without this call, whatever is
    // registered next would land in Zv::Graphics.
    engine->SetDefaultNamespace("");
}

} // namespace Zorvik::AppEngineAngelScript
