/*
 * Scrolls a content widget by moving the pane's client area and its child windows together. Wheel,
 * keys and scroll bar messages each work out a wanted position and meet in ScrollTo, which lets
 * the bar limit it and moves the window by the difference. The bars themselves hold the scroll
 * positions; the pane stores only the content size and the line steps. Ranges are set again from
 * two sides: the content's size event leads to UpdateScrollRanges, and the pane's own WM_SIZE
 * calls SetRanges with the stored content size.
 */
#include "Zorvik/GUI/Widgets/CScrollablePane.h"

#include "Zorvik/GUI/INativeEvent.h"
#include "Zorvik/GUI/Win32Utilities.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/ScrollBars.h"

#include <cstdint>

namespace Zorvik::GUI::Widgets {

namespace {

// A COLORREF keeps red in its lowest byte: 0x00C08040 gives red 0x40, green 0x80 and blue 0xC0.
Graphics::CRGBColor GetWindowColor()
{
    const Platform::COLORREF color = Platform::GetSysColor(Platform::COLOR_WINDOW);
    return Graphics::CRGBColor(static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
                               static_cast<std::uint8_t>((color >> 16) & 0xFF));
}

Platform::SCROLLINFO ReadBar(Platform::HWND hwnd, int bar)
{
    Platform::SCROLLINFO info;
    info.fMask = Platform::SIF_ALL;
    Platform::GetScrollInfo(hwnd, bar, &info);
    return info;
}

} // namespace

// Without a vertical bar the event is left to the base class. The delta is negated because
// positive lines go down: a delta of 1 with a line step of 20 lowers the position by 20.
void CScrollablePane::CPaneMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (!m_pane.HasStyle(Platform::WS_VSCROLL)) {
        CMouseTarget::OnMouseWheel(event);
        return;
    }
    m_pane.ScrollVertically(-event.GetDelta());
}

// Arrow keys fold their repeat count into one scroll, so a count of 3 with a step of 20 asks for
// 60 pixels at once. Page keys move one page whatever the count.
void CScrollablePane::CPaneKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    const int count = static_cast<int>(event.GetRepeatCount());
    switch (event.GetKey()) {
    case IKeyEvent::kKeyUp:
        m_pane.ScrollVertically(-count);
        break;
    case IKeyEvent::kKeyDown:
        m_pane.ScrollVertically(count);
        break;
    case IKeyEvent::kKeyLeft:
        m_pane.ScrollHorizontally(-count);
        break;
    case IKeyEvent::kKeyRight:
        m_pane.ScrollHorizontally(count);
        break;
    case IKeyEvent::kKeyPageUp:
        m_pane.ScrollByPages(-1);
        break;
    case IKeyEvent::kKeyPageDown:
        m_pane.ScrollByPages(1);
        break;
    default:
        CKeyboardTarget::OnKeyDown(event);
        break;
    }
}

// Scrolling keys are claimed only while the bar of their direction is there. OnKeyDown makes no
// such test itself, so the two lists of keys have to stay in step.
bool CScrollablePane::CPaneKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    switch (event.GetKey()) {
    case IKeyEvent::kKeyUp:
    case IKeyEvent::kKeyDown:
    case IKeyEvent::kKeyPageUp:
    case IKeyEvent::kKeyPageDown:
        return m_pane.HasStyle(Platform::WS_VSCROLL);
    case IKeyEvent::kKeyLeft:
    case IKeyEvent::kKeyRight:
        return m_pane.HasStyle(Platform::WS_HSCROLL);
    default:
        return CKeyboardTarget::WantsKey(event);
    }
}

// The CWidget:: prefix matters: the pane's own GetMouseTarget and GetKeyboardTarget return the
// members being built here, so an unqualified call would chain each target to itself.
CScrollablePane::CScrollablePane()
    : m_mouseTarget(*this, CWidget::GetMouseTarget()), m_keyboardTarget(*this, CWidget::GetKeyboardTarget()),
      m_background(GetWindowColor(), true)
{
}

