#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A drawer's setting: a changed value is stored and the drawer asks for a redraw; an equal
// one does nothing.
template <class T>
void StoreAndRedraw(Graphics::C2DGraphicsBase& graphics, T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    graphics.Invalidate();
}

} // namespace Zorvik::DataModel::GUIWidgets
