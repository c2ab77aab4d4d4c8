#pragma once

#include "Zorvik/Graphics/CairoDrawSurface.h"
#include "Zorvik/Graphics/IAdaptedDrawSurface.h"

namespace Zorvik::Graphics {

class CAdaptedCairoSurface : public IAdaptedDrawSurface, public CairoDrawSurface {
public:
    CAdaptedCairoSurface(cairo_t* context, Platform::HDC dc);
    ~CAdaptedCairoSurface() override;

    Platform::HDC Detach() override;

private:
    Platform::HDC m_dc;
};

// Null for a null device context or when no context can be made over it; owned by the caller.
IAdaptedDrawSurface* CreateAdaptedDrawSurface(Platform::HDC dc);

} // namespace Zorvik::Graphics
