#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CMouseTarget.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/Graphics/CColorDrawer.h"

namespace Zorvik::GUI::Widgets {

// A child widget that shows one content widget, larger than itself, at (0, 0) and scrolls it
// with the window's scroll bars: the ranges follow the content's size, the pages the client
// size. Scrolling moves the content's window, so the content needs no offset of its own. Bars,
// the wheel, the arrow keys (by line steps) and the page keys scroll it. Created without scroll
// bars: the owner shows the ones it wants.
class CScrollablePane : public CWidget {
public:
    CScrollablePane();
    ~CScrollablePane() override;

    bool CreateInWidget(IWidget& parent) override;
    void HandleEvent(INativeEvent& event) override;
    Graphics::I2DGraphics* GetGraphics() override { return &m_background; }
    IMouseTarget* GetMouseTarget() override { return &m_mouseTarget; }
    IKeyboardTarget* GetKeyboardTarget() override { return &m_keyboardTarget; }

    // An owned content goes when it is replaced and with the pane. The scroll positions stay.
    void SetContent(IWidget* content, bool owned);
    void ShowHorizontalScrollBar(bool show);
    void ShowVerticalScrollBar(bool show);
    // Pixels per line, 1 until set.
    void SetHorizontalLineStep(int pixels) { m_horizontalLineStep = pixels; }
    void SetVerticalLineStep(int pixels) { m_verticalLineStep = pixels; }
    void ScrollHorizontally(int lines);
    void ScrollVertically(int lines);

private:
    class CPaneMouseTarget : public CMouseTarget {
    public:
        CPaneMouseTarget(CScrollablePane& pane, IMouseTarget* next) : CMouseTarget(next), m_pane(pane) {}
        void OnMouseWheel(const IMouseWheelEvent& event) override;

    private:
        CScrollablePane& m_pane;
    };

    class CPaneKeyboardTarget : public CKeyboardTarget {
    public:
        CPaneKeyboardTarget(CScrollablePane& pane, IKeyboardTarget* next) : CKeyboardTarget(next), m_pane(pane) {}
        void OnKeyDown(const IKeyEvent& event) override;
        bool WantsKey(const IKeyEvent& event) override;

    private:
        CScrollablePane& m_pane;
    };

    void UpdateScrollRanges();
    void SetRanges(int contentWidth, int contentHeight, int clientWidth, int clientHeight);
    // Sets the bar's position and scrolls the window by what the bar took of the change.
    void ScrollTo(int bar, int oldPosition, int position);
    void ScrollByPages(int pages);
    void OnScrollCommand(int bar, Platform::WPARAM wParam);
    bool HasStyle(Platform::DWORD style) const;

    CPaneMouseTarget m_mouseTarget;
    CPaneKeyboardTarget m_keyboardTarget;
    Graphics::CColorDrawer m_background;
    Core::C2DSize m_contentSize;
    int m_horizontalLineStep = 1;
    int m_verticalLineStep = 1;
    Core::TOwnership<IWidget> m_content;
    Core::TCommand<CScrollablePane, void> m_sizeCommand{this, &CScrollablePane::UpdateScrollRanges};
};

} // namespace Zorvik::GUI::Widgets
