#pragma once

namespace Zorvik::Graphics {
class IDrawSurface;
}

namespace Zorvik::AppEngine {

// The surface a canvas's render script draws on, while it runs; null otherwise. It is kept
// per thread: editors that draw on threads of their own never see each other's surface.
Graphics::IDrawSurface* GetCurrentDrawSurface();
// Stores the surface (not owned; null allowed) and returns the previous one, which the
// caller puts back when its render script is done.
Graphics::IDrawSurface* SetCurrentDrawSurface(Graphics::IDrawSurface* surface);

} // namespace Zorvik::AppEngine
