#pragma once

#include "Zorvik/Core/THolder.h"
#include "Zorvik/DataModel/Controls/CStringControl.h"
#include "Zorvik/GUI/Widgets/CTextEditBoxBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// An edit box bound to a string (not owned), written at each change the user makes.
class CGUISysStringEditBox : public Core::THolder<Controls::CStringControl>, public GUI::Widgets::CTextEditBoxBase {
public:
    explicit CGUISysStringEditBox(Objects::ICaptureString* string = nullptr);

    Controls::CStringControl& GetControl() { return GetHeld(); }
};

} // namespace Zorvik::DataModel::GUIWidgets
