#pragma once

namespace Zorvik::Core {

// A fractional displacement or scale (layout cells).
class C2DDoubleVector {
public:
    C2DDoubleVector() = default;
    C2DDoubleVector(double x, double y) : x(x), y(y) {}

    bool operator==(const C2DDoubleVector&) const = default;

    double x = 0.0;
    double y = 0.0;
};

} // namespace Zorvik::Core
