#include "Zorvik/SkinEngine/ModelSettingSteps.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettings.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <string>

namespace Zorvik::AppEngine {

namespace {

std::string PrefixedKey(const char* prefix, const char* name) { return std::string(prefix != nullptr ? prefix : "") + name; }

// Publishes the parameter that make builds when the skin uses id + "." + setting.
template <class F>
bool ExposeParamSetting(const Containers::IConstNamedAttributes& attributes, const std::string& setting, ISkinModel& model,
                        ISkinModelExposure& used, F make)
{
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0')
        return true;
    const std::string name = std::string(id) + "." + setting;
    if (!used.HasName(name.c_str()))
        return true;
    return model.AddParam(name.c_str(), make(name.c_str()), &used, true);
}

} // namespace

bool ParseEnabledAttribute(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes, const char* prefix,
                           ISkinModel& model, ISkinModelExposure& used)
{
    const std::string setting = PrefixedKey(prefix, "enabled");
    object.Enable(!IsAttributeEqual(attributes, setting.c_str(), "false"));
    return ExposeParamSetting(attributes, setting, model, used,
                              [&object](const char* name) { return CreateEnabledSetting(object, name); });
}

bool ParseReverseAttribute(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                           const char* prefix, ISkinModel& model, ISkinModelExposure& used)
{
    const std::string setting = PrefixedKey(prefix, "reverse");
    object.SetReversed(IsAttributeEqual(attributes, setting.c_str(), "true"));
    return ExposeParamSetting(attributes, setting, model, used,
                              [&object](const char* name) { return CreateReverseSetting(object, name); });
}

bool ParseRefreshTimeAttribute(Core::IRefreshTime& object, const Containers::IConstNamedAttributes& attributes,
                               const char* attributeName, ISkinModel& model, ISkinModelExposure& used)
{
    const std::string setting = attributeName != nullptr ? attributeName : "refresh_time_ms";
    const int initial = object.GetRefreshTime();
    object.SetRefreshTime(ReadIntAttribute(attributes, setting.c_str(), initial));
    return ExposeParamSetting(attributes, setting, model, used, [&object, initial](const char* name) {
        return CreateRefreshTimeSetting(object, name, initial);
    });
}

} // namespace Zorvik::AppEngine
