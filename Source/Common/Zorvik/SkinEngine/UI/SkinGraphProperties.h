#pragma once

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zorvik::AppEngine {

// Extra pixels as whole pixels within the published range: a zoom below 1 reaches nothing
// beyond the area, and a huge one must not leave the int range.
inline double WholeExtraPixels(double pixels)
{
    if (!(pixels > 0.0))
        return 0.0;
    return std::min(std::round(pixels), static_cast<double>(INT_MAX));
}

// How far a graph's zoomed content reaches beyond its area on each axis, published read-only
// as id + ".x_extra_pixels" and ".y_extra_pixels" and refreshed by the graphics' event.
template <class TGraphics>
bool ExposeExtraPixels(CSkinUIElementsHandler& handler, TGraphics& graphics, Core::IEventProvider* changed,
                       const Containers::IConstNamedAttributes& attributes)
{
    using TProperty = TConstParamProperty<TGraphics, double>;
    const auto expose = [&](const char* name, double (TGraphics::*getter)() const) {
        return handler.ExposeParam(attributes, name,
                                   {1, 0.0, static_cast<double>(INT_MAX), WholeExtraPixels((graphics.*getter)())},
                                   [&graphics, getter, changed] {
                                       return new TProperty(
                                           &graphics,
                                           typename TProperty::Getter([getter](const TGraphics& object) {
                                               return WholeExtraPixels((object.*getter)());
                                           }),
                                           changed, nullptr);
                                   });
    };
    const bool x = expose("x_extra_pixels", &TGraphics::GetXExtraPixels);
    return expose("y_extra_pixels", &TGraphics::GetYExtraPixels) && x;
}

} // namespace Zorvik::AppEngine
