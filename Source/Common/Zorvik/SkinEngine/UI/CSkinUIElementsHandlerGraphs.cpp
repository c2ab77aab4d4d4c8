/*
 * Creates the drawing widgets for curves, X/Y curve pairs and grids. The four start methods share
 * one path: apply the style, create the widget, connect its data, copy attributes into the
 * graphics object, publish properties, size the drawing area and pass the widget to HostWidget.
 * Style comes first because the text colour is the fallback for colours. Attributes are stored
 * before properties are published, since published defaults are read back from the graphics.
 * Failures are gathered in a result and do not stop the later steps.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIGrid.h"
#include "Zorvik/DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/SkinColors.h"
#include "Zorvik/SkinEngine/UI/SkinGraphProperties.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <climits>
#include <string>

namespace Zorvik::AppEngine {

namespace {

using DataModel::GUIWidgets::CCurveGraphics;
using DataModel::GUIWidgets::CGridGraphics;
using DataModel::GUIWidgets::CXYCurvesGraphics;

// A line width in skin pixels, scaled; a text that is no number gives the default.
double ReadLineWidth(const Containers::IConstNamedAttributes& attributes, const char* name, double defaultValue,
                     double scale)
{
    // The default goes through the same scaling as a given value, so callers must pass it
    // unscaled.
    return ScaleSkinPixels(ReadFiniteDoubleAttribute(attributes, name, defaultValue), scale);
}

// The graphics' anti-aliasing, published as id + ".anti_alias".
template <class TGraphics>
bool ReadAntiAlias(CSkinUIElementsHandler& handler, TGraphics& graphics, const Containers::IConstNamedAttributes& attributes)
{
    // Anti-aliasing is on unless the text is exactly "false". It is set before publishing because
    // the property's default is read back from the graphics.
    graphics.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
    graphics.SetAntiAliasMode(ReadAntiAliasMode(attributes));
    return handler.ExposeParam(attributes, "anti_alias", {0, 0.0, 1.0, graphics.IsAntiAlias() ? 1.0 : 0.0, "Off;On"},
                               [&graphics](const auto& info) {
                                   return CreateParamProperty<TGraphics, bool>(&graphics, info, &TGraphics::IsAntiAlias,
                                                                              &TGraphics::SetAntiAlias, nullptr, nullptr);
                               });
}

// A grid's counts of subdivision lines, published as id + ".x_subdiv_count" and
// ".y_subdiv_count" when asked.
bool ReadSubdivCounts(CSkinUIElementsHandler& handler, CGridGraphics& graphics,
                      const Containers::IConstNamedAttributes& attributes, bool expose)
{
    // Both counts are stored whether or not they are published; an absent attribute means 0, which
    // is also the lower bound of the published range.
    graphics.SetXSubdivCount(ReadIntAttribute(attributes, "x_subdiv_count", 0));
    graphics.SetYSubdivCount(ReadIntAttribute(attributes, "y_subdiv_count", 0));
    if (!expose)
        return true;
    // One lambda serves both axes through member pointers. It reads the getter for the default, so
    // a grid with x_subdiv_count="4" publishes 4. The inner lambda copies the member pointers,
    // which are only parameters here, but refers to the graphics, which must outlive the property.
    const auto publish = [&](const char* name, int (CGridGraphics::*getter)() const, void (CGridGraphics::*setter)(int)) {
        return handler.ExposeParam(attributes, name,
                                   {1, 0.0, static_cast<double>(INT_MAX), static_cast<double>((graphics.*getter)())},
                                   [&graphics, getter, setter](const auto& info) {
                                       return CreateParamProperty<CGridGraphics, int>(&graphics, info, getter, setter,
                                                                                     nullptr, nullptr);
                                   });
    };
    // Stored first so that the y count is published even when the x count fails.
    const bool x = publish("x_subdiv_count", &CGridGraphics::GetXSubdivCount, &CGridGraphics::SetXSubdivCount);
    return publish("y_subdiv_count", &CGridGraphics::GetYSubdivCount, &CGridGraphics::SetYSubdivCount) && x;
}

} // namespace

// Draws a single curve, so its attributes carry no prefix: the connection is read from "curve_id".
bool CSkinUIElementsHandler::StartCurveGraph(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* graph = new DataModel::GUIWidgets::CGUICurveViewer;
    CCurveGraphics& graphics = graph->GetCurveGraphics();
    ConnectControl("curve_id", graph->GetCurveViewer(), attributes, "");
    bool result = ReadOrientationAttribute(graph->GetCurveViewer(), attributes, "");
    // Without a "color" the curve takes the text colour that the element's style has just made
    // current.
    graphics.SetColor(ReadColorOr(attributes, "color", GetCurrentTextRGB()));
    graphics.SetPenStyle(ReadPenStyleAttribute(attributes, "pen_style"));
    graphics.SetGraphStyle(ReadGraphStyleAttribute(attributes, "graph_style"));
    // With the call on the left of &&, it still runs after an earlier failure; swapping the
    // operands would leave the property unpublished.
    result = ReadAntiAlias(*this, graphics, attributes) && result;
    graphics.SetSampleRate(static_cast<float>(ReadFiniteDoubleAttribute(attributes, "sample_rate", 1.0)));
    graphics.SetLineWidth(ReadLineWidth(attributes, "line_width", 1.0, GetScale()));
    result = ExposeExtraPixels(*this, graphics, &graphics.GetExtraPixelsChangedEvent(), attributes) && result;
    // The drawing area has to be measured before hosting, because HostWidget builds the layout
    // cell from this size.
    const CCellSize cellSize = SizeDrawingArea(*graph, attributes);
    // The first false makes the graph ignore the mouse unless "mouse_sensitive" is "true" or it is
    // hosted natively with drag sources. The second asks for no extra registration, though
    // HostWidget may still register a light widget at the root.
    return HostWidget(graph, attributes, false, cellSize, false) && result;
}

// Pairs two curves, one giving the x and one the y positions. Their ids are read from "x_curve_id"
// and "y_curve_id", while the orientation attributes use the longer prefixes "x_curve." and
// "y_curve.".
bool CSkinUIElementsHandler::StartXYCurvesGraph(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* graph = new DataModel::GUIWidgets::CXYCurvesViewer;
    CXYCurvesGraphics& graphics = graph->GetXYGraphics();
    ConnectControl("curve_id", graph->GetXCurveViewer(), attributes, "x_");
    ConnectControl("curve_id", graph->GetYCurveViewer(), attributes, "y_");
    bool result = ReadOrientationAttribute(graph->GetXCurveViewer(), attributes, "x_curve.");
    result = ReadOrientationAttribute(graph->GetYCurveViewer(), attributes, "y_curve.") && result;
    graphics.SetColor(ReadColorOr(attributes, "color", GetCurrentTextRGB()));
    graphics.SetPenStyle(ReadPenStyleAttribute(attributes, "pen_style"));
    // Any text other than "curve", as well as an absent attribute, selects dots.
    graphics.SetGraphStyle(IsAttributeEqual(attributes, "graph_style", "curve") ? CXYCurvesGraphics::kCurve
                                                                                 : CXYCurvesGraphics::kDots);
    result = ReadAntiAlias(*this, graphics, attributes) && result;
    graphics.SetLineWidth(ReadLineWidth(attributes, "line_width", 1.0, GetScale()));
    // Has to precede the publishing of "positions_count" below, whose default is read back:
    // without the attribute it is 1024.
    graphics.SetPositionsCount(ReadIntAttribute(attributes, "positions_count", 1024));
    result = ExposeExtraPixels(*this, graphics, &graphics.GetExtraPixelsChangedEvent(), attributes) && result;
    // The enumerator's number is used directly as the parameter value, so "Dots;Curve" must stay
    // in the order of the enumerators.
    result = ExposeParam(attributes, "graph_style", {1, 0.0, 1.0, static_cast<double>(graphics.GetGraphStyle()), "Dots;Curve"},
                         [&graphics](const auto& info) {
                             return CreateParamProperty<CXYCurvesGraphics, int>(&graphics, info, &CXYCurvesGraphics::GetGraphStyle,
                                                                               &CXYCurvesGraphics::SetGraphStyle, nullptr,
                                                                               nullptr);
                         }) &&
             result;
    result = ExposeParam(attributes, "positions_count",
                         {1, 0.0, static_cast<double>(INT_MAX), static_cast<double>(graphics.GetPositionsCount())},
                         [&graphics](const auto& info) {
                             return CreateParamProperty<CXYCurvesGraphics, int>(
                                 &graphics, info, &CXYCurvesGraphics::GetPositionsCount,
                                 &CXYCurvesGraphics::SetPositionsCount, nullptr, nullptr);
                         }) &&
             result;
    const CCellSize cellSize = SizeDrawingArea(*graph, attributes);
    return HostWidget(graph, attributes, false, cellSize, false) && result;
}

// Draws grid lines from up to two parameter descriptions, one for each axis. The axes are handled
// separately, so one axis alone is a valid grid.
bool CSkinUIElementsHandler::StartGrid(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* grid = new DataModel::GUIWidgets::CGUIGrid;
    CGridGraphics& graphics = grid->GetGridGraphics();
    bool result = true;
    // An axis without a description draws no lines; the other still does.
    const bool hasX = attributes.GetAttribute("x_param_info_id") != nullptr;
    // Presence of the attribute decides, not whether the id can be resolved.
    if (hasX) {
        ConnectParamInfo(grid->GetXConfig(), &DataModel::Controls::CParamViewerConfig::SetParamInfo, attributes, "x_");
        result = ReadParamControlAttributes(grid->GetXConfig(), attributes, "x_");
    }
    // Set in both cases, so an axis without a description is switched off explicitly.
    graphics.SetXEnabled(hasX);
    const bool hasY = attributes.GetAttribute("y_param_info_id") != nullptr;
    if (hasY) {
        ConnectParamInfo(grid->GetYConfig(), &DataModel::Controls::CParamViewerConfig::SetParamInfo, attributes, "y_");
        result = ReadParamControlAttributes(grid->GetYConfig(), attributes, "y_") && result;
    }
    graphics.SetYEnabled(hasY);
    // A grid with no axis at all is only worth a warning: the result stays as it was and the
    // widget is still hosted.
    if (!hasX && !hasY) {
        const std::string text =
            std::string(m_parser.GetCurrentElementName()) + ", not connected to any parameter information (x or y)";
        LogWarning(text.c_str());
    }
    // Colours fall back in two steps: the origin and subdivision lines take "color", which itself
    // takes the text colour. With only color given, all three kinds of line share it.
    const Graphics::CRGBColor color = ReadColorOr(attributes, "color", GetCurrentTextRGB());
    graphics.SetColor(color);
    graphics.SetPenStyle(ReadPenStyleAttribute(attributes, "pen_style"));
    // Kept unscaled because it is also the default for the origin and subdivision widths, which
    // ReadLineWidth scales itself. With line_width="2" and no origin width, the 2 is scaled once;
    // storing the scaled width here would scale it twice.
    const double lineWidth = ReadFiniteDoubleAttribute(attributes, "line_width", 1.0);
    graphics.SetLineWidth(ScaleSkinPixels(lineWidth, scale));
    graphics.SetOriginColor(ReadColorOr(attributes, "origin_color", color));
    // Pen styles have no such chain: "pen_style" is not passed on to the origin or subdivision
    // lines.
    graphics.SetOriginPenStyle(ReadPenStyleAttribute(attributes, "origin_pen_style"));
    graphics.SetOriginLineWidth(ReadLineWidth(attributes, "origin_line_width", lineWidth, scale));
    graphics.SetSubdivColor(ReadColorOr(attributes, "subdiv_color", color));
    graphics.SetSubdivPenStyle(ReadPenStyleAttribute(attributes, "subdiv_pen_style"));
    graphics.SetSubdivLineWidth(ReadLineWidth(attributes, "subdiv_line_width", lineWidth, scale));
    result = ReadSubdivCounts(*this, graphics, attributes, true) && result;
    result = ExposeExtraPixels(*this, graphics, &graphics.GetExtraPixelsChangedEvent(), attributes) && result;
    const CCellSize cellSize = SizeDrawingArea(*grid, attributes);
    return HostWidget(grid, attributes, false, cellSize, false) && result;
}

// Draws a grid that follows a curve viewer, connected through "curve_id" instead of parameter
// descriptions. It reads no line widths, so the graphics keep their own.
bool CSkinUIElementsHandler::StartCurveGrid(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* grid = new DataModel::GUIWidgets::CGUICurveGridViewer;
    CGridGraphics& graphics = grid->GetGridGraphics();
    ConnectControl("curve_id", grid->GetCurveViewer(), attributes, "");
    bool result = ReadOrientationAttribute(grid->GetCurveViewer(), attributes, "");
    // Unlike in StartGrid, the origin colour falls back to the text colour and not to "color", so
    // a skin that sets only "color" still gets the origin in the text colour.
    graphics.SetOriginColor(ReadColorOr(attributes, "origin_color", GetCurrentTextRGB()));
    graphics.SetOriginPenStyle(ReadPenStyleAttribute(attributes, "origin_pen_style"));
    const Graphics::CRGBColor color = ReadColorOr(attributes, "color", GetCurrentTextRGB());
    graphics.SetColor(color);
    graphics.SetPenStyle(ReadPenStyleAttribute(attributes, "pen_style"));
    graphics.SetSubdivColor(ReadColorOr(attributes, "subdiv_color", color));
    graphics.SetSubdivPenStyle(ReadPenStyleAttribute(attributes, "subdiv_pen_style"));
    // With false the counts are set but not published. The function then has nothing that can fail
    // and returns true, which is why the result is dropped.
    ReadSubdivCounts(*this, graphics, attributes, false);
    result = ExposeExtraPixels(*this, graphics, &graphics.GetExtraPixelsChangedEvent(), attributes) && result;
    const CCellSize cellSize = SizeDrawingArea(*grid, attributes);
    return HostWidget(grid, attributes, false, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
