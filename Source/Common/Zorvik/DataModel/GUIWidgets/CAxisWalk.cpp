#include "Zorvik/DataModel/GUIWidgets/CAxisWalk.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::DataModel::GUIWidgets {

namespace {

// Steps tried one by one from an estimated index before the walk is taken as stuck.
constexpr int kStepsAfterEstimate = 8;

} // namespace

CAxisWalk::CAxisWalk(double origin, double step, double scale)
    : m_origin(origin), m_step(step), m_scale(scale), m_position(origin),
      m_valid(std::isfinite(origin) && std::isfinite(step) && step != 0 && std::isfinite(scale))
{
}

double CAxisWalk::PixelOf(double position) const
{
    return std::trunc(position * m_scale + 0.5);
}

bool CAxisWalk::Reached(double position, double pixel) const
{
    return m_step > 0 ? PixelOf(position) >= pixel : PixelOf(position) <= pixel;
}

bool CAxisWalk::MoveTo(double pixel)
{
    if (!m_valid)
        return false;
    const double next = m_position + m_step;
    if (Reached(next, pixel) && next != m_position) {
        m_position = next;
        m_index += 1;
        return true;
    }
    // The first index whose position reaches the pixel, estimated a few steps early.
    double index = m_index + 1;
    if (m_scale > 0) {
        const double needed = (pixel + (m_step > 0 ? -0.5 : 0.5)) / m_scale;
        index = std::max(index, std::floor((needed - m_origin) / m_step) - 2);
    }
    for (int i = 0; i < kStepsAfterEstimate; ++i, index += 1) {
        const double position = m_origin + index * m_step;
        if (Reached(position, pixel) && position != m_position && std::isfinite(position)) {
            m_position = position;
            m_index = index;
            return true;
        }
    }
    m_valid = false;
    return false;
}

} // namespace Zorvik::DataModel::GUIWidgets
