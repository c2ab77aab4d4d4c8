/*
 * Passes key, hot key and focus calls on to the next target in a chain. Without a next target the
 * events are dropped and WantsKey answers false, so a default-constructed target serves as a
 * handler that ignores the keyboard.
 */
#include "Zorvik/GUI/CKeyboardTarget.h"

namespace Zorvik::GUI {

void CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (m_next != nullptr)
        m_next->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (m_next != nullptr)
        m_next->OnKeyUp(event);
}

void CKeyboardTarget::OnHotKey(const IHotKeyEvent& event)
{
    if (m_next != nullptr)
        m_next->OnHotKey(event);
}

bool CKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    return m_next != nullptr && m_next->WantsKey(event);
}

void CKeyboardTarget::OnSetFocus(const IEvent& event)
{
    if (m_next != nullptr)
        m_next->OnSetFocus(event);
}

void CKeyboardTarget::OnKillFocus(const IEvent& event)
{
    if (m_next != nullptr)
        m_next->OnKillFocus(event);
}

} // namespace Zorvik::GUI
