#pragma once

#include "Zorvik/GUI/IWidget.h"

namespace Zorvik::GUI::Widgets {

// Runs a control's painting with its parent's erase-background flag on, so the parent paints
// its background into the control while, and only while, the control paints.
template <class F>
void PaintOverParentBackground(IWidget& control, F&& paint)
{
    IWidget* parent = control.GetParent();
    if (parent != nullptr)
        parent->SetEraseBackground(true);
    paint();
    if (parent != nullptr)
        parent->SetEraseBackground(false);
}

} // namespace Zorvik::GUI::Widgets
