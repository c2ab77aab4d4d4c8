#pragma once

#include <cstdint>

namespace Zorvik::Graphics {
class IDrawSurface;
}

namespace Zorvik::AppEngine {

// The surface a canvas's render script draws on, while it runs; null otherwise. It is kept
// per thread: editors that draw on threads of their own never see each other's surface.
Graphics::IDrawSurface* GetCurrentDrawSurface();
// Stores the surface (not owned; null allowed) and returns the previous one, which the
// caller puts back when its render script is done. Each call starts a new drawing pass.
Graphics::IDrawSurface* SetCurrentDrawSurface(Graphics::IDrawSurface* surface);
// The number of the drawing pass running on this thread, never reused; 0 outside any. What a
// script keeps of a pass checks it, so that it does nothing once its pass is over.
std::uint64_t GetCurrentDrawPass();

// One render: the surface is current while the scope lives; at its end the previous surface
// and pass are current again, so that nested renders unwind in order.
class CCurrentDrawSurfaceScope {
public:
    explicit CCurrentDrawSurfaceScope(Graphics::IDrawSurface* surface);
    ~CCurrentDrawSurfaceScope();
    CCurrentDrawSurfaceScope(const CCurrentDrawSurfaceScope&) = delete;
    CCurrentDrawSurfaceScope& operator=(const CCurrentDrawSurfaceScope&) = delete;

private:
    Graphics::IDrawSurface* m_previous;
    std::uint64_t m_previousPass;
};

} // namespace Zorvik::AppEngine
