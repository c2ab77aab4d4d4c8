#pragma once

namespace Zorvik::Graphics {

// Something to paint with, made by a surface's pattern factory. Selecting it after its
// surface was destroyed does nothing.
class IDrawPattern {
public:
    virtual void SelectAsSource() = 0;
    virtual void SelectAsMask() = 0;
    virtual void SetExtend(int extend) = 0;
    virtual void SetFilter(int filter) = 0;
    virtual ~IDrawPattern() = default;
};

class IGradientDrawPattern : public virtual IDrawPattern {
public:
    virtual void AddColorStopRGB(double offset, double r, double g, double b) = 0;
    virtual void AddColorStopRGBA(double offset, double r, double g, double b, double a) = 0;
    ~IGradientDrawPattern() override = default;
};

} // namespace Zorvik::Graphics
