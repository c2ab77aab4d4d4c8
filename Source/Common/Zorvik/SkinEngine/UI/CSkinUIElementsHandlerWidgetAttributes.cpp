/*
 * Applies the attributes that widgets have in common, such as cursor, visibility, focus, opacity
 * and drag and drop, and exposes some of their state as parameters. Light and native widgets enter
 * through separate methods that first settle how they are buffered and which graphics serve as the
 * drag image, then both go on to ReadWidgetAttributes. Failures are gathered in a single result.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/CRecursiveWidgetGraphics.h"

#include <memory>

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::ReadWidgetAttributes(GUI::IWidgetBase& widget,
                                                  const Containers::IConstNamedAttributes& attributes,
                                                  Graphics::I2DGraphics* dragImage)
{
    if (const std::unique_ptr<GUI::CCursor> cursor{ReadCursorAttribute(attributes)})
        widget.SetCursor(cursor.get());
    // A widget is shown unless "visible" is "false", so this also sets the state of widgets
    // without the attribute. "auto_focus" differs: when absent, the widget's own setting is left
    // alone.
    widget.Show(!IsAttributeEqual(attributes, "visible", "false"));
    if (attributes.GetAttribute("auto_focus") != nullptr)
        widget.SetAutoFocus(!IsAttributeEqual(attributes, "auto_focus", "false"));
    bool result = ParseEnabledAttribute(widget, attributes, nullptr, m_skinData.GetModel(), GetUsedNames());
    const char* opacity = attributes.GetAttribute("opacity");
    if (opacity != nullptr && opacity[0] != '\0')
        widget.SetOpacity(ReadOpacity(opacity));
    // The call stands before the old result, so drag and drop is read even after a failed
    // "enabled".
    result = ReadDragDropAttributes(widget, attributes, dragImage) && result;

    // From here the old result stands first: one failure and the remaining parameters are not
    // exposed. This one has no setter, so the model can follow the mouse state but not change it.
    // The property is given the widget's address, so the widget must live as long as the property
    // is used.
    result = result && ExposeParam(attributes, "mouse_over", {0, 0.0, 1.0, 0.0}, [&widget](const auto& info) {
                 return CreateConstParamProperty<GUI::IWidgetBase, bool>(&widget, info, &GUI::IWidgetBase::IsMouseOver,
                                                                       widget.GetMouseOverChangedEvent(), nullptr);
             });
    result = result && ExposeParam(attributes, "focus", {0, 0.0, 1.0, 0.0}, [&widget](const auto& info) {
                 return CreateParamProperty<GUI::IObject, bool>(
                     &widget, info, &GUI::IObject::HasFocus, &GUI::IObject::SetFocus,
                                                              widget.GetFocusChangedEvent(), nullptr);
             });
    // The widget's present opacity goes into the parameter's description, so the "opacity"
    // attribute has to be applied before this point.
    result = result && ExposeParam(attributes, "opacity", {2, 0.0, 1.0, widget.GetOpacity()},
                                   [&widget](const auto& info) {
                 return CreateParamProperty<GUI::IObject, float>(&widget, info, &GUI::IObject::GetOpacity,
                                                               &GUI::IObject::SetOpacity,
                                                               widget.GetOpacityChangedEvent(), nullptr);
             });
    return result;
}

bool CSkinUIElementsHandler::ReadBufferingAttributes(GUI::ILightWidget& widget,
                                                     const Containers::IConstNamedAttributes& attributes)
{
    // If both names are given, "buffered" decides and "anti_flicker" is not looked at.
    const char* buffering = attributes.GetAttribute("buffered") != nullptr ? "buffered" : "anti_flicker";
    if (IsAttributeEqual(attributes, buffering, "true"))
        widget.SetBuffered(true);
    if (const char* blendMode = attributes.GetAttribute("blend_mode"))
        widget.SetBlendMode(ReadBlendMode(blendMode));
    return ReadWidgetAttributes(widget, attributes, widget.GetRecursiveGraphics());
}

bool CSkinUIElementsHandler::ReadOffscreenAttributes(GUI::IWidget& widget,
                                                     const Containers::IConstNamedAttributes& attributes)
{
    int mode = 2;
    if (IsAttributeEqual(attributes, "offscreen_type", "card"))
        mode = 1;
    else if (IsAttributeEqual(attributes, "offscreen_type", "none"))
        mode = 0;
    // Either attribute, when present with a value other than "true", turns the offscreen mode off
    // and overrides "offscreen_type": "card" with buffered "false" gives 0, while "card" with
    // buffered "true" stays 1.
    for (const char* name : {"anti_flicker", "buffered"}) {
        if (attributes.GetAttribute(name) != nullptr && !IsAttributeEqual(attributes, name, "true"))
            mode = 0;
    }
    widget.SetOffscreenMode(mode);
    if (m_skinData.GetRefreshPriority() > 1)
        widget.SetAutoUpdate(true);
    CRecursiveWidgetGraphics* dragImage = nullptr;
    // A native widget gets drag graphics just when it can be a drag source; otherwise null is
    // passed on. The object is handed to AddOwnedObject because it is needed after this method
    // returns.
    if (attributes.GetAttribute("drag_source_ids") != nullptr) {
        dragImage = new CRecursiveWidgetGraphics(widget);
        AddOwnedObject(dragImage);
    }
    return ReadWidgetAttributes(widget, attributes, dragImage);
}

} // namespace Zorvik::AppEngine
