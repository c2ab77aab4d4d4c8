/*
 * Routes key and focus events to the custom widget's handler and, through the base class, to the
 * next target.
 */
#include "Zorvik/SkinEngine/UI/CCustomWidgetKeyboardHandler.h"

#include "Zorvik/SkinEngine/UI/ICustomWidget.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetKeyboardHandler.h"

namespace Zorvik::AppEngine {

// The result is not kept between events, because the widget may go away while this object still
// holds the reference to its pointer.
ICustomWidgetKeyboardHandler* CCustomWidgetKeyboardHandler::GetCustomHandler() const
{
    return m_widget != nullptr ? m_widget->GetKeyboardHandler() : nullptr;
}

void CCustomWidgetKeyboardHandler::OnKeyDown(const GUI::IKeyEvent& event)
{
    ICustomWidgetKeyboardHandler* handler = GetCustomHandler();
    // The base class passes the event on, so it is called only when there is no handler or the
    // handler answers false.
    if (handler == nullptr || !handler->OnKeyDown(event))
        CKeyboardTarget::OnKeyDown(event);
}

void CCustomWidgetKeyboardHandler::OnKeyUp(const GUI::IKeyEvent& event)
{
    ICustomWidgetKeyboardHandler* handler = GetCustomHandler();
    if (handler == nullptr || !handler->OnKeyUp(event))
        CKeyboardTarget::OnKeyUp(event);
}

bool CCustomWidgetKeyboardHandler::WantsKey(const GUI::IKeyEvent& event)
{
    ICustomWidgetKeyboardHandler* handler = GetCustomHandler();
    return handler != nullptr ? handler->WantsKey(event) : CKeyboardTarget::WantsKey(event);
}

// The widget's handler hears of the focus first; it cannot hold the event back from the base
// class.
void CCustomWidgetKeyboardHandler::OnSetFocus(const GUI::IEvent& event)
{
    if (ICustomWidgetKeyboardHandler* handler = GetCustomHandler())
        handler->OnSetFocus(event);
    CKeyboardTarget::OnSetFocus(event);
}

void CCustomWidgetKeyboardHandler::OnKillFocus(const GUI::IEvent& event)
{
    if (ICustomWidgetKeyboardHandler* handler = GetCustomHandler())
        handler->OnKillFocus(event);
    CKeyboardTarget::OnKillFocus(event);
}

} // namespace Zorvik::AppEngine
