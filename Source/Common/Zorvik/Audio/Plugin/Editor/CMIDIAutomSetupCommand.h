#pragma once

#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Zorvik/Audio/Plugin/Editor/CGUIControlSetupDialog.h"
#include "Zorvik/Audio/Plugin/Editor/CMIDILearner.h"
#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/GUI/IWidget.h"

#include <memory>

namespace Zorvik::Audio::Plugin {

// The MIDI menu of one parameter's control: "MIDI Learn", "MIDI Unlearn", "Enable Automation"
// (outputs only), "Control Settings..." and "All Controls Settings...", at the pointer. It
// owns the parameter's learner while learning and its setup window once opened. Learning,
// automation and edits in the setup window detach the preset's settings from the global
// defaults; every change of the setting (or of that attachment) is announced to the editor.
class CAudioPluginSkinGUI::CMIDIAutomSetupCommand : public virtual Core::ICommand {
public:
    // Nothing is owned; all must outlive the command. useDefaults may be null.
    CMIDIAutomSetupCommand(GUI::IWidget& owner, IMIDICCSetting& setting, IConstMIDICCMessage& lastMessage,
                           const DataModel::Objects::IConstParamInfo& paramInfo, Core::ICapture& skinCapture,
                           Core::ICommand& changeAnnouncer, Core::TIValue<bool>* useDefaults,
                           Core::ICommand& allSettingsCommand, bool isOutput);
    CMIDIAutomSetupCommand(const CMIDIAutomSetupCommand&) = delete;
    CMIDIAutomSetupCommand& operator=(const CMIDIAutomSetupCommand&) = delete;
    ~CMIDIAutomSetupCommand() override;

    // Shows the menu at the pointer and does what was chosen, as one edit of the skin's.
    bool Execute() override;

    bool IsLearning() const { return m_learner != nullptr; }
    // Null until "Control Settings..." was first chosen.
    CGUIControlSetupDialog* GetSetupDialog() const { return m_setupDialog.get(); }

private:
    enum EItem { kLearn, kUnlearn, kAutomation, kControlSettings, kAllSettings };

    void Learn();
    void Unlearn();
    void SwitchAutomation();
    void ShowSetupDialog();
    void Detach();
    // An edit in the setup window: the preset's settings are its own from now on.
    void DetachWhileCaptured();

    GUI::IWidget& m_ownerWidget;
    IMIDICCSetting& m_setting;
    IConstMIDICCMessage& m_lastMessage;
    const DataModel::Objects::CParamInfo m_paramInfo;
    Core::ICapture& m_skinCapture;
    Core::TIValue<bool>* m_useDefaults;
    const bool m_isOutput;
    std::unique_ptr<CMIDILearner> m_learner;
    std::unique_ptr<CGUIControlSetupDialog> m_setupDialog;
    Core::ICommand& m_changeAnnouncer;
    Core::ICommand& m_allSettingsCommand;
    Core::TCommand<CMIDIAutomSetupCommand, void> m_dialogChangeListener{this,
                                                                        &CMIDIAutomSetupCommand::DetachWhileCaptured};
};

// A parameter's MIDI menu, and the action under which the skin runs it.
struct CAudioPluginSkinGUI::CMIDISetup {
    Core::CCharString name;
    std::unique_ptr<CMIDIAutomSetupCommand> command;
    std::unique_ptr<DataModel::Objects::CAction> action;
};

} // namespace Zorvik::Audio::Plugin
