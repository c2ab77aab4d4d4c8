/*
 * Creates the editor's commands as action objects and offers them by name to the model a skin is
 * built on. BuildActions fills the m_actions slots and PublishActions reads them back through
 * GetAction, so the slots have to be filled before a skin is loaded. PublishToSkin calls
 * PublishActions after CreateMIDISetupCommands, because the last loop here publishes what that
 * step left in m_midiSetups. The model gets plain pointers; the action objects stay owned by the
 * editor.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/Editor/CMIDIAutomSetupCommand.h"
#include "Zorvik/Audio/Plugin/Editor/MakerInfo.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/TConstCaptureValueWrapper.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <string>
#include <tuple>

namespace Zorvik::Audio::Plugin {

namespace {

using DataModel::Objects::CParamInfo;


// The action under its name, and its enabled state under the name and ".enabled", each only
// when the skin refers to it.
void PublishAction(AppEngine::ISkinModel& model, AppEngine::ISkinModelExposure* exposure, const char* name,
                   DataModel::Objects::IConstAction* action)
{
    // A null exposure switches the filter off, so the action and its state are then published
    // whatever the skin names. The null test on the action lets PublishActions pass the undo and
    // redo pointers without checking them.
    if (action == nullptr || (exposure != nullptr && !exposure->HasName(name)))
        return;
    model.AddAction(name, action, nullptr, false);
    const std::string enabledName = std::string(name) + ".enabled";
    if (exposure != nullptr && !exposure->HasName(enabledName.c_str()))
        return;
    // The flag is described as a number with a maximum of 1.0: an action enabled right now gets
    // the default 1.0, a disabled one 0.0. The two texts stand in that same order, the one for 0
    // first.
    CParamInfo info;
    info.SetType(0);
    info.SetMax(1.0);
    info.SetDefaultValue(action->IsEnabled() ? 1.0 : 0.0);
    info.SetValueToText(new DataModel::Objects::CEnumToText("disabled;enabled", 0), 1);
    // The wrapper reads IsEnabled from the action itself and is given its change event, so a later
    // Enable call, such as OpenMenu's for the manual, can reach the skin without publishing again.
    model.AddConstParam(enabledName.c_str(),
                        DataModel::CreateConstCaptureValueWrapper<Core::IConstEnable, DataModel::Objects::IConstParamInfo,
                                                                  CParamInfo, bool>(
                            action, info, &Core::IConstEnable::IsEnabled, action->GetEnableChangedEvent(), nullptr),
                        nullptr, true);
}

} // namespace

void CAudioPluginSkinGUI::BuildActions()
{
    System::IThreadInvoker& invoker = *m_skin.GetThreadInvoker();
    using Self = CAudioPluginSkinGUI;
    // The braced list deduces a single tuple type, so a handler with another signature does not
    // compile here. These actions are also given the skin's thread invoker, which the second list
    // does without.
    for (auto [index, method, text] : {std::tuple{kOpenMenu, &Self::OpenMenu, ""},
                                       std::tuple{kOpenPresetsMenu, &Self::OpenPresetsMenu, "Presets"},
                                       std::tuple{kLoadPreset, &Self::LoadPresetFromFile, "Load..."},
                                       std::tuple{kNextPreset, &Self::NextPreset, "Next Preset"},
                                       std::tuple{kPreviousPreset, &Self::PreviousPreset, "Previous Preset"},
                                       std::tuple{kDisplayAbout, &Self::DisplayAbout, "About"}})
        m_actions[index] = std::make_unique<CAsyncAction>(*this, method, text, invoker);
    // A new slot needs an entry in one of these two lists, or GetAction has nothing to return for
    // it. The website action is switched on or off only after this loop, as its object is made
    // here.
    for (auto [index, method, text] :
         {std::tuple{kSavePreset, &Self::SavePreset, "Save"}, std::tuple{kRevertPreset, &Self::RevertPreset, "Revert"},
          std::tuple{kSavePresetAs, &Self::SavePresetAs, "Save As..."},
          std::tuple{kSaveAsUserDefault, &Self::SaveAsUserDefault, "Save As User Default"},
          std::tuple{kClearUserDefault, &Self::ClearUserDefault, "Clear User Default"},
          std::tuple{kOpenManual, &Self::OpenManual, "User Manual"},
          std::tuple{kOpenWebsite, &Self::OpenWebsite, "Check for Updates"},
          std::tuple{kResetPresetMIDISettings, &Self::ResetPresetMIDISettings, ""},
          std::tuple{kOpenLegalInformation, &Self::OpenLegalInformation, "Legal Information"},
          std::tuple{kCopyPreset, &Self::CopyPreset, "Copy"}, std::tuple{kPastePreset, &Self::PastePreset, "Paste"}})
        m_actions[index] = std::make_unique<CSyncAction>(*this, method, text);
    // Without the maker's address there is no page to open.
    GetAction(kOpenWebsite).Enable(*kMakerWebAddress != '\0');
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
        // The skin's names differ from the slots' names: "SavePreset" runs kSavePresetAs, while
        // "SaveCurrentPreset" runs kSavePreset. Swapping them to look consistent would change what
        // existing skins do.
        for (auto [name, action] :
             {std::pair{"LoadPreset", kLoadPreset}, std::pair{"SavePreset", kSavePresetAs},
              std::pair{"SaveCurrentPreset", kSavePreset}, std::pair{"RevertCurrentPreset", kRevertPreset},
              std::pair{"SaveAsDefaultPreset", kSaveAsUserDefault}, std::pair{"NextPreset", kNextPreset},
              std::pair{"PreviousPreset", kPreviousPreset}})
            PublishAction(model, exposure, name, &GetAction(action));
    }
    PublishAction(model, exposure, "ResetPresetMIDISettings", &GetAction(kResetPresetMIDISettings));
    // The names were built and checked against the exposure when the setups were made, for example
    // "Show_dsp.input0_ControlSetup". LoadSkin unloads the skin before it clears m_midiSetups, so
    // these pointers are not left in a loaded skin.
    for (const auto& setup : m_midiSetups)
        PublishAction(model, exposure, setup->name.GetString(), setup->action.get());
}

} // namespace Zorvik::Audio::Plugin
