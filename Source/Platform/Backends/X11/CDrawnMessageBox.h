#pragma once

#include "Platform/Backends/X11/CDrawnWindow.h"
#include "Platform/Shell/IMessageBoxProvider.h"

#include <string>
#include <vector>

namespace Platform::X11 {

// A message box drawn by the back-end: a window centred on its owner with the type's icon,
// the text wrapped to its width and a row of buttons on the right, never larger than the
// screen's work area. Return presses the
// selected button (the default one at first), Tab and the arrows move the selection, Escape
// and the close box cancel; a time-out ends it with IDTIMEOUT. The owner is disabled while
// the box runs.
class CDrawnMessageBox final : public CDrawnWindow {
public:
    struct CButton {
        std::string label;
        int answer;
    };

    // Escape answers the cancel answer.
    CDrawnMessageBox(std::string text, UINT type, std::vector<CButton> buttons, int defaultButton, int cancelAnswer);

    // The answer, or 0 when the box could not be shown. Without an owner the box belongs to the
    // thread's active window (FindDialogOwner).
    int Run(HWND owner, const char* caption, int timeout);

    // Where button i of n lies in a client area of that size.
    static RECT GetButtonRect(int index, int count, int width, int height);
    // The wrapped lines when only `fitting` (at least one) fit: the last one that fits says
    // how many more there are.
    static std::vector<std::string> CutToFit(std::vector<std::string> lines, int fitting);

protected:
    void Paint(cairo_t* context, int width, int height) override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Finish(int answer);
    int FindButton(POINT point) const;
    std::vector<std::string> WrapText(cairo_t* context, double width) const;

    std::string m_text;
    // The text's lines as shown, cut to the box's greatest height.
    std::vector<std::string> m_lines;
    UINT m_type;
    std::vector<CButton> m_buttons;
    int m_selected;
    int m_pressed = -1;
    int m_cancelAnswer;
    int m_answer = 0;
    bool m_done = false;
};

// The back-end's message boxes.
class CX11MessageBoxes final : public IMessageBoxProvider {
public:
    static CX11MessageBoxes& GetInstance();

    int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) override;
    int ShowCustomMessageBox(HWND owner, const char* text, const char* caption, UINT type, const char* labels,
                             int timeout) override;
};

} // namespace Platform::X11
