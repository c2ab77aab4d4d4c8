/*
 * Implements the free functions of the script drawing binding: making, loading and saving bitmaps,
 * opening contexts, and passing text, bitmaps and new patterns to the parts of a context. The
 * wrappers it creates start with a count of one, which belongs to the caller. The adapters ask a
 * part for its target first and, once its context may no longer draw, do nothing or return null.
 */
#include "Zorvik/AppEngineAngelScript/GraphicsBindingFunctions.h"

#include "Platform/System/FileSystem.h"
#include "Zorvik/AngelScriptEngine/ScriptStringArguments.h"
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CBitmap.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/ImageFiles.h"

#include <cstdio>
#include <filesystem>

namespace Zorvik::AppEngineAngelScript::GraphicsBinding {

using AngelScriptEngine::GetScriptStringText;

int GetBitmapWidth(const BitmapWrapper* bitmap)
{
    return bitmap->bitmap->GetSize().width;
}

int GetBitmapHeight(const BitmapWrapper* bitmap)
{
    return bitmap->bitmap->GetSize().height;
}

// Gives null both for an empty path, which never reaches the loader, and for a file that could not
// be loaded.
BitmapWrapper* LoadImageFile(const std::string& path)
{
    const char* text = GetScriptStringText(&path);
    if (*text == '\0')
        return nullptr;
    bool hasAlpha = false;
    Platform::HBITMAP loaded = Graphics::LoadBitmapFile(text, &hasAlpha);
    // Shared, so that a pattern painting with it keeps its pixels.
    return loaded != nullptr ? new BitmapWrapper(new Graphics::CSharedBitmap(loaded)) : nullptr;
}

bool SaveImageFile(const BitmapWrapper& bitmap, const std::string& path)
{
    const std::filesystem::path target(GetScriptStringText(&path));
    // A bitmap without pixels has nothing to write, so it is refused before any file is touched.
    if (target.empty() || bitmap.bitmap->GetBits() == nullptr)
        return false;
    // The callback writes to the temporary path it is given and not to the target, and its result
    // says whether that worked. The data is PNG whatever the path's extension: a name ending in
    // .jpg still gets PNG content.
    return Platform::ReplaceFileBy(target.string().c_str(), ".image-", [&bitmap](const char* temporary) {
        return Graphics::SaveBitmapAsPNG(*bitmap.bitmap, temporary);
    });
}

// The wrapper owns the new bitmap and deletes it with the last reference.
BitmapWrapper* CreateBitmap(int width, int height, int format)
{
    return new BitmapWrapper(new Graphics::CDIBBitmap(Core::C2DSize(width, height), format));
}

DrawSurfaceWrapper* BuildContext(BitmapWrapper* bitmap)
{
    Graphics::IDrawSurface* surface = bitmap->bitmap->CreateDrawSurface(nullptr);
    // The context adds its own reference to the bitmap, so a script may drop its bitmap handle and
    // go on drawing.
    return surface != nullptr ? new DrawSurfaceWrapper(surface, *bitmap) : nullptr;
}

// Makes a new wrapper at each call, bound to the render pass that is running now.
DrawSurfaceWrapper* GetCurrentContext()
{
    return DrawSurfaceWrapper::CreateCurrent();
}

// Text for a context that may no longer draw is dropped without a script exception.
void AddPathText(CSurfacePart<Graphics::IDrawPath>* path, const std::string& text)
{
    if (Graphics::IDrawPath* target = path->Get())
        target->Text(GetScriptStringText(&text));
}

void SelectFontFace(CSurfacePart<Graphics::IDrawFont>* font, const std::string& family, int slant, int weight)
{
    if (Graphics::IDrawFont* target = font->Get())
        target->SelectFontFace(GetScriptStringText(&family), slant, weight);
}

void SetBitmap(CSurfacePart<Graphics::IDrawPatternSelect>* select, const BitmapWrapper& bitmap, double x, double y,
               int extend, int filter)
{
    // The target gets the bitmap itself, and no reference on its wrapper is added here. What must
    // outlive the script's handle depends on the bitmap's own sharing, as LoadImageFile arranges
    // it.
    if (Graphics::IDrawPatternSelect* target = select->Get())
        target->SetBitmap(*bitmap.bitmap, x, y, extend, filter);
}

namespace {

// The wrapper takes over the pattern and holds a reference on the factory's context. Callers name
// TWrapper while TPattern is deduced, so a gradient keeps the type that its wrapper's constructor
// needs. A null pattern stays null, because the wrapper's methods use their pattern unchecked.
template <class TWrapper, class TPattern>
TWrapper* Wrap(CSurfacePart<Graphics::IDrawPatternFactory>& factory, TPattern* pattern)
{
    return pattern != nullptr ? new TWrapper(pattern, factory.GetOwner()) : nullptr;
}

} // namespace

DrawPatternWrapper* NewRGB(CSurfacePart<Graphics::IDrawPatternFactory>* factory, double r, double g, double b)
{
    // The part lives as long as its context, but what it leads to may be out of reach, so this is
    // asked at every call.
    Graphics::IDrawPatternFactory* target = factory->Get();
    return target != nullptr ? Wrap<DrawPatternWrapper>(*factory, target->NewRGB(r, g, b)) : nullptr;
}

DrawPatternWrapper* NewRGBA(CSurfacePart<Graphics::IDrawPatternFactory>* factory, double r, double g, double b,
                            double a)
{
    Graphics::IDrawPatternFactory* target = factory->Get();
    return target != nullptr ? Wrap<DrawPatternWrapper>(*factory, target->NewRGBA(r, g, b, a)) : nullptr;
}

// No color stops are set here; they are added through the returned wrapper.
GradientDrawPatternWrapper* NewLinearGradient(CSurfacePart<Graphics::IDrawPatternFactory>* factory, double x0,
                                              double y0, double x1, double y1)
{
    Graphics::IDrawPatternFactory* target = factory->Get();
    return target != nullptr
               ? Wrap<GradientDrawPatternWrapper>(*factory, target->NewLinearGradient(x0, y0, x1, y1))
               : nullptr;
}

// Null has two causes: the context may no longer draw, or the factory returned no gradient.
GradientDrawPatternWrapper* NewRadialGradient(CSurfacePart<Graphics::IDrawPatternFactory>* factory, double cx0,
                                              double cy0, double radius0, double cx1, double cy1, double radius1)
{
    Graphics::IDrawPatternFactory* target = factory->Get();
    return target != nullptr ? Wrap<GradientDrawPatternWrapper>(
                                   *factory, target->NewRadialGradient(cx0, cy0, radius0, cx1, cy1, radius1))
                             : nullptr;
}

} // namespace Zorvik::AppEngineAngelScript::GraphicsBinding
