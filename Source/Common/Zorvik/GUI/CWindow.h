#pragma once

#include "Zorvik/GUI/CNativeEventTargets.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/CTypedCharacters.h"
#include "Zorvik/GUI/CWindowBase.h"
#include "Zorvik/GUI/ICreatableWindow.h"

namespace Zorvik::GUI {

// A top-level window that hands its messages to an events target and a keyboard target, moves
// the focus among its child windows with Tab, presses the default button on Return and hands
// the keys nobody wants to its owner. It is always created owned by another window, never as
// a child; each kind of window says how (Create).
class CWindow : public CWindowBase, public virtual ICreatableWindow {
public:
    // The bits of CGenericWindow::flags and of CreateGenericClassWindow.
    enum EGenericFlags : Platform::DWORD {
        kCloseBox = 0x01,
        kMinimizeBox = 0x02,
        kMaximizeBox = 0x04,
        kBorderless = 0x08,
        kSystemMenu = 0x10,
        kTitleBar = 0x20,
        kFloating = 0x40,
        kResizable = 0x80,
    };

    CWindow();

    void HandleEvent(INativeEvent& event) override;
    // Owned by the top-level window of the light widget's adapter; false without an adapter.
    bool CreateInLightWidget(ILightWidget& lightWidget) override;
    bool CreateInWindow(IWindow& window) override;
    // Owned by the widget's top-level window.
    bool CreateInWidget(IWidget& widget) override;
    // Makes the native window owned by the parent; a window that exists is destroyed first.
    bool Create(Platform::HWND parent) override = 0;
    virtual IWidgetEventsTarget* GetWidgetEventsTarget() { return &m_eventsTarget; }
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_keyboardTarget; }

    // The procedure of the toolkit's top-level window classes: attaches the window object
    // named at creation, at WM_CREATE.
    static Platform::LRESULT ClassWindowProc(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                             Platform::LPARAM lParam);

protected:
    // Each answers whether the native window exists afterwards.
    bool CreateDialogClassWindow(Platform::HWND parent, Platform::DWORD extraStyle);
    bool CreateFrameClassWindow(Platform::HWND parent, Platform::DWORD extraStyle, Platform::DWORD exStyle);
    bool CreateToolFrameWindow(Platform::HWND parent);
    bool CreateGenericClassWindow(Platform::HWND parent, Platform::DWORD flags);

    // Tab navigation among the child windows (Shift goes backwards).
    void MoveFocus();

private:
    // The class's background is the brush of a system colour.
    bool CreateClassWindow(Platform::HWND parent, const char* classSuffix, Platform::UINT classStyle,
                           int backgroundColor, Platform::DWORD style, Platform::DWORD exStyle);
    void HandleKey(INativeEvent& event);

    CNativeWidgetEventsHandler m_eventsTarget;
    CNativeKeyboardTarget m_keyboardTarget;
    CTypedCharacters m_typedCharacters;
};

// The window's style for the generic flags (WS_VISIBLE and WS_DISABLED aside).
Platform::DWORD GetGenericWindowStyle(Platform::DWORD flags);

} // namespace Zorvik::GUI
