#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Zorvik/GUI/IEvent.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <memory>

namespace Zorvik::AppEngine {

namespace {

// The film strips of a knob per state: the attribute suffix and the state it draws.
struct CStateImage {
    const char* suffix;
    int state;
};
constexpr CStateImage kKnobStateImages[] = {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};

} // namespace

bool CSkinUIElementsHandler::StartImageParamKnob(const Containers::IConstNamedAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamKnob;
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* knob = new CGUIImageParamKnob;
    DataModel::GUIWidgets::CParamKnobGraphics& graphics = knob->GetKnobGraphics();
    ConnectControl("param_id", knob->GetControl(), attributes, "");
    graphics.SetImagesCount(ReadIntAttribute(attributes, "images_count", 2));
    bool result = ReadFineRatioAttribute(knob->GetControl(), attributes, "");
    const int pixelRange = ReadIntAttribute(attributes, "pixel_range", -1);
    if (pixelRange != -1)
        knob->SetPixelRange(ScaleSkinPixels(pixelRange, scale));
    knob->GetMouseControl().SetResetModifierKey(IsAttributeEqual(attributes, "reset_modifier_key", "ctrl")
                                                    ? GUI::kModifierControl
                                                    : GUI::kModifierAlt);
    knob->SetHorizontal(IsAttributeEqual(attributes, "orientation", "horizontal"));
    graphics.SetVerticalStrip(!IsAttributeEqual(attributes, "image_orientation", "horizontal"));
    for (const CStateImage& entry : kKnobStateImages) {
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
    result = ExposePushedProperty(knob->GetPushableState(), attributes) && result;
    const Core::C2DSize size = graphics.GetSize();
    CCellSize cellSize;
    cellSize.size = Core::C2DSize(ToSkinPixels(size.width, scale), ToSkinPixels(size.height, scale));
    return HostWidget(knob, attributes, true, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
