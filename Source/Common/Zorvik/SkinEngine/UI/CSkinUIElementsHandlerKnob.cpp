#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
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
    const int pixelRange = ReadPixelRangeAttribute(attributes, scale);
    if (pixelRange != -1)
        knob->SetPixelRange(pixelRange);
    knob->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    knob->SetHorizontal(IsHorizontal(attributes, "orientation"));
    graphics.SetVerticalStrip(!IsHorizontal(attributes, "image_orientation"));
    LoadStateImages(*this, attributes, graphics,
                    {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}});
    graphics.UpdateSize();
    result = ExposePushedProperty(knob->GetPushableState(), attributes) && result;
    CCellSize cellSize;
    cellSize.size = ToSkinSize(graphics.GetSize(), scale);
    return HostWidget(knob, attributes, true, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
