#pragma once

#include "Platform/Gdi/CGdiObjectTable.h"

#include <cairo.h>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

// A bitmap: pixel rows in the device-independent layout (rows padded to 4 bytes, top-down
// or bottom-up) and, for what cairo draws into directly (32 bits ARGB32 and 1 bit A1, with
// rows from top to bottom), an image surface over those rows. 1-bit rows keep cairo's bit
// order: the leftmost pixel is the lowest bit. Other forms are drawn through a shadow image
// made when the bitmap is drawn into and written back when it leaves its device context.
class CGdiBitmap : public CGdiObject {
public:
    // Null for a size outside 1..32767, an unsupported depth, or rows too large to hold.
    static std::unique_ptr<CGdiBitmap> Create(int width, int height, int bitsPerPixel, bool topDown,
                                              bool deviceIndependent);
    ~CGdiBitmap() override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    int GetStride() const { return m_stride; }
    bool IsTopDown() const { return m_topDown; }
    bool IsDeviceIndependent() const { return m_deviceIndependent; }
    BYTE* GetBits() { return reinterpret_cast<BYTE*>(m_rows.get()); }
    std::vector<RGBQUAD>& GetPalette() { return m_palette; }

    // The surface drawing goes to: the direct surface, else the shadow (made on first use).
    // Borrowed; null when no surface can be made.
    cairo_surface_t* GetTarget();
    // The direct surface when there is one (borrowed).
    cairo_surface_t* GetDirectSurface() const { return m_direct; }
    // Writes the shadow back into the rows and drops it.
    void ReleaseShadow();

    HDC GetSelectedInto() const { return m_selectedInto; }
    void SetSelectedInto(HDC dc) { m_selectedInto = dc; }

private:
    CGdiBitmap(int width, int height, int bitsPerPixel, bool topDown, bool deviceIndependent, int stride);

    BYTE* GetRow(int y);
    std::uint32_t ReadPixel(const BYTE* row, int x) const;
    void WritePixel(BYTE* row, int x, std::uint32_t argb);
    BYTE NearestPaletteIndex(std::uint32_t argb);

    int m_width;
    int m_height;
    int m_bitsPerPixel;
    bool m_topDown;
    bool m_deviceIndependent;
    int m_stride;
    // Taken from the rows pool, zeroed, and given back to it.
    struct CGiveRows {
        std::size_t bytes;
        void operator()(std::uint32_t* rows) const;
    };
    using Rows = std::unique_ptr<std::uint32_t[], CGiveRows>;
    static Rows TakeRows(std::size_t bytes);
    Rows m_rows;
    std::vector<RGBQUAD> m_palette;
    cairo_surface_t* m_direct = nullptr;
    cairo_surface_t* m_shadow = nullptr;
    HDC m_selectedInto = nullptr;
};

} // namespace Platform
