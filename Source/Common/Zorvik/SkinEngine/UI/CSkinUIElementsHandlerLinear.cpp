/*
 * Builds the slider and the meter that show a parameter along a straight track made of pictures.
 * Both handlers connect the parameter, read the margins, load the pictures of each state, work out
 * the size and then host the widget; the helpers act on the graphics base that the two share. The
 * order matters, because the pictures give the natural size, "width" and "height" may then replace
 * it, and the slider's pixel range comes after both. The graphics are sized in scaled pixels and
 * the cell in skin pixels.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Zorvik/DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <algorithm>
#include <initializer_list>

namespace Zorvik::AppEngine {

namespace {

using DataModel::GUIWidgets::CParamLinearMeterGraphicsBase;

// A state's picture suffix (none for the plain state) and the catalog index it fills.
struct CLinearStateSuffix {
    const char* suffix;
    // The slider and the meter take their indexes from different enumerations, so "_disabled" is
    // kStateDisabled for one and kInactive for the other.
    int index;
};

void ReadLinearMargins(CParamLinearMeterGraphicsBase& graphics, const Containers::IConstNamedAttributes& attributes,
                 double scale)
{
    graphics.GetBar().SetMarginBefore(ScaleSkinPixels(ReadIntAttribute(attributes, "margin_before", 0), scale));
    graphics.GetBar().SetMarginAfter(ScaleSkinPixels(ReadIntAttribute(attributes, "margin_after", 0), scale));
}

// -1 in a coordinate keeps meaning "the middle".
Core::C2DPoint ReadLinearCentre(const Containers::IConstNamedAttributes& attributes, const char* x, const char* y,
                          double scale)
{
    // The -1 is passed on unscaled, since at a scale of 2 it would become -2 and lose its meaning.
    // An x of -1 and a y of 10 give (-1, 20) at that scale.
    const auto coordinate = [&](const char* name) {
        const int value = ReadIntAttribute(attributes, name, -1);
        return value == -1 ? -1 : ScaleSkinPixels(value, scale);
    };
    return Core::C2DPoint(coordinate(x), coordinate(y));
}

// The track, its lit part and the thumb, one picture per state each; then the bar and the thumb
// take the size of their largest pictures and the graphics the size that holds both at every
// position.
void LoadLinearImages(CSkinUIElementsHandler& handler, CParamLinearMeterGraphicsBase& graphics,
                      const Containers::IConstNamedAttributes& attributes, std::initializer_list<CLinearStateSuffix> states)
{
    for (const CLinearStateSuffix& state : states) {
        // The suffix comes last in the name: the lit picture under the mouse is made of "image",
        // "_selected" and "_hover". The plain state has a null suffix and adds no part.
        const auto parts = [&state](std::initializer_list<const char*> base) {
            CSkinUIElementsHandler::NameParts list(base);
            if (state.suffix != nullptr)
                list.push_back(state.suffix);
            return list;
        };
        handler.SetImage(graphics.GetBar().GetUnlitImages(), attributes, parts({"image"}), state.index);
        handler.SetImage(graphics.GetBar().GetLitImages(), attributes, parts({"image", "_selected"}), state.index);
        handler.SetImage(graphics.GetThumb().GetImages(), attributes, parts({"thumb_image"}), state.index);
    }
    // The natural size is worked out from the bar and the thumb, so both have to be measured
    // before it is asked for.
    graphics.GetBar().UpdateSize();
    graphics.GetThumb().UpdateSize();
    graphics.SetSize(graphics.GetNaturalSize());
}

// "width" and "height" replace the natural size; the one missing keeps the natural one as the
// skin would have written it, in skin pixels. Answers the size in skin pixels.
Core::C2DSize ReadLinearSize(CParamLinearMeterGraphicsBase& graphics,
                             const Containers::IConstNamedAttributes& attributes, double scale)
{
    const int width = ReadIntAttribute(attributes, "width", -1);
    const int height = ReadIntAttribute(attributes, "height", -1);
    // With neither dimension given the graphics keep the natural size untouched, without a round
    // trip through skin pixels.
    if (width != -1 || height != -1) {
        const Core::C2DSize natural = graphics.GetSize();
        // Example at a scale of 2, with a natural size of 300 by 40 and width="200": the width
        // becomes 400, while the height goes from 40 to 20 skin pixels and back to 40. A negative
        // length other than -1 ends up as 0.
        const auto scaled = [scale](int skinPixels, int naturalPixels) {
            const int given = skinPixels != -1 ? skinPixels : ToSkinPixels(naturalPixels, scale);
            return std::max(ScaleSkinPixels(given, scale), 0);
        };
        graphics.SetSize(Core::C2DSize(scaled(width, natural.width), scaled(height, natural.height)));
    }
    // Read back from the graphics, so the cell gets the size they really hold, whether natural or
    // replaced.
    return ToSkinSize(graphics.GetSize(), scale);
}

} // namespace

bool CSkinUIElementsHandler::StartImageParamSlider(const Containers::IConstNamedAttributes& attributes)
{
    using GUI::IWidgetBase;
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* slider = new DataModel::GUIWidgets::CSkinLinearParamSlider;
    auto& graphics = slider->GetSliderGraphics();
    ConnectControl("param_id", slider->GetControl(), attributes, "");
    // ReadFineRatioAttribute below sets a count just when one is given; here a missing count is
    // set to -1 as well.
    slider->GetControl().SetPositionsCount(ReadIntAttribute(attributes, "positions_count", -1));
    slider->SetHorizontal(IsHorizontal(attributes, "orientation"));
    slider->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    // Besides the fine ratio this reads the common control attributes, publishes "value" and
    // registers the control for capture.
    bool result = ReadFineRatioAttribute(slider->GetControl(), attributes, "");
    ReadLinearMargins(graphics, attributes, scale);
    // The bar and the thumb have separate centres, and each missing coordinate stays -1 on its
    // own.
    graphics.SetCenter(ReadLinearCentre(attributes, "h_center", "v_center", scale));
    graphics.SetThumbCenter(ReadLinearCentre(attributes, "thumb_h_center", "thumb_v_center", scale));
    LoadLinearImages(*this, graphics, attributes,
                     {{nullptr, IWidgetBase::kStateNormal},
                      {"_disabled", IWidgetBase::kStateDisabled},
                      {"_hover", IWidgetBase::kStateMouseOver},
                      {"_focus", IWidgetBase::kStateFocused}});
    CCellSize cellSize;
    cellSize.size = ReadLinearSize(graphics, attributes, scale);
    // After the pictures sized the bar, whose running length it replaces until the next resize.
    const int pixelRange = ReadPixelRangeAttribute(attributes, scale);
    // Without a given range the slider keeps the one that follows from the bar.
    if (pixelRange != -1)
        slider->SetPixelRange(pixelRange);
    // The call stands to the left of && so that it runs even after an earlier failure. The same
    // holds for HostWidget below, which has to host the widget whatever was read before.
    result = ExposePushedProperty(slider->GetPushableState(), attributes) && result;
    return HostWidget(slider, attributes, true, cellSize, false) && result;
}

// The meter shows a value and takes no input: it connects a viewer instead of a control, so there
// is no fine ratio, reset key or pixel range to read.
bool CSkinUIElementsHandler::StartImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes)
{
    namespace InactiveWidget = DataModel::GUIWidgets::InactiveWidget;
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* meter = new DataModel::GUIWidgets::CGUIImageParamLinearMeter;
    auto& graphics = meter->GetMeterGraphics();
    ConnectControl("param_id", meter->GetViewer(), attributes, "");
    graphics.GetBar().SetHorizontal(IsHorizontal(attributes, "orientation"));
    bool result = ExposeValueProperty(meter->GetViewer(), attributes);
    ReadLinearMargins(graphics, attributes, scale);
    // A meter has no hover or focus state, so two sets of pictures are enough.
    LoadLinearImages(*this, graphics, attributes,
                     {{nullptr, InactiveWidget::kActive}, {"_disabled", InactiveWidget::kInactive}});
    CCellSize cellSize;
    cellSize.size = ReadLinearSize(graphics, attributes, scale);
    return HostWidget(meter, attributes, false, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
