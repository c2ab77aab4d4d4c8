/*
 * Offers three of the editor's values to the skin's model: the preset name and the modified flag
 * as read-only entries, and the zoom as one that can also be written. Each entry ties a getter of
 * this class to an event, so a reader can fetch the value again when that event fires. Whatever
 * changes one of these values therefore has to raise its event too.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

namespace Zorvik::Audio::Plugin {

namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;

constexpr int kBooleanType = 0;
constexpr int kRealType = 2;


} // namespace

void CAudioPluginSkinGUI::PublishEditorObjects(AppEngine::ISkinModelExposure* exposure)
{
    // The editor's own values come with the plug-in's MIDI side, as the MIDI setup they serve.
    if (m_connections.GetMIDIController() == nullptr || m_lastMessageProxy == nullptr)
        return;
    AppEngine::ISkinModel& model = m_skin.GetSkinUI().GetModel();
    // A null exposure publishes all three entries; otherwise an entry is built just when the
    // exposure has its name.
    const auto uses = [exposure](const char* name) { return exposure == nullptr || exposure->HasName(name); };
    if (uses("current_preset.name")) {
        CStringInfo info;
        info.SetName("Preset Name");
        info.SetDefaultValue("No Name");
        model.AddConstString("current_preset.name",
                             DataModel::CreateConstCaptureValueWrapper<CAudioPluginSkinGUI, IConstStringInfo, CStringInfo,
                                                                       const char*>(
                                 this, info, &CAudioPluginSkinGUI::GetCurrentPresetName, &m_presetNameChanged, nullptr),
                             nullptr, true);
    }
    if (uses("current_preset.modified")) {
        CParamInfo info;
        info.SetName("Preset Modified");
        info.SetType(kBooleanType);
        // The flag travels as a number from 0 to 1, so the upper bound is set by hand.
        info.SetMax(1.0);
        model.AddConstParam("current_preset.modified",
                            DataModel::CreateConstCaptureValueWrapper<CAudioPluginSkinGUI, IConstParamInfo, CParamInfo, bool>(
                                this, info, &CAudioPluginSkinGUI::IsChangedSincePresetLoaded,
                                &m_changedSincePresetLoadedEvent, nullptr),
                            nullptr, true);
    }
    if (uses("gui.zoom")) {
        CParamInfo info;
        info.SetName("Zoom");
        info.SetType(kRealType);
        // The range is in percent, matching GetZoomPercent and SetZoomPercent, so 100 is the
        // default rather than 1.0. The text format has no decimals: 99.6 reads as 100.
        info.SetMin(70.0);
        info.SetMax(200.0);
        info.SetDefaultValue(100.0);
        info.SetUnit("%");
        info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), 1);
        model.AddParam("gui.zoom",
                       DataModel::CreateCaptureValueWrapper<CAudioPluginSkinGUI, IConstParamInfo, CParamInfo, double>(
                           this, info, &CAudioPluginSkinGUI::GetZoomPercent, &CAudioPluginSkinGUI::SetZoomPercent,
                           &m_zoomChanged, nullptr),
                       nullptr, true);
    }
}

} // namespace Zorvik::Audio::Plugin
