/*
 * Clamps viewpoint values before the view's setter.
 */
#include "Zorvik/SkinEngine/UI/OpenGL/C3DViewValue.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::AppEngine {

void C3DViewValue::SetValue(float value)
{
    // NaN would pass through std::clamp unchanged.
    if (std::isnan(value))
        return;
    (m_view.*m_setter)(std::clamp(value, m_min, m_max));
}

} // namespace Zorvik::AppEngine
