/*
 * Builds the scales drawn beside graphs: the labels of a curve's axes, a stand-alone parameter
 * ruler and a two-colour legend. The two curve scales differ in ruler class and attribute names
 * alone, so both go through StartCurveRuler. Each builder pushes the element's style, sets up the
 * graphics, works out a cell size and ends in HostWidget. StartRuler computes that size itself
 * from its fitted labels, while the others leave it to SizeDrawingArea.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUICurveRulers.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIRuler.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinColors.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

namespace Zorvik::AppEngine {

namespace {

using DataModel::GUIWidgets::CGUIRulerGraphics;

// The labels of a curve's axis: the curve's axis and orientation, the label texts, colour,
// margin in device pixels at both ends, centring and font.
bool StartCurveRuler(CSkinUIElementsHandler& handler, DataModel::GUIWidgets::CGUICurveRuler* ruler,
                     const Containers::IConstNamedAttributes& attributes, const char* marginName, const char* alignName)
{
    // The caller must have run ApplyElementStyle already: the label colour and font below come
    // from the current style, which would otherwise still be that of the enclosing element.
    CGUIRulerGraphics& graphics = ruler->GetRulerGraphics();
    handler.ConnectControl("curve_id", ruler->GetCurveViewer(), attributes, "");
    bool result = handler.ReadOrientationAttribute(ruler->GetCurveViewer(), attributes, "");
    result = handler.ReadValueTextAttributes(graphics.GetLabelTextViewer().GetFormatter(), attributes) && result;
    graphics.SetColor(ReadColorOr(attributes, "color", handler.GetCurrentTextRGB()));
    // Not passed through ScaleSkinPixels, unlike the margin in StartRuler: a margin of 5 stays 5
    // at scale 2.
    graphics.SetMargin(ReadSkinLengthAttribute(attributes, marginName, 0));
    graphics.SetCentered(IsAttributeEqual(attributes, alignName, "center"));
    graphics.SetFont(*handler.GetCurrentTextStyle().font);
    const CSkinUIElementsHandler::CCellSize cellSize = handler.SizeDrawingArea(*ruler, attributes);
    return handler.HostWidget(ruler, attributes, false, cellSize, false) && result;
}

} // namespace

bool CSkinUIElementsHandler::StartCurveXScale(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    return StartCurveRuler(*this, new DataModel::GUIWidgets::CGUIXCurveRuler, attributes, "h_margin", "text_h_align");
}

bool CSkinUIElementsHandler::StartCurveYScale(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    return StartCurveRuler(*this, new DataModel::GUIWidgets::CGUIYCurveRuler, attributes, "v_margin", "text_v_align");
}

bool CSkinUIElementsHandler::StartRuler(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* ruler = new DataModel::GUIWidgets::CGUIRuler;
    CGUIRulerGraphics& graphics = ruler->GetRulerGraphics();
    ConnectParamInfo(ruler->GetConfig(), &DataModel::Controls::CParamViewerConfig::SetParamInfo, attributes, "");
    bool result = ReadParamControlAttributes(ruler->GetConfig(), attributes, "");
    // A format the reader refuses is reported and the default one kept: the ruler still works.
    ReadValueTextAttributes(graphics.GetLabelTextViewer().GetFormatter(), attributes);
    Graphics::CTextDrawer& labels = graphics.GetLabelDrawer();
    result = ReadTextFormatAttributes(labels, attributes) && result;
    graphics.SetColor(ReadColorOr(attributes, "color", GetCurrentTextRGB()));
    // Any other orientation, or none, gives a horizontal ruler. The choice also decides which
    // margin and alignment attributes are read below.
    const bool vertical = IsAttributeEqual(attributes, "orientation", "vertical");
    graphics.SetVertical(vertical);
    const int margin = ReadSkinLengthAttribute(attributes, "margin", 0);
    // The plain margin is the default for the directional one. With margin 4 and v_margin 10, a
    // vertical ruler gets 10 and a horizontal one without h_margin gets 4, before scaling.
    graphics.SetMargin(ScaleSkinPixels(ReadSkinLengthAttribute(attributes, vertical ? "v_margin" : "h_margin", margin), scale));
    graphics.SetCentered(IsAttributeEqual(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
    // Labels stand against the side facing the graph: the top of a horizontal ruler, the right
    // of a vertical one.
    Graphics::CTextLayout layout = labels.GetTextLayout();
    // Tests for absence, not for a value, so an alignment that was given stays as it is in the
    // layout taken from the drawer. The alignment in the other direction is left alone in either
    // case.
    if (!vertical && attributes.GetAttribute("text_v_align") == nullptr)
        layout.verticalAlignment = 0;
    if (vertical && attributes.GetAttribute("text_h_align") == nullptr)
        layout.horizontalAlignment = 2;
    labels.SetTextLayout(layout);
    graphics.SetFont(*GetCurrentTextStyle().font);
    // Has to follow the font and layout, as the fit depends on the text they produce. The
    // resulting size is read back below as the default for the cell.
    graphics.FitHeightToText();

    // Cells are measured in skin pixels and graphics in device pixels, hence the conversion down
    // here and back up in SetSize. At scale 2, labels fitted to a height of 30 give a cell height
    // of 15, which becomes 30 again.
    const Core::C2DSize measured = ToSkinSize(graphics.GetSize(), scale);
    const int width = ReadSkinLengthAttribute(attributes, "width", -1);
    const int height = ReadSkinLengthAttribute(attributes, "height", -1);
    CCellSize cellSize;
    // A length of -1 means not given and takes the measured side; any other negative is raised to
    // 0. Width 200 without a height thus gives 200 by the fitted height.
    cellSize.size = Core::C2DSize(width != -1 ? std::max(width, 0) : measured.width,
                                  height != -1 ? std::max(height, 0) : measured.height);
    cellSize.autoWidth = width == -1;
    graphics.SetSize(
        Core::C2DSize(ScaleSkinPixels(cellSize.size.width, scale), ScaleSkinPixels(cellSize.size.height, scale)));
    return HostWidget(ruler, attributes, false, cellSize, false) && result;
}

bool CSkinUIElementsHandler::StartColorScale(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* legend = new DataModel::GUIWidgets::CGUIColorScaleViewer;
    DataModel::GUIWidgets::CColorScaleGraphics& graphics = legend->GetScaleGraphics();
    ConnectParamInfo(legend->GetConfig(), &DataModel::Controls::CParamViewerConfig::SetParamInfo, attributes, "");
    // Only the parameter attributes and the hosting decide the result; the colours fall back to
    // black for low and white for high without counting as a failure.
    const bool result = ReadParamControlAttributes(legend->GetConfig(), attributes, "");
    graphics.SetLowColor(ReadColorOr(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
    graphics.SetHighColor(ReadColorOr(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
    graphics.SetVertical(IsAttributeEqual(attributes, "orientation", "vertical"));
    const CCellSize cellSize = SizeDrawingArea(*legend, attributes);
    return HostWidget(legend, attributes, false, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
