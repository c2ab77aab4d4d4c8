#pragma once

#include "Zorvik/Core/THolder.h"
#include "Zorvik/DataModel/Controls/CParamTextControl.h"
#include "Zorvik/GUI/Widgets/CTextEditBoxBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// An edit box bound to a parameter (not owned): it shows the value as text and parses what
// was typed at focus loss and Enter.
class CGUISysParamTextEditBox : public Core::THolder<Controls::CParamTextControl>, public GUI::Widgets::CTextEditBoxBase {
public:
    explicit CGUISysParamTextEditBox(Objects::ICaptureParam* param = nullptr);

    Controls::CParamTextControl& GetControl() { return GetHeld(); }
};

} // namespace Zorvik::DataModel::GUIWidgets
