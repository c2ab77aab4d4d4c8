#pragma once

#include "Zorvik/Graphics/IDrawPattern.h"

#include <cairo.h>
#include <memory>

namespace Zorvik::Graphics {

class CairoDrawSurface;

// A cairo pattern made by a surface. It knows its surface through the surface's liveness
// token, so selecting it after the surface died does nothing instead of touching freed memory.
class CairoPattern : public virtual IDrawPattern {
public:
    // Takes a reference of its own to the pattern.
    CairoPattern(CairoDrawSurface& owner, cairo_pattern_t* pattern);
    ~CairoPattern() override;
    CairoPattern(const CairoPattern&) = delete;
    CairoPattern& operator=(const CairoPattern&) = delete;

    void SelectAsSource() override;
    void SelectAsMask() override;
    void SetExtend(int extend) override;
    void SetFilter(int filter) override;

protected:
    cairo_pattern_t* GetPattern() const { return m_pattern; }

private:
    std::weak_ptr<CairoDrawSurface*> m_owner;
    cairo_pattern_t* m_pattern;
};

class CairoGradientPattern : public CairoPattern, public IGradientDrawPattern {
public:
    CairoGradientPattern(CairoDrawSurface& owner, cairo_pattern_t* pattern) : CairoPattern(owner, pattern) {}

    void AddColorStopRGB(double offset, double r, double g, double b) override;
    void AddColorStopRGBA(double offset, double r, double g, double b, double a) override;
};

// Extend and filter values outside cairo's range would put the pattern in an error state.
bool IsPatternExtend(int extend);
bool IsPatternFilter(int filter);

} // namespace Zorvik::Graphics
