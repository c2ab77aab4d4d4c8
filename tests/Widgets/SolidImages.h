#pragma once

#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/I2DGraphics.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// Opaque colours with a letter each, for pictures read back as runs of letters.
namespace Solid {
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kCyan = 0xFF00FFFFu;
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kNone = 0u;

inline char Letter(std::uint32_t word)
{
    switch (word) {
    case kRed: return 'R';
    case kGreen: return 'G';
    case kBlue: return 'B';
    case kYellow: return 'Y';
    case kCyan: return 'C';
    case kMagenta: return 'M';
    case kWhite: return 'W';
    case kNone: return '.';
    default: return '?';
    }
}
} // namespace Solid

// An image of one colour.
inline std::unique_ptr<Zorvik::Graphics::CDIBBitmap> MakeSolidImage(Zorvik::Core::C2DSize size, std::uint32_t colour)
{
    auto image = std::make_unique<Zorvik::Graphics::CDIBBitmap>(size, 32);
    auto* words = static_cast<std::uint32_t*>(image->GetBits());
    for (int i = 0; i < size.width * size.height; ++i)
        words[i] = colour;
    return image;
}

// What the graphics draw into a cleared bitmap of the size.
inline std::unique_ptr<Zorvik::Graphics::CDIBBitmap> DrawnPicture(Zorvik::Graphics::I2DGraphics& graphics,
                                                                  Zorvik::Core::C2DSize size)
{
    auto picture = std::make_unique<Zorvik::Graphics::CDIBBitmap>(size, 32);
    picture->Clear();
    std::unique_ptr<Zorvik::Graphics::IDrawSurface> surface(picture->CreateDrawSurface());
    graphics.Draw(*surface);
    return picture;
}

inline std::uint32_t PixelOf(const Zorvik::Graphics::CDIBBitmap& picture, int x, int y)
{
    return static_cast<const std::uint32_t*>(picture.GetBits())[y * picture.GetSize().width + x];
}

// A column (or a row) of the picture as runs of colour letters with their first and last
// index: "R0-9 B10-59".
inline std::string Runs(const Zorvik::Graphics::CDIBBitmap& picture, bool column, int index)
{
    const Zorvik::Core::C2DSize size = picture.GetSize();
    const int count = column ? size.height : size.width;
    std::string text;
    int first = 0;
    for (int i = 1; i <= count; ++i) {
        const auto at = [&](int k) { return column ? PixelOf(picture, index, k) : PixelOf(picture, k, index); };
        if (i < count && at(i) == at(first))
            continue;
        char run[32];
        std::snprintf(run, sizeof run, "%s%c%d-%d", text.empty() ? "" : " ", Solid::Letter(at(first)), first, i - 1);
        text += run;
        first = i;
    }
    return text;
}
