#pragma once

#include "Zorvik/DataModel/GUIWidgets/CFineEditToolWindow.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringEditBox.h"

namespace Zorvik::DataModel::GUIWidgets {

// A one-line tool window that edits a string (not owned) in place, titled with the string's
// name: every change is written to the string inside the edit gesture that lasts as long as
// the window.
class CGUISysStringFineEditDialog : public CFineEditToolWindow {
public:
    explicit CGUISysStringFineEditDialog(Objects::ICaptureString* string);

protected:
    const char* GetEditTitle() override { return m_editBox.GetControl().GetInfo().GetName(); }

private:
    CGUISysStringEditBox& m_editBox;
};

} // namespace Zorvik::DataModel::GUIWidgets
