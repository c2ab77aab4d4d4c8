/*
 * Builds the native text boxes that edit a parameter's value or a string. Both start methods apply
 * the element's style, create the box, connect its control by id, let ReadTextEditAttributes
 * configure and open it, and then register the control as a capture. The style has to come first,
 * because the text colour and font are taken from the current style.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinColors.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::ReadTextEditAttributes(GUI::Widgets::CTextEditBoxBase& box,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    box.SetTextColor(GetCurrentTextRGB());
    Graphics::CRGBColor background;
    const bool hasBackground = ReadGivenColor(attributes, "background_color", background);
    if (hasBackground)
        box.SetBackgroundColor(background);
    // The text area takes its own colour if given, else "background_color", else it keeps the
    // box's default.
    Graphics::CRGBColor editBackground;
    if (ReadGivenColor(attributes, "background_edit_color", editBackground))
        box.SetTextBackgroundColor(editBackground);
    else if (hasBackground)
        box.SetTextBackgroundColor(background);
    // The two switches default differently: edges show unless the text is "false", while changes
    // on typing need an explicit "true".
    box.SetShowEdges(!IsAttributeEqual(attributes, "show_edges", "false"));
    box.SetFont(*GetCurrentTextStyle().font);
    box.SetChangeOnType(IsAttributeEqual(attributes, "change_on_type", "true"));
    const bool offscreen = ReadOffscreenAttributes(box, attributes);
    CCellSize size;
    size.size = Core::C2DSize(ReadSkinLengthAttribute(attributes, "width", 100), ReadSkinLengthAttribute(attributes, "height", 20));
    // Opening stands first in the &&, so the box is opened and its container pushed even when the
    // offscreen attributes failed.
    return OpenNativeWidget(box, attributes, size, true) && offscreen;
}

bool CSkinUIElementsHandler::StartParamTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox;
    ConnectControl("param_id", box->GetControl(), attributes, "");
    // Kept in its own variable so that a bad value format is reported without stopping the box
    // from being opened.
    const bool result = ReadValueTextAttributes(box->GetControl().GetFormatter(), attributes);
    const bool edit = ReadTextEditAttributes(*box, attributes);
    m_skinData.AddCapture(&box->GetControl());
    return result && edit;
}

bool CSkinUIElementsHandler::StartTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* box = new DataModel::GUIWidgets::CGUISysStringEditBox;
    ConnectControl("string_id", box->GetControl(), attributes, "");
    const bool edit = ReadTextEditAttributes(*box, attributes);
    m_skinData.AddCapture(&box->GetControl());
    return edit;
}

} // namespace Zorvik::AppEngine
