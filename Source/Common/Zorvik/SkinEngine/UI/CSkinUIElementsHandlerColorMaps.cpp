/*
 * Builds two colour maps, one showing a surface and one showing a curve as it changes over time.
 * Each start method creates the map, links its viewer to the data named by "surface_id" or
 * "curve_id", reads the axis settings and then configures the map's drawer from the attributes.
 * Extra pixels, and for the timed map its paused state, are exposed as properties of that drawer.
 * The drawing area is sized last, just before the map is hosted.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinColors.h"
#include "Zorvik/SkinEngine/UI/SkinGraphProperties.h"
#include "Zorvik/System/CTimerClockCounter.h"

namespace Zorvik::AppEngine {

namespace {

using DataModel::GUIWidgets::CColorMapDrawerBase;

// What both maps read: their colours, anti-aliasing, orientation and sample rate.
void ReadColorMapAttributes(CColorMapDrawerBase& drawer, const Containers::IConstNamedAttributes& attributes)
{
    drawer.SetLowColor(ReadColorOr(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
    drawer.SetHighColor(ReadColorOr(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
    // Anti-aliasing stays on unless "anti_alias" is "false". Orientation and sample rate are not
    // set here: each start method sets them on its own drawer.
    drawer.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
}

float ReadSampleRate(const Containers::IConstNamedAttributes& attributes)
{
    return static_cast<float>(ReadFiniteDoubleAttribute(attributes, "sample_rate", 1.0));
}

} // namespace

bool CSkinUIElementsHandler::StartSurfaceColorMap2DPlot(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* map = new DataModel::GUIWidgets::CGUISurfaceColorMap;
    DataModel::GUIWidgets::CGUISurfaceColorMapDrawer& drawer = map->GetDrawer();
    ConnectControl("surface_id", map->GetViewer(), attributes, "");
    bool result = ReadXYZParamControlAttributes(map->GetViewer(), attributes, "");
    ReadColorMapAttributes(drawer, attributes);
    // Only "vertical" gives 1; other values fall back to 0 without a message here.
    drawer.SetOrientation(IsAttributeEqual(attributes, "orientation", "vertical") ? 1 : 0);
    drawer.SetSampleRate(ReadSampleRate(attributes));
    result = ExposeExtraPixels(*this, drawer, drawer.GetExtraPixelsEvent(), attributes) && result;
    const CCellSize cellSize = SizeDrawingArea(*map, attributes);
    return HostWidget(map, attributes, false, cellSize, false) && result;
}

bool CSkinUIElementsHandler::StartCurveOverTimeColorMap(const Containers::IConstNamedAttributes& attributes)
{
    using Drawer = DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer;
    ApplyElementStyle(attributes, false);
    // The lines follow the time between two ticks of the skin's timers, measured on their clock.
    auto* map = new DataModel::GUIWidgets::CGUICurveOverTimeColorMap(m_skinData.GetModel().GetTimerProvider(), nullptr,
                                                                      &System::CTimerClockCounter::Get());
    Drawer& drawer = map->GetDrawer();
    ConnectControl("curve_id", map->GetViewer(), attributes, "");
    // The prefixes are shifted by one axis: the curve's own X settings come from the "y_"
    // attributes and its Y settings from "z_". The map needs its first axis for time, so the
    // curve's X becomes the map's y, and the curve's value becomes z, shown as colour.
    bool result = ReadParamControlAttributes(map->GetViewer().GetXConfig(), attributes, "y_");
    result = ReadParamControlAttributes(map->GetViewer().GetYConfig(), attributes, "z_") && result;
    ReadColorMapAttributes(drawer, attributes);
    drawer.SetOrientation(IsAttributeEqual(attributes, "orientation", "vertical") ? 1 : 0);
    // Without "duration_ms" the map covers 5000 milliseconds, that is five seconds.
    drawer.SetDuration(ReadIntAttribute(attributes, "duration_ms", 5000));
    // Has to be set before "paused" is exposed below, because the property's initial value is read
    // back from the drawer: paused="true" gives 1.0, the second text.
    drawer.SetPaused(IsAttributeEqual(attributes, "paused", "true"));
    drawer.SetSampleRate(ReadSampleRate(attributes));
    result = ExposeExtraPixels(*this, drawer, drawer.GetExtraPixelsEvent(), attributes) && result;
    // The property keeps a pointer to the drawer inside the map, so the map must outlive it. The
    // call comes before && result, so "paused" is exposed even if an earlier step failed.
    result = ExposeParam(attributes, "paused", {0, 0.0, 1.0, drawer.IsPaused() ? 1.0 : 0.0, "running;paused"},
                         [&drawer](const auto& info) {
                             return CreateParamProperty<Drawer, bool>(&drawer, info, &Drawer::IsPaused, &Drawer::SetPaused,
                                                                     nullptr, nullptr);
                         }) &&
             result;
    const CCellSize cellSize = SizeDrawingArea(*map, attributes);
    return HostWidget(map, attributes, false, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
