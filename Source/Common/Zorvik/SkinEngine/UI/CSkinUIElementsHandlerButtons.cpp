/*
 * Turns the skin's parameter button elements into widgets: plain buttons, toggle switches and
 * drop-down menus, each with or without pictures. All follow much the same path: apply the style,
 * create the widget, link it to the parameter named by "param_id", read its attributes, find a
 * cell size, expose the pushed state and pass the widget to HostWidget. Picture widgets are sized
 * by their loaded images, the others by ReadInvisibleSize, which the invisible action button uses
 * too. Failures are collected in a bool instead of ending the method, so the widget is still
 * hosted after one of them.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/SkinStateImages.h"

namespace Zorvik::AppEngine {

namespace {

// A parameter button's "loop", read and published as id + ".loop".
template <class TButton>
bool ReadButtonLoop(CSkinUIElementsHandler& handler, TButton& button, const Containers::IConstNamedAttributes& attributes)
{
    // Looping is the default: a value such as "no" or "0" leaves it on, and only a match with
    // "false" turns it off.
    button.SetLoop(!IsAttributeEqual(attributes, "loop", "false"));
    // The initial value is read back from the button, so SetLoop has to come first. With
    // loop="false" it is 0.0, which matches the first of the two texts; otherwise it is 1.0, the
    // second.
    CPropertyDescription description{0, 0.0, 1.0, button.IsLoop() ? 1.0 : 0.0, "false;true"};
    description.displayName = "Loop";
    return handler.ExposeParam(attributes, "loop", description, [&button] {
        // The property works on the button through a plain pointer, so the button has to outlive
        // it.
        return new TParamProperty<TButton, bool>(&button, &TButton::IsLoop, &TButton::SetLoop, nullptr, nullptr);
    });
}

// The switches and menu buttons: the control's attributes, a menu's item texts, the parameter,
// the state pictures of the image ones (else "width" and "height"), the pushed state and the
// placement.
template <class TWidget>
bool StartPushButton(CSkinUIElementsHandler& handler, const Containers::IConstNamedAttributes& attributes)
{
    handler.ApplyElementStyle(attributes, false);
    const double scale = handler.GetScale();
    auto* widget = new TWidget;
    bool result = handler.ReadFineRatioAttribute(widget->GetControl(), attributes, "");
    // Decided at compile time: a widget type without GetDropDownAction is built without this step,
    // which lets one template serve both switches and menus. The item texts are in the formatter
    // before the parameter is linked below.
    if constexpr (requires { widget->GetDropDownAction(); })
        ParseValueToTextAttributes(widget->GetDropDownAction().GetTextViewer().GetFormatter(), attributes,
                                   handler.GetParser().GetCurrentElementName(), &handler.GetLog());
    handler.ConnectControl("param_id", widget->GetControl(), attributes, "");
    CSkinUIElementsHandler::CCellSize cellSize;
    // Also a compile-time choice. A type with image graphics loads its pictures and takes their
    // size; for the others the size comes from the attributes. Only the second branch can ask for
    // an automatic width or height, since the first fills in nothing but the size.
    if constexpr (requires { widget->GetImageGraphics(); }) {
        handler.ReadStateImageAttributes(*widget, widget->GetImageGraphics(), attributes);
        cellSize.size = ToSkinSize(widget->GetImageGraphics().GetSize(), scale);
    } else {
        cellSize = CSkinUIElementsHandler::ReadInvisibleSize(attributes);
    }
    // Keep the call on the left of &&: with the result first, an earlier failure would skip it and
    // the pushed state would not be exposed. The same order is used throughout the start methods.
    result = handler.ExposePushedProperty(widget->GetPushableState(), attributes) && result;
    return handler.HostWidget(widget, attributes, true, cellSize, false) && result;
}

} // namespace

// A length of -1 means "not given": it is the fallback for the reader and also what switches on
// the automatic flag. Other lengths below 1 become 0 without that flag. For example, a width read
// as 40 and a height left at -1 give a size of 40 by 0, with autoWidth false and autoHeight true,
// while a height of -5 gives 0 with autoHeight false.
CSkinUIElementsHandler::CCellSize CSkinUIElementsHandler::ReadInvisibleSize(const Containers::IConstNamedAttributes& attributes)
{
    const int width = ReadSkinLengthAttribute(attributes, "width", -1);
    const int height = ReadSkinLengthAttribute(attributes, "height", -1);
    CCellSize size;
    size.size = Core::C2DSize(width > 0 ? width : 0, height > 0 ? height : 0);
    size.autoWidth = width == -1;
    size.autoHeight = height == -1;
    return size;
}

bool CSkinUIElementsHandler::StartImageParamButton(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* button = new DataModel::GUIWidgets::CGUIImageParamButton;
    DataModel::GUIWidgets::CParamKnobGraphics& graphics = button->GetKnobGraphics();
    ConnectControl("param_id", button->GetControl(), attributes, "");
    // The strip holds two images unless the skin gives a count, and it is vertical unless
    // "image_orientation" says horizontal. Both are set before UpdateSize below, so the size is
    // worked out with the strip's layout known.
    graphics.SetImagesCount(ReadIntAttribute(attributes, "images_count", 2));
    graphics.SetVerticalStrip(!IsHorizontal(attributes, "image_orientation"));
    bool result = ReadButtonLoop(*this, *button, attributes);
    button->GetUserControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    result = ReadFineRatioAttribute(button->GetControl(), attributes, "") && result;
    // Loads and measures the pictures as ReadStateImageAttributes does, but without setting the
    // widget's size: here the measured size goes only into the cell size.
    LoadStateImages(*this, attributes, graphics,
                    {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}});
    graphics.UpdateSize();
    result = ExposePushedProperty(button->GetPushableState(), attributes) && result;
    CCellSize cellSize;
    cellSize.size = ToSkinSize(graphics.GetSize(), scale);
    return HostWidget(button, attributes, true, cellSize, false) && result;
}

bool CSkinUIElementsHandler::StartInvisibleParamButton(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* button = new DataModel::GUIWidgets::CGUIInvisibleParamButton;
    ConnectControl("param_id", button->GetControl(), attributes, "");
    bool result = ReadButtonLoop(*this, *button, attributes);
    result = ReadFineRatioAttribute(button->GetControl(), attributes, "") && result;
    // There are no pictures to measure, so no scale is needed and the cell may get an automatic
    // width or height.
    const CCellSize cellSize = ReadInvisibleSize(attributes);
    result = ExposePushedProperty(button->GetPushableState(), attributes) && result;
    return HostWidget(button, attributes, true, cellSize, false) && result;
}

bool CSkinUIElementsHandler::StartImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
    return StartPushButton<DataModel::GUIWidgets::CGUIImageParamToggleSwitch>(*this, attributes);
}

bool CSkinUIElementsHandler::StartInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
    return StartPushButton<DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch>(*this, attributes);
}

bool CSkinUIElementsHandler::StartImageParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
    return StartPushButton<DataModel::GUIWidgets::CGUIImageParamDropDownList>(*this, attributes);
}

bool CSkinUIElementsHandler::StartInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
    return StartPushButton<DataModel::GUIWidgets::CGUIInvisibleParamDropDownList>(*this, attributes);
}

} // namespace Zorvik::AppEngine
