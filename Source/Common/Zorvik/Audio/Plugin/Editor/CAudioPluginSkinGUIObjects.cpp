#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

constexpr int kBooleanType = 0;
constexpr int kRealType = 2;

using CZoomWrapper = DataModel::TCaptureValueWrapper<CAudioPluginSkinGUI, IConstParamInfo, CParamInfo, double, double>;
using CFlagWrapper = DataModel::TConstCaptureValueWrapper<CAudioPluginSkinGUI, IConstParamInfo, CParamInfo, bool>;
using CEnabledWrapper = DataModel::TConstCaptureValueWrapper<Core::IConstEnable, IConstParamInfo, CParamInfo, bool>;

// The action under its name, and its enabled state under the name and ".enabled", each only
// when the skin refers to it.
void PublishAction(AppEngine::ISkinModel& model, AppEngine::ISkinModelExposure* exposure, const char* name,
                   DataModel::Objects::IConstAction* action)
{
    if (action == nullptr || (exposure != nullptr && !exposure->HasName(name)))
        return;
    model.AddAction(name, action, nullptr, false);
    const std::string enabledName = std::string(name) + ".enabled";
    if (exposure != nullptr && !exposure->HasName(enabledName.c_str()))
        return;
    auto* enabled = new CEnabledWrapper(action, &Core::IConstEnable::IsEnabled, action->GetEnableChangedEvent(), nullptr);
    CParamInfo& info = enabled->GetDescription();
    info.SetType(kBooleanType);
    info.SetMax(1.0);
    info.SetDefaultValue(action->IsEnabled() ? 1.0 : 0.0);
    model.AddConstParam(enabledName.c_str(), enabled, nullptr, true);
}

} // namespace

void CAudioPluginSkinGUI::PublishActions(AppEngine::ISkinModelExposure* exposure)
{
    AppEngine::ISkinModel& model = m_skin.GetSkinUI().GetModel();
    PublishAction(model, exposure, "Undo", m_undoAction.get());
    PublishAction(model, exposure, "Redo", m_redoAction.get());
}

void CAudioPluginSkinGUI::PublishEditorObjects(AppEngine::ISkinModelExposure* exposure)
{
    // The editor's own values come with the plug-in's MIDI side, as the MIDI setup they serve.
    if (m_connections.GetMIDIController() == nullptr || m_lastMessageProxy == nullptr)
        return;
    AppEngine::ISkinModel& model = m_skin.GetSkinUI().GetModel();
    const auto uses = [exposure](const char* name) { return exposure == nullptr || exposure->HasName(name); };
    if (uses("current_preset.modified")) {
        auto* modified = new CFlagWrapper(this, &CAudioPluginSkinGUI::IsChangedSincePresetLoaded,
                                          &m_changedSincePresetLoadedEvent, nullptr);
        CParamInfo& info = modified->GetDescription();
        info.SetName("Preset Modified");
        info.SetType(kBooleanType);
        info.SetMax(1.0);
        model.AddConstParam("current_preset.modified", modified, nullptr, true);
    }
    if (uses("gui.zoom")) {
        auto* zoom = new CZoomWrapper(this, &CAudioPluginSkinGUI::GetZoomPercent, &CAudioPluginSkinGUI::SetZoomPercent,
                                      &m_zoomChanged, nullptr);
        CParamInfo& info = zoom->GetDescription();
        info.SetName("Zoom");
        info.SetType(kRealType);
        info.SetMin(70.0);
        info.SetMax(200.0);
        info.SetDefaultValue(100.0);
        info.SetUnit("%");
        model.AddParam("gui.zoom", zoom, nullptr, true);
    }
}

} // namespace Zorvik::Audio::Plugin
