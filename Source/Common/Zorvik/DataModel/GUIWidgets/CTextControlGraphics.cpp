/*
 * Presents a text drawer as a widget's graphics and keeps the two in step through three listeners.
 * The drawer's invalidations are forwarded, its size is copied to the base class, and a change of
 * state selects the text colour.
 */
#include "Zorvik/DataModel/GUIWidgets/CTextControlGraphics.h"

namespace Zorvik::DataModel::GUIWidgets {

CTextControlGraphics::CTextControlGraphics(Core::TIConstValue<const char*>& text,
                                           Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_drawer(text), m_state(state)
{
    m_drawer.GetInvalidateRectEvent().AddListener(&m_invalidateForwarder);
    m_drawer.GetSizeChangedEvent().AddListener(&m_sizeCommand);
    m_state.GetValueChangedEvent()->AddListener(&m_stateCommand);
    // Takes over the size the drawer already has, for which no event reaches the listener just
    // added.
    FollowDrawerSize();
}

CTextControlGraphics::~CTextControlGraphics()
{
    m_state.GetValueChangedEvent()->RemoveListener(&m_stateCommand);
    m_drawer.GetSizeChangedEvent().RemoveListener(&m_sizeCommand);
    m_drawer.GetInvalidateRectEvent().RemoveListener(&m_invalidateForwarder);
}

void CTextControlGraphics::SetStateTextColor(int state, const Graphics::CRGBColor& color)
{
    if (state < 0 || state >= PushableWidget::kStateCount || m_stateColors[state] == color)
        return;
    m_stateColors[state] = color;
    // Applies the colour of the state shown, not of the index given: setting the hover colour
    // while normal is shown leaves the text in normal's colour.
    ApplyStateColor();
}

void CTextControlGraphics::ApplyStateColor()
{
    const int state = m_state.GetValue();
    if (state >= 0 && state < PushableWidget::kStateCount)
        m_drawer.SetTextColor(m_stateColors[state]);
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size)
{
    m_drawer.SetSize(size);
    // Set last, so the size asked for stands even if the drawer's size event has just copied
    // another.
    C2DGraphicsBase::SetSize(size);
}

void CTextControlGraphics::FollowDrawerSize()
{
    C2DGraphicsBase::SetSize(m_drawer.GetSize());
}

} // namespace Zorvik::DataModel::GUIWidgets
