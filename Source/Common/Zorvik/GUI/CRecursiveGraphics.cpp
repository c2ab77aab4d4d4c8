#include "Zorvik/GUI/CRecursiveGraphics.h"

#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawEnums.h"
#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/CDrawRectangle.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cmath>

namespace Zorvik::GUI {

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& widget) : m_widget(widget)
{
    m_widget.m_invalidateRect.AddListener(&m_widgetInvalidateCommand);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
    m_widget.m_invalidateRect.RemoveListener(&m_widgetInvalidateCommand);
}

void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface)
{
    if (!m_widget.IsShown())
        return;
    surface.SaveState();
    Graphics::ClipToRectangle(surface, Core::C2DRectangle(Core::C2DPoint(), GetSize()));
    DrawClipped(surface);
    surface.RestoreState();
}

// The surface is clipped to the widget's area and its state saved by the caller, who restores
// it: the compositing operator set here ends there.
void CLightWidget::CRecursiveGraphics::DrawClipped(Graphics::IDrawSurface& surface)
{
    Graphics::I2DGraphics& graphics = *m_widget.GetGraphics();
    const Core::C2DRectangle destination(Core::C2DPoint(), graphics.GetSize());
    const double opacity = m_widget.m_opacity;
    const bool leaf = m_widget.m_children.empty();
    const bool fadesItself = leaf && !m_buffered && graphics.SetOpacity(opacity);
    if (!fadesItself)
        graphics.SetOpacity(1.0);
    const bool directBlending = m_widget.m_blendMode == Graphics::kDrawOpOver || leaf;
    surface.GetSettings().SetCompositingOperator(m_widget.m_blendMode);

    if (!m_buffered && (opacity >= 1.0 || fadesItself) && directBlending)
        DrawContent(surface);
    else if (opacity > 0.0)
        DrawThroughBitmap(surface, destination, opacity);
}

// The bitmap is made at device resolution. A rotated surface reports negative factors (a
// quarter turn gives (-1, 1)): their magnitudes size the bitmap. A bitmap that cannot be made
// (an empty widget, a size beyond what memory gives) draws nothing.
void CLightWidget::CRecursiveGraphics::DrawThroughBitmap(Graphics::IDrawSurface& surface,
                                                         const Core::C2DRectangle& destination, double opacity)
{
    double scaleX = 1.0;
    double scaleY = 1.0;
    const Core::C2DDoubleVector deviceScale = surface.GetDeviceScale();
    if (deviceScale.x != 0.0 && deviceScale.y != 0.0) {
        scaleX = std::fabs(deviceScale.x);
        scaleY = std::fabs(deviceScale.y);
    }
    const Core::C2DSize size(static_cast<int>(destination.width * scaleX), static_cast<int>(destination.height * scaleY));
    if (m_bitmap != nullptr && m_bitmap->GetSize() != size)
        m_bitmap.reset();
    if (m_bitmap == nullptr) {
        m_stale = true;
        m_bitmap = std::make_unique<Graphics::CDIBBitmap>(size, 32);
    }
    if (m_bitmap->GetBits() == nullptr)
        return;
    if (m_stale || !m_buffered) {
        std::unique_ptr<Graphics::IDrawSurface> bitmapSurface(m_bitmap->CreateDrawSurface(&surface));
        if (bitmapSurface == nullptr)
            return;
        if (m_widget.IsTransparent())
            m_bitmap->Clear();
        bitmapSurface->GetTransform().Scale(scaleX, scaleY);
        DrawContent(*bitmapSurface);
        bitmapSurface.reset();
        m_stale = false;
    }
    Graphics::DrawScaledBitmap(surface, *m_bitmap, Core::C2DRectangle(Core::C2DPoint(), size), destination,
                               Graphics::kFilterBilinear, opacity);
}

