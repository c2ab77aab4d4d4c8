#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

namespace Zorvik::Audio::Plugin {

namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;

constexpr int kBooleanType = 0;
constexpr int kRealType = 2;

using CZoomWrapper = DataModel::TCaptureValueWrapper<CAudioPluginSkinGUI, IConstParamInfo, CParamInfo, double, double>;
using CFlagWrapper = DataModel::TConstCaptureValueWrapper<CAudioPluginSkinGUI, IConstParamInfo, CParamInfo, bool>;
using CTextWrapper = DataModel::TConstCaptureValueWrapper<CAudioPluginSkinGUI, IConstStringInfo, CStringInfo, const char*>;

} // namespace

void CAudioPluginSkinGUI::PublishEditorObjects(AppEngine::ISkinModelExposure* exposure)
{
    // The editor's own values come with the plug-in's MIDI side, as the MIDI setup they serve.
    if (m_connections.GetMIDIController() == nullptr || m_lastMessageProxy == nullptr)
        return;
    AppEngine::ISkinModel& model = m_skin.GetSkinUI().GetModel();
    const auto uses = [exposure](const char* name) { return exposure == nullptr || exposure->HasName(name); };
    if (uses("current_preset.name")) {
        auto* name = new CTextWrapper(this, &CAudioPluginSkinGUI::GetCurrentPresetName, &m_presetNameChanged, nullptr);
        CStringInfo& info = name->GetDescription();
        info.SetName("Preset Name");
        info.SetDefaultValue("No Name");
        model.AddConstString("current_preset.name", name, nullptr, true);
    }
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
        info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), 1);
        model.AddParam("gui.zoom", zoom, nullptr, true);
    }
}

} // namespace Zorvik::Audio::Plugin
