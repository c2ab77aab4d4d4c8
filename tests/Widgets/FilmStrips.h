#pragma once

#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/I2DGraphics.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cstdint>
#include <memory>

// The opaque grey pixel of level g.
inline std::uint32_t Grey(int g)
{
    const auto level = static_cast<std::uint32_t>(g);
    return 0xFF000000u | (level << 16) | (level << 8) | level;
}

// A film strip of frames of frameSize, frame k filled with grey step * k + base, stacked
// downwards or rightwards.
inline std::unique_ptr<Zorvik::Graphics::CDIBBitmap> MakeFilmStrip(
    Zorvik::Core::C2DSize frameSize, int frames, bool vertical = true, int step = 4, int base = 0)
{
    const Zorvik::Core::C2DSize size = vertical ? Zorvik::Core::C2DSize(frameSize.width, frameSize.height * frames)
                                                : Zorvik::Core::C2DSize(frameSize.width * frames, frameSize.height);
    auto strip = std::make_unique<Zorvik::Graphics::CDIBBitmap>(size, 32);
    auto* words = static_cast<std::uint32_t*>(strip->GetBits());
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const int frame = vertical ? y / frameSize.height : x / frameSize.width;
            words[y * size.width + x] = Grey(base + step * frame);
        }
    return strip;
}

// The top-left pixel that the graphics draw.
inline std::uint32_t DrawnCorner(Zorvik::Graphics::I2DGraphics& graphics)
{
    Zorvik::Graphics::CDIBBitmap target(Zorvik::Core::C2DSize(1, 1), 32);
    {
        std::unique_ptr<Zorvik::Graphics::IDrawSurface> surface(target.CreateDrawSurface());
        graphics.Draw(*surface);
    }
    return *static_cast<const std::uint32_t*>(target.GetBits());
}
