#pragma once

#include "Zorvik/DataModel/GUIWidgets/CFineEditToolWindow.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

// The window in which the user types an exact value for the parameter of a widget's control
// (not owned, outliving this object), titled with the parameter's name. The parameter is
// captured from the first value written to the window's destruction, one gesture for the host
// however many values are written, and none when nothing is; the box writes its text, parsed and clamped, at Return and when it
// loses the focus. The box follows the control's parameter when its description changes,
// and lets go of it when the control leaves it: a skin frees its parameters before its widgets.
class CGUISysParamFineEditDialog : public CFineEditToolWindow {
public:
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    ~CGUISysParamFineEditDialog() override;

    // What an opening widget does: the dialog it held goes first, ending its gesture; the new
    // one opens at the screen point over the widget and is held, or is dropped when it cannot
    // open.
    static void Reopen(std::unique_ptr<CGUISysParamFineEditDialog>& held, GUI::ILightWidget& widget,
                       Controls::IParamControl& control, const Core::C2DPoint& screenPoint);

    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

protected:
    // Empty without a description.
    const char* GetEditTitle() override;

private:
    // Connects the box to the control's writable parameter, or disconnects it without one.
    void BindEditBox();

    CGUISysParamTextEditBox& m_editBox;
    Controls::IParamControl& m_control;
    Core::TCommand<CGUISysParamFineEditDialog, void> m_infoCommand{this, &CGUISysParamFineEditDialog::BindEditBox};
};

} // namespace Zorvik::DataModel::GUIWidgets
