/*
 * Finds the image a window paints into and where in it the window lies. GetWindowTarget walks up
 * through the parents, adding offsets and clipping, until it reaches a top-level window or one
 * that keeps its own pixels, and then makes or reuses that window's image. The image lives in the
 * window table's entry, so the windows that end their walk at the same owner share one surface.
 */
#include "Platform/Gdi/CGdiDeviceContext.h"

#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"

#include <algorithm>

namespace Platform {

namespace {

// A window's client area: where it lies in the parent's client area (the screen for a
// top-level window), and its size.
struct CWindowPlace {
    HWND parent = nullptr;
    bool child = false;
    bool ownPixels = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// False, with place untouched, when the window's placement cannot be read. A window smaller than
// its margins gets size 0 rather than a negative one.
bool ReadWindowPlace(HWND hwnd, CWindowPlace& place)
{
    CWindowPlacement placement;
    if (!ReadPlacement(hwnd, placement))
        return false;
    const RECT margins = GetNonClientMargins(placement.style, placement.exStyle);
    // A window from 10 to 110 with margins of 4 on both sides gives x 14 and width 92.
    place = CWindowPlace{placement.parent, placement.child, placement.ownPixels, placement.rect.left + margins.left,
                         placement.rect.top + margins.top,
                         std::max<int>(placement.rect.right - placement.rect.left - margins.left - margins.right, 0),
                         std::max<int>(placement.rect.bottom - placement.rect.top - margins.top - margins.bottom, 0)};
    return true;
}

// Clips bounds to a client area of the given size, in that area's own coordinates. Bounds wholly
// outside become empty, not inverted: 120 to 150 in a width of 100 becomes 120 to 120.
void IntersectWindowBounds(RECT& bounds, int width, int height)
{
    bounds.left = std::max<LONG>(bounds.left, 0);
    bounds.top = std::max<LONG>(bounds.top, 0);
    bounds.right = std::min<LONG>(bounds.right, width);
    bounds.bottom = std::min<LONG>(bounds.bottom, height);
    if (bounds.right < bounds.left)
        bounds.right = bounds.left;
    if (bounds.bottom < bounds.top)
        bounds.bottom = bounds.top;
}

// The pixels of the top-level's client area, made (or remade at a new size) on demand;
// borrowed.
cairo_surface_t* GetTopLevelImage(HWND topLevel)
{
    cairo_surface_t* image = nullptr;
    CWindowTable::GetInstance().Access(topLevel, [&](CWindow& window) {
        const RECT margins = GetNonClientMargins(window.style, window.exStyle);
        const int width = window.width - margins.left - margins.right;
        const int height = window.height - margins.top - margins.bottom;
        auto* current = static_cast<cairo_surface_t*>(window.image.get());
        if (current != nullptr && cairo_image_surface_get_width(current) == width
            && cairo_image_surface_get_height(current) == height) {
            image = current;
            return;
        }
        // An empty client area gets no image, and the null answer makes GetWindowTarget return
        // false.
        if (width <= 0 || height <= 0)
            return;
        cairo_surface_t* created = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // Cairo reports a failed creation through an error surface, not null, and that surface is
        // destroyed like any other.
        if (cairo_surface_status(created) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(created);
            return;
        }
        // The void pointer does not know its type, so the deleter carries the cairo call. The
        // assignment also releases this entry's hold on an image of another size.
        window.image = std::shared_ptr<void>(created, [](void* surface) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
        });
        image = created;
    });
    return image;
}

} // namespace

void SetWindowOwnsPixels(HWND hwnd, bool own)
{
    bool changed = false;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        changed = window.ownPixels != own;
        window.ownPixels = own;
        // Who holds the pixels has changed, so the window's image is dropped; the redraw below
        // repaints the window and its children into the new target.
        if (changed)
            window.image.reset();
    });
    if (changed)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool GetWindowTarget(HWND hwnd, CDCTarget& target)
{
    CWindowPlace place;
    if (!ReadWindowPlace(hwnd, place))
        return false;
    RECT bounds{0, 0, place.width, place.height};
    int originX = 0;
    int originY = 0;
    HWND current = hwnd;
    // Children lie in their parent's client area, which clips them, up to the top-level or
    // the window that keeps its own pixels.
    while (place.child && !place.ownPixels) {
        // Position and bounds are restated in the parent's coordinates before the parent clips
        // them: x 10 in a child at x 20 of the top-level becomes 30.
        originX += place.x;
        originY += place.y;
        bounds = RECT{bounds.left + place.x, bounds.top + place.y, bounds.right + place.x, bounds.bottom + place.y};
        current = place.parent;
        if (!ReadWindowPlace(current, place))
            return false;
        IntersectWindowBounds(bounds, place.width, place.height);
    }
    target.image = GetTopLevelImage(current);
    target.owner = current;
    target.originX = originX;
    target.originY = originY;
    target.bounds = bounds;
    return target.image != nullptr;
}

} // namespace Platform
