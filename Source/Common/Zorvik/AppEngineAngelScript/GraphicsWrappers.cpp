/*
 * Implements the counted objects behind the drawing types of scripts. Each starts with a count of
 * one and deletes itself when the count reaches zero. A pattern holds its context and a bitmap's
 * context holds the bitmap, so releases run from pattern to context to bitmap. The context's
 * drawing calls go through GetSurface and are silently dropped when it returns null.
 */
#include "Zorvik/AppEngineAngelScript/GraphicsWrappers.h"

#include "Zorvik/AngelScriptEngine/ScriptStringArguments.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/Graphics/IDrawPattern.h"
#include "Zorvik/SkinEngine/UI/CurrentDrawSurface.h"

namespace Zorvik::AppEngineAngelScript {

BitmapWrapper::~BitmapWrapper()
{
    delete bitmap;
}

void BitmapWrapper::Release()
{
    // The count is a plain integer, not an atomic one, so handles on one object must not be
    // counted from two threads at once. After the delete no member may be touched.
    if (--refCount == 0)
        delete this;
}

DrawPatternWrapper::DrawPatternWrapper(Graphics::IDrawPattern* owned, DrawSurfaceWrapper& origin)
    : pattern(owned), m_origin(origin)
{
    m_origin.AddRef();
}

DrawPatternWrapper::~DrawPatternWrapper()
{
    // The pattern goes before the reference on its context, because that release may destroy the
    // context and its surface.
    delete pattern;
    m_origin.Release();
}

void DrawPatternWrapper::Release()
{
    if (--refCount == 0)
        delete this;
}

void DrawPatternWrapper::SelectAsSource()
{
    // The wrapper can outlive the render pass it was made in; the selection is then skipped.
    if (m_origin.GetSurface() != nullptr)
        pattern->SelectAsSource();
}

void DrawPatternWrapper::SelectAsMask()
{
    if (m_origin.GetSurface() != nullptr)
        pattern->SelectAsMask();
}

void DrawPatternWrapper::SetExtend(int extend)
{
    // Needs no surface check, unlike the selections: it changes only the pattern, which this
    // wrapper owns.
    pattern->SetExtend(extend);
}

void DrawPatternWrapper::SetFilter(int filter)
{
    pattern->SetFilter(filter);
}

// The base gets the same object as a plain pattern and deletes it; the gradient type is kept here
// so that adding color stops needs no cast.
GradientDrawPatternWrapper::GradientDrawPatternWrapper(Graphics::IGradientDrawPattern* owned,
                                                       DrawSurfaceWrapper& origin)
    : DrawPatternWrapper(owned, origin), gradient(owned)
{
}

void GradientDrawPatternWrapper::AddColorStopRGB(double offset, double r, double g, double b)
{
    gradient->AddColorStopRGB(offset, r, g, b);
}

void GradientDrawPatternWrapper::AddColorStopRGBA(double offset, double r, double g, double b, double a)
{
    gradient->AddColorStopRGBA(offset, r, g, b, a);
}

// The pass number stays 0, so GetSurface never treats this context as expired.
DrawSurfaceWrapper::DrawSurfaceWrapper(Graphics::IDrawSurface* owned, BitmapWrapper& bitmap)
    : surface(owned, 1), m_bitmap(&bitmap)
{
    m_bitmap->AddRef();
}

// The surface is not owned, and the bitmap pointer stays null, so the destructor has neither to
// give up.
DrawSurfaceWrapper::DrawSurfaceWrapper(Graphics::IDrawSurface* current, std::uint64_t pass)
    : surface(current, 0), m_pass(pass)
{
}

DrawSurfaceWrapper* DrawSurfaceWrapper::CreateCurrent()
{
    Graphics::IDrawSurface* current = AppEngine::GetCurrentDrawSurface();
    return current != nullptr ? new DrawSurfaceWrapper(current, AppEngine::GetCurrentDrawPass()) : nullptr;
}

// The surface draws into the bitmap: it goes first.
DrawSurfaceWrapper::~DrawSurfaceWrapper()
{
    // Done here because the member's own destructor would run only after this body, when the
    // bitmap may already be gone.
    surface.Set(nullptr, 0);
    if (m_bitmap != nullptr)
        m_bitmap->Release();
}

void DrawSurfaceWrapper::Release()
{
    if (--refCount == 0)
        delete this;
}

Graphics::IDrawSurface* DrawSurfaceWrapper::GetSurface()
{
    // Both the pass and the surface must match. A context made in pass 7 gives null in pass 8 even
    // if the surface has the same address, and within pass 7 while another surface is current.
    if (m_pass != 0 && (AppEngine::GetCurrentDrawPass() != m_pass || AppEngine::GetCurrentDrawSurface() != surface.Get()))
        return nullptr;
    return surface.Get();
}

void DrawSurfaceWrapper::Paint()
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->Paint();
}

void DrawSurfaceWrapper::PaintWithAlpha(double alpha)
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->PaintWithAlpha(alpha);
}

void DrawSurfaceWrapper::PaintWithMask()
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->PaintWithMask();
}

void DrawSurfaceWrapper::StrokePath()
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->StrokePath();
}

void DrawSurfaceWrapper::FillPath()
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->FillPath();
}

void DrawSurfaceWrapper::ClipWithPath()
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->ClipWithPath();
}

void DrawSurfaceWrapper::WriteText(const std::string& text)
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->WriteText(AngelScriptEngine::GetScriptStringText(&text));
}

// Each call checks the surface anew: a restore made after the pass has ended has no effect, even
// if its save had one.
void DrawSurfaceWrapper::SaveState()
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->SaveState();
}

void DrawSurfaceWrapper::RestoreState()
{
    if (Graphics::IDrawSurface* target = GetSurface())
        target->RestoreState();
}

} // namespace Zorvik::AppEngineAngelScript
