/*
 * Shows a parameter as one frame of a film strip: the viewer's position picks the frame and the
 * pushable state picks the image. Either source changing runs the same Update, which hands both
 * choices to the strip.
 */
#include "Zorvik/DataModel/GUIWidgets/CParamKnobGraphics.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

CParamKnobGraphics::CParamKnobGraphics(
    Controls::IParamViewer& viewer, Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_viewer(viewer), m_state(state)
{
    m_filmStrip.GetImages().SetCount(PushableWidget::kStateCount);
    m_filmStrip.SetFrameCount(m_imagesCount);
    m_filmStrip.GetInvalidateRectEvent().AddListener(&m_invalidateForwarder);
    m_viewer.GetPositionChangedEvent()->AddListener(&m_updateCommand);
    m_state.GetValueChangedEvent()->AddListener(&m_updateCommand);
    Update();
}

CParamKnobGraphics::~CParamKnobGraphics()
{
    m_viewer.GetPositionChangedEvent()->RemoveListener(&m_updateCommand);
    m_state.GetValueChangedEvent()->RemoveListener(&m_updateCommand);
    m_filmStrip.GetInvalidateRectEvent().RemoveListener(&m_invalidateForwarder);
}

// With 101 frames, position 0.256 gives 25.6 + 0.5, so frame 26, and position 1 gives frame 100,
// the last one.
void CParamKnobGraphics::Update()
{
    // The nearest frame; half-way between two frames gives the higher one.
    const int frame = static_cast<int>(m_viewer.GetPosition() * (m_imagesCount - 1) + 0.5);
    m_filmStrip.SetFrameIndex(frame);
    // The strip invalidates nothing when the new state's image is the old one's bitmap.
    m_filmStrip.SetImageIndex(m_state.GetValue());
}

void CParamKnobGraphics::SetImagesCount(int count)
{
    // At least one frame keeps the factor in Update from going negative; with a single frame,
    // positions 0 to 1 all give frame 0.
    count = std::max(count, 1);
    m_filmStrip.GetImages().SetCount(PushableWidget::kStateCount);
    m_viewer.SetPositionsCount(count);
    // If the viewer reports a move during the call above, Update still runs with the old count;
    // the Update at the end settles the frame with the new one.
    m_imagesCount = count;
    m_filmStrip.SetFrameCount(count);
    // The position may not have moved, but its frame has.
    Update();
}

void CParamKnobGraphics::SetVerticalStrip(bool vertical)
{
    m_filmStrip.SetVertical(vertical);
}

void CParamKnobGraphics::SetStateImage(int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask)
{
    m_filmStrip.GetImages().SetImage(state, image, mask);
}

void CParamKnobGraphics::SetStateAlphaImage(
    int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask, std::uint8_t alpha)
{
    m_filmStrip.GetImages().SetAlphaImage(state, image, mask, alpha);
}

void CParamKnobGraphics::UpdateSize()
{
    m_filmStrip.UpdateSize();
    // The strip works out its size first and the knob copies it, calling the base directly so that
    // the strip is not sized a second time.
    C2DGraphicsBase::SetSize(m_filmStrip.GetSize());
}

void CParamKnobGraphics::SetSize(const Core::C2DSize& size)
{
    m_filmStrip.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

} // namespace Zorvik::DataModel::GUIWidgets