// Takes m_sizeCommand off the content's event while both still exist; a content that outlives the
// pane would otherwise keep a pointer to a destroyed command.
CScrollablePane::~CScrollablePane()
{
    SetContent(nullptr, false);
}

bool CScrollablePane::CreateInWidget(IWidget& parent)
{
    return CreateChildWindow(parent, true, false, 0);
}

bool CScrollablePane::HasStyle(Platform::DWORD style) const
{
    return GetSystemObject() != nullptr && Win32::HasStyleBits(GetSystemObject(), style);
}

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    // The listener has to go before Set, which may delete an owned old content.
    if (m_content.Get() != nullptr)
        m_content.Get()->GetSizeChangedEvent().RemoveListener(&m_sizeCommand);
    m_content.Set(content, owned ? 1 : 0);
    if (content != nullptr) {
        content->GetSizeChangedEvent().Connect(&m_sizeCommand);
        content->SetParent(*this);
        content->SetPosition(Core::C2DPoint(0, 0));
    }
    // Called directly because a new content raises no size event just by being put in.
    UpdateScrollRanges();
}

void CScrollablePane::ShowHorizontalScrollBar(bool show)
{
    if (GetSystemObject() != nullptr)
        Win32::SetStyleBits(GetSystemObject(), Platform::WS_HSCROLL, show);
}

void CScrollablePane::ShowVerticalScrollBar(bool show)
{
    if (GetSystemObject() != nullptr)
        Win32::SetStyleBits(GetSystemObject(), Platform::WS_VSCROLL, show);
}

// Windows limits a position to nMax - nPage + 1, so a content height of 500 in a client height of
// 200 lets the bar go from 0 to 301. Without SIF_DISABLENOSCROLL, a bar whose page covers its
// whole range is removed rather than greyed.
void CScrollablePane::SetRanges(int contentWidth, int contentHeight, int clientWidth, int clientHeight)
{
    Platform::SCROLLINFO info;
    info.fMask = Platform::SIF_RANGE | Platform::SIF_PAGE;
    info.nMin = 0;
    info.nMax = contentHeight;
    info.nPage = static_cast<Platform::UINT>(clientHeight);
    Platform::SetScrollInfo(GetSystemObject(), Platform::SB_VERT, &info, true);
    info.nMax = contentWidth;
    info.nPage = static_cast<Platform::UINT>(clientWidth);
    Platform::SetScrollInfo(GetSystemObject(), Platform::SB_HORZ, &info, true);
}

// Also runs as the content's size command. An unchanged size returns early, so a change of the
// client size alone is not picked up here; WM_SIZE takes care of that.
void CScrollablePane::UpdateScrollRanges()
{
    const Core::C2DSize size = m_content.Get() != nullptr ? m_content.Get()->GetSize() : Core::C2DSize(0, 0);
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    const Core::C2DSize client = GetClientSize();
    SetRanges(size.width, size.height, client.width, client.height);
}

void CScrollablePane::ScrollTo(int bar, int oldPosition, int position)
{
    Platform::SCROLLINFO info;
    info.fMask = Platform::SIF_POS;
    info.nPos = position;
    Platform::SetScrollInfo(GetSystemObject(), bar, &info, true);
    // The bar may have limited the position, so it is read back. From 290 towards 350 with a last
    // position of 301, the content moves up by 11, not 60; using the wanted position would put
    // content and bar out of step.
    info.fMask = Platform::SIF_POS;
    Platform::GetScrollInfo(GetSystemObject(), bar, &info);
    if (info.nPos == oldPosition)
        return;
    const int moved = oldPosition - info.nPos;
    // Null rectangles scroll the whole client area, child windows included, which is what carries
    // the content along.
    Platform::ScrollWindow(GetSystemObject(), bar == Platform::SB_HORZ ? moved : 0, bar == Platform::SB_VERT ? moved : 0,
                           nullptr, nullptr);
    // Paints the uncovered strip at once instead of waiting for the message queue to run empty
    // during a drag.
    Platform::UpdateWindow(GetSystemObject());
}

