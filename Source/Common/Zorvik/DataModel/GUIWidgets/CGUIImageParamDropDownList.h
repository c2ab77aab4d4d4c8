#pragma once

#include "Zorvik/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Zorvik/DataModel/GUIWidgets/TParamDropDownButton.h"

namespace Zorvik::DataModel::GUIWidgets {

// An image action button whose click pops up a menu of its parameter's positions.
class CGUIImageParamDropDownList : public TParamDropDownButton<CGUIImageActionButton> {
public:
    using TParamDropDownButton::TParamDropDownButton;
};

} // namespace Zorvik::DataModel::GUIWidgets
