#pragma once

#include "Zorvik/AppEngineAngelScript/GraphicsWrappers.h"

#include <string>

// The functions of the drawing binding that are not members of its wrappers: bitmaps, the
// current context, and the adapters that hand strings, bitmaps and new patterns on.
namespace Zorvik::AppEngineAngelScript::GraphicsBinding {

// Forwards a method of a surface part while its context may draw.
template <auto Method> struct TPartCall;
template <class TPart, class... Args, void (TPart::*Method)(Args...)> struct TPartCall<Method> {
    static void Call(CSurfacePart<TPart>* part, Args... args)
    {
        if (TPart* target = part->Get())
            (target->*Method)(args...);
    }
};

template <class TPart> void AddPartReference(CSurfacePart<TPart>* part)
{
    part->GetOwner().AddRef();
}
template <class TPart> void ReleasePart(CSurfacePart<TPart>* part)
{
    part->GetOwner().Release();
}

int GetBitmapWidth(const BitmapWrapper* bitmap);
int GetBitmapHeight(const BitmapWrapper* bitmap);
BitmapWrapper* LoadImageFile(const std::string& path);
// Through a temporary file beside the target: a failed write leaves the old file.
bool SaveImageFile(const BitmapWrapper& bitmap, const std::string& path);
// A bitmap without pixels for sizes the drawing layer refuses.
BitmapWrapper* CreateBitmap(int width, int height, int format);
DrawSurfaceWrapper* BuildContext(BitmapWrapper* bitmap);
DrawSurfaceWrapper* GetCurrentContext();

void AddPathText(CSurfacePart<Graphics::IDrawPath>* path, const std::string& text);
void SelectFontFace(CSurfacePart<Graphics::IDrawFont>* font, const std::string& family, int slant, int weight);
void SetBitmap(CSurfacePart<Graphics::IDrawPatternSelect>* select, const BitmapWrapper& bitmap, double x, double y,
               int extend, int filter);
DrawPatternWrapper* NewRGB(CSurfacePart<Graphics::IDrawPatternFactory>* factory, double r, double g, double b);
DrawPatternWrapper* NewRGBA(CSurfacePart<Graphics::IDrawPatternFactory>* factory, double r, double g, double b,
                            double a);
GradientDrawPatternWrapper* NewLinearGradient(CSurfacePart<Graphics::IDrawPatternFactory>* factory, double x0,
                                              double y0, double x1, double y1);
GradientDrawPatternWrapper* NewRadialGradient(CSurfacePart<Graphics::IDrawPatternFactory>* factory, double cx0,
                                              double cy0, double radius0, double cx1, double cy1, double radius1);

} // namespace Zorvik::AppEngineAngelScript::GraphicsBinding
