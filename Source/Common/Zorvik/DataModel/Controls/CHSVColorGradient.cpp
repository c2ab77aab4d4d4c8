/*
 * Colours a position between two end colours by way of HSV. The ends are converted once, when they
 * are set; each request then interpolates the three components and converts the result back to
 * RGB. That last conversion works on the 0 to 255 scale, and the two public getters differ only in
 * how they bring its result into bytes or OpenGL units.
 */
#include "Zorvik/DataModel/Controls/CHSVColorGradient.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::DataModel::Controls {

CHSVColorGradient::CHSV CHSVColorGradient::RGBToHSV(const Graphics::CRGBColor& color)
{
    const double r = color.red;
    const double g = color.green;
    const double b = color.blue;
    const double maximum = std::max({r, g, b});
    const double difference = maximum - std::min({r, g, b});
    CHSV hsv;
    // Black keeps hue and saturation at 0; going on would divide by a maximum of zero.
    if (maximum == 0.0)
        return hsv;
    hsv.value = maximum;
    hsv.saturation = difference / maximum;
    // A grey has no hue to compute, and the divisions below need a difference other than zero, so
    // the hue stays 0.
    if (difference == 0.0)
        return hsv;
    // A tie of red with another component takes red's branch.
    if (maximum == r)
        hsv.hue = (g - b) / difference;
    else if (maximum == g)
        hsv.hue = (b - r) / difference + 2.0;
    else
        hsv.hue = (r - g) / difference + 4.0;
    // Only red's branch can go below zero, when blue exceeds green. Red 255, green 0, blue 128
    // gives -0.502, which wraps to 5.498.
    if (hsv.hue < 0.0)
        hsv.hue += 6.0;
    return hsv;
}

void CHSVColorGradient::SetLowColor(const Graphics::CRGBColor& color)
{
    m_low = RGBToHSV(color);
}

void CHSVColorGradient::SetHighColor(const Graphics::CRGBColor& color)
{
    m_high = RGBToHSV(color);
}

CHSVColorGradient::CHSV CHSVColorGradient::Interpolate(double position) const
{
    // The position is not clamped here. Halfway from black to pure red (255, 0, 0) gives hue 0,
    // saturation 0.5 and value 127.5, which GetColor turns into 127, 63, 63.
    return CHSV{m_low.hue + (m_high.hue - m_low.hue) * position,
                m_low.saturation + (m_high.saturation - m_low.saturation) * position,
                m_low.value + (m_high.value - m_low.value) * position};
}

bool CHSVColorGradient::HSVToRGB(const CHSV& hsv, std::array<double, 3>& rgb)
{
    const double v = hsv.value;
    // This test comes before the hue check, so a grey has a colour whatever its hue.
    if (hsv.saturation == 0.0 || std::isnan(hsv.saturation)) {
        rgb = {v, v, v};
        return true;
    }
    const double h = hsv.hue;
    const double m = (1.0 - hsv.saturation) * v;
    const double d = v - m;
    // Written as a negation so that a hue that is not a number fails too, before the cast to int
    // below.
    if (!(h >= 0.0 && h < 6.0))
        return false;
    // In each sextant one component stays at the value v, one at the floor m, and the third moves
    // linearly between them. At hue 1.5 red is halfway down from v to m.
    switch (static_cast<int>(h)) {
    case 0: rgb = {v, d * h + m, m}; break;
    case 1: rgb = {d * (2.0 - h) + m, v, m}; break;
    case 2: rgb = {m, v, d * (h - 2.0) + m}; break;
    case 3: rgb = {m, d * (4.0 - h) + m, v}; break;
    case 4: rgb = {d * (h - 4.0) + m, m, v}; break;
    default: rgb = {v, m, d * (6.0 - h) + m}; break;
    }
    return true;
}

Graphics::CRGBColor CHSVColorGradient::GetColor(double position) const
{
    std::array<double, 3> rgb{};
    if (!HSVToRGB(Interpolate(position), rgb))
        return Graphics::CRGBColor();
    // A position that is not a number (a value over an empty range) gives no colour: black.
    const auto byte = [](double component) {
        // Fractions are cut, not rounded, and values above 255 stop there. The comparison is false
        // for not-a-number, so such a component becomes 0 and never reaches the cast.
        return component > 0.0 ? static_cast<std::uint8_t>(std::min(std::trunc(component), 255.0)) : std::uint8_t{0};
    };
    return Graphics::CRGBColor(byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
}

std::array<double, 3> CHSVColorGradient::GetGLColor(double position) const
{
    std::array<double, 3> rgb{};
    if (!HSVToRGB(Interpolate(position), rgb))
        return {0.0, 0.0, 0.0};
    // This is 1/255, so a component of 255 becomes 1.
    constexpr double byteToUnit = 0.00392156862745098;
    return {rgb[0] * byteToUnit, rgb[1] * byteToUnit, rgb[2] * byteToUnit};
}

} // namespace Zorvik::DataModel::Controls
