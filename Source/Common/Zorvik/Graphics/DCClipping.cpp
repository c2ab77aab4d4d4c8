#include "Zorvik/Graphics/DCClipping.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/GdiHelpers.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Zorvik::Graphics {

namespace {

int RoundHalfAway(double value)
{
    return static_cast<int>(std::round(value));
}

void AddRectangleToRegion(Platform::HRGN region, const Core::C2DPoint& origin, double x, double y, double w, double h)
{
    Platform::HRGN part = Platform::CreateRectRgn(origin.x + RoundHalfAway(x), origin.y + RoundHalfAway(y),
                                                  origin.x + RoundHalfAway(x + w), origin.y + RoundHalfAway(y + h));
    Platform::CombineRgn(region, region, part, Platform::RGN_OR);
    Platform::DeleteObject(part);
}

// cairo gives whole-pixel extents for a clip it cannot list as rectangles (one that does not
// fall on pixel edges), which would widen it by up to a pixel on each side. Each edge pixel is
// kept when the clip reaches past its centre, which rounds the clip's edges to the nearest
// pixel edge, halves away from zero, as listed rectangles are rounded.
void RefineClipEdges(cairo_t* context, double& x1, double& y1, double& x2, double& y2)
{
    // One step of cairo's 1/256 grid before the pixel's centre: a clip edge through the centre
    // then leaves the pixel out at the near side and keeps it at the far side, as rounding
    // halves away from zero does.
    constexpr double centre = 0.5 - 1.0 / 256;
    double middleX = (x1 + x2) / 2;
    double middleY = (y1 + y2) / 2;
    if (x2 - x1 > 1 && !cairo_in_clip(context, x1 + centre, middleY))
        x1 += 1;
    if (x2 - x1 > 1 && !cairo_in_clip(context, x2 - 1 + centre, middleY))
        x2 -= 1;
    if (y2 - y1 > 1 && !cairo_in_clip(context, middleX, y1 + centre))
        y1 += 1;
    if (y2 - y1 > 1 && !cairo_in_clip(context, middleX, y2 - 1 + centre))
        y2 -= 1;
}

} // namespace

void ClipContextToDCClip(Platform::HDC dc, cairo_t* context)
{
    Platform::HRGN region = Platform::CreateRectRgn(0, 0, 0, 0);
    if (Platform::GetClipRgn(dc, region) == 1)
        ClipContextToRegion(region, context);
    Platform::DeleteObject(region);
}

void ClipContextToRegion(Platform::HRGN region, cairo_t* context)
{
    if (region == nullptr || context == nullptr)
        return;
    Platform::DWORD size = Platform::GetRegionData(region, 0, nullptr);
    if (size == 0)
        return;
    std::vector<char> block(size);
    auto* data = reinterpret_cast<Platform::RGNDATA*>(block.data());
    if (Platform::GetRegionData(region, size, data) != size)
        return;
    cairo_new_path(context);
    for (Platform::DWORD i = 0; i < data->rdh.nCount; ++i) {
        Platform::RECT r;
        std::memcpy(&r, block.data() + sizeof(Platform::RGNDATAHEADER) + i * sizeof(Platform::RECT), sizeof r);
        cairo_rectangle(context, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // An empty path clips everything away, as an empty region must.
    cairo_clip(context);
}

void SelectCairoClipInDC(cairo_t* context, Platform::HDC dc)
{
    if (context == nullptr || dc == nullptr)
        return;
    Core::C2DPoint origin = GetViewportOrigin(dc);
    Platform::HRGN region = Platform::CreateRectRgn(0, 0, 0, 0);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(context);
    if (list != nullptr && list->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            AddRectangleToRegion(region, origin, r.x, r.y, r.width, r.height);
        }
    } else {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(context, &x1, &y1, &x2, &y2);
        if (x2 - x1 != 0 && y2 - y1 != 0) {
            RefineClipEdges(context, x1, y1, x2, y2);
            Platform::HRGN part = Platform::CreateRectRgn(origin.x + static_cast<int>(x1), origin.y + static_cast<int>(y1),
                                                          origin.x + static_cast<int>(x2), origin.y + static_cast<int>(y2));
            Platform::CombineRgn(region, region, part, Platform::RGN_OR);
            Platform::DeleteObject(part);
        }
    }
    cairo_rectangle_list_destroy(list);
    Platform::SelectClipRgn(dc, region);
    Platform::DeleteObject(region);
}

void ApplyCairoOffsetToDC(cairo_t* context, Platform::HDC dc)
{
    if (context == nullptr || dc == nullptr)
        return;
    cairo_matrix_t matrix;
    cairo_get_matrix(context, &matrix);
    OffsetDCViewport(dc, RoundHalfAway(matrix.x0), RoundHalfAway(matrix.y0));
}

} // namespace Zorvik::Graphics
