/*
 * Places a thumb picture from two position sources and repaints as little as it can. Position
 * changes, new pictures and a new size all go through MoveThumb, which recomputes the corner and
 * invalidates the place left and the place taken; a state change only invalidates the thumb where
 * it is. Painting and hit testing use the stored corner, so whatever affects the geometry has to
 * refresh it first.
 */
#include "Zorvik/DataModel/GUIWidgets/CImageJoystickGraphics.h"

#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/IDrawSurface.h"

namespace Zorvik::DataModel::GUIWidgets {

namespace {

// Where the thumb of the given half size sits for one axis' share of its travel.
int ThumbCorner(double share, int length, int margin, int half)
{
    // With length 100, margin 10 and half size 8, a share of 0.5 gives 40 + 10 - 8 = 42, and a
    // share of 1 gives 82. The thumb's centre then lies on 50 and 90.
    return static_cast<int>(share * (length - 2 * margin) + 0.5) + margin - half;
}

} // namespace

CImageJoystickGraphics::CImageJoystickGraphics(Controls::IParamViewer& x, Controls::IParamViewer& y,
                                               Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_x(x), m_y(y), m_state(state)
{
    m_thumbPosition = GetThumbPosition();
    m_x.GetPositionChangedEvent()->AddListener(&m_moveCommand);
    m_y.GetPositionChangedEvent()->AddListener(&m_moveCommand);
    m_state.GetValueChangedEvent()->AddListener(&m_redrawCommand);
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
    // The commands are members, so they must leave the events before they are destroyed; the
    // sources live on.
    m_x.GetPositionChangedEvent()->RemoveListener(&m_moveCommand);
    m_y.GetPositionChangedEvent()->RemoveListener(&m_moveCommand);
    m_state.GetValueChangedEvent()->RemoveListener(&m_redrawCommand);
}

void CImageJoystickGraphics::SetStateImage(int state, const Graphics::ISharedBitmap& image,
                                           const Graphics::ISharedBitmap* mask)
{
    m_images.SetImage(state, image, mask);
    // The thumb's size comes from the normal state's picture, so a new picture can shift the
    // corner even when the positions stay put.
    MoveThumb();
}

void CImageJoystickGraphics::SetStateAlphaImage(int state, const Graphics::ISharedBitmap& image,
                                                const Graphics::ISharedBitmap* mask, std::uint8_t alpha)
{
    m_images.SetAlphaImage(state, image, mask, alpha);
    MoveThumb();
}

void CImageJoystickGraphics::SetHMargin(int pixels)
{
    if (pixels == m_hMargin)
        return;
    m_hMargin = pixels;
    // Refreshed before the event, so that a listener reading the geometry finds the stored corner
    // and the margin in agreement.
    m_thumbPosition = GetThumbPosition();
    m_thumbGeometryEvent.Notify();
    Invalidate();
}

void CImageJoystickGraphics::SetVMargin(int pixels)
{
    if (pixels == m_vMargin)
        return;
    m_vMargin = pixels;
    m_thumbPosition = GetThumbPosition();
    m_thumbGeometryEvent.Notify();
    Invalidate();
}

// A travel shorter than twice the margins stays negative: the thumb then runs the other way.
Core::C2DPoint CImageJoystickGraphics::GetThumbPosition() const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DSize thumb = ThumbSize();
    // Pixel rows count downwards, hence the 1 - y: position 1 puts the thumb at the top margin.
    return Core::C2DPoint(ThumbCorner(m_x.GetPosition(), size.width, m_hMargin, thumb.width / 2),
                          ThumbCorner(1.0 - m_y.GetPosition(), size.height, m_vMargin, thumb.height / 2));
}

void CImageJoystickGraphics::MoveThumb()
{
    const Core::C2DPoint position = GetThumbPosition();
    const Core::C2DSize thumb = ThumbSize();
    Invalidate(Core::C2DRectangle(m_thumbPosition, thumb));
    Invalidate(Core::C2DRectangle(position, thumb));
    m_thumbPosition = position;
}

void CImageJoystickGraphics::SetSize(const Core::C2DSize& size)
{
    C2DGraphicsBase::SetSize(size);
    MoveThumb();
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface)
{
    const Core::C2DSize thumb = ThumbSize();
    surface.SaveState();
    // A state picture larger than the normal one is cut to the thumb's rectangle, the same one
    // that is invalidated on a move.
    Graphics::ClipToRectangle(surface, Core::C2DRectangle(m_thumbPosition, thumb));
    m_images.DrawPart(m_state.GetValue(), surface, Core::C2DRectangle(0, 0, thumb.width, thumb.height),
                      m_thumbPosition, m_opacity);
    surface.RestoreState();
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point)
{
    return m_images.HitTest(m_state.GetValue(), point, 0.2f, m_thumbPosition);
}

bool CImageJoystickGraphics::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

} // namespace Zorvik::DataModel::GUIWidgets
