/*
 * Creates an empty system menu, which the base destroys with the object.
 */
#include "Zorvik/GUI/CMenu.h"

#include "Platform/Win32/Menus.h"

namespace Zorvik::GUI {

CMenu::CMenu(const char* name) : CMenuBase(name)
{
    SetSystemObject(Platform::CreateMenu());
}

} // namespace Zorvik::GUI
