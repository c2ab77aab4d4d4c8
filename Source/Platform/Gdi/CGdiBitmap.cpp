/*
 * Holds a bitmap's pixels in padded rows and gives cairo a surface to draw on. A factory checks
 * the form, takes or shares the rows, and lays a direct surface over them when cairo can use the
 * layout as it is. For other forms GetTarget converts the rows into a shadow image on first use,
 * and drawing stays there until ReleaseShadow converts it back. Until then the rows don't show
 * what was drawn.
 */
#include "Platform/Gdi/CGdiBitmap.h"

#include <cstring>
#include <new>
#include <utility>

namespace Platform {

namespace {

constexpr int maximumBitmapSide = 32767;

bool IsSupportedDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16
        || bitsPerPixel == 24 || bitsPerPixel == 32;
}

std::uint32_t OpaqueArgb(BYTE red, BYTE green, BYTE blue)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) | blue;
}

} // namespace

// Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4
// units, so 16 bytes for 15 bytes of pixels.
int CGdiBitmap::FindStride(int width, int height, int bitsPerPixel)
{
    if (width <= 0 || height <= 0 || width > maximumBitmapSide || height > maximumBitmapSide
        || !IsSupportedDepth(bitsPerPixel))
        return 0;
    // Worked out in 64 bits, since the largest sides at 32 bits per pixel pass the range of int; a
    // total above that range counts as unsupported.
    std::int64_t stride = ((static_cast<std::int64_t>(width) * bitsPerPixel + 31) / 32) * 4;
    return stride * height > 0x7FFFFFFF ? 0 : static_cast<int>(stride);
}

std::unique_ptr<CGdiBitmap> CGdiBitmap::Create(int width, int height, int bitsPerPixel, bool topDown,
                                               bool deviceIndependent)
{
    const int stride = FindStride(width, height, bitsPerPixel);
    if (stride == 0)
        return nullptr;
    std::shared_ptr<CBitmapRows> rows =
        CBitmapRows::Take(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    if (rows == nullptr)
        return nullptr;
    std::unique_ptr<CGdiBitmap> bitmap(new (std::nothrow) CGdiBitmap(width, height, bitsPerPixel, topDown,
                                                                     deviceIndependent, stride, std::move(rows)));
    if (bitmap != nullptr)
        bitmap->MakeDirectSurface();
    return bitmap;
}

std::unique_ptr<CGdiBitmap> CGdiBitmap::CreateOverRows(int width, int height, std::shared_ptr<CBitmapRows> rows)
{
    const int stride = FindStride(width, height, 32);
    // The size must match exactly, because the surface laid over the rows reaches stride times
    // height bytes.
    if (stride == 0 || rows == nullptr
        || rows->GetBytes() != static_cast<std::size_t>(stride) * static_cast<std::size_t>(height))
        return nullptr;
    std::unique_ptr<CGdiBitmap> bitmap(new (std::nothrow)
                                           CGdiBitmap(width, height, 32, true, true, stride, std::move(rows)));
    if (bitmap != nullptr)
        bitmap->MakeDirectSurface();
    return bitmap;
}

CGdiBitmap::CGdiBitmap(int width, int height, int bitsPerPixel, bool topDown, bool deviceIndependent, int stride,
                       std::shared_ptr<CBitmapRows> rows)
    : CGdiObject(OBJ_BITMAP), m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel), m_topDown(topDown),
      m_deviceIndependent(deviceIndependent), m_stride(stride), m_rows(std::move(rows))
{
    // Paired with RemoveBitmap in the destructor, so the rows can tell whether some bitmap may
    // still draw into them.
    m_rows->AddBitmap();
}

void CGdiBitmap::MakeDirectSurface()
{
    if (!m_topDown || (m_bitsPerPixel != 32 && m_bitsPerPixel != 1))
        return;
    cairo_format_t format = m_bitsPerPixel == 32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A1;
    // A direct surface needs cairo's own stride for the width to equal ours; otherwise m_direct
    // stays null and GetTarget falls back to the shadow.
    if (cairo_format_stride_for_width(format, m_width) == m_stride)
        m_direct = cairo_image_surface_create_for_data(GetBits(), format, m_width, m_height, m_stride);
}

CGdiBitmap::~CGdiBitmap()
{
    // A shadow still present is dropped without being written back; ReleaseShadow has to come
    // first for its drawing to reach the rows.
    if (m_shadow != nullptr)
        cairo_surface_destroy(m_shadow);
    if (m_direct != nullptr) {
        // Finishing cuts the surface off from the rows even if someone still holds a reference to
        // it, as the rows may be freed once m_rows goes.
        cairo_surface_finish(m_direct);
        cairo_surface_destroy(m_direct);
    }
    m_rows->RemoveBitmap();
}

BYTE* CGdiBitmap::GetRow(int y)
{
    // Takes y counted from the top. In a bottom-up bitmap of height 10, y 0 is memory row 9.
    int memoryRow = m_topDown ? y : m_height - 1 - y;
    return GetBits() + static_cast<std::size_t>(memoryRow) * static_cast<std::size_t>(m_stride);
}

