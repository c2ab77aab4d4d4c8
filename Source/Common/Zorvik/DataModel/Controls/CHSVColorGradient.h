#pragma once

#include "Zorvik/Graphics/CRGBColor.h"

#include <array>

namespace Zorvik::DataModel::Controls {

// Two end colours in HSV form (hue in sextants 0 to 6, saturation 0 to 1, value 0 to 255) and
// the colour at a position between them, each of the three interpolated straight (a hue from
// 5.5 to 0.5 passes through 3). A new gradient runs from black to white.
class CHSVColorGradient {
public:
    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    // Positions outside 0 to 1 may give hues outside the circle: those give black, as does a
    // position that is not a number.
    Graphics::CRGBColor GetColor(double position) const;
    // The same in 0 to 1 for OpenGL, without rounding to bytes.
    std::array<double, 3> GetGLColor(double position) const;

private:
    struct CHSV {
        double hue = 0.0;
        double saturation = 0.0;
        double value = 0.0;
    };
    static CHSV RGBToHSV(const Graphics::CRGBColor& color);
    CHSV Interpolate(double position) const;
    // False for a hue outside the circle.
    static bool HSVToRGB(const CHSV& hsv, std::array<double, 3>& rgb);

    CHSV m_low;
    CHSV m_high{0.0, 0.0, 255.0};
};

} // namespace Zorvik::DataModel::Controls
