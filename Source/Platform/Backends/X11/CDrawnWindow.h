#pragma once

#include "Platform/Win32/Types.h"

#include <cairo.h>

#include <string>

namespace Platform::X11 {

// A window of the layer that draws itself with cairo in one plain look from the system
// colours: what the back-end's own dialogs and menus are made of. The back-end shows it like
// any other window (a transient or an override-redirect window).
class CDrawnWindow {
public:
    CDrawnWindow() = default;
    CDrawnWindow(const CDrawnWindow&) = delete;
    CDrawnWindow& operator=(const CDrawnWindow&) = delete;
    // Destroys the window.
    virtual ~CDrawnWindow();

    // A top-level window owned by the owner (may be null), in screen coordinates.
    bool Create(HWND owner, DWORD style, DWORD exStyle, int x, int y, int width, int height, const char* title);
    HWND GetWindow() const { return m_window; }
    void Redraw();

    // Dispatches the thread's messages until the flag is set, the window is gone or the loop is
    // cancelled; a quit request is left queued for the thread's own loop.
    void RunModal(const bool& done);

    // Text in the look's font; answers the width of the text drawn.
    static double DrawText(cairo_t* context, const std::string& text, double x, double baseline, bool bold = false);
    static double MeasureText(cairo_t* context, const std::string& text, bool bold = false);
    // The text when it fits into the width, else its end after an ellipsis: of a path, the
    // end says most.
    static std::string ElideStart(cairo_t* context, const std::string& text, double width, bool bold = false);
    static void SetColor(cairo_t* context, int systemColor);
    // A framed button face with its centred label.
    static void DrawButton(cairo_t* context, const std::string& label, double x, double y, double width, double height,
                           bool isDefault, bool pressed);

    static constexpr double FontSize = 13.0;
    static constexpr int LineHeight = 20;

protected:
    virtual void Paint(cairo_t* context, int width, int height) = 0;
    // True when the message was handled, with its answer.
    virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

private:
    static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};

// The point of a mouse message's lParam, in client coordinates.
POINT PointOfMessage(LPARAM lParam);

} // namespace Platform::X11
