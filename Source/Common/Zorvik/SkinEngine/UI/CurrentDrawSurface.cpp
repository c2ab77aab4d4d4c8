/*
 * Keeps the surface and pass number of the render running on each thread. A scope saves both,
 * starts a new pass through SetCurrentDrawSurface and writes both back when it ends. Scopes on one
 * thread must therefore end in the reverse order of their start.
 */
#include "Zorvik/SkinEngine/UI/CurrentDrawSurface.h"

namespace Zorvik::AppEngine {

namespace {

struct CCurrentPass {
    Graphics::IDrawSurface* surface = nullptr;
    std::uint64_t pass = 0;
};

thread_local CCurrentPass current;
thread_local std::uint64_t lastPass = 0;

} // namespace

Graphics::IDrawSurface* GetCurrentDrawSurface()
{
    return current.surface;
}

Graphics::IDrawSurface* SetCurrentDrawSurface(Graphics::IDrawSurface* surface)
{
    Graphics::IDrawSurface* previous = current.surface;
    current.surface = surface;
    current.pass = surface != nullptr ? ++lastPass : 0;
    return previous;
}

std::uint64_t GetCurrentDrawPass()
{
    return current.pass;
}

CCurrentDrawSurfaceScope::CCurrentDrawSurfaceScope(Graphics::IDrawSurface* surface)
    : m_previous(current.surface), m_previousPass(current.pass)
{
    SetCurrentDrawSurface(surface);
}

CCurrentDrawSurfaceScope::~CCurrentDrawSurfaceScope()
{
    // Written directly, because SetCurrentDrawSurface would renumber the outer render: after pass
    // 1 and nested pass 2, the outer one is 1 again and the next new one is 3.
    current.surface = m_previous;
    current.pass = m_previousPass;
}

} // namespace Zorvik::AppEngine
