#pragma once

#include "Zorvik/GUI/CMenuBase.h"

namespace Zorvik::GUI {

// A menu to be added as a sub-menu under its name.
class CMenu : public CMenuBase {
public:
    explicit CMenu(const char* name);
};

} // namespace Zorvik::GUI