namespace {

// Whether a rectangle at the position, whatever its size, lies right of or below the clip's
// extents: known without asking the graphics their size.
bool StartsBeyond(const Graphics::CDrawRectangle& clip, const Core::C2DPoint& position)
{
    return position.x >= clip.x + clip.width || position.y >= clip.y + clip.height;
}

// Whether the rectangle reaches into the clip's extents: the extents enclose the clip, so a
// rectangle outside them would draw nothing.
bool ReachesInto(const Graphics::CDrawRectangle& clip, const Core::C2DRectangle& rectangle)
{
    return rectangle.width > 0 && rectangle.height > 0 && rectangle.x < clip.x + clip.width &&
           clip.x < rectangle.x + rectangle.width && rectangle.y < clip.y + clip.height &&
           clip.y < rectangle.y + rectangle.height;
}

} // namespace

// Each shown child is drawn clipped to its rectangle; one look at the clip's extents tells
// which children lie wholly outside it (outside this widget, or outside the area being
// repainted) and are not drawn at all. A child's clip is the rectangle its own drawing would
// clip to, so a light widget child draws within it without clipping again.
void CLightWidget::CRecursiveGraphics::DrawContent(Graphics::IDrawSurface& surface)
{
    m_widget.GetGraphics()->Draw(surface);
    if (m_widget.m_children.empty())
        return;
    const Graphics::CDrawRectangle clip = surface.GetClipping().GetClipExtents();
    for (auto& record : m_widget.m_children) {
        ILightWidget& child = *record->Get();
        const CLightWidget* light = record->light;
        if (!(light != nullptr ? light->IsShown() : child.IsShown()))
            continue;
        const Core::C2DPoint position = light != nullptr ? light->GetPosition() : child.GetPosition();
        if (StartsBeyond(clip, position))
            continue;
        const Core::C2DRectangle area(position, child.GetGraphics()->GetSize());
        if (!ReachesInto(clip, area))
            continue;
        surface.SaveState();
        Graphics::ClipToRectangle(surface, area);
        surface.GetTransform().Translate(position.x, position.y);
        if (record->light != nullptr)
            record->light->m_recursiveGraphics->DrawClipped(surface);
        else
            child.GetRecursiveGraphics()->Draw(surface);
        surface.RestoreState();
    }
}

bool CLightWidget::CRecursiveGraphics::HitTest(const Core::C2DPoint& point)
{
    if (m_widget.GetGraphics()->HitTest(point))
        return true;
    for (auto& record : m_widget.m_children) {
        ILightWidget& child = *record->Get();
        const Core::C2DPoint position = child.GetPosition();
        if (child.GetRecursiveGraphics()->HitTest(Core::C2DPoint(point.x - position.x, point.y - position.y)))
            return true;
    }
    return false;
}

// Accepted, the value becomes the widget's opacity directly: a caller that fades the whole
// tree changes no state that listeners follow.
bool CLightWidget::CRecursiveGraphics::SetOpacity(double opacity)
{
    if (!m_buffered) {
        if (!m_widget.m_children.empty())
            return false;
        if (!m_widget.GetGraphics()->SetOpacity(opacity))
            return false;
    }
    m_widget.m_opacity = opacity;
    return true;
}

Core::C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
    return m_widget.GetGraphics()->GetSize();
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEvent()
{
    return m_widget.GetGraphics()->GetSizeChangedEvent();
}

void CLightWidget::CRecursiveGraphics::SetSize(const Core::C2DSize& size)
{
    m_widget.GetGraphics()->SetSize(size);
}

bool CLightWidget::CRecursiveGraphics::IsTransparent() const
{
    return m_widget.GetGraphics()->IsTransparent();
}

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    if (buffered == m_buffered)
        return;
    m_buffered = buffered;
    if (!buffered)
        m_bitmap.reset();
}

void CLightWidget::CRecursiveGraphics::OnWidgetInvalidateRect(const Core::C2DRectangle& rectangle)
{
    m_stale = true;
    m_invalidateRect.Notify(rectangle);
}

} // namespace Zorvik::GUI
