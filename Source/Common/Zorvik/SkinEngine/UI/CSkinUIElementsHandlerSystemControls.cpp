/*
 * Builds the native check box, drop-down list and action button of a skin. Each start method
 * applies the element's style, creates the control, connects it to the parameter or action named
 * by its attributes, sizes it, and opens it as a native widget whose cell follows the control's
 * own size. The style comes first because the fonts set later are taken from the current text
 * style.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysActionButton.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/GUI/CDefaultButtonManager.h"
#include "Zorvik/GUI/IWindow.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

namespace Zorvik::AppEngine {

namespace {

// "width" and "height" times the scale replace the control's own size where given.
void SizeNativeControl(GUI::CWidget& control, const Containers::IConstNamedAttributes& attributes, double scale)
{
    // Starts from the control's present size, so a dimension without an attribute stays as it is
    // and is not scaled. With a control of 80 by 20, width 100 and scale 2, the result is 200 by
    // 20.
    Core::C2DSize size = control.GetSize();
    if (attributes.GetAttribute("width") != nullptr)
        size.width = ScaleSkinPixels(ReadIntAttribute(attributes, "width", size.width), scale);
    if (attributes.GetAttribute("height") != nullptr)
        size.height = ScaleSkinPixels(ReadIntAttribute(attributes, "height", size.height), scale);
    control.SetSize(size);
}

// Placed at their own size: the cell takes the control's.
CSkinUIElementsHandler::CCellSize NativeControlCellSize()
{
    CSkinUIElementsHandler::CCellSize size;
    size.useSize = false;
    return size;
}

} // namespace

bool CSkinUIElementsHandler::StartSystemParamCheckBox(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* box = new DataModel::GUIWidgets::CGUISysParamCheckBox;
    ConnectControl("param_id", box->GetControl(), attributes, "");
    const bool result = ReadFineRatioAttribute(box->GetControl(), attributes, "");
    box->SetButtonStyle(IsAttributeEqual(attributes, "button_style", "true"));
    SizeNativeControl(*box, attributes, GetScale());
    // Placing stands before the test of result, so the widget is opened even when its attributes
    // failed to read; the failure is still reported.
    return OpenNativeWidget(*box, attributes, NativeControlCellSize(), true) && result;
}

bool CSkinUIElementsHandler::StartSystemParamDropDownList(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* list = new DataModel::GUIWidgets::CGUISysParamDropDownList(nullptr, true);
    ConnectControl("param_id", list->GetControl(), attributes, "");
    // The list and the viewer that formats its text are separate controls, so both are connected
    // to the same "param_id".
    ConnectControl("param_id", list->GetTextViewer(), attributes, "");
    bool result = ReadFineRatioAttribute(list->GetControl(), attributes, "");
    result = ReadValueTextAttributes(list->GetTextViewer().GetFormatter(), attributes) && result;
    list->SetFont(*GetCurrentTextStyle().font);
    SizeNativeControl(*list, attributes, GetScale());
    return OpenNativeWidget(*list, attributes, NativeControlCellSize(), true) && result;
}

bool CSkinUIElementsHandler::StartSystemActionButton(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* button = new DataModel::GUIWidgets::CGUISysActionButton;
    ConnectControl("action_id", button->actionControl, attributes, "");
    const bool isDefault = IsAttributeEqual(attributes, "default_button", "true");
    GUI::IWindow* window = GetCurrentContainer().window;
    // Without a window in the current container there is no manager to ask, and the button then
    // carries the default state by itself.
    GUI::CDefaultButtonManager* manager = window != nullptr ? window->GetDefaultButtonManager() : nullptr;
    if (manager != nullptr) {
        // The button joins the manager whether or not it is the default, and before it may be
        // named as the default.
        manager->AddButton(button);
        if (isDefault)
            manager->SetDefaultButton(button);
    } else if (isDefault) {
        button->SetDefault(true);
    }
    button->SetFont(*GetCurrentTextStyle().font);
    SizeNativeControl(*button, attributes, GetScale());
    const bool placed = OpenNativeWidget(*button, attributes, NativeControlCellSize(), true);
    // The button takes its enabled state from the action once it is connected and placed.
    button->Enable(button->actionControl.IsEnabled());
    // Registers the action control itself, not the button, with the skin data.
    m_skinData.AddCapture(&button->actionControl);
    return placed;
}

} // namespace Zorvik::AppEngine
