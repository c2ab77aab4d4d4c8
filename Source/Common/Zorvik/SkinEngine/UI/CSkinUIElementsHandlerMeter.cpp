#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <memory>

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::StartImageParamMeter(const Containers::IConstNamedAttributes& attributes)
{
    namespace InactiveWidget = DataModel::GUIWidgets::InactiveWidget;
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* meter = new DataModel::GUIWidgets::CGUIImageParamMeter;
    DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics = meter->GetMeterGraphics();
    ConnectControl("param_id", meter->GetViewer(), attributes, "");
    graphics.SetImagesCount(ReadIntAttribute(attributes, "images_count", 2));
    graphics.SetVerticalStrip(!IsAttributeEqual(attributes, "image_orientation", "horizontal"));
    bool result = ExposeValueProperty(meter->GetViewer(), attributes);
    struct CStateImage {
        const char* suffix;
        int state;
    };
    for (const CStateImage entry : {CStateImage{nullptr, InactiveWidget::kActive},
                                    CStateImage{"_disabled", InactiveWidget::kInactive}}) {
        NameParts parts{"image"};
        if (entry.suffix != nullptr)
            parts.push_back(entry.suffix);
        Graphics::ISharedBitmap* image = nullptr;
        Graphics::ISharedBitmap* mouseMask = nullptr;
        const bool transparent = LoadMaskedImage(attributes, parts, image, mouseMask);
        const std::unique_ptr<Graphics::ISharedBitmap> imageHolder(image);
        const std::unique_ptr<Graphics::ISharedBitmap> maskHolder(mouseMask);
        if (image == nullptr)
            continue;
        if (transparent)
            graphics.SetStateAlphaImage(entry.state, *image, mouseMask, 255);
        else
            graphics.SetStateImage(entry.state, *image, mouseMask);
    }
    graphics.UpdateSize();
    const Core::C2DSize size = graphics.GetSize();
    CCellSize cellSize;
    cellSize.size = Core::C2DSize(ToSkinPixels(size.width, scale), ToSkinPixels(size.height, scale));
    return HostWidget(meter, attributes, false, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
