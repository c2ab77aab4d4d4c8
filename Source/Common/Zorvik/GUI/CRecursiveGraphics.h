#pragma once

#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/CDIBBitmap.h"

namespace Zorvik::GUI {

// A light widget drawn with its whole subtree: its own graphics, then its shown children, each
// clipped to its place. The subtree goes directly onto the surface when nothing needs
// composing; a fade the graphics cannot apply itself, or a blend mode over children, renders
// it first into a 32-bit bitmap at the surface's device resolution. A buffered widget keeps
// that bitmap until its content is invalidated.
class CLightWidget::CRecursiveGraphics : public Graphics::I2DGraphics {
public:
    explicit CRecursiveGraphics(CLightWidget& widget);
    ~CRecursiveGraphics() override;
    CRecursiveGraphics(const CRecursiveGraphics&) = delete;
    CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface) override;
    // Through the subtree, hidden and insensitive children included.
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;
    void SetSize(const Core::C2DSize& size) override;
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateRectEvent() override { return m_invalidateRect; }
    bool IsTransparent() const override;

    void SetBuffered(bool buffered);
    bool IsBuffered() const { return m_buffered; }

private:
    void DrawClipped(Graphics::IDrawSurface& surface);
    void DrawContent(Graphics::IDrawSurface& surface);
    void DrawThroughBitmap(Graphics::IDrawSurface& surface, const Core::C2DRectangle& destination, double opacity);
    void OnWidgetInvalidateRect(const Core::C2DRectangle& rectangle);

    CLightWidget& m_widget;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateRect;
    Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&, void> m_widgetInvalidateCommand{
        this, &CRecursiveGraphics::OnWidgetInvalidateRect};
    bool m_buffered = false;
    std::unique_ptr<Graphics::CDIBBitmap> m_bitmap;
    bool m_stale = true;
};

} // namespace Zorvik::GUI
