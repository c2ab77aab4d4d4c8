#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetGraphics.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetKeyboardHandler.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetMouseHandler.h"
#include "Zorvik/SkinEngine/UI/IAppGuiNotifier.h"
#include "Zorvik/SkinEngine/UI/ICustomWidget.h"

#include <memory>

namespace Zorvik::AppEngine {

// The light widget that hosts one custom widget in the skin's tree: the widget draws in the
// tree's surfaces, sees keys and mouse events before the widget's default handlers, and asks
// for redraws and sizes through this wrapper. Without a custom widget it is an empty light
// widget. The wrapper's size is its graphics' size, which it hands on to the custom widget.
class CCustomWidgetWrapper : public GUI::CLightWidget, public IAppGuiNotifier, public Core::IDisconnect {
public:
    // Takes the widget over; null is allowed.
    explicit CCustomWidgetWrapper(ICustomWidget* widget);
    // Deletes the widget first, without disconnecting it.
    ~CCustomWidgetWrapper() override;

    ICustomWidget* GetCustomWidget() const { return m_widget.get(); }

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keyboardHandler; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseHandler; }

    // IAppGuiNotifier. The rectangle is in the widget; a preferred dimension of -1 keeps the
    // current one.
    void Invalidate(int x, int y, int width, int height) override;
    void SizeChanged() override;
    using CLightWidget::Invalidate;

    // Disconnects the custom widget, when there is one.
    void Disconnect() override;

private:
    std::unique_ptr<ICustomWidget> m_widget;
    CCustomWidgetGraphics m_graphics{m_widget};
    CCustomWidgetMouseHandler m_mouseHandler;
    CCustomWidgetKeyboardHandler m_keyboardHandler;
};

} // namespace Zorvik::AppEngine
