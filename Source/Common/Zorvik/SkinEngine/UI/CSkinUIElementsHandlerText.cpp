/*
 * Creates the text elements of a skin: a label with fixed text or bound to a string, and an
 * editable field bound to a string. Both apply the element's style, let ReadTextFormatAttributes
 * set up the drawer from it, measure the text with that drawer, and host the widget in a cell of
 * the measured size.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/SkinEngine/UI/SkinTextMeasure.h"

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::StartText(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    const char* stringId = attributes.GetAttribute("string_id");
    // An empty "string_id" counts as none, and the label then shows "value".
    if (stringId != nullptr && stringId[0] != '\0') {
        auto* viewer = new DataModel::GUIWidgets::CGUIStringViewer(nullptr, true);
        ConnectControl("string_id", viewer->GetBinding(), attributes, "");
        widget = viewer;
        drawer = &viewer->GetTextDrawer();
    } else {
        auto* text = new GUI::LightWidgets::CTextLightWidget(true);
        text->m_text.SetValue(attributes.GetAttribute("value"));
        widget = text;
        drawer = &text->m_drawer;
    }
    // The drawer must have its font and layout before MeasureSkinText uses it below.
    const bool result = ReadTextFormatAttributes(*drawer, attributes);
    CCellSize size;
    size.size = MeasureSkinText(*drawer, attributes, GetScale(), true, false);
    // One given dimension is enough to make the cell use the measured size.
    size.useSize = IsSizeAttributeGiven(attributes, "width", false) || IsSizeAttributeGiven(attributes, "height", false);
    // Hosting comes first in the expression, so it happens even if the format could not be read.
    return HostWidget(widget, attributes, false, size, false) && result;
}

bool CSkinUIElementsHandler::StartTextField(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* field = new DataModel::GUIWidgets::CGUIStringEditableViewer(nullptr, true);
    ConnectControl("string_id", field->GetBinding(), attributes, "");
    const bool result = ReadTextFormatAttributes(field->GetTextDrawer(), attributes);
    CCellSize size;
    size.size = MeasureSkinText(field->GetTextDrawer(), attributes, GetScale(), false, false);
    const bool hosted = HostWidget(field, attributes, true, size, false);
    // The capture is added whether or not hosting succeeded.
    m_skinData.AddCapture(&field->GetBinding());
    return hosted && result;
}

} // namespace Zorvik::AppEngine
