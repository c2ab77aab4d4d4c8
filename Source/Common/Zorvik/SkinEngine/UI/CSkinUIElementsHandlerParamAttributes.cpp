/*
 * Reads the attributes that parameter controls and viewers have in common, and publishes some of
 * them as properties the skin can use. ReadParamControlAttributes does the shared part;
 * ReadFineRatioAttribute builds on it for controls the user can move, and ExposeValueProperty for
 * viewers that just show a value. Surfaces and curves run it once per axis with a longer prefix.
 * The configuration is set before a property is published, since the published description carries
 * the current value as its start.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/Controls/ICurveViewer.h"
#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/Controls/ISurfaceViewer.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/ParamAttributeParsers.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <climits>
#include <string>

namespace Zorvik::AppEngine {

namespace {

using DataModel::Controls::ICurveViewer;
using DataModel::Controls::IParamControl;
using DataModel::Controls::IParamViewer;
using DataModel::Controls::IParamViewerConfig;

// The prefixed attribute or property name.
class CPrefixed {
public:
    // A null prefix works like an empty one, which is what ExposeValueProperty relies on.
    explicit CPrefixed(const char* prefix) : m_prefix(prefix != nullptr ? prefix : "") {}
    // The pointer leads into m_name and holds until the next call on the same object. Use one
    // result before asking for another: two calls in a single argument list would leave both
    // pointers on a buffer that has been rewritten.
    const char* operator()(const char* name)
    {
        m_name = m_prefix + name;
        return m_name.c_str();
    }
    // Returns a string of its own, so it works on a const object and leaves earlier results alone.
    std::string Join(const char* inner) const { return m_prefix + inner; }

private:
    std::string m_prefix;
    std::string m_name;
};

} // namespace

bool CSkinUIElementsHandler::ReadParamControlAttributes(IParamViewerConfig& config,
                                                        const Containers::IConstNamedAttributes& attributes,
                                                        const char* prefix)
{
    CPrefixed name(prefix);
    // A missing count leaves the one the config already has, unlike the settings below, which fall
    // back to fixed defaults.
    const int positions = ReadIntAttribute(attributes, name("positions_count"), -1);
    if (positions != -1)
        config.SetPositionsCount(positions);
    config.SetResponseCurve(static_cast<int>(ParseResponseCurve(attributes, name("response_curve"))));
    // Takes the bare prefix and not a joined name, unlike the readers around it.
    bool result = ParseReverseAttribute(config, attributes, prefix, m_skinData.GetModel(), GetUsedNames());
    // A missing attribute still sets the value, so a config always leaves here with a zoom of 1
    // and an offset of 0 unless the skin says otherwise.
    config.SetZoom(ReadFiniteDoubleAttribute(attributes, name("zoom"), 1.0));
    config.SetOffset(ReadFiniteDoubleAttribute(attributes, name("offset"), 0.0));
    config.EnablePositionsZoom(IsAttributeEqual(attributes, name("enable_positions_zoom"), "true"));
    config.SetPositionsZoomBaseFactor(ReadIntAttribute(attributes, name("positions_zoom_base_factor"), 1));
    config.SetMaxPositionsZoom(ReadIntAttribute(attributes, name("max_positions_zoom"), -1));
    config.SetLogScale(IsAttributeEqual(attributes, name("scale"), "log"));
    // On unless the skin says "false". The log scale and the positions zoom work the other way
    // round and stay off unless "log" or "true" is given.
    config.SetUseParameterCurve(!IsAttributeEqual(attributes, name("use_parameter_curve"), "false"));

    // From here on the earlier result is tested first, so after a failure none of the remaining
    // properties is published. The settings above have been applied by then in any case.
    result = result && ExposeParam(attributes, name("positions_count"),
                                   {1, 0.0, static_cast<double>(INT_MAX), static_cast<double>(config.GetZoomedPositionsCount())},
                                   [&config](const auto& info) {
                                       return CreateParamProperty<IParamViewerConfig, int>(
                                           &config, info, &IParamViewerConfig::GetPositionsCount,
                                           &IParamViewerConfig::SetPositionsCount, nullptr, nullptr);
                                   });
    // The upper end of the published zoom property, which runs from 1 to 10 when the attribute is
    // missing. It is not handed to the config.
    const double maxZoom = ReadFiniteDoubleAttribute(attributes, name("max_zoom"), 10.0);
    result = result && ExposeParam(attributes, name("zoom"), {2, 1.0, maxZoom, config.GetZoom()},
                                   [&config](const auto& info) {
                 return CreateParamProperty<IParamViewerConfig, double>(&config, info, &IParamViewerConfig::GetZoom,
                                                                      &IParamViewerConfig::SetZoom,
                                                                      config.GetZoomChangedEvent(), nullptr);
             });
    // Zoom and offset are published with their change events, so a change made by the widget
    // itself can be noticed; the positions count has no such event.
    result = result && ExposeParam(attributes, name("offset"), {2, 0.0, 1.0, config.GetOffset()},
                                   [&config](const auto& info) {
                 return CreateParamProperty<IParamViewerConfig, double>(&config, info, &IParamViewerConfig::GetOffset,
                                                                      &IParamViewerConfig::SetOffset,
                                                                      config.GetOffsetChangedEvent(), nullptr);
             });
    return result;
}

bool CSkinUIElementsHandler::ReadFineRatioAttribute(IParamControl& control,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const char* prefix)
{
    CPrefixed name(prefix);
    bool result = ReadParamControlAttributes(control, attributes, prefix);
    // Ten is the factor when "fine_ratio" is missing.
    control.SetFineModeFactor(ReadIntAttribute(attributes, name("fine_ratio"), 10));
    // Publishing comes first in the expression, so the value is available even when a shared
    // attribute failed. The capture below is registered whatever the result.
    result = ExposeControlValue(control, attributes, prefix) && result;
    m_skinData.AddCapture(&control);
    return result;
}

bool CSkinUIElementsHandler::ExposeControlValue(IParamControl& control, const Containers::IConstNamedAttributes& attributes,
                                                const char* prefix)
{
    // A real: the position runs from 0 to 1, and an integer description would make every link
    // and text treat the control as a switch.
    return ExposeParam(attributes, CPrefixed(prefix).Join("value").c_str(), {2, 0.0, 1.0, control.GetPosition()},
                       [&control](const auto& info) {
                           // The property keeps a pointer to the control and both reads and sets
                           // its position, so the control has to outlive it.
                           return CreateParamProperty<IParamControl, double>(&control, info, &IParamViewer::GetPosition,
                                                                           &IParamControl::SetPosition,
                                                                           control.GetPositionChangedEvent(), &control);
                       });
}

bool CSkinUIElementsHandler::ExposeValueProperty(IParamViewer& viewer, const Containers::IConstNamedAttributes& attributes)
{
    // The viewer's attributes carry no prefix, hence the null.
    bool result = ReadParamControlAttributes(viewer, attributes, nullptr);
    // Published without a setter: the skin can follow a viewer's value but not change it. After a
    // failure above, "value" is not published at all.
    result = result && ExposeParam(attributes, "value", {2, 0.0, 1.0, viewer.GetPosition()},
                                   [&viewer](const auto& info) {
                 return CreateConstParamProperty<IParamViewer, double>(&viewer, info, &IParamViewer::GetPosition,
                                                                      viewer.GetPositionChangedEvent(), &viewer);
             });
    return result;
}

bool CSkinUIElementsHandler::ReadXYZParamControlAttributes(DataModel::Controls::ISurfaceViewer& object,
                                                           const Containers::IConstNamedAttributes& attributes,
                                                           const char* prefix)
{
    const CPrefixed name(prefix);
    // The axis letter goes behind the caller's prefix: with "a_" the x axis reads "a_x_zoom", and
    // with an empty prefix "x_zoom".
    bool result = ReadParamControlAttributes(object.GetXConfig(), attributes, name.Join("x_").c_str());
    result = ReadParamControlAttributes(object.GetYConfig(), attributes, name.Join("y_").c_str()) && result;
    // The call stands first, so the z axis is read even when x or y failed.
    return ReadParamControlAttributes(object.GetZConfig(), attributes, name.Join("z_").c_str()) && result;
}

bool CSkinUIElementsHandler::ReadOrientationAttribute(ICurveViewer& object, const Containers::IConstNamedAttributes& attributes,
                                                      const char* prefix)
{
    const CPrefixed name(prefix);
    // Reads the two axes as well as the orientation, so a curve needs no further call for them.
    bool result = ReadParamControlAttributes(object.GetXConfig(), attributes, name.Join("x_").c_str());
    result = ReadParamControlAttributes(object.GetYConfig(), attributes, name.Join("y_").c_str()) && result;
    // Anything other than "vertical", a missing attribute included, means horizontal.
    object.SetVertical(IsAttributeEqual(attributes, "orientation", "vertical"));
    // The order of the names matches the flag: 0 is horizontal and 1 is vertical. The start value
    // is taken from the object after it was set above.
    return ExposeParam(attributes, name.Join("orientation").c_str(),
                       {0, 0.0, 1.0, object.IsVertical() ? 1.0 : 0.0, "horizontal;vertical"},
                       [&object](const auto& info) {
                           return CreateParamProperty<ICurveViewer, bool>(&object, info, &ICurveViewer::IsVertical,
                                                                        &ICurveViewer::SetVertical, nullptr, nullptr);
                       }) &&
           result;
}

} // namespace Zorvik::AppEngine
