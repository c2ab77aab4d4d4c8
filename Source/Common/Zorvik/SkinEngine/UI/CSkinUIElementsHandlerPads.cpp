/*
 * Builds the widgets that steer several parameters at once with the mouse: an XY pad, a scratch
 * pad and a joystick with a third axis, and a pad that selects zoom and offset. Each axis has its
 * own control, and a prefix such as "x_" picks out the attributes that belong to it. The handlers
 * first connect the axes whose id is given, then read the attributes of each axis, connected or
 * not, and finally size the drawing area and host the widget. Results are gathered along the way,
 * so one bad attribute does not stop the rest from being read.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Zorvik/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/SkinColors.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/SkinStateImages.h"

#include <climits>
#include <string>

namespace Zorvik::AppEngine {

namespace {

using DataModel::Controls::CParamControl;
using DataModel::GUIWidgets::CParamScratchPad;

// Joins the two, so "x_" and "param_id" look up "x_param_id". An attribute that is there but empty
// counts as present.
bool HasPrefixed(const Containers::IConstNamedAttributes& attributes, const char* prefix, const char* name)
{
    return attributes.GetAttribute((std::string(prefix) + name).c_str()) != nullptr;
}

// A pad's control is connected only when its id is given: an absent one is no error.
bool ConnectWhenPresent(CSkinUIElementsHandler& handler, CParamControl& control,
                        const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    // The answer tells whether an id was given, not how the connecting went. Callers use it to
    // switch off what an absent axis cannot do.
    if (!HasPrefixed(attributes, prefix, "param_id"))
        return false;
    handler.ConnectControl("param_id", control, attributes, prefix);
    return true;
}

// One axis of the scratch pad: its scaled pixel range where given, published as
// prefix + "pixel_range".
bool ReadScratchPadRange(CSkinUIElementsHandler& handler, CParamScratchPad& pad,
                         const Containers::IConstNamedAttributes& attributes, const char* prefix, double scale,
                         int (CParamScratchPad::*getter)() const, void (CParamScratchPad::*setter)(int))
{
    // Serves both as the attribute that is read and as the property that is published, for example
    // "x_pixel_range".
    const std::string name = std::string(prefix) + "pixel_range";
    const int range = ReadPixelRangeAttribute(attributes, scale, name.c_str());
    // Set before the property is published, because the getter's answer becomes the property's
    // starting value. Without the attribute that is the range the pad already had.
    if (range != -1)
        (pad.*setter)(range);
    return handler.ExposeParam(attributes, name.c_str(), {1, 0.0, static_cast<double>(INT_MAX), static_cast<double>((pad.*getter)())},
                               [&pad, getter, setter](const auto& info) {
                                   return CreateParamProperty<CParamScratchPad, int>(&pad, info, getter, setter, nullptr,
                                                                                    nullptr);
                               });
}

} // namespace

CSkinUIElementsHandler::CCellSize CSkinUIElementsHandler::SizeDrawingArea(GUI::ILightWidget& widget,
                                                                          const Containers::IConstNamedAttributes& attributes)
{
    // Kept in skin pixels and returned like that for the cell, while the graphics get the scaled
    // size. A size of 100 by 50 at a scale of 2 gives graphics of 200 by 100 and a cell of 100 by
    // 50.
    const CCellSize size = ReadInvisibleSize(attributes);
    const double scale = GetScale();
    widget.GetGraphics()->SetSize(
        Core::C2DSize(ScaleSkinPixels(size.size.width, scale), ScaleSkinPixels(size.size.height, scale)));
    return size;
}

bool CSkinUIElementsHandler::StartXYParamPad(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* pad = new DataModel::GUIWidgets::CGUIParamMouseCoordinates(nullptr, nullptr);
    ConnectWhenPresent(*this, pad->GetXControl(), attributes, "x_");
    ConnectWhenPresent(*this, pad->GetYControl(), attributes, "y_");
    WarnWhenNotConnected(attributes, "param_id", 2);
    // Run for both axes even when one has no parameter, as this also publishes "x_value" and
    // "y_value" and registers the controls for capture.
    bool result = ReadFineRatioAttribute(pad->GetXControl(), attributes, "x_");
    result = ReadFineRatioAttribute(pad->GetYControl(), attributes, "y_") && result;
    const CCellSize cellSize = SizeDrawingArea(*pad, attributes);
    return HostWidget(pad, attributes, true, cellSize, false) && result;
}

bool CSkinUIElementsHandler::StartXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* pad = new CParamScratchPad(nullptr, nullptr, nullptr);
    ConnectWhenPresent(*this, pad->GetXControl(), attributes, "x_");
    ConnectWhenPresent(*this, pad->GetYControl(), attributes, "y_");
    // Without z the wheel and the keys have nothing to change and no dialog to open.
    if (!ConnectWhenPresent(*this, pad->GetZControl(), attributes, "z_"))
        pad->EnableFineEdit(false);
    WarnWhenNotConnected(attributes, "param_id", 3);
    pad->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    bool result = ReadFineRatioAttribute(pad->GetXControl(), attributes, "x_");
    result = ReadFineRatioAttribute(pad->GetYControl(), attributes, "y_") && result;
    // The z control is read like the others even when fine editing was switched off above.
    result = ReadFineRatioAttribute(pad->GetZControl(), attributes, "z_") && result;
    // The pair of member pointers picks the axis, so one helper serves all three. The call comes
    // first in each expression, so a failure on one axis does not skip the next.
    result = ReadScratchPadRange(*this, *pad, attributes, "x_", scale, &CParamScratchPad::GetXPixelRange,
                                 &CParamScratchPad::SetXPixelRange) &&
             result;
    result = ReadScratchPadRange(*this, *pad, attributes, "y_", scale, &CParamScratchPad::GetYPixelRange,
                                 &CParamScratchPad::SetYPixelRange) &&
             result;
    result = ReadScratchPadRange(*this, *pad, attributes, "z_", scale, &CParamScratchPad::GetZPixelRange,
                                 &CParamScratchPad::SetZPixelRange) &&
             result;
    const CCellSize cellSize = SizeDrawingArea(*pad, attributes);
    return HostWidget(pad, attributes, true, cellSize, false) && result;
}

bool CSkinUIElementsHandler::StartXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* joystick = new DataModel::GUIWidgets::CGUIImageParamJoystick;
    // Ties a prefix to the joystick's own control. The control is held by reference, so what the
    // loops below set goes straight to the joystick.
    struct CAxis {
        const char* prefix;
        CParamControl& control;
    };
    const CAxis axes[] = {{"x_", joystick->GetXControl()}, {"y_", joystick->GetYControl()}, {"z_", joystick->GetZControl()}};
    bool result = true;
    // Connecting comes first and decides whether "enabled" is looked at: an axis without an id is
    // disabled without reading it.
    for (const CAxis& axis : axes) {
        // An axis without a parameter stays still while the others move.
        if (ConnectWhenPresent(*this, axis.control, attributes, axis.prefix))
            result = ParseEnabledAttribute(axis.control, attributes, axis.prefix, m_skinData.GetModel(), GetUsedNames()) &&
                     result;
        else
            axis.control.Enable(false);
    }
    // The fine editing depends on the z axis alone, as in the scratch pad; x and y do not matter
    // here.
    if (!HasPrefixed(attributes, "z_", "param_id"))
        joystick->EnableFineEdit(false);
    WarnWhenNotConnected(attributes, "param_id", 3);
    joystick->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    // A second pass over all three axes, including those just disabled, so that their values are
    // published too.
    for (const CAxis& axis : axes)
        result = ReadFineRatioAttribute(axis.control, attributes, axis.prefix) && result;
    DataModel::GUIWidgets::CImageJoystickGraphics& graphics = joystick->GetJoystickGraphics();
    // The numbers are the indexes this joystick's graphics use and do not follow the order of the
    // list: focus is 2 and hover is 3. The pictures are read under "thumb_image", with the suffix
    // of the state.
    LoadStateImages(*this, attributes, graphics,
                    {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}}, "thumb_image");
    // The common margin fills in for a missing direction, and scaling comes last: margin="5" with
    // h_margin="8" at a scale of 2 gives 16 horizontally and 10 vertically.
    const int margin = ReadSkinLengthAttribute(attributes, "margin", 0);
    graphics.SetHMargin(ScaleSkinPixels(ReadSkinLengthAttribute(attributes, "h_margin", margin), scale));
    graphics.SetVMargin(ScaleSkinPixels(ReadSkinLengthAttribute(attributes, "v_margin", margin), scale));
    result = ExposePushedProperty(joystick->GetPushableState(), attributes) && result;
    const CCellSize cellSize = SizeDrawingArea(*joystick, attributes);
    return HostWidget(joystick, attributes, true, cellSize, false) && result;
}

bool CSkinUIElementsHandler::StartXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    auto* pad = new DataModel::GUIWidgets::CGUIXYZoomSelector(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The longer prefixes need care: "x_zoom" is the zoom attribute of the x control, while
    // "x_zoom_param_id" connects the separate zoom control. "x_offset" and "x_offset_param_id"
    // differ in the same way.
    const std::pair<const char*, CParamControl*> controls[] = {
        {"x_", &pad->GetXControl()},          {"y_", &pad->GetYControl()},
        {"x_zoom_", &pad->GetXZoomControl()}, {"y_zoom_", &pad->GetYZoomControl()},
        {"x_offset_", &pad->GetXOffsetControl()}, {"y_offset_", &pad->GetYOffsetControl()}};
    for (const auto& [prefix, control] : controls)
        ConnectWhenPresent(*this, *control, attributes, prefix);
    // White where the skin gives no colour.
    pad->GetSelectorGraphics().SetColor(ReadColorOr(attributes, "color", Graphics::CRGBColor(255, 255, 255)));
    pad->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    bool result = true;
    // All six controls are read, connected or not. The pointers stay valid because the pad holds
    // the controls.
    for (const auto& [prefix, control] : controls)
        result = ReadFineRatioAttribute(*control, attributes, prefix) && result;
    const CCellSize cellSize = SizeDrawingArea(*pad, attributes);
    return HostWidget(pad, attributes, true, cellSize, false) && result;
}

} // namespace Zorvik::AppEngine
