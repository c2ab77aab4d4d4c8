/*
 * Runs the MIDI menu of one control and carries out the choice on its setting. Execute holds the
 * skin's capture around the menu and the action chosen, so what an item changes falls into one
 * edit. The setup window outlives the menu, so its edits come back through a listener that opens a
 * capture of its own.
 */
#include "Zorvik/Audio/Plugin/Editor/CMIDIAutomSetupCommand.h"

#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/GUI/GUIFunctions.h"

namespace Zorvik::Audio::Plugin {

CAudioPluginSkinGUI::CMIDIAutomSetupCommand::CMIDIAutomSetupCommand(
    GUI::IWidget& owner, IMIDICCSetting& setting, IConstMIDICCMessage& lastMessage,
    const DataModel::Objects::IConstParamInfo& paramInfo, Core::ICapture& skinCapture, Core::ICommand& changeAnnouncer,
    Core::TIValue<bool>* useDefaults, Core::ICommand& allSettingsCommand, bool isOutput)
    : m_ownerWidget(owner), m_setting(setting), m_lastMessage(lastMessage), m_paramInfo(paramInfo),
      m_skinCapture(skinCapture), m_useDefaults(useDefaults), m_isOutput(isOutput), m_changeAnnouncer(changeAnnouncer),
      m_allSettingsCommand(allSettingsCommand)
{
    // One announcer hears both the setting and the switch to the defaults.
    m_setting.GetChangedEvent()->AddListener(&m_changeAnnouncer);
    if (m_useDefaults != nullptr)
        m_useDefaults->GetValueChangedEvent()->AddListener(&m_changeAnnouncer);
}

CAudioPluginSkinGUI::CMIDIAutomSetupCommand::~CMIDIAutomSetupCommand()
{
    // The listener is a member declared after the dialog and would be destroyed before it.
    if (m_setupDialog != nullptr)
        m_setupDialog->GetChangedEvent()->RemoveListener(&m_dialogChangeListener);
    // Both work on the setting, so they go while the announcer still listens to it.
    m_learner.reset();
    m_setupDialog.reset();
    m_setting.GetChangedEvent()->RemoveListener(&m_changeAnnouncer);
    if (m_useDefaults != nullptr)
        m_useDefaults->GetValueChangedEvent()->RemoveListener(&m_changeAnnouncer);
}

bool CAudioPluginSkinGUI::CMIDIAutomSetupCommand::Execute()
{
    m_skinCapture.BeginCapture();
    GUI::CPopupMenu menu;
    for (const char* text :
         {"MIDI Learn", "MIDI Unlearn", "Enable Automation", "Control Settings...", "All Controls Settings..."})
        menu.AddItem(text, nullptr);
    // The items are addressed by position: the order of the texts above must stay that of EItem.
    menu.SetItemChecked(kLearn, m_learner != nullptr);
    menu.SetItemChecked(kAutomation, m_setting.IsAutomationEnabled());
    // The host automates only what the plug-in sends back.
    menu.SetItemEnabled(kAutomation, m_isOutput);
    switch (menu.TrackForSystemObject(m_ownerWidget.GetSystemObject(), GUI::GetMousePosition())) {
    case kLearn:
        Learn();
        break;
    case kUnlearn:
        Unlearn();
        break;
    case kAutomation:
        SwitchAutomation();
        break;
    case kControlSettings:
        ShowSetupDialog();
        break;
    case kAllSettings:
        m_allSettingsCommand.Execute();
        break;
    // The menu was closed without a choice; the capture below still has to end.
    default:
        break;
    }
    m_skinCapture.EndCapture();
    return true;
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::Learn()
{
    // Chosen again while learning, it cancels: the setting keeps what it has.
    if (m_learner != nullptr) {
        m_learner.reset();
        return;
    }
    m_learner = std::make_unique<CMIDILearner>(&m_lastMessage, &m_setting, false);
    // The learner stays until Learn or Unlearn is chosen again, and the menu shows its tick as
    // long.
    m_learner->Enable(true);
    Detach();
    m_setting.EnableMIDI(true);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::Unlearn()
{
    // Learning stops first, so that no message arriving now can still reach the setting through
    // the learner.
    m_learner.reset();
    m_setting.EnableMIDI(false);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::SwitchAutomation()
{
    // As in Learn, the preset leaves the defaults before its own setting is edited.
    Detach();
    m_setting.EnableAutomation(!m_setting.IsAutomationEnabled());
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::ShowSetupDialog()
{
    if (m_setupDialog == nullptr) {
        m_setupDialog =
            std::make_unique<CGUIControlSetupDialog>(m_setting, m_lastMessage, m_paramInfo, m_skinCapture, m_isOutput);
        m_setupDialog->GetChangedEvent()->AddListener(&m_dialogChangeListener);
    }
    // A closed window is made again in the same dialog object. It is created hidden, so that it
    // first appears at the pointer; one already open just moves there.
    if (!m_setupDialog->IsCreated()) {
        m_setupDialog->Show(false);
        if (!m_setupDialog->CreateInWidget(m_ownerWidget))
            return;
    }
    m_setupDialog->SetPosition(GUI::GetMousePosition());
    m_setupDialog->Show(true);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::Detach()
{
    if (m_useDefaults != nullptr)
        m_useDefaults->SetValue(false);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::DetachWhileCaptured()
{
    if (m_useDefaults == nullptr)
        return;
    // No menu is holding the capture when the setup window reports an edit.
    m_skinCapture.BeginCapture();
    m_useDefaults->SetValue(false);
    m_skinCapture.EndCapture();
}

} // namespace Zorvik::Audio::Plugin
