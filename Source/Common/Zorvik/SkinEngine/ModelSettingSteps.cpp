/*
 * Applies settings written on a skin element to live objects and, when the skin refers to such a
 * setting by name, publishes it as a parameter of the model. The Parse functions write to the
 * object first and then publish, while the Publish functions do only the second step. Both go
 * through ExposeParamSetting, which decides from the element's id and the used names and builds
 * the setting only when it is needed. BeginModelAttributes works on the model itself: it disables
 * it, spreads refresh times over the objects already registered and names it.
 */
#include "Zorvik/SkinEngine/ModelSettingSteps.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettings.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <memory>
#include <string>
#include <string_view>

namespace Zorvik::AppEngine {

namespace {

// An attribute named after an object + "_refresh_time" is given.
bool NamesAnyRefreshTime(const Containers::IConstNamedAttributes& attributes)
{
    static constexpr std::string_view suffix = "_refresh_time";
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    if (names == nullptr)
        return false;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        // A null name is read as empty text, since a string_view must not be built from a null
        // pointer.
        const std::string_view name = names->GetValue() != nullptr ? names->GetValue() : "";
        // The strict size test demands an object name before the suffix and keeps the subtraction
        // from wrapping. "gain_refresh_time" has 17 characters and the suffix 13, so the tail from
        // position 4 is compared. "refresh_time_ms" does not match; the caller reads it
        // separately.
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
            return true;
    }
    return false;
}

std::string PrefixedKey(const char* prefix, const char* name) { return std::string(prefix != nullptr ? prefix : "") + name; }

// Publishes the parameter that make builds when the skin uses id + "." + setting.
template <class F>
bool ExposeParamSetting(const Containers::IConstNamedAttributes& attributes, const std::string& setting, ISkinModel& model,
                        ISkinModelExposure& used, F make)
{
    const char* id = attributes.GetAttribute("id");
    // Without an id there is no name to publish under, which counts as success.
    if (id == nullptr || *id == '\0')
        return true;
    // The id "gain" and the setting "enabled" give "gain.enabled"; a prefix is already part of the
    // setting.
    const std::string name = std::string(id) + "." + setting;
    // make allocates the setting object, so it runs only once the name is known to be used.
    if (!used.HasName(name.c_str()))
        return true;
    return model.AddParam(name.c_str(), make(name.c_str()), &used, true);
}

} // namespace

bool ParseEnabledAttribute(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes, const char* prefix,
                           ISkinModel& model, ISkinModelExposure& used)
{
    const std::string setting = PrefixedKey(prefix, "enabled");
    // Applied before publishing, because CreateEnabledSetting takes the object's state at that
    // moment as the default: after "false" the parameter's default is 0.
    object.Enable(!IsAttributeEqual(attributes, setting.c_str(), "false"));
    return ExposeParamSetting(attributes, setting, model, used,
                              [&object](const char* name) { return CreateEnabledSetting(object, name); });
}

bool ParseReverseAttribute(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                           const char* prefix, ISkinModel& model, ISkinModelExposure& used)
{
    const std::string setting = PrefixedKey(prefix, "reverse");
    // Comes before publishing for the same reason: the setting's default is the direction just
    // applied.
    object.SetReversed(IsAttributeEqual(attributes, setting.c_str(), "true"));
    return ExposeParamSetting(attributes, setting, model, used,
                              [&object](const char* name) { return CreateReverseSetting(object, name); });
}

bool ParseRefreshTimeAttribute(Core::IRefreshTime& object, const Containers::IConstNamedAttributes& attributes,
                               const char* attributeName, ISkinModel& model, ISkinModelExposure& used)
{
    const std::string setting = attributeName != nullptr ? attributeName : "refresh_time_ms";
    // Must be read before SetRefreshTime overwrites it. It is the fallback for a missing attribute
    // and the default of the setting: an object at 20 whose attribute says 100 runs at 100, while
    // the default stays 20.
    const int initial = object.GetRefreshTime();
    object.SetRefreshTime(ReadIntAttribute(attributes, setting.c_str(), initial));
    return ExposeParamSetting(attributes, setting, model, used, [&object, initial](const char* name) {
        return CreateRefreshTimeSetting(object, name, initial);
    });
}

bool PublishModeSetting(DataModel::Objects::CCaptureParamLink& link, const Containers::IConstNamedAttributes& attributes,
                        ISkinModel& model, ISkinModelExposure& used)
{
    return ExposeParamSetting(attributes, "mode", model, used, [&link](const char* name) { return CreateModeSetting(link, name); });
}

bool PublishModeSetting(DataModel::Objects::CCaptureParamConnection& connection,
                        const Containers::IConstNamedAttributes& attributes, ISkinModel& model, ISkinModelExposure& used)
{
    return ExposeParamSetting(attributes, "mode", model, used,
                              [&connection](const char* name) { return CreateModeSetting(connection, name); });
}

bool PublishPausedSetting(DataModel::Objects::CCurveFromParamOverTime& recorder,
                          const Containers::IConstNamedAttributes& attributes, ISkinModel& model, ISkinModelExposure& used)
{
    // No attribute is applied first, so the default is whatever state the recorder is in now.
    return ExposeParamSetting(attributes, "paused", model, used,
                              [&recorder](const char* name) { return CreatePausedSetting(recorder, name); });
}

bool PublishPausedSetting(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& recorder,
                          const Containers::IConstNamedAttributes& attributes, ISkinModel& model, ISkinModelExposure& used)
{
    return ExposeParamSetting(attributes, "paused", model, used,
                              [&recorder](const char* name) { return CreatePausedSetting(recorder, name); });
}

bool BeginModelAttributes(ISkinModel& model, const Containers::IConstNamedAttributes& attributes, ISkinModelExposure& used,
                          bool publishAlive)
{
    // Nothing in this function enables the model again.
    model.Enable(false);
    // -1 stands for "not given", so an attribute written as -1 has the same effect as a missing
    // one.
    const int modelPeriod = ReadIntAttribute(attributes, "refresh_time_ms", -1);
    IAppObjectsDictionary* objects = model.GetObjects();
    // Most skins set no refresh time: their objects, many, are then not walked.
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(
        objects != nullptr && (modelPeriod != -1 || NamesAnyRefreshTime(attributes)) ? objects->BuildNamesIterator() : nullptr);
    if (names) {
        for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
            // Objects that offer no refresh time are passed over, even if an attribute names them.
            auto* refresh = Runtime::InterfaceOf<Core::IRefreshTime>(objects->GetObject(names->GetValue()));
            if (refresh == nullptr)
                continue;
            // The object's own attribute wins over the model-wide one: with refresh_time_ms 50 and
            // gain_refresh_time 10, "gain" gets 10 and the others 50.
            const int own = ReadIntAttribute(attributes, (std::string(names->GetValue()) + "_refresh_time").c_str(), -1);
            if (own != -1)
                refresh->SetRefreshTime(own);
            else if (modelPeriod != -1)
                refresh->SetRefreshTime(modelPeriod);
        }
    }
    const char* id = attributes.GetAttribute("id");
    model.SetName(id != nullptr ? id : "");
    if (!publishAlive || !used.HasName("alive"))
        return true;
    // The name is fixed and takes no id in front, unlike the settings of single elements.
    return model.AddParam("alive", CreateAliveSetting(model), &used, true);
}

} // namespace Zorvik::AppEngine
