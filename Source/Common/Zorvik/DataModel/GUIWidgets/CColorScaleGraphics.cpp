/*
 * Paints a strip of gradient colours along one parameter axis. Each drawing picks a sample count,
 * computes that many colours into the bitmap and stretches them over the area. Colour, orientation
 * and configuration changes only invalidate, so the next drawing picks them up.
 */
#include "Zorvik/DataModel/GUIWidgets/CColorScaleGraphics.h"

#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"
#include "Zorvik/DataModel/GUIWidgets/ColorMapPixels.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawEnums.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& config) : m_config(config)
{
    m_config.GetConfigChangedEvent()->AddListener(&m_redraw);
}

CColorScaleGraphics::~CColorScaleGraphics()
{
    m_config.GetConfigChangedEvent()->RemoveListener(&m_redraw);
}

void CColorScaleGraphics::SetLowColor(const Graphics::CRGBColor& color)
{
    m_gradient.SetLowColor(color);
    Invalidate();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CRGBColor& color)
{
    m_gradient.SetHighColor(color);
    Invalidate();
}

void CColorScaleGraphics::SetVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    Invalidate();
}

bool CColorScaleGraphics::SetOpacity(double opacity)
{
    // Goes into the pixels' alpha when the colours are next computed; Draw therefore stretches the
    // bitmap with an opacity of 1.0, so that it is not applied twice.
    m_opacity = opacity;
    return true;
}

bool CColorScaleGraphics::ComputeColors(int count)
{
    const Core::C2DSize size = GetSize();
    // At least count pixels long, so the loop below stays inside the bitmap even when the area is
    // shorter.
    const int length = std::max(count, m_vertical ? size.height : size.width);
    if (!ColorMapPixels::FitBitmap(m_bitmap, m_vertical ? Core::C2DSize(1, length) : Core::C2DSize(length, 1)))
        return false;
    // A bitmap grown while horizontal may be wider than one pixel, so the step down a column is
    // taken from its real width.
    std::uint32_t* pixels = ColorMapPixels::PixelRows(m_bitmap);
    // One pixel after the other along the row, or one row after the other down the column.
    const int step = m_vertical ? m_bitmap.GetSize().width : 1;
    const int alpha = ColorMapPixels::AlphaOfOpacity(m_opacity);
    const Objects::IConstParamInfo& info = *m_config.GetParamInfo();
    const double min = info.GetMin();
    const double range = info.GetMax() - min;
    // Needs a count of at least 2, which Draw ensures; 5 samples lie 0.25 apart, both ends
    // included.
    const double increment = 1.0 / (count - 1);
    // The high end is at the top of a vertical scale.
    double position = m_vertical ? 1.0 : 0.0;
    for (int i = 0; i < count; ++i) {
        const double value = m_config.PositionToValue(position) - min;
        // From -20 to 20, a value of 10 gives 30 / 40 = 0.75. With equal limits the difference is
        // used undivided.
        const double x = range != 0.0 ? value / range : value;
        pixels[static_cast<std::size_t>(i) * step] = ColorMapPixels::PixelWord(m_gradient.GetColor(x), alpha);
        position += m_vertical ? -increment : increment;
    }
    return true;
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface)
{
    if (m_config.GetParamInfo() == nullptr)
        return;
    const Core::C2DSize size = GetSize();
    const double positions = m_config.GetVisiblePositionsCount();
    // A positions count of -1 means one sample per pixel, up to the maximum.
    const int count = positions != -1.0 ? ColorMapPixels::SamplesOfPositions(positions)
                                        : std::min(m_vertical ? size.height : size.width, ColorMapPixels::kMaxSamples);
    if (count > 1 && !ComputeColors(count))
        return;
    // A count of 1 stretches the first colour as last computed.
    if (ColorMapPixels::PixelRows(m_bitmap) == nullptr)
        return;
    // Only the leading count pixels are stretched, since the bitmap may be longer.
    const Core::C2DRectangle source = m_vertical ? Core::C2DRectangle(0, 0, 1, count) : Core::C2DRectangle(0, 0, count, 1);
    ColorMapPixels::RepeatLastSamples(m_bitmap, source.width, source.height);
    Graphics::DrawScaledBitmap(surface, m_bitmap, source, Core::C2DRectangle(0, 0, size.width, size.height),
                               Graphics::kFilterBilinear, 1.0);
}

} // namespace Zorvik::DataModel::GUIWidgets
