#pragma once

#include "Zorvik/GUI/CNativeEventTargets.h"
#include "Zorvik/GUI/CTypedCharacters.h"
#include "Zorvik/GUI/CWidgetBase.h"
#include "Zorvik/GUI/ICreatableWidget.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/Graphics/IOffscreen.h"

#include "Platform/Gdi/GdiTypes.h"

#include <memory>

namespace Zorvik::Graphics {
class I2DGraphics;
}

namespace Zorvik::GUI {

// A native widget in a child window of its own: creation in one of the module's two child
// window classes (or a system control class), mouse and keys turned into calls on its targets
// (capture while a button is down, enter and leave, clicks), and painting of its content with
// the parent and the siblings beneath showing through a transparent widget, directly or through
// an off-screen buffer (mode 1: device bitmap, mode 2: 24-bit DIB) with a dirty region.
class CWidget : public CWidgetBase, public virtual ICreatableWidget {
public:
    CWidget();
    ~CWidget() override;

    bool IsTransparent() const override;
    void SetSize(const Core::C2DSize& size) override;
    void RedrawRect(const Core::C2DRectangle& rectangle, bool all) override;
    void SetEraseBackground(bool erase) override { m_eraseBackground = erase; }
    void SetOffscreenMode(int mode) override;
    Graphics::I2DDrawer* GetDrawer() override { return &GetRecursiveDrawer(); }

    void PrintTo(Platform::HDC dc) override;
    void DrawTo(Graphics::IDrawSurface& surface) override;
    bool PrepareOpacity() override;
    void HandleEvent(INativeEvent& event) override;
    bool CreateInLightWidget(ILightWidget& host) override;
    bool CreateInWindow(IWindow& window) override;
    // The widget's drawable content; a widget without one is painted by its window's procedure.
    virtual Graphics::I2DGraphics* GetGraphics() { return nullptr; }
    virtual IMouseTarget* GetMouseTarget() { return &m_nativeMouseTarget; }
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_nativeKeyboardTarget; }
    // False lets the pointer through to the window beneath (HTTRANSPARENT).
    virtual bool IsMouseSensitiveAt(const Core::C2DPoint& point);
    virtual void OnCaptureLost() {}

    int GetOffscreenMode() const { return m_offscreenMode; }

protected:
    // Creates the child window in the module's plain or double-click class.
    bool CreateChildWindow(Platform::HWND parent, bool clipChildren, bool doubleClick, Platform::UINT extraClassStyle);
    bool CreateChildWindow(IWidget& parent, bool clipChildren, bool doubleClick, Platform::UINT extraClassStyle);
    // A window of any registered class, subclassed by the widget.
    bool CreateControlWindow(Platform::DWORD exStyle, const char* className, const char* title, Platform::DWORD style,
                             IWidget* parent);
    static Platform::LRESULT ChildWindowProc(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                             Platform::LPARAM lParam);

    // Paints the widget into the context over the region (client coordinates), with what shows
    // through it first when it is a transparent child.
    void PaintWithBackground(Platform::HDC dc, Platform::HRGN region);

private:
    void HandleMouse(INativeEvent& event);
    void HandleKey(INativeEvent& event);
    // WM_GETDLGCODE: every key, or, asked about one key message (lParam), whether it is wanted.
    Platform::LRESULT AnswerDialogCode(Platform::LPARAM asked);
    void HandleMove(INativeEvent& event);
    void HandleSize(INativeEvent& event);
    void Paint();
    void PaintOffscreen(Platform::HDC dc, Platform::HRGN paintRegion);
    void EraseBackground(INativeEvent& event);
    void PrintClient(INativeEvent& event);
    void UpdateOffscreenBuffer(const Core::C2DSize& size);
    void DeleteBuffers();
    void MarkAllDirty();
    void ReleaseCaptureIfIdle();
    bool HasOwnMouseTarget() { return GetMouseTarget() != &m_nativeMouseTarget; }

    int m_offscreenMode = 0;
    std::unique_ptr<Graphics::IBitmap> m_dibBuffer;
    std::unique_ptr<Graphics::IOffscreen> m_deviceBuffer;
    // What of the buffer must be drawn again; null when nothing.
    Platform::HRGN m_dirtyRegion = nullptr;
    bool m_releasingCapture = false;
    CNativeMouseTarget m_nativeMouseTarget;
    CNativeKeyboardTarget m_nativeKeyboardTarget;
    CTypedCharacters m_typedCharacters;
    Core::C2DPoint m_lastPosition;
    Core::C2DSize m_lastSize;
    bool m_eraseBackground = false;
    bool m_rightDown = false;
    bool m_leftDown = false;
    bool m_middleDown = false;
};

} // namespace Zorvik::GUI
