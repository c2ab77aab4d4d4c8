#include "Platform/Gdi/CGdiDeviceContext.h"

#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"

#include <algorithm>

namespace Platform {

namespace {

struct CWindowPlace {
    HWND parent = nullptr;
    bool child = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

bool ReadWindowPlace(HWND hwnd, CWindowPlace& place)
{
    return CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        place = CWindowPlace{window.parent, (window.style & WS_CHILD) != 0, window.x, window.y, window.width,
                             window.height};
    });
}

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

// The top-level's image, made (or remade at a new size) on demand; borrowed.
cairo_surface_t* GetTopLevelImage(HWND topLevel)
{
    cairo_surface_t* image = nullptr;
    CWindowTable::GetInstance().Access(topLevel, [&](CWindow& window) {
        auto* current = static_cast<cairo_surface_t*>(window.image.get());
        if (current != nullptr && cairo_image_surface_get_width(current) == window.width
            && cairo_image_surface_get_height(current) == window.height) {
            image = current;
            return;
        }
        if (window.width <= 0 || window.height <= 0)
            return;
        cairo_surface_t* created = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, window.width, window.height);
        if (cairo_surface_status(created) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(created);
            return;
        }
        window.image = std::shared_ptr<void>(created, [](void* surface) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
        });
        image = created;
    });
    return image;
}

} // namespace

bool GetWindowTarget(HWND hwnd, CDCTarget& target)
{
    CWindowPlace place;
    if (!ReadWindowPlace(hwnd, place))
        return false;
    RECT bounds{0, 0, place.width, place.height};
    int originX = 0;
    int originY = 0;
    HWND current = hwnd;
    // Children lie in their parent's client area, which clips them, up to the top-level.
    while (place.child) {
        originX += place.x;
        originY += place.y;
        bounds = RECT{bounds.left + place.x, bounds.top + place.y, bounds.right + place.x, bounds.bottom + place.y};
        current = place.parent;
        if (!ReadWindowPlace(current, place))
            return false;
        IntersectWindowBounds(bounds, place.width, place.height);
    }
    target.image = GetTopLevelImage(current);
    target.originX = originX;
    target.originY = originY;
    target.bounds = bounds;
    return target.image != nullptr;
}

} // namespace Platform
