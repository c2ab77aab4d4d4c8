/*
 * Adds a jump to the knob's left press: a press beside the thumb moves the position under the
 * pointer before the base class starts the drag. Without graphics the press goes straight to the
 * base.
 */
#include "Zorvik/DataModel/GUIWidgets/CParamSliderMouseTarget.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"
#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::DataModel::GUIWidgets {

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 CPushableWidgetState& state, Controls::IParamControl& control)
    : CParamKnobMouseControl(next, widget, state, control), m_control(control)
{
}

double CParamSliderMouseTarget::TrackPosition(const Core::C2DPoint& point) const
{
    const CMultiBitmapLinearDrawer& bar = m_graphics->GetBar();
    const int length = bar.GetRunningLength();
    if (length <= 0)
        return 0.0;
    const Core::C2DPoint origin = m_graphics->GetBarOrigin();
    // With a running length of 100, a margin of 5 and an origin of 5, x = 60 gives 0.5. Points in
    // the margins give values outside 0 to 1, as nothing is clamped here.
    if (IsHorizontal())
        return static_cast<double>(point.x - bar.GetMarginBefore() - origin.x) / length;
    return 1.0 - static_cast<double>(point.y - origin.y - bar.GetMarginAfter()) / length;
}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (m_graphics != nullptr) {
        const Core::C2DPoint point = event.GetPosition();
        const Core::C2DPoint thumb = m_graphics->GetThumbOrigin();
        const bool onThumb = m_graphics->GetThumb().HitTest(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
        if (!onThumb && !event.IsModifierDown(static_cast<GUI::EModifierKey>(GetResetModifierKey()))) {
            // Must precede the base call, which records the current position as the drag's start.
            // The base's release closes this capture, even without motion.
            m_control.BeginCapture();
            m_control.SetPosition(TrackPosition(point));
        }
    }
    CParamKnobMouseControl::OnLeftButtonDown(event);
}

} // namespace Zorvik::DataModel::GUIWidgets
