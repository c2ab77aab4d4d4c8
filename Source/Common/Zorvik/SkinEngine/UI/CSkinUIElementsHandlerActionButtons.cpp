/*
 * Builds the skin's two action buttons, one drawn from state pictures and one without any. Each
 * start method applies the element's style, creates the button and links it to the action named by
 * "action_id", then works out a cell size, either from the loaded pictures or from the "width" and
 * "height" attributes. Both end in HostActionButton, which exposes the pushed state, places the
 * button and registers its action control for capture. The link has to be made before that,
 * because the button's enabled state is read from the linked control.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/SkinStateImages.h"

namespace Zorvik::AppEngine {

namespace {

// What both action buttons do after their pictures: their pushed state, "execute_on_mouse_down"
// and their placement; then the skin follows the button's gestures. The button follows its
// action's enabled state from the link on, so one over a disabled action starts disabled.
template <class TButton>
bool HostActionButton(CSkinUIElementsHandler& handler, TButton* button,
                      const Containers::IConstNamedAttributes& attributes, const CSkinUIElementsHandler::CCellSize& size)
{
    bool result = handler.ExposePushedProperty(button->GetPushableState(), attributes);
    button->GetUserControl().SetExecuteOnMouseDown(IsAttributeEqual(attributes, "execute_on_mouse_down", "true"));
    // The call stands left of && so that the button is placed even if exposing its pushed state
    // failed; that failure still reaches the caller through the result.
    result = handler.HostWidget(button, attributes, true, size, false) && result;
    button->Enable(button->GetActionControl().IsEnabled());
    handler.GetSkinData().AddCapture(&button->GetActionControl());
    return result;
}

} // namespace

bool CSkinUIElementsHandler::ReadStateImageAttributes(GUI::ILightWidget& widget,
                                                      DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                                      const Containers::IConstNamedAttributes& attributes)
{
    // Each pair ties an attribute suffix to a picture index, and the list is not in index order:
    // "_hover" goes with 3, "_focus" with 2. StartImageParamButton passes the same pairs.
    LoadStateImages(*this, attributes, graphics,
                    {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}});
    // Must run after the pictures are loaded and before GetSize is read: the widget's size here
    // and the caller's cell size both come from it.
    graphics.UpdateSize();
    widget.SetSize(graphics.GetSize());
    return true;
}

bool CSkinUIElementsHandler::StartImageActionButton(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* button = new DataModel::GUIWidgets::CGUIImageActionButton;
    ConnectControl("action_id", button->GetActionControl(), attributes, "");
    ReadStateImageAttributes(*button, button->GetImageGraphics(), attributes);
    CCellSize cellSize;
    // A cell is measured in skin units, so the pictures' size is converted with the scale; the
    // widget itself keeps the unconverted size.
    cellSize.size = ToSkinSize(button->GetImageGraphics().GetSize(), scale);
    return HostActionButton(*this, button, attributes, cellSize);
}

bool CSkinUIElementsHandler::StartInvisibleActionButton(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* button = new DataModel::GUIWidgets::CGUIInvisibleActionButton;
    ConnectControl("action_id", button->GetActionControl(), attributes, "");
    return HostActionButton(*this, button, attributes, ReadInvisibleSize(attributes));
}

} // namespace Zorvik::AppEngine
