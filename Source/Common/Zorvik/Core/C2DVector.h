/*
 * Holds a displacement as two public 32-bit components, zero by default; C2DPoint adds it to a
 * position, and Negate reverses its direction in place.
 */
#pragma once

#include <cstdint>

namespace Zorvik::Core {

// An integer displacement.
class C2DVector {
public:
    C2DVector() = default;
    C2DVector(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    void Negate()
    {
        x = -x;
        y = -y;
    }

    std::int32_t GetFirst() const { return x; }
    void SetFirst(std::int32_t value) { x = value; }
    void SetSecond(std::int32_t value) { y = value; }

    bool operator==(const C2DVector&) const = default;

    std::int32_t x = 0;
    std::int32_t y = 0;
};

} // namespace Zorvik::Core
