#pragma once

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/Controls/IParamViewer.h"
#include "Zorvik/Graphics/CMultiFilmStripDrawer.h"

#include <algorithm>
#include <cstdint>

namespace Zorvik::Graphics {
class ISharedBitmap;
}

namespace Zorvik::DataModel::GUIWidgets {

// Draws a parameter as one frame of a film strip: the frame nearest to the parameter's
// position, taken from the image of the widget's state (one image per state value, StateCount
// values).
template <class EState, int StateCount>
class TParamFilmStripGraphics : public Graphics::C2DGraphicsBase {
public:
    // Neither the viewer nor the state is owned; both must outlive the graphics.
    TParamFilmStripGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<EState>& state)
        : m_viewer(viewer), m_state(state)
    {
        m_filmStrip.GetImages().SetCount(StateCount);
        m_filmStrip.SetFrameCount(m_imagesCount);
        m_filmStrip.GetInvalidateRectEvent().AddListener(&m_invalidateForwarder);
        m_viewer.GetPositionChangedEvent()->AddListener(&m_updateCommand);
        m_state.GetValueChangedEvent()->AddListener(&m_updateCommand);
        Update();
    }
    ~TParamFilmStripGraphics() override
    {
        m_viewer.GetPositionChangedEvent()->RemoveListener(&m_updateCommand);
        m_state.GetValueChangedEvent()->RemoveListener(&m_updateCommand);
        m_filmStrip.GetInvalidateRectEvent().RemoveListener(&m_invalidateForwarder);
    }
    TParamFilmStripGraphics(const TParamFilmStripGraphics&) = delete;
    TParamFilmStripGraphics& operator=(const TParamFilmStripGraphics&) = delete;

    // Frames per strip, also the parameter's positions count; below 1 counts as 1.
    void SetImagesCount(int count)
    {
        count = std::max(count, 1);
        m_filmStrip.GetImages().SetCount(StateCount);
        m_viewer.SetPositionsCount(count);
        m_imagesCount = count;
        m_filmStrip.SetFrameCount(count);
        // The position may not have moved, but its frame has.
        Update();
    }
    int GetImagesCount() const { return m_imagesCount; }
    // True: frames stacked top to bottom (the default); false: left to right.
    void SetVerticalStrip(bool vertical) { m_filmStrip.SetVertical(vertical); }
    // A state outside the state values is ignored.
    void SetStateImage(int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask = nullptr)
    {
        m_filmStrip.GetImages().SetImage(state, image, mask);
    }
    void SetStateAlphaImage(int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask,
                            std::uint8_t alpha)
    {
        m_filmStrip.GetImages().SetAlphaImage(state, image, mask, alpha);
    }
    // One frame of the largest image.
    void UpdateSize()
    {
        m_filmStrip.UpdateSize();
        C2DGraphicsBase::SetSize(m_filmStrip.GetSize());
    }
    // Follows the position and the state.
    void Update()
    {
        // The nearest frame; half-way between two frames gives the higher one.
        const int frame = static_cast<int>(m_viewer.GetPosition() * (m_imagesCount - 1) + 0.5);
        m_filmStrip.SetFrameIndex(frame);
        // The strip invalidates nothing when the new state's image is the old one's bitmap.
        m_filmStrip.SetImageIndex(m_state.GetValue());
    }

    void Draw(Graphics::IDrawSurface& surface) override { m_filmStrip.Draw(surface); }
    bool HitTest(const Core::C2DPoint& point) override { return m_filmStrip.HitTest(point); }
    bool SetOpacity(double opacity) override { return m_filmStrip.SetOpacity(opacity); }
    bool IsTransparent() const override { return m_filmStrip.IsTransparent(); }
    void SetSize(const Core::C2DSize& size) override
    {
        m_filmStrip.SetSize(size);
        C2DGraphicsBase::SetSize(size);
    }

private:
    void ForwardInvalidateRect(const Core::C2DRectangle& rectangle) { Invalidate(rectangle); }

    Controls::IParamViewer& m_viewer;
    Core::TIConstValue<EState>& m_state;
    Graphics::CMultiFilmStripDrawer m_filmStrip;
    int m_imagesCount = 2;
    Core::TCommand<TParamFilmStripGraphics, void> m_updateCommand{this, &TParamFilmStripGraphics::Update};
    Core::TArgCommand<TParamFilmStripGraphics, const Core::C2DRectangle&, void> m_invalidateForwarder{
        this, &TParamFilmStripGraphics::ForwardInvalidateRect};
};

} // namespace Zorvik::DataModel::GUIWidgets
