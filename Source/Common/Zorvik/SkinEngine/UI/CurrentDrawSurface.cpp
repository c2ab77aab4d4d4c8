#include "Zorvik/SkinEngine/UI/CurrentDrawSurface.h"

namespace Zorvik::AppEngine {

namespace {

thread_local Graphics::IDrawSurface* currentDrawSurface = nullptr;

} // namespace

Graphics::IDrawSurface* GetCurrentDrawSurface()
{
    return currentDrawSurface;
}

Graphics::IDrawSurface* SetCurrentDrawSurface(Graphics::IDrawSurface* surface)
{
    Graphics::IDrawSurface* previous = currentDrawSurface;
    currentDrawSurface = surface;
    return previous;
}

} // namespace Zorvik::AppEngine
