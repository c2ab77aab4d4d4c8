#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"
#include "Zorvik/Audio/Plugin/Editor/CMIDIAutomSetupCommand.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <cstring>
#include <string>

namespace Zorvik::Audio::Plugin {

// Runs an editor command of the skin's, counted as running until it returns.
class CAudioPluginSkinGUI::CCommandRun : public virtual Core::ICommand {
public:
    CCommandRun(CAudioPluginSkinGUI& editor, Core::ICommand& command) : m_editor(editor), m_command(command) {}
    bool Execute() override
    {
        ++m_editor.m_commandsRunning;
        const bool result = m_command.Execute();
        m_editor.EndCommandRun();
        return result;
    }

private:
    CAudioPluginSkinGUI& m_editor;
    Core::ICommand& m_command;
};

void CAudioPluginSkinGUI::CreateMIDISetupCommands(AppEngine::ISkinModelExposure* exposure)
{
    IMIDIController* midi = m_connections.GetMIDIController();
    if (midi == nullptr || m_lastMessageProxy == nullptr)
        return;
    CreateMIDISetupCommands(exposure, "dsp.input", midi->GetInputCCSettings(), m_connections.GetHostInputParams(),
                            m_connections.GetMIDIInputDefault(), m_openControlInputSettingsCommand, false);
    CreateMIDISetupCommands(exposure, "dsp.output", midi->GetOutputCCSettings(), m_connections.GetHostOutputParams(),
                            m_connections.GetMIDIOutputDefault(), m_openControlOutputSettingsCommand, true);
}

template <class TParams>
void CAudioPluginSkinGUI::CreateMIDISetupCommands(AppEngine::ISkinModelExposure* exposure, const char* prefix,
                                                  Containers::IVector<IMIDICCSetting>& settings, TParams* params,
                                                  Core::TIValue<bool>* useDefaults, Core::ICommand& allSettingsCommand,
                                                  bool isOutput)
{
    for (int i = 0; i < settings.GetCount(); ++i) {
        const std::string name = "Show_" + std::string(prefix) + std::to_string(i) + "_ControlSetup";
        if (exposure != nullptr && !exposure->HasName(name.c_str()))
            continue;
        IMIDICCSetting* setting = settings.GetAt(i);
        // The window shows the parameter's name and range: a setting without one gets no menu.
        const auto* param = params != nullptr && i < params->GetCount() ? params->GetAt(i) : nullptr;
        if (setting == nullptr || param == nullptr)
            continue;
        auto setup = std::make_unique<CMIDISetup>();
        setup->name = name.c_str();
        setup->command = std::make_unique<CMIDIAutomSetupCommand>(
            m_skin, *setting, *m_lastMessageProxy, param->GetInfo(), m_skin.GetSkinUI(), m_changeAnnouncer, useDefaults,
            allSettingsCommand, isOutput);
        setup->action = std::make_unique<DataModel::Objects::CAction>(new CCommandRun(*this, *setup->command), 1);
        m_midiSetups.push_back(std::move(setup));
    }
}

void CAudioPluginSkinGUI::ReleaseMIDISetupCommands()
{
    m_midiSetups.clear();
}

CAudioPluginSkinGUI::CMIDIAutomSetupCommand* CAudioPluginSkinGUI::FindMIDISetupCommand(const char* name) const
{
    for (const auto& setup : m_midiSetups)
        if (std::strcmp(setup->name.GetString(), name) == 0)
            return setup->command.get();
    return nullptr;
}

void CAudioPluginSkinGUI::DetachInputCCSettings()
{
    DetachCCSettings(m_connections.GetMIDIInputDefault());
}

void CAudioPluginSkinGUI::DetachOutputCCSettings()
{
    DetachCCSettings(m_connections.GetMIDIOutputDefault());
}

void CAudioPluginSkinGUI::DetachCCSettings(Core::TIValue<bool>* useDefaults)
{
    // The published MIDI objects also tell of the plug-in's own changes at their next refresh
    // (a preset that follows the defaults, the defaults taken at "Ok"): those must not undo the
    // choice. Only edits of the skin's, made inside its gestures, detach.
    if (useDefaults != nullptr && m_skin.GetSkinUI().IsCaptured())
        useDefaults->SetValue(false);
}

bool CAudioPluginSkinGUI::DeferReloadWhileCommandRuns()
{
    if (m_commandsRunning == 0)
        return false;
    m_reloadDeferred = true;
    return true;
}

void CAudioPluginSkinGUI::EndCommandRun()
{
    // Posted, not run here: the caller is still inside the widget that ran the command.
    if (--m_commandsRunning == 0 && m_reloadDeferred && IsWindowOpen())
        m_skin.GetThreadInvoker()->InvokeAsync(&m_deferredReloadCommand, false);
}

void CAudioPluginSkinGUI::RunDeferredReload()
{
    if (!m_reloadDeferred)
        return;
    m_reloadDeferred = false;
    LoadSkinWithFallback();
}

} // namespace Zorvik::Audio::Plugin
