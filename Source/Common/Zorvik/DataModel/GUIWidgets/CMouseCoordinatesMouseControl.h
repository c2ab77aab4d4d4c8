#pragma once

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/GUI/CMouseTarget.h"
#include "Zorvik/Graphics/IConst2DSize.h"

namespace Zorvik::DataModel::GUIWidgets {

// Writes where the pointer is over an area into two parameters: x from 0 at the left column to
// 1 at the right one, y from 0 at the bottom row to 1 at the top one. The values are written
// outside any edit gesture, and an area one pixel wide (or high) never writes that axis.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget {
public:
    // None of the arguments is owned.
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, const Graphics::IConst2DSize& size,
                                  Controls::IParamControl& x, Controls::IParamControl& y);

    void OnMouseMove(const GUI::IMouseEvent& event) override;

protected:
    const Graphics::IConst2DSize& GetSizeSource() const { return m_size; }

private:
    const Graphics::IConst2DSize& m_size;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
};

} // namespace Zorvik::DataModel::GUIWidgets
