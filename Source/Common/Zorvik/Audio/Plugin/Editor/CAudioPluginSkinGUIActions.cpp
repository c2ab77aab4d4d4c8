#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/TConstCaptureValueWrapper.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

using DataModel::Objects::CParamInfo;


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
    CParamInfo info;
    info.SetType(0);
    info.SetMax(1.0);
    info.SetDefaultValue(action->IsEnabled() ? 1.0 : 0.0);
    info.SetValueToText(new DataModel::Objects::CEnumToText("disabled;enabled", 0), 1);
    model.AddConstParam(enabledName.c_str(),
                        DataModel::CreateConstCaptureValueWrapper<Core::IConstEnable, DataModel::Objects::IConstParamInfo,
                                                                  CParamInfo, bool>(
                            action, info, &Core::IConstEnable::IsEnabled, action->GetEnableChangedEvent(), nullptr),
                        nullptr, true);
}

} // namespace

void CAudioPluginSkinGUI::BuildActions()
{
    // The menus, dialogs and preset commands behind most entries are still to come: until then
    // their actions are there for skins and menus to name, and run nothing.
    System::IThreadInvoker& invoker = *m_skin.GetThreadInvoker();
    for (auto [index, text] : {std::pair{kOpenMenu, ""}, std::pair{kOpenPresetsMenu, "Presets"},
                               std::pair{kLoadPreset, "Load..."}, std::pair{kNextPreset, "Next Preset"},
                               std::pair{kPreviousPreset, "Previous Preset"}, std::pair{kDisplayAbout, "About"}})
        m_actions[index] = std::make_unique<CAsyncAction>(*this, nullptr, text, invoker);
    for (auto [index, text] :
         {std::pair{kSavePreset, "Save"}, std::pair{kRevertPreset, "Revert"}, std::pair{kSavePresetAs, "Save As..."},
          std::pair{kSaveAsUserDefault, "Save As User Default"}, std::pair{kClearUserDefault, "Clear User Default"},
          std::pair{kOpenManual, "User Manual"}, std::pair{kOpenWebsite, "Check for Updates"},
          std::pair{kResetPresetMIDISettings, ""}, std::pair{kOpenLegalInformation, "Legal Information"},
          std::pair{kCopyPreset, "Copy"}, std::pair{kPastePreset, "Paste"}})
        m_actions[index] = std::make_unique<CSyncAction>(*this, nullptr, text);
}

void CAudioPluginSkinGUI::PublishActions(AppEngine::ISkinModelExposure* exposure)
{
    AppEngine::ISkinModel& model = m_skin.GetSkinUI().GetModel();
    for (auto [name, action] : {std::pair{"OpenMenu", kOpenMenu}, std::pair{"OpenPresetsMenu", kOpenPresetsMenu},
                                std::pair{"DisplayAbout", kDisplayAbout}, std::pair{"OpenManual", kOpenManual},
                                std::pair{"OpenWebsite", kOpenWebsite}})
        PublishAction(model, exposure, name, &GetAction(action));
    PublishAction(model, exposure, "Undo", m_undoAction.get());
    PublishAction(model, exposure, "Redo", m_redoAction.get());
    // Preset commands only for a plug-in with presets.
    if (m_connections.GetPresetsManager() != nullptr) {
        for (auto [name, action] :
             {std::pair{"LoadPreset", kLoadPreset}, std::pair{"SavePreset", kSavePresetAs},
              std::pair{"SaveCurrentPreset", kSavePreset}, std::pair{"RevertCurrentPreset", kRevertPreset},
              std::pair{"SaveAsDefaultPreset", kSaveAsUserDefault}, std::pair{"NextPreset", kNextPreset},
              std::pair{"PreviousPreset", kPreviousPreset}})
            PublishAction(model, exposure, name, &GetAction(action));
    }
    PublishAction(model, exposure, "ResetPresetMIDISettings", &GetAction(kResetPresetMIDISettings));
}

} // namespace Zorvik::Audio::Plugin
