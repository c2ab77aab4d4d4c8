#include "Platform/Gdi/CGdiBitmap.h"
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiInternals.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

CGdiDeviceContext* FindDeviceContext(HDC dc)
{
    return CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc);
}

// The image pixel behind a logical point, when the context may touch it.
bool LocateDCPixel(CGdiDeviceContext& context, int x, int y, CDCTarget& target, int& imageX, int& imageY)
{
    if (!context.GetTarget(target))
        return false;
    int deviceX = x + context.m_viewport.x;
    int deviceY = y + context.m_viewport.y;
    if (context.m_clip != nullptr && !cairo_region_contains_point(context.m_clip, deviceX, deviceY))
        return false;
    imageX = target.originX + deviceX;
    imageY = target.originY + deviceY;
    return imageX >= target.bounds.left && imageX < target.bounds.right && imageY >= target.bounds.top
        && imageY < target.bounds.bottom;
}

BYTE* ImageRowAddress(cairo_surface_t* image, int y)
{
    BYTE* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    return data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
}

void RestoreDCStateFrom(CGdiDeviceContext& context, CGdiDeviceContext::CState& state)
{
    context.m_viewport = state.viewport;
    context.m_font = state.font;
    if (context.m_clip != nullptr)
        cairo_region_destroy(context.m_clip);
    context.m_clip = state.clip;
    state.clip = nullptr;
}

// What a window's context may have drawn: its bounds cut by its clip region, in the pixels'
// owner's coordinates. A display back-end shows the owner's pixels.
void ReportDrawnPixels(CGdiDeviceContext& context)
{
    CDCTarget target;
    if (!context.GetTarget(target) || target.owner == nullptr)
        return;
    RECT drawn = target.bounds;
    if (context.m_clip != nullptr) {
        cairo_rectangle_int_t clip;
        cairo_region_get_extents(context.m_clip, &clip);
        drawn.left = std::max<LONG>(drawn.left, target.originX + clip.x);
        drawn.top = std::max<LONG>(drawn.top, target.originY + clip.y);
        drawn.right = std::min<LONG>(drawn.right, target.originX + clip.x + clip.width);
        drawn.bottom = std::min<LONG>(drawn.bottom, target.originY + clip.y + clip.height);
    }
    if (drawn.right > drawn.left && drawn.bottom > drawn.top)
        NotifyPixelsChanged(target.owner, drawn);
}

} // namespace

HDC CreateCompatibleDC(HDC)
{
    auto context = std::make_unique<CGdiDeviceContext>(nullptr, false);
    context->m_bitmap = GetDefaultBitmap();
    return static_cast<HDC>(CGdiObjectTable::GetInstance().Add(std::move(context)));
}

bool DeleteDC(HDC dc)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr)
        return false;
    if (auto* bitmap = CGdiObjectTable::GetInstance().FindAs<CGdiBitmap>(context->m_bitmap);
        bitmap != nullptr && !bitmap->IsStock()) {
        bitmap->ReleaseShadow();
        bitmap->SetSelectedInto(nullptr);
    }
    CGdiObjectTable::GetInstance().Remove(dc);
    return true;
}

HDC GetDC(HWND hwnd)
{
    if (hwnd != nullptr && !IsWindow(hwnd))
        return nullptr;
    auto context = std::make_unique<CGdiDeviceContext>(hwnd, hwnd == nullptr);
    return static_cast<HDC>(CGdiObjectTable::GetInstance().Add(std::move(context)));
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr || context->IsMemory() || context->GetWindow() != hwnd)
        return 0;
    if (hwnd != nullptr && GetDisplayBackend() != nullptr)
        ReportDrawnPixels(*context);
    CGdiObjectTable::GetInstance().Remove(dc);
    return 1;
}

HWND WindowFromDC(HDC dc)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    return context != nullptr ? context->GetWindow() : nullptr;
}

int SaveDC(HDC dc)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr)
        return 0;
    CGdiDeviceContext::CState state{context->m_viewport, nullptr, context->m_font};
    if (context->m_clip != nullptr)
        state.clip = cairo_region_copy(context->m_clip);
    context->m_saved.push_back(state);
    return static_cast<int>(context->m_saved.size());
}

