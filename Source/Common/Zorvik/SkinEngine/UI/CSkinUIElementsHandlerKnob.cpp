#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Zorvik/GUI/IEvent.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/SkinStateImages.h"

namespace Zorvik::AppEngine {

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
    LoadStateImages(*this, attributes, graphics,
                    {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}});
    graphics.UpdateSize();
    result = ExposePushedProperty(knob->GetPushableState(), attributes) && result;
    const Core::C2DSize size = graphics.GetSize();
    CCellSize cellSize;
    cellSize.size = Core::C2DSize(ToSkinPixels(size.width, scale), ToSkinPixels(size.height, scale));
    return HostWidget(knob, attributes, true, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