// Answers 0xAARRGGBB, opaque for depths below 32. 1-bit rows never come here, as GetTarget copies
// them whole.
std::uint32_t CGdiBitmap::ReadPixel(const BYTE* row, int x) const
{
    auto fromPalette = [this](int index) {
        // A pixel may hold an index the palette has no entry for; it reads as black.
        if (index >= static_cast<int>(m_palette.size()))
            return OpaqueArgb(0, 0, 0);
        const RGBQUAD& entry = m_palette[static_cast<std::size_t>(index)];
        return OpaqueArgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    };
    switch (m_bitsPerPixel) {
    case 4:
        // The left pixel of a pair is the high half of the byte: 0xAB gives index 10 at x 0 and 11
        // at x 1.
        return fromPalette((x & 1) == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
    case 8:
        return fromPalette(row[x]);
    case 16: {
        // Low byte first, five bits per channel with red on top: 0x7C00 has red 31, which widens
        // to 248.
        std::uint16_t v = static_cast<std::uint16_t>(row[2 * x] | (row[2 * x + 1] << 8));
        return OpaqueArgb(static_cast<BYTE>(((v >> 10) & 31) << 3), static_cast<BYTE>(((v >> 5) & 31) << 3),
                          static_cast<BYTE>((v & 31) << 3));
    }
    case 24:
        return OpaqueArgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: {
        std::uint32_t word;
        std::memcpy(&word, row + 4 * x, 4);
        return word;
    }
    }
}

// Compares squared distances over red, green and blue, ignoring alpha. Of equally near entries the
// first wins, and an empty palette gives 0.
BYTE CGdiBitmap::NearestPaletteIndex(std::uint32_t argb)
{
    int red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
    int best = 0;
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is always
    // taken as a start.
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        int dr = m_palette[i].rgbRed - red, dg = m_palette[i].rgbGreen - green, db = m_palette[i].rgbBlue - blue;
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return static_cast<BYTE>(best);
}

void CGdiBitmap::WritePixel(BYTE* row, int x, std::uint32_t argb)
{
    BYTE red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
    switch (m_bitsPerPixel) {
    case 4: {
        BYTE index = NearestPaletteIndex(argb) & 0x0F;
        BYTE& pair = row[x / 2];
        // Two pixels share the byte, so the neighbour's half is masked and kept.
        pair = (x & 1) == 0 ? static_cast<BYTE>((pair & 0x0F) | (index << 4)) : static_cast<BYTE>((pair & 0xF0) | index);
        break;
    }
    case 8:
        row[x] = NearestPaletteIndex(argb);
        break;
    case 16: {
        // Drops the low three bits of each channel: 255 becomes 31 and reads back as 248.
        auto v = static_cast<std::uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
        row[2 * x] = static_cast<BYTE>(v & 0xFF);
        row[2 * x + 1] = static_cast<BYTE>(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = blue;
        row[3 * x + 1] = green;
        row[3 * x + 2] = red;
        break;
    default:
        std::memcpy(row + 4 * x, &argb, 4);
        break;
    }
}

cairo_surface_t* CGdiBitmap::GetTarget()
{
    if (m_direct != nullptr)
        return m_direct;
    if (m_shadow != nullptr)
        return m_shadow;
    bool mono = m_bitsPerPixel == 1;
    cairo_surface_t* shadow
        = cairo_image_surface_create(mono ? CAIRO_FORMAT_A1 : CAIRO_FORMAT_ARGB32, m_width, m_height);
    // Cairo reports failure through a surface in an error state, not a null pointer, so that one
    // must be destroyed too.
    if (cairo_surface_status(shadow) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(shadow);
        return nullptr;
    }
    cairo_surface_flush(shadow);
    BYTE* data = cairo_image_surface_get_data(shadow);
    int stride = cairo_image_surface_get_stride(shadow);
    for (int y = 0; y < m_height; ++y) {
        BYTE* row = GetRow(y);
        BYTE* target = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        if (mono) {
            // The shorter stride bounds the copy, so neither row is overrun.
            std::memcpy(target, row, static_cast<std::size_t>(m_stride < stride ? m_stride : stride));
            continue;
        }
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t argb = ReadPixel(row, x);
            std::memcpy(target + 4 * x, &argb, 4);
        }
    }
    // Tells cairo the pixels were changed behind its back; the flush before the loop is the other
    // half of that rule.
    cairo_surface_mark_dirty(shadow);
    m_shadow = shadow;
    return m_shadow;
}

// Rewrites every pixel, drawn on or not, so changes made straight to the rows while the shadow
// existed are replaced. The next GetTarget builds a new shadow from the rows.
void CGdiBitmap::ReleaseShadow()
{
    if (m_shadow == nullptr)
        return;
    // Drawing cairo still holds back must land in the image before its bytes are read.
    cairo_surface_flush(m_shadow);
    const BYTE* data = cairo_image_surface_get_data(m_shadow);
    int stride = cairo_image_surface_get_stride(m_shadow);
    for (int y = 0; y < m_height; ++y) {
        BYTE* row = GetRow(y);
        const BYTE* source = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        if (m_bitsPerPixel == 1) {
            std::memcpy(row, source, static_cast<std::size_t>(m_stride < stride ? m_stride : stride));
            continue;
        }
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t argb;
            std::memcpy(&argb, source + 4 * x, 4);
            WritePixel(row, x, argb);
        }
    }
    cairo_surface_destroy(m_shadow);
    m_shadow = nullptr;
}

} // namespace Platform
