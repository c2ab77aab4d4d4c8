#include "Zorvik/GUI/CLightWidgetAdapterInput.h"

#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/Private/CEvent.h"

namespace Zorvik::GUI {

using CAdapterMouseTarget = CLightWidgetAdapterInput::CMouseTarget;

namespace {

// The pointer shows the cursor of the widget it enters at once: the window asks for its cursor
// before the move that tells which widget is under the pointer.
void ShowCursorOf(const ILightWidget& widget)
{
    if (const CCursor* cursor = widget.GetCursor())
        SetCurrentCursor(cursor->GetSystemObject());
}

} // namespace

CAdapterMouseTarget::CMouseTarget(ILightWidget& root, IInputManager& manager)
    : m_root(root), m_lightRoot(dynamic_cast<CLightWidget*>(&root)), m_manager(manager)
{
}

ILightWidget* CAdapterMouseTarget::HitWidget(const IMouseEvent& event)
{
    return m_lightRoot != nullptr ? m_targets.FindMouseTargetAt(*m_lightRoot, event.GetPosition())
                                  : FindMouseTargetAt(m_root, event.GetPosition());
}

void CAdapterMouseTarget::Leave(ILightWidget& widget, const IEvent& event)
{
    if (m_mouseOver == &widget)
        m_mouseOver = nullptr;
    widget.GetMouseTarget()->OnMouseLeave(event);
}

void CAdapterMouseTarget::OnButtonDown(const IMouseEvent& event, bool left)
{
    ILightWidget* hit = HitWidget(event);
    m_manager.SetCapture(hit);
    if (hit == nullptr)
        return;
    const auto translated = MakeTranslatedEvent(*hit, event);
    if (left)
        hit->GetMouseTarget()->OnLeftButtonDown(translated);
    else
        hit->GetMouseTarget()->OnRightButtonDown(translated);
}

// The click goes to the widget that took the press and still holds the capture after its
// button-up; a widget taken out of the tree meanwhile no longer does.
void CAdapterMouseTarget::OnButtonUp(const IMouseEvent& event, bool left)
{
    ILightWidget* capture = m_manager.GetCapture();
    ILightWidget* receiver = capture != nullptr ? capture : HitWidget(event);
    if (receiver != nullptr) {
        IMouseTarget* target = receiver->GetMouseTarget();
        const auto translated = MakeTranslatedEvent(*receiver, event);
        if (left)
            target->OnLeftButtonUp(translated);
        else
            target->OnRightButtonUp(translated);
        if (receiver == capture && m_manager.HasCapture(receiver)) {
            const auto clicked = MakeTranslatedEvent(*receiver, event);
            if (left)
                target->OnLeftClick(clicked);
            else
                target->OnRightClick(clicked);
        }
    }
    if (!event.IsAnyButtonDown())
        m_manager.SetCapture(nullptr);
}

void CAdapterMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    OnButtonDown(event, true);
}

void CAdapterMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    OnButtonDown(event, false);
}

void CAdapterMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    OnButtonUp(event, true);
}

void CAdapterMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    OnButtonUp(event, false);
}

void CAdapterMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (ILightWidget* hit = HitWidget(event))
        hit->GetMouseTarget()->OnLeftDoubleClick(MakeTranslatedEvent(*hit, event));
}

void CAdapterMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    ILightWidget* receiver = m_manager.GetCapture();
    if (receiver == nullptr)
        receiver = HitWidget(event);
    if (receiver != nullptr)
        receiver->GetMouseTarget()->OnRightDoubleClick(MakeTranslatedEvent(*receiver, event));
}

void CAdapterMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    m_mouseOver = HitWidget(event);
    if (m_mouseOver == nullptr)
        return;
    ShowCursorOf(*m_mouseOver);
    m_mouseOver->GetMouseTarget()->OnMouseEnter(MakeTranslatedEvent(*m_mouseOver, event));
}

void CAdapterMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    ILightWidget* capture = m_manager.GetCapture();
    ILightWidget* receiver = capture != nullptr ? capture : HitWidget(event);
    if (receiver == nullptr) {
        if (m_mouseOver != nullptr)
            Leave(*m_mouseOver, Private::CEvent(event.GetNativeEvent()));
        m_mouseOver = nullptr;
        return;
    }
    const auto translated = MakeTranslatedEvent(*receiver, event);
    // Only the capture may be away from the pointer: a widget found under it was hit there.
    const bool hits = receiver != capture || receiver->HitTest(translated.GetPosition());
    // A captured widget the pointer has left, by its own hit test.
    if (receiver == capture && receiver->IsMouseOver() && !hits)
        Leave(*receiver, translated);
    if (m_mouseOver != nullptr && m_mouseOver != receiver)
        Leave(*m_mouseOver, Private::CEvent(event.GetNativeEvent()));
    if (receiver == capture && !m_manager.HasCapture(receiver))
        return; // released while leaving
    if (m_mouseOver == receiver) {
        receiver->GetMouseTarget()->OnMouseMove(translated);
    } else if (receiver == capture && !hits) {
        receiver->GetMouseTarget()->OnMouseMove(translated); // a captured drag outside the widget
    } else {
        m_mouseOver = receiver;
        ShowCursorOf(*receiver);
        receiver->GetMouseTarget()->OnMouseEnter(translated);
    }
}

void CAdapterMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    if (ILightWidget* hit = HitWidget(event))
        hit->GetMouseTarget()->OnMouseHover(MakeTranslatedEvent(*hit, event));
}

void CAdapterMouseTarget::OnMouseLeave(const IEvent& event)
{
    if (m_mouseOver != nullptr)
        Leave(*m_mouseOver, event);
}

bool CAdapterMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    ILightWidget* capture = m_manager.GetCapture();
    if (capture == nullptr)
        return false;
    const auto translated = MakeTranslatedEvent(*capture, event);
    if (m_mouseOver == nullptr && capture->HitTest(translated.GetPosition())) {
        m_mouseOver = capture;
        capture->GetMouseTarget()->OnMouseEnter(translated);
        if (!m_manager.HasCapture(capture))
            return false;
    }
    const bool consumed = capture->GetMouseTarget()->OnMouseDrag(translated);
    if (m_mouseOver != nullptr && m_manager.HasCapture(capture) && capture->IsMouseOver() &&
        !capture->HitTest(translated.GetPosition()))
        Leave(*capture, translated);
    return consumed;
}

void CAdapterMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetMouseTarget()->OnMouseWheel(event);
}

} // namespace Zorvik::GUI
