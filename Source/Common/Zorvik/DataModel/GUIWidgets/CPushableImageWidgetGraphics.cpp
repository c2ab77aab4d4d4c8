/*
 * Shows one picture per state by passing the state value as an index to an image drawer. State
 * changes select the picture, and the drawer's invalidated rectangles are forwarded as this
 * object's own.
 */
#include "Zorvik/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"

namespace Zorvik::DataModel::GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_state(state)
{
    // The catalog needs its slots before ShowState selects one.
    m_drawer.GetImages().SetCount(PushableWidget::kStateCount);
    m_state.GetValueChangedEvent()->AddListener(&m_stateCommand);
    m_drawer.GetInvalidateRectEvent().AddListener(&m_invalidateForwarder);
    ShowState();
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
    // Both listeners are members of this object, so they are detached before it goes.
    m_drawer.GetInvalidateRectEvent().RemoveListener(&m_invalidateForwarder);
    m_state.GetValueChangedEvent()->RemoveListener(&m_stateCommand);
}

void CPushableImageWidgetGraphics::SetStateImage(int state, const Graphics::ISharedBitmap& image,
                                                 const Graphics::ISharedBitmap* mask)
{
    m_drawer.GetImages().SetImage(state, image, mask);
}

void CPushableImageWidgetGraphics::SetStateAlphaImage(int state, const Graphics::ISharedBitmap& image,
                                                      const Graphics::ISharedBitmap* mask, std::uint8_t alpha)
{
    m_drawer.GetImages().SetAlphaImage(state, image, mask, alpha);
}

void CPushableImageWidgetGraphics::UpdateSize()
{
    // The drawer must measure its images first, as its size is then copied; call this again after
    // changing images.
    m_drawer.UpdateSize();
    SetSize(m_drawer.GetSize());
}

} // namespace Zorvik::DataModel::GUIWidgets
