#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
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

} // namespace Zorvik::AppEngine
