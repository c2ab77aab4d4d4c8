#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"

#include <memory>

namespace Zorvik::AppEngine {

class ICustomWidget;
class ICustomWidgetGraphics;

// A custom widget's drawing in the skin's widget tree: the widget draws on the surface's device
// context, moved to where the surface draws and clipped as it clips (scale and rotation do not
// reach it). Without a widget or its graphics it draws nothing, is transparent and hits nothing.
class CCustomWidgetGraphics : public Graphics::C2DGraphicsBase {
public:
    // The widget is its wrapper's, asked for at every use, and may be null.
    explicit CCustomWidgetGraphics(const std::unique_ptr<ICustomWidget>& widget) : m_widget(widget) {}

    // A surface without a device context does not show the widget.
    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double) override { return false; }
    bool IsTransparent() const override;
    // Hands the size, negative parts as 0, to the widget every time; stores and announces it
    // only when it changed.
    void SetSize(const Core::C2DSize& size) override;

private:
    ICustomWidgetGraphics* GetCustomGraphics() const;

    const std::unique_ptr<ICustomWidget>& m_widget;
};

} // namespace Zorvik::AppEngine