void CScrollablePane::ScrollHorizontally(int lines)
{
    if (lines == 0 || GetSystemObject() == nullptr)
        return;
    const Platform::SCROLLINFO info = ReadBar(GetSystemObject(), Platform::SB_HORZ);
    ScrollTo(Platform::SB_HORZ, info.nPos, info.nPos + lines * m_horizontalLineStep);
}

void CScrollablePane::ScrollVertically(int lines)
{
    if (lines == 0 || GetSystemObject() == nullptr)
        return;
    const Platform::SCROLLINFO info = ReadBar(GetSystemObject(), Platform::SB_VERT);
    ScrollTo(Platform::SB_VERT, info.nPos, info.nPos + lines * m_verticalLineStep);
}

void CScrollablePane::ScrollByPages(int pages)
{
    if (GetSystemObject() == nullptr)
        return;
    // The cast below keeps the product signed: -1 page of 200 is -200.
    const Platform::SCROLLINFO info = ReadBar(GetSystemObject(), Platform::SB_VERT);
    ScrollTo(Platform::SB_VERT, info.nPos, info.nPos + pages * static_cast<int>(info.nPage));
}

// Only the vertical bar has a top and a bottom: SB_LEFT and SB_RIGHT leave the horizontal one.
void CScrollablePane::OnScrollCommand(int bar, Platform::WPARAM wParam)
{
    const Platform::SCROLLINFO info = ReadBar(GetSystemObject(), bar);
    const int step = bar == Platform::SB_HORZ ? m_horizontalLineStep : m_verticalLineStep;
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    // The left and right requests have the same values as the up and down ones, so one switch
    // serves both bars.
    switch (static_cast<Platform::WORD>(wParam & 0xFFFF)) {
    case Platform::SB_LINEUP:
        position -= step;
        break;
    case Platform::SB_LINEDOWN:
        position += step;
        break;
    case Platform::SB_PAGEUP:
        position -= page;
        break;
    case Platform::SB_PAGEDOWN:
        position += page;
        break;
    case Platform::SB_THUMBTRACK:
        // Taken from the bar's 32-bit tracking position, since the message itself carries only 16
        // bits and would wrap past 65535.
        position = info.nTrackPos;
        break;
    case Platform::SB_TOP:
        if (bar == Platform::SB_VERT)
            position = info.nMin;
        break;
    case Platform::SB_BOTTOM:
        // nMax lies beyond the last position the bar can take; ScrollTo follows wherever the bar
        // stops.
        if (bar == Platform::SB_VERT)
            position = info.nMax;
        break;
    // SB_THUMBPOSITION and SB_ENDSCROLL end here with the position unchanged, as tracking has
    // already followed the drag.
    default:
        break;
    }
    ScrollTo(bar, info.nPos, position);
}

void CScrollablePane::HandleEvent(INativeEvent& event)
{
    switch (event.GetMessage()) {
    case Platform::WM_SIZE: {
        CWidget::HandleEvent(event);
        // The low word is the new client width and the high word the height: 0x00C8012C is 300 by
        // 200.
        const auto lParam = static_cast<std::uint32_t>(event.GetLParam());
        SetRanges(m_contentSize.width, m_contentSize.height, static_cast<int>(lParam & 0xFFFF),
                  static_cast<int>((lParam >> 16) & 0xFFFF));
        event.SetResult(0);
        return;
    }
    case Platform::WM_HSCROLL:
        OnScrollCommand(Platform::SB_HORZ, event.GetWParam());
        event.SetResult(0);
        return;
    case Platform::WM_VSCROLL:
        OnScrollCommand(Platform::SB_VERT, event.GetWParam());
        event.SetResult(0);
        return;
    default:
        CWidget::HandleEvent(event);
        return;
    }
}

} // namespace Zorvik::GUI::Widgets