bool RestoreDC(HDC dc, int savedLevel)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr)
        return false;
    int depth = static_cast<int>(context->m_saved.size());
    int level = savedLevel < 0 ? depth + savedLevel + 1 : savedLevel;
    if (savedLevel == 0 || level < 1 || level > depth)
        return false;
    while (static_cast<int>(context->m_saved.size()) > level) {
        if (context->m_saved.back().clip != nullptr)
            cairo_region_destroy(context->m_saved.back().clip);
        context->m_saved.pop_back();
    }
    RestoreDCStateFrom(*context, context->m_saved.back());
    context->m_saved.pop_back();
    return true;
}

bool SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr)
        return false;
    if (previous != nullptr)
        *previous = context->m_viewport;
    context->m_viewport = POINT{x, y};
    return true;
}

bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr)
        return false;
    if (previous != nullptr)
        *previous = context->m_viewport;
    context->m_viewport.x += dx;
    context->m_viewport.y += dy;
    return true;
}

bool GetViewportOrgEx(HDC dc, POINT* origin)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr || origin == nullptr)
        return false;
    *origin = context->m_viewport;
    return true;
}

bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD operation)
{
    CGdiDeviceContext* destination = FindDeviceContext(dc);
    CGdiDeviceContext* from = FindDeviceContext(source);
    CDCTarget sourceTarget;
    if (destination == nullptr || from == nullptr || operation != SRCCOPY || !from->GetTarget(sourceTarget))
        return false;
    cairo_t* cr = destination->CreateCairoContext();
    if (cr == nullptr)
        return false;
    cairo_surface_t* image = sourceTarget.image;
    cairo_surface_reference(image);
    // Copying within one image reads from a snapshot, so the copy never reads what it wrote.
    if (image == cairo_get_target(cr)) {
        cairo_surface_t* copy = cairo_surface_create_similar_image(
            image, cairo_image_surface_get_format(image), cairo_image_surface_get_width(image),
            cairo_image_surface_get_height(image));
        cairo_t* copier = cairo_create(copy);
        cairo_set_source_surface(copier, image, 0, 0);
        cairo_set_operator(copier, CAIRO_OPERATOR_SOURCE);
        cairo_paint(copier);
        cairo_destroy(copier);
        cairo_surface_destroy(image);
        image = copy;
    }
    double offsetX = x - (sourceTarget.originX + sourceX + from->m_viewport.x);
    double offsetY = y - (sourceTarget.originY + sourceY + from->m_viewport.y);
    cairo_rectangle(cr, sourceTarget.bounds.left + offsetX, sourceTarget.bounds.top + offsetY,
                    sourceTarget.bounds.right - sourceTarget.bounds.left,
                    sourceTarget.bounds.bottom - sourceTarget.bounds.top);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, offsetX, offsetY);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return true;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    CDCTarget target;
    int imageX = 0;
    int imageY = 0;
    if (context == nullptr || !LocateDCPixel(*context, x, y, target, imageX, imageY))
        return CLR_INVALID;
    cairo_surface_flush(target.image);
    BYTE* row = ImageRowAddress(target.image, imageY);
    if (cairo_image_surface_get_format(target.image) == CAIRO_FORMAT_A1)
        return ((row[imageX / 8] >> (imageX % 8)) & 1) != 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    std::uint32_t word;
    std::memcpy(&word, row + 4 * imageX, 4);
    return RGB(static_cast<BYTE>(word >> 16), static_cast<BYTE>(word >> 8), static_cast<BYTE>(word));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    CGdiDeviceContext* context = FindDeviceContext(dc);
    CDCTarget target;
    int imageX = 0;
    int imageY = 0;
    if (context == nullptr || !LocateDCPixel(*context, x, y, target, imageX, imageY))
        return CLR_INVALID;
    cairo_surface_flush(target.image);
    BYTE* row = ImageRowAddress(target.image, imageY);
    COLORREF written = color & 0x00FFFFFF;
    if (cairo_image_surface_get_format(target.image) == CAIRO_FORMAT_A1) {
        bool white = GetRValue(color) + 2 * GetGValue(color) + GetBValue(color) >= 4 * 128;
        BYTE bit = static_cast<BYTE>(1u << (imageX % 8));
        row[imageX / 8] = white ? static_cast<BYTE>(row[imageX / 8] | bit) : static_cast<BYTE>(row[imageX / 8] & ~bit);
        written = white ? RGB(255, 255, 255) : RGB(0, 0, 0);
    } else {
        std::uint32_t word = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16)
            | (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
        std::memcpy(row + 4 * imageX, &word, 4);
    }
    cairo_surface_mark_dirty(target.image);
    return written;
}

} // namespace Platform
