#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/GUI/CMenuBase.h"

namespace Zorvik::GUI {

class IObject;

// A menu shown at a point, which answers the position of the item chosen (inside its own
// menu, a sub-menu's item included) after running its action, or -1 when it was dismissed.
class CPopupMenu : public CMenuBase {
public:
    CPopupMenu();

    virtual int TrackForSystemObject(Platform::HWND owner, const Core::C2DPoint& screenPoint);
    // For the top-level window that holds the owner.
    virtual int Track(IObject& owner, const Core::C2DPoint& screenPoint);
};

} // namespace Zorvik::GUI
