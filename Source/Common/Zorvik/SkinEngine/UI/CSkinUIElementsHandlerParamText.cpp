/*
 * Builds the widgets that show a parameter's value as text: a plain display, and one whose value
 * can also be changed with the mouse. Both builders push the element's style first, because the
 * scale and default colours read afterwards depend on it, then connect the widget, read its
 * formats, measure the text for the cell and pass everything to HostWidget. A refused attribute
 * makes the result false but does not stop the build, so the widget is hosted all the same.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Zorvik/GUI/IEvent.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/SkinColors.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/SkinTextMeasure.h"

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::ReadValueTextAttributes(DataModel::Objects::CParamValueToText& formatter,
                                                     const Containers::IConstNamedAttributes& attributes)
{
    return ParseValueToTextAttributes(formatter, attributes, m_parser.GetCurrentElementName(), &m_log);
}

bool CSkinUIElementsHandler::StartParamText(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* widget = new DataModel::GUIWidgets::CGUIParamTextWidget;
    ConnectControl("param_id", widget->GetTextViewer(), attributes, "");
    bool result = ReadTextFormatAttributes(widget->GetTextDrawer(), attributes);
    // The call stands to the left of && so that it runs even when the text format has failed; the
    // other way round, the value format would stay unread.
    result = ReadValueTextAttributes(widget->GetTextViewer().GetFormatter(), attributes) && result;
    CCellSize size;
    size.size = MeasureSkinText(widget->GetTextDrawer(), attributes, GetScale(), true, true);
    size.useSize = IsSizeAttributeGiven(attributes, "width", true);
    return HostWidget(widget, attributes, false, size, false) && result;
}

bool CSkinUIElementsHandler::StartParamTextControl(const Containers::IConstNamedAttributes& attributes)
{
    namespace PushableWidget = DataModel::GUIWidgets::PushableWidget;
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* widget = new DataModel::GUIWidgets::CGUIParamTextControl(nullptr, true);
    // The mouse-driven control and the text display are two objects, so each needs its own
    // connection to the same param_id.
    ConnectControl("param_id", widget->GetControl(), attributes, "");
    ConnectControl("param_id", widget->GetTextViewer(), attributes, "");
    Graphics::CTextDrawer& drawer = widget->GetTextGraphics().GetTextDrawer();
    bool result = ReadTextFormatAttributes(drawer, attributes);
    result = ReadValueTextAttributes(widget->GetTextViewer().GetFormatter(), attributes) && result;
    widget->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    CCellSize size;
    size.size = MeasureSkinText(drawer, attributes, scale, false, false);
    size.useSize = IsSizeAttributeGiven(attributes, "width", false);

    // Each state's colour defaults to the one before it in this chain.
    const Graphics::CRGBColor normal = GetCurrentTextRGB();
    Graphics::CRGBColor disabled = normal, hover = normal;
    ReadGivenColor(attributes, "text_color_disabled", disabled);
    ReadGivenColor(attributes, "text_color_hover", hover);
    // Copied after hover has been read, so a given hover colour carries on: with text_color_hover
    // alone, focus and pushed take it too, while disabled keeps the normal colour.
    Graphics::CRGBColor focus = hover;
    ReadGivenColor(attributes, "text_color_focus", focus);
    Graphics::CRGBColor pushed = focus;
    ReadGivenColor(attributes, "text_color_pushed", pushed);
    widget->SetStateTextColor(PushableWidget::kDisabled, disabled);
    widget->SetStateTextColor(PushableWidget::kNormal, normal);
    widget->SetStateTextColor(PushableWidget::kFocus, focus);
    widget->SetStateTextColor(PushableWidget::kHover, hover);
    widget->SetStateTextColor(PushableWidget::kPushed, pushed);

    const int pixelRange = ReadIntAttribute(attributes, "pixel_range", -1);
    // Here -1 means no pixel_range was given, and the widget's own range stands. Other values are
    // skin pixels: 100 at scale 2 sets 200.
    if (pixelRange != -1)
        widget->SetPixelRange(ScaleSkinPixels(pixelRange, scale));
    widget->SetHorizontal(IsHorizontal(attributes, "orientation"));
    result = ReadFineRatioAttribute(widget->GetControl(), attributes, "") && result;
    return HostWidget(widget, attributes, true, size, false) && result;
}

} // namespace Zorvik::AppEngine
