/*
 * Picks one operation from the allowed mask, where a held key counts only if its operation is
 * allowed.
 */
#include "Zorvik/GUI/IDragDrop.h"

#include <initializer_list>

namespace Zorvik::GUI {

int SelectDragDropOperation(const IMouseEvent& event, int allowed)
{
    if (event.IsModifierDown(kModifierControl) && (allowed & kDragDropCopy) != 0)
        return kDragDropCopy;
    if (event.IsModifierDown(kModifierAlt) && (allowed & kDragDropLink) != 0)
        return kDragDropLink;
    // The list order is the preference: with copy and link allowed and no key held, copy is
    // returned.
    for (int operation : {kDragDropMove, kDragDropCopy, kDragDropLink})
        if ((allowed & operation) != 0)
            return operation;
    return kDragDropNone;
}

} // namespace Zorvik::GUI
