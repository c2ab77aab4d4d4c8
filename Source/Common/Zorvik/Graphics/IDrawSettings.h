#pragma once

namespace Zorvik::Graphics {

// Line and compositing settings of a drawing surface; values outside cairo's range are ignored.
class IDrawSettings {
public:
    virtual void SetAntialias(int antialias) = 0;
    virtual void SetCompositingOperator(int compositingOperator) = 0;
    virtual void SetFillRule(int fillRule) = 0;
    virtual void SetTolerance(double tolerance) = 0;
    virtual void SetLineWidth(double width) = 0;
    virtual void SetLineCap(int lineCap) = 0;
    virtual void SetLineJoin(int lineJoin) = 0;
    // A negative count, a missing array, a negative length or lengths that are all 0 are refused.
    virtual void SetDash(const double* dashes, int count, double offset) = 0;
    virtual ~IDrawSettings() = default;
};

} // namespace Zorvik::Graphics
