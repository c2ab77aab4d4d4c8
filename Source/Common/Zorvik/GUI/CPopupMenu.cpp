/*
 * Shows a popup menu and turns the resulting WM_MENUCOMMAND into a return value, running the
 * choice before Track returns.
 */
#include "Zorvik/GUI/CPopupMenu.h"

#include "Zorvik/GUI/IObject.h"

#include "Platform/Win32/Menus.h"
#include "Platform/Win32/Messages.h"

namespace Zorvik::GUI {

CPopupMenu::CPopupMenu() : CMenuBase(nullptr)
{
    SetSystemObject(Platform::CreatePopupMenu());
}

int CPopupMenu::TrackForSystemObject(Platform::HWND owner, const Core::C2DPoint& screenPoint)
{
    Platform::TrackPopupMenu(GetSystemObject(), Platform::TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, owner,
                             nullptr);
    Platform::MSG msg;
    // The choice arrives as a posted message; removing it here keeps the owner's message loop from
    // handling it again.
    if (!Platform::PeekMessage(&msg, owner, Platform::WM_MENUCOMMAND, Platform::WM_MENUCOMMAND, Platform::PM_REMOVE))
        return -1;
    // PeekMessage also returns messages for the owner's child windows; those go to their own
    // procedure.
    if (msg.hwnd == owner)
        return HandleMenuCommand(msg.wParam, msg.lParam);
    Platform::DispatchMessage(&msg);
    return -1;
}

int CPopupMenu::Track(IObject& owner, const Core::C2DPoint& screenPoint)
{
    return TrackForSystemObject(owner.GetTopLevelWindow(), screenPoint);
}

} // namespace Zorvik::GUI
