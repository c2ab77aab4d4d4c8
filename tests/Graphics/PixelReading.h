/*
 * Gives tests the raw pixels of a bitmap, its cairo context and an owned surface to draw on.
 */
#pragma once

#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Zorvik::Graphics::Tests {

// The premultiplied word 0xAARRGGBB of a pixel of a 32-bit top-down bitmap.
inline std::uint32_t ReadPixelWord(const IBitmap& bitmap, int x, int y)
{
    const auto* rows = static_cast<const std::uint8_t*>(bitmap.GetBits());
    std::uint32_t word = 0;
    // Rows are read without padding, so pixel (1, 2) of a bitmap 4 wide starts at byte 4 * (2 * 4
    // + 1) = 36; x and y are not checked.
    std::memcpy(&word, rows + 4 * (static_cast<std::size_t>(y) * bitmap.GetSize().width + x), 4);
    return word;
}

inline cairo_t* ContextOf(IDrawSurface& surface)
{
    return static_cast<cairo_t*>(surface.GetInterface(IDrawSurface::CairoContextGUID));
}

inline std::unique_ptr<IDrawSurface> DrawOn(IBitmap& bitmap)
{
    return std::unique_ptr<IDrawSurface>(bitmap.CreateDrawSurface());
}

} // namespace Zorvik::Graphics::Tests
