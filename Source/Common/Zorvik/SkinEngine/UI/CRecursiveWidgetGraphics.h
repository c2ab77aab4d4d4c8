#pragma once

#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/Graphics/I2DGraphics.h"

namespace Zorvik::GUI {
class IWidget;
}

namespace Zorvik::AppEngine {

// A native widget's own drawing as graphics: the drag image of a widget hosted in a window of
// its own.
class CRecursiveWidgetGraphics : public Graphics::I2DGraphics {
public:
    explicit CRecursiveWidgetGraphics(GUI::IWidget& widget) : m_widget(widget) {}

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    // Child windows cannot be drawn translucent: with some, the drawer draws opaque.
    bool SetOpacity(double opacity) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;
    void SetSize(const Core::C2DSize& size) override;
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateRectEvent() override { return m_invalidateRect; }
    bool IsTransparent() const override;

private:
    bool HasChildWindows();

    GUI::IWidget& m_widget;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateRect;
};

} // namespace Zorvik::AppEngine
