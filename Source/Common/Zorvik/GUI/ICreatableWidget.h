/*
 * Combines a widget with its own creation; virtual bases avoid duplicates.
 */
#pragma once

#include "Zorvik/GUI/IChildCreate.h"
#include "Zorvik/GUI/IWidget.h"

namespace Zorvik::GUI {

class ICreatableWidget : public virtual IWidget, public virtual IChildCreate {};

} // namespace Zorvik::GUI
