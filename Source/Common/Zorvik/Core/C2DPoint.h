/*
 * Holds a position as two public 32-bit coordinates, zero by default. Adding a C2DVector moves the
 * point in place with plain 32-bit sums, so callers must keep the result in range.
 */
#pragma once

#include "Zorvik/Core/C2DVector.h"

#include <cstdint>

namespace Zorvik::Core {

// An integer position.
class C2DPoint {
public:
    C2DPoint() = default;
    C2DPoint(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    C2DPoint& operator+=(const C2DVector& vector)
    {
        x += vector.x;
        y += vector.y;
        return *this;
    }

    std::int32_t GetFirst() const { return x; }
    void SetFirst(std::int32_t value) { x = value; }
    void SetSecond(std::int32_t value) { y = value; }

    bool operator==(const C2DPoint&) const = default;

    std::int32_t x = 0;
    std::int32_t y = 0;
};

} // namespace Zorvik::Core
