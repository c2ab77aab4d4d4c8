#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/SkinEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettings.h"

#include <string>

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::ExposePushedProperty(DataModel::GUIWidgets::CPushableWidgetState& state,
                                                  const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || id[0] == '\0')
        return true;
    const std::string name = std::string(id) + ".pushed";
    ISkinModel& model = m_skinData.GetModel();
    ISkinModelExposure* used = model.GetUsedNames();
    if (used == nullptr || !used->HasName(name.c_str()))
        return true;
    using CPushed = TParamSetting<DataModel::GUIWidgets::CPushableWidgetState, bool>;
    auto* pushed = new CPushed(&state, &DataModel::GUIWidgets::CPushableWidgetState::IsPushed,
                               &DataModel::GUIWidgets::CPushableWidgetState::SetPushed, state.GetPushedChangedEvent(),
                               nullptr);
    DataModel::Objects::CParamInfo& info = pushed->GetDescription();
    info.SetName("Pushed");
    info.SetType(0);
    info.SetMin(0.0);
    info.SetMax(1.0);
    info.SetDefaultValue(state.IsPushed() ? 1.0 : 0.0);
    info.SetValueToText(new DataModel::Objects::CEnumToText("up;down", 0), 1);
    return model.AddParam(name.c_str(), pushed, used, true);
}

DataModel::Objects::IConstParamInfo* CSkinUIElementsHandler::GetParamInfo(const char* id, bool report) const
{
    const IConstAppObjectsDictionary* dictionary = m_skinData.GetModel().GetObjects();
    if (dictionary == nullptr || id == nullptr)
        return nullptr;
    Runtime::IDynamicObject* object = dictionary->GetObject(id, report);
    if (object == nullptr)
        return nullptr;
    auto* info = Runtime::InterfaceOf<DataModel::Objects::IConstParamInfo>(*object);
    if (info == nullptr && report && dictionary->GetMessageLog() != nullptr) {
        Core::CCharString message(id);
        message.Append(": Unknown parameter info identifier (wrong object type).");
        dictionary->GetMessageLog()->LogMessage(Core::kMessageError, message.GetString(), 0);
    }
    return info;
}

} // namespace Zorvik::AppEngine
