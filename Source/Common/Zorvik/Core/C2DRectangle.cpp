/*
 * Computes corners, overlaps and cuts of integer rectangles whose right and bottom edges lie
 * outside. Edges are formed in 64 bits by RightOf and BottomOf, then brought back to 32 bits by
 * ToExtent and ToCoordinate. Intersection returns a new rectangle, while Normalize and Subtract
 * change the object in place.
 */
#include "Zorvik/Core/C2DRectangle.h"

#include <algorithm>
#include <limits>

namespace Zorvik::Core {

namespace {

// Edges are computed in 64 bits so that extreme coordinates cannot overflow.
std::int64_t RightOf(const C2DRectangle& r)
{
    return std::int64_t(r.x) + r.width;
}

std::int64_t BottomOf(const C2DRectangle& r)
{
    return std::int64_t(r.y) + r.height;
}

// A negative extent, as from edges that do not meet, becomes 0.
std::int32_t ToExtent(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ToCoordinate(std::int64_t value)
{
    return std::int32_t(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Both corners are covered, hence the + 1: x from 2 to 5 gives width 4.
C2DRectangle::C2DRectangle(const C2DPoint& topLeft, const C2DPoint& bottomRight)
    : x(topLeft.x), y(topLeft.y),
      width(std::int32_t(std::int64_t(bottomRight.x) - topLeft.x + 1)),
      height(std::int32_t(std::int64_t(bottomRight.y) - topLeft.y + 1))
{
}

C2DRectangle C2DRectangle::Intersection(const C2DRectangle& a, const C2DRectangle& b)
{
    C2DRectangle result;
    result.x = std::max(a.x, b.x);
    result.y = std::max(a.y, b.y);
    // Spans 0 to 10 and 6 to 16 give x 6 and width 4.
    result.width = ToExtent(std::min(RightOf(a), RightOf(b)) - result.x);
    result.height = ToExtent(std::min(BottomOf(a), BottomOf(b)) - result.y);
    return result;
}

void C2DRectangle::Normalize()
{
    // x 10 with width -4 becomes x 6 with width 4.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
}

void C2DRectangle::Subtract(const C2DRectangle& other)
{
    const std::int64_t right = RightOf(*this);
    const std::int64_t bottom = BottomOf(*this);
    const std::int64_t otherRight = RightOf(other);
    const std::int64_t otherBottom = BottomOf(other);
    const bool insideHorizontally = x >= other.x && right <= otherRight;
    const bool insideVertically = y >= other.y && bottom <= otherBottom;

    // A cut along x needs other to span the full height, or the rest would not be a rectangle. For
    // x 0 to 10, other from 6 to 20 leaves width 6, and other from 0 to 4 leaves x 4, width 6.
    // Other from 3 to 5 would leave two pieces, so nothing changes.
    if (!insideHorizontally && insideVertically) {
        if (x < other.x && right > other.x && right <= otherRight) {
            width = other.x - x;
        } else if (x >= other.x && otherRight > x) {
            width = ToExtent(right - otherRight);
            x = ToCoordinate(otherRight);
        }
    } else if (insideHorizontally) {
        // A fully covered rectangle also comes here and ends with height 0.
        if (y < other.y && bottom > other.y && bottom <= otherBottom) {
            height = other.y - y;
        } else if (y >= other.y && otherBottom > y) {
            height = ToExtent(bottom - otherBottom);
            y = ToCoordinate(otherBottom);
        }
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
}

} // namespace Zorvik::Core
