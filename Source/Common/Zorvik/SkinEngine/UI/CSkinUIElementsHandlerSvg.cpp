/*
 * Turns an inline picture element into a widget. The start keeps the attributes and sets the
 * parser recording, so the nested elements are stored instead of handled as skin elements. The end
 * stops the recording, replays it into an XML writer, and gives the resulting text to an SVG
 * graphics object hosted in a light widget. The two methods share m_svgAttributes and the parser's
 * recording state, so they must run as a pair.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/CSVGSourceGraphics.h"
#include "Zorvik/SkinEngine/CSkinParserToXmlString.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <memory>

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::StartSvg(const Containers::IConstNamedAttributes& attributes)
{
    // The picture is another vocabulary: recorded now, drawn when the element ends.
    m_parser.StartRecording(nullptr);
    m_svgAttributes = attributes;
    return true;
}

bool CSkinUIElementsHandler::EndSvg()
{
    std::unique_ptr<IParsedTemplate> recorded(m_parser.StopRecording(nullptr));
    // Works on a local copy so that the member is cleared on the failure path below as well.
    const Containers::CNamedAttributes attributes(m_svgAttributes);
    m_svgAttributes = Containers::CNamedAttributes();
    if (recorded == nullptr)
        return false;
    CSkinParserToXmlString writer(&m_log);
    std::unique_ptr<IParsedTemplateInstance> instance(recorded->CreateInstance(Containers::CNamedAttributes(), &writer));
    if (instance != nullptr)
        instance->Play();

    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* graphics = new Graphics::CSVGSourceGraphics;
    // The document gets its own size; the element's size is the widget's.
    Containers::CNamedAttributes pictureAttributes(attributes);
    pictureAttributes.RemoveAttribute("width");
    pictureAttributes.RemoveAttribute("height");
    graphics->SetSource(writer.GetText(), &pictureAttributes);
    graphics->SetScale(scale);
    // "margin" is the fallback for both directions: margin 4 with h_margin 10 at scale 2 gives 20
    // horizontally and 8 vertically.
    const double margin = ReadFiniteDoubleAttribute(attributes, "margin", 0.0);
    graphics->SetHorizontalMargin(ReadFiniteDoubleAttribute(attributes, "h_margin", margin) * scale);
    graphics->SetVerticalMargin(ReadFiniteDoubleAttribute(attributes, "v_margin", margin) * scale);
    graphics->FitSizeToImage();

    const Core::C2DSize natural = graphics->GetSize();
    const int width = ReadIntAttribute(attributes, "width", -1);
    const int height = ReadIntAttribute(attributes, "height", -1);
    CCellSize size;
    // The cell is sized in skin units, so a given attribute goes in unscaled while the natural
    // size, measured after scaling, is converted back.
    size.size = Core::C2DSize(width != -1 ? width : ToSkinPixels(natural.width, scale),
                              height != -1 ? height : ToSkinPixels(natural.height, scale));
    auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(graphics, true);
    const bool result = HostWidget(widget, attributes, false, size, false);
    if (width != -1 && height != -1)
        graphics->SetSize(Core::C2DSize(ScaleSkinPixels(width, scale), ScaleSkinPixels(height, scale)));
    // The widget was opened while its element was already ending, so its container and cell are
    // closed here, innermost first.
    CloseContainer();
    CloseCell();
    return result;
}

} // namespace Zorvik::AppEngine
