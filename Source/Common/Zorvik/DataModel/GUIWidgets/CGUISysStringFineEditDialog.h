#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/GUIWidgets/CFineEditToolWindow.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringEditBox.h"

namespace Zorvik::DataModel::GUIWidgets {

// A one-line tool window that edits a string (not owned) in place, titled with the string's
// name: every change is written to the string inside the edit gesture that lasts as long as
// the window.
class CGUISysStringFineEditDialog : public CFineEditToolWindow {
public:
    // Edits the string, which outlives this object.
    explicit CGUISysStringFineEditDialog(Objects::ICaptureString* string);
    // Edits the string of a widget's control (not owned, outliving this object), following the
    // control to each string it takes, and letting go of one it leaves: a skin disconnects its
    // controls, then frees its strings, then deletes its widgets with their dialogs.
    explicit CGUISysStringFineEditDialog(Controls::CStringControl& control);
    ~CGUISysStringFineEditDialog() override;

protected:
    const char* GetEditTitle() override { return m_editBox.GetControl().GetInfo().GetName(); }

private:
    // The gesture and the box move to the control's string, or leave the old one for none.
    void FollowControl();

    CGUISysStringEditBox& m_editBox;
    Controls::CStringControl* m_control = nullptr;
    Core::TCommand<CGUISysStringFineEditDialog, void> m_connectionCommand{this,
                                                                          &CGUISysStringFineEditDialog::FollowControl};
};

} // namespace Zorvik::DataModel::GUIWidgets
