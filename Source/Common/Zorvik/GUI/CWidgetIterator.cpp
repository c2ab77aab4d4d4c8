/*
 * Walks the child windows of a widget by asking the system for the neighbour of the current one at
 * each step. No list is kept, so a change of the Z order during a walk affects the rest of it.
 */
#include "Zorvik/GUI/CWidgetIterator.h"

#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

CWidgetIterator::CWidgetIterator(IWidget& parent, bool adopt) : m_parent(&parent), m_adopt(adopt) {}

IWidget* CWidgetIterator::FindFrom(Platform::HWND hwnd, Platform::UINT direction) const
{
    for (; hwnd != nullptr && Platform::IsWindow(hwnd); hwnd = Platform::GetWindow(hwnd, direction)) {
        // With adopt the first window is taken without a test, and a null widget for it ends the
        // walk.
        if (m_adopt || IsWidgetWindow(hwnd))
            return GetWidgetOfWindow(hwnd);
    }
    return nullptr;
}

void CWidgetIterator::MoveToFirst()
{
    Platform::HWND parent = m_parent->GetSystemObject();
    m_current = parent != nullptr ? FindFrom(Platform::GetWindow(parent, Platform::GW_CHILD), Platform::GW_HWNDNEXT)
                                  : nullptr;
}

void CWidgetIterator::MoveToNextBelow()
{
    if (m_current != nullptr)
        m_current = FindFrom(Platform::GetWindow(m_current->GetSystemObject(), Platform::GW_HWNDNEXT),
                             Platform::GW_HWNDNEXT);
}

void CWidgetIterator::MoveToBegin()
{
    MoveToFirst();
    // Any child found serves to reach the bottom one. With C, B, A from the top and B without a
    // widget, a walk without adopt gives A, then C.
    if (m_current != nullptr)
        m_current = FindFrom(Platform::GetWindow(m_current->GetSystemObject(), Platform::GW_HWNDLAST),
                             Platform::GW_HWNDPREV);
}

void CWidgetIterator::MoveNext()
{
    if (m_current != nullptr)
        m_current = FindFrom(Platform::GetWindow(m_current->GetSystemObject(), Platform::GW_HWNDPREV),
                             Platform::GW_HWNDPREV);
}

} // namespace Zorvik::GUI
