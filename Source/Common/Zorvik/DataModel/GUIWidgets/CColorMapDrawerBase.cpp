/*
 * Keeps the gradient, the opacity and the two zoom factors behind a colour map's drawing. A size
 * change and the given zoom event both run one command, which notifies the extra-pixels event; its
 * listeners can then ask the two getters, which compute afresh at each call. The setters store
 * without invalidating.
 */
#include "Zorvik/DataModel/GUIWidgets/CColorMapDrawerBase.h"

#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"

namespace Zorvik::DataModel::GUIWidgets {

CColorMapDrawerBase::CColorMapDrawerBase(const Controls::IParamViewerConfig& xConfig,
                                         const Controls::IParamViewerConfig& yConfig, Core::IEventProvider& zoomChanged)
    : m_xConfig(xConfig), m_yConfig(yConfig), m_zoomChanged(zoomChanged)
{
    GetSizeChangedEvent().AddListener(&m_extraPixels);
    m_zoomChanged.AddListener(&m_extraPixels);
}

CColorMapDrawerBase::~CColorMapDrawerBase()
{
    // The command is a member, so both events must let go of it before it is destroyed.
    GetSizeChangedEvent().RemoveListener(&m_extraPixels);
    m_zoomChanged.RemoveListener(&m_extraPixels);
}

void CColorMapDrawerBase::SetLowColor(const Graphics::CRGBColor& color)
{
    if (color == m_lowColor)
        return;
    m_lowColor = color;
    m_gradient.SetLowColor(color);
}

void CColorMapDrawerBase::SetHighColor(const Graphics::CRGBColor& color)
{
    if (color == m_highColor)
        return;
    m_highColor = color;
    m_gradient.SetHighColor(color);
}

double CColorMapDrawerBase::GetXExtraPixels() const
{
    // A zoom of 1.5 over a width of 200 gives 0.5 * 200 = 100 pixels.
    return (m_xConfig.GetZoom() - 1.0) * GetSize().width;
}

double CColorMapDrawerBase::GetYExtraPixels() const
{
    return (m_yConfig.GetZoom() - 1.0) * GetSize().height;
}

bool CColorMapDrawerBase::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

} // namespace Zorvik::DataModel::GUIWidgets
