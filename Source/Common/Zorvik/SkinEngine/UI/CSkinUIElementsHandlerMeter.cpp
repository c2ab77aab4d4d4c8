/*
 * Builds a meter that shows a parameter's value by picking from a strip of pictures, with one
 * strip for the active and one for the inactive state. The cell takes its size from the pictures,
 * since no width or height is read here.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/SkinStateImages.h"

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::StartImageParamMeter(const Containers::IConstNamedAttributes& attributes)
{
    namespace InactiveWidget = DataModel::GUIWidgets::InactiveWidget;
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* meter = new DataModel::GUIWidgets::CGUIImageParamMeter;
    DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics = meter->GetMeterGraphics();
    ConnectControl("param_id", meter->GetViewer(), attributes, "");
    // A strip without a given count is taken to hold two pictures.
    graphics.SetImagesCount(ReadIntAttribute(attributes, "images_count", 2));
    graphics.SetVerticalStrip(!IsHorizontal(attributes, "image_orientation"));
    bool result = ExposeValueProperty(meter->GetViewer(), attributes);
    LoadStateImages(*this, attributes, graphics,
                    {{nullptr, InactiveWidget::kActive}, {"_disabled", InactiveWidget::kInactive}});
    // Comes after the count, the strip's direction and the pictures, so that the size reflects all
    // three.
    graphics.UpdateSize();
    CCellSize cellSize;
    // The graphics measure in scaled pixels, the cell in skin pixels.
    cellSize.size = ToSkinSize(graphics.GetSize(), scale);
    return HostWidget(meter, attributes, false, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
