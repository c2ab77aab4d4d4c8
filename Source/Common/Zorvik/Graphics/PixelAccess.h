/*
 * Gives single-pixel colour access to bitmaps of different depths behind one interface. A format
 * struct knows the stride and the encoding of a pixel, while the template checks bounds, finds the
 * row and hands both to the format, so the formats themselves check nothing. Depths without a
 * format use a device context instead. None of the accesses owns the pixels, so the bitmap must
 * outlive them.
 */
#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Graphics/IRGBPixelAccess.h"

#include <cstdint>
#include <cstring>

namespace Zorvik::Graphics {

class IBitmap;

// Pixel formats of the row-based access: the bytes of one row and one pixel's colour.
struct CDIB32BGRIterator {
    static std::size_t StrideOf(int width) { return static_cast<std::size_t>(width) * 4; }
    static CRGBColor Read(const std::uint8_t* row, int x)
    {
        std::uint32_t word;
        // Copied bytewise because the row pointer has no guaranteed alignment or type as a 32-bit
        // word. The alpha byte is dropped, so a translucent pixel reads as its premultiplied
        // colour.
        std::memcpy(&word, row + 4 * x, 4);
        return CRGBColor(static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                         static_cast<std::uint8_t>(word));
    }
    static void Write(std::uint8_t* row, int x, const CRGBColor& c)
    {
        // Alpha is forced to 255, which makes the plain colour also a valid premultiplied one.
        std::uint32_t word = 0xFF000000u | (static_cast<std::uint32_t>(c.red) << 16)
            | (static_cast<std::uint32_t>(c.green) << 8) | c.blue;
        std::memcpy(row + 4 * x, &word, 4);
    }
};

struct CDIB24BGRIterator {
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: width 3 gives 9 bytes,
    // stride 12.
    static std::size_t StrideOf(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }
    static CRGBColor Read(const std::uint8_t* row, int x) { return CRGBColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]); }
    static void Write(std::uint8_t* row, int x, const CRGBColor& c)
    {
        row[3 * x] = c.blue;
        row[3 * x + 1] = c.green;
        row[3 * x + 2] = c.red;
    }
};

// 5 bits per colour: red in bits 10-14, green 5-9, blue 0-4.
struct CDIB16BGRIterator {
    static std::size_t StrideOf(int width) { return (static_cast<std::size_t>(width) * 2 + 3) & ~std::size_t{3}; }
    static CRGBColor Read(const std::uint8_t* row, int x)
    {
        unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        // Shifting back leaves the low three bits 0, so a full channel of 31 reads as 248, not
        // 255.
        return CRGBColor(static_cast<std::uint8_t>(((v >> 10) & 31) << 3), static_cast<std::uint8_t>(((v >> 5) & 31) << 3),
                         static_cast<std::uint8_t>((v & 31) << 3));
    }
    static void Write(std::uint8_t* row, int x, const CRGBColor& c)
    {
        // Drops the low three bits of each channel: (255, 128, 7) becomes 31, 16, 0, stored as
        // 0x7E00 and read back as (248, 128, 0).
        unsigned v = ((c.red >> 3) << 10) | ((c.green >> 3) << 5) | (c.blue >> 3);
        row[2 * x] = static_cast<std::uint8_t>(v & 0xFF);
        row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
    }
};

// A grey level per byte.
struct CDIB8MonoIterator {
    static std::size_t StrideOf(int width) { return (static_cast<std::size_t>(width) + 3) & ~std::size_t{3}; }
    static CRGBColor Read(const std::uint8_t* row, int x) { return CRGBColor(row[x], row[x], row[x]); }
    static void Write(std::uint8_t* row, int x, const CRGBColor& c)
    {
        // Green counts double. The weights add up to 4, so the result stays within 255 and a grey
        // keeps its level: 100, 100, 100 gives 400 / 4 = 100, while pure red 255 gives 63.
        row[x] = static_cast<std::uint8_t>((c.red + 2 * c.green + c.blue) / 4);
    }
};

// Pixel access over rows in memory, in their own order (top-down or bottom-up).
template <typename TFormat>
class TDIBPixelAccess : public IRGBPixelAccess {
public:
    TDIBPixelAccess(void* bits, int width, int height, bool bottomUp)
        : m_bits(static_cast<std::uint8_t*>(bits)), m_width(width), m_height(height), m_bottomUp(bottomUp)
    {
    }

    CRGBColor GetPixel(const Core::C2DPoint& point) const override
    {
        return Contains(point) ? TFormat::Read(RowOf(point.y), point.x) : CRGBColor();
    }
    void SetPixel(const Core::C2DPoint& point, const CRGBColor& color) override
    {
        if (Contains(point))
            TFormat::Write(RowOf(point.y), point.x, color);
    }

private:
    // Must pass before RowOf is used; a negative row would turn into a huge offset there.
    bool Contains(const Core::C2DPoint& p) const { return p.x >= 0 && p.y >= 0 && p.x < m_width && p.y < m_height; }
    std::uint8_t* RowOf(int y) const
    {
        // Point y counts from the top in both orders: with 10 rows stored bottom-up, y = 0 is
        // memory row 9.
        int memoryRow = m_bottomUp ? m_height - 1 - y : y;
        return m_bits + static_cast<std::size_t>(memoryRow) * TFormat::StrideOf(m_width);
    }

    // Borrowed memory, neither copied nor freed here.
    std::uint8_t* m_bits;
    int m_width;
    int m_height;
    bool m_bottomUp;
};

// Pixel access through a device context, for depths without a row format here.
class CPixelAccess : public IRGBPixelAccess {
public:
    explicit CPixelAccess(Platform::HDC dc) : m_dc(dc) {}
    CRGBColor GetPixel(const Core::C2DPoint& point) const override;
    void SetPixel(const Core::C2DPoint& point, const CRGBColor& color) override;

protected:
    // Not released by this class; a derived class that creates the context must release it.
    Platform::HDC m_dc;
};

class CSysBitmapPixelAccess : public CPixelAccess {
public:
    explicit CSysBitmapPixelAccess(const IBitmap& bitmap);
    ~CSysBitmapPixelAccess() override;
    // Copying is barred because two copies would restore and release the same device context.
    CSysBitmapPixelAccess(const CSysBitmapPixelAccess&) = delete;
    CSysBitmapPixelAccess& operator=(const CSysBitmapPixelAccess&) = delete;

private:
    // What the context held before the bitmap was selected; null when nothing was selected, and
    // then nothing is put back.
    Platform::HGDIOBJ m_previous = nullptr;
};

// The access of the bitmap's depth; null without pixel rows.
IRGBPixelAccess* CreateBitmapPixelAccess(IBitmap& bitmap, bool bottomUp);
// Sets the bytes of the rows of a bitmap of depth 8, 16, 24 or 32 to 0.
void ClearBitmapRows(IBitmap& bitmap);

} // namespace Zorvik::Graphics
