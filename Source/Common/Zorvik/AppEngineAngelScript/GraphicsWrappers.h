#pragma once

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cstdint>
#include <string>

namespace Zorvik::Graphics {
class IBitmap;
class IDrawPattern;
class IGradientDrawPattern;
} // namespace Zorvik::Graphics

// The objects behind the drawing types of skin scripts. A script holds counted handles on
// them; each one keeps what it draws into alive, so nothing a script keeps can reach a surface
// or bitmap that is gone.
namespace Zorvik::AppEngineAngelScript {

class DrawSurfaceWrapper;

// A bitmap a script made or loaded.
struct BitmapWrapper {
    explicit BitmapWrapper(Graphics::IBitmap* owned) : bitmap(owned) {}
    ~BitmapWrapper();
    BitmapWrapper(const BitmapWrapper&) = delete;
    BitmapWrapper& operator=(const BitmapWrapper&) = delete;

    void AddRef() { ++refCount; }
    void Release();

    Graphics::IBitmap* bitmap;
    std::int32_t refCount = 1;
};

// A pattern of a context's factory. Selecting it reaches its surface only while the context it
// came from may draw.
class DrawPatternWrapper {
public:
    // Owns the pattern; holds a reference on its context.
    DrawPatternWrapper(Graphics::IDrawPattern* pattern, DrawSurfaceWrapper& origin);
    virtual ~DrawPatternWrapper();
    DrawPatternWrapper(const DrawPatternWrapper&) = delete;
    DrawPatternWrapper& operator=(const DrawPatternWrapper&) = delete;

    virtual void SelectAsSource();
    virtual void SelectAsMask();
    virtual void SetExtend(int extend);
    virtual void SetFilter(int filter);

    void AddRef() { ++refCount; }
    void Release();

    Graphics::IDrawPattern* pattern;
    std::int32_t refCount = 1;

private:
    DrawSurfaceWrapper& m_origin;
};

class GradientDrawPatternWrapper : public DrawPatternWrapper {
public:
    GradientDrawPatternWrapper(Graphics::IGradientDrawPattern* gradient, DrawSurfaceWrapper& origin);

    void AddColorStopRGB(double offset, double r, double g, double b);
    void AddColorStopRGBA(double offset, double r, double g, double b, double a);

    // The gradient view of the pattern, not a second owner.
    Graphics::IGradientDrawPattern* gradient;
};

// One part of a context's surface as scripts see it ("DrawPath", "DrawSettings" ...). A handle
// on a part is a handle on its context; the part reaches the surface only while the context may
// draw.
template <class TPart> class CSurfacePart {
public:
    using Getter = TPart& (Graphics::IDrawSurface::*)();
    CSurfacePart(DrawSurfaceWrapper& owner, Getter getter) : m_owner(owner), m_getter(getter) {}

    // Null once the context may no longer draw.
    TPart* Get();
    DrawSurfaceWrapper& GetOwner() { return m_owner; }

private:
    DrawSurfaceWrapper& m_owner;
    Getter m_getter;
};

// A script's "Context": a surface it owns (a bitmap's), or the current drawing surface of one
// render pass, which it neither owns nor reaches once that pass is over.
class DrawSurfaceWrapper {
public:
    // Over a bitmap's new surface: owns the surface, holds a reference on the bitmap.
    DrawSurfaceWrapper(Graphics::IDrawSurface* surface, BitmapWrapper& bitmap);
    // Over the current drawing surface; null outside any render.
    static DrawSurfaceWrapper* CreateCurrent();
    virtual ~DrawSurfaceWrapper();
    DrawSurfaceWrapper(const DrawSurfaceWrapper&) = delete;
    DrawSurfaceWrapper& operator=(const DrawSurfaceWrapper&) = delete;

    void AddRef() { ++refCount; }
    void Release();
    // The surface while this context may draw on it, else null.
    Graphics::IDrawSurface* GetSurface();

    virtual CSurfacePart<Graphics::IDrawSettings>& GetSettings() { return m_settings; }
    virtual CSurfacePart<Graphics::IDrawPath>& GetPath() { return m_path; }
    virtual CSurfacePart<Graphics::IDrawPatternSelect>& GetSource() { return m_source; }
    virtual CSurfacePart<Graphics::IDrawPatternSelect>& GetMask() { return m_mask; }
    virtual CSurfacePart<Graphics::IDrawTransform>& GetTransform() { return m_transform; }
    virtual CSurfacePart<Graphics::IDrawClipping>& GetClipping() { return m_clipping; }
    virtual CSurfacePart<Graphics::IDrawFont>& GetFont() { return m_font; }
    virtual CSurfacePart<Graphics::IDrawPatternFactory>& GetPatterns() { return m_patterns; }
    virtual void Paint();
    virtual void PaintWithAlpha(double alpha);
    virtual void PaintWithMask();
    virtual void StrokePath();
    virtual void FillPath();
    virtual void ClipWithPath();
    virtual void WriteText(const std::string& text);
    virtual void SaveState();
    virtual void RestoreState();

    Core::TOwnership<Graphics::IDrawSurface> surface;
    std::int32_t refCount = 1;

private:
    DrawSurfaceWrapper(Graphics::IDrawSurface* current, std::uint64_t pass);

    // 0 for an owned surface.
    std::uint64_t m_pass = 0;
    BitmapWrapper* m_bitmap = nullptr;
    CSurfacePart<Graphics::IDrawSettings> m_settings{*this, &Graphics::IDrawSurface::GetSettings};
    CSurfacePart<Graphics::IDrawPath> m_path{*this, &Graphics::IDrawSurface::GetPath};
    CSurfacePart<Graphics::IDrawPatternSelect> m_source{*this, &Graphics::IDrawSurface::GetSource};
    CSurfacePart<Graphics::IDrawPatternSelect> m_mask{*this, &Graphics::IDrawSurface::GetMask};
    CSurfacePart<Graphics::IDrawTransform> m_transform{*this, &Graphics::IDrawSurface::GetTransform};
    CSurfacePart<Graphics::IDrawClipping> m_clipping{*this, &Graphics::IDrawSurface::GetClipping};
    CSurfacePart<Graphics::IDrawFont> m_font{*this, &Graphics::IDrawSurface::GetFont};
    CSurfacePart<Graphics::IDrawPatternFactory> m_patterns{*this, &Graphics::IDrawSurface::GetPatterns};
};

template <class TPart> TPart* CSurfacePart<TPart>::Get()
{
    Graphics::IDrawSurface* target = m_owner.GetSurface();
    return target != nullptr ? &(target->*m_getter)() : nullptr;
}

} // namespace Zorvik::AppEngineAngelScript
