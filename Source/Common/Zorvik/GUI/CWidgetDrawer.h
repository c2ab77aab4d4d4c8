#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Graphics/I2DDrawer.h"

#include "Platform/Gdi/GdiTypes.h"

#include <memory>

namespace Zorvik::Graphics {
class IBitmap;
}

namespace Zorvik::GUI {

class CWidgetBase;

// Draws a native widget into a device context with its opacity: an opaque widget (or one
// whose content fades itself) prints straight into it, a translucent one through a blend
// bitmap of the window's size, kept while the widget stays translucent.
class CWidgetDrawer {
public:
    explicit CWidgetDrawer(CWidgetBase& widget);
    CWidgetDrawer(const CWidgetDrawer&) = delete;
    CWidgetDrawer& operator=(const CWidgetDrawer&) = delete;
    virtual ~CWidgetDrawer();

    virtual void Draw(Platform::HDC dc);
    // Asks the window (WM_NCHITTEST) about a point of its client area.
    virtual bool HitTest(const Core::C2DPoint& point);

    bool HasBlendBitmap() const { return m_blendBitmap != nullptr; }

private:
    bool OnOpacityChanged();

    CWidgetBase& m_widget;
    std::unique_ptr<Graphics::IBitmap> m_blendBitmap;
    Core::ICommand* m_opacityListener;
};

// Draws a widget and every window inside it, framework widgets or not, into any surface: a
// widget draws itself, another window is printed (WM_PRINT) where the surface has a device
// context. It applies no opacity of its own.
class CRecursiveWidgetDrawer : public Graphics::I2DDrawer {
public:
    explicit CRecursiveWidgetDrawer(CWidgetBase& widget) : m_widget(widget) {}

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double) override { return false; }

    static void DrawWindowTree(Platform::HWND hwnd, Graphics::IDrawSurface& surface);
    static void PrintWindow(Platform::HWND hwnd, Graphics::IDrawSurface& surface);

private:
    CWidgetBase& m_widget;
};

} // namespace Zorvik::GUI
