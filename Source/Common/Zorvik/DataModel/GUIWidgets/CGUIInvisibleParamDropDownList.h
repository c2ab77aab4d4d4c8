#pragma once

#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Zorvik/DataModel/GUIWidgets/TParamDropDownButton.h"

namespace Zorvik::DataModel::GUIWidgets {

// An invisible action button whose click pops up, at the area's centre, a menu of its
// parameter's positions.
class CGUIInvisibleParamDropDownList : public TParamDropDownButton<CGUIInvisibleActionButton> {
public:
    using TParamDropDownButton::TParamDropDownButton;
};

} // namespace Zorvik::DataModel::GUIWidgets
