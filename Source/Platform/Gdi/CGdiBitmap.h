#pragma once

#include "Platform/Gdi/CBitmapRows.h"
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
    // A 32-bit top-down DIB section over rows others hold too: what is drawn into the one shows
    // in the others. Null for a size Create refuses or rows of another size.
    static std::unique_ptr<CGdiBitmap> CreateOverRows(int width, int height, std::shared_ptr<CBitmapRows> rows);
    ~CGdiBitmap() override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    int GetStride() const { return m_stride; }
    bool IsTopDown() const { return m_topDown; }
    bool IsDeviceIndependent() const { return m_deviceIndependent; }
    BYTE* GetBits() { return static_cast<BYTE*>(m_rows->GetData()); }
    const std::shared_ptr<CBitmapRows>& GetRows() const { return m_rows; }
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
    CGdiBitmap(int width, int height, int bitsPerPixel, bool topDown, bool deviceIndependent, int stride,
               std::shared_ptr<CBitmapRows> rows);
    // The stride of rows of that form, or 0 for a form Create refuses.
    static int FindStride(int width, int height, int bitsPerPixel);
    void MakeDirectSurface();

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
    // Never null.
    std::shared_ptr<CBitmapRows> m_rows;
    std::vector<RGBQUAD> m_palette;
    cairo_surface_t* m_direct = nullptr;
    cairo_surface_t* m_shadow = nullptr;
    HDC m_selectedInto = nullptr;
};

} // namespace Platform
