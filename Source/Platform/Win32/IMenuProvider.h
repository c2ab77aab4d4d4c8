#pragma once

#include "Platform/Win32/Types.h"

namespace Platform {

// Shows popup menus for a back-end. It reads the menu through the menu functions and answers
// the item the user chose: its menu (the popup or one of its sub-menus) and its position
// there. Only enabled items that are no separator and open no sub-menu can be chosen.
class IMenuProvider {
public:
    // False when the menu was dismissed (Escape, a click elsewhere) or could not be shown.
    virtual bool TrackPopupMenu(HMENU menu, POINT screenPoint, HWND owner, HMENU* chosenMenu, int* chosenPosition) = 0;
    virtual ~IMenuProvider() = default;
};

// The provider stays the caller's; null leaves no way to show menus (they are dismissed).
void SetMenuProvider(IMenuProvider* provider);
// What a back-end linked into the program registers from a static initialiser.
void RegisterDefaultMenuProvider(IMenuProvider* provider);
// The one set, else the default.
IMenuProvider* GetMenuProvider();

} // namespace Platform
