/*
 * Tracks which button is the default by listening to the buttons themselves. AddButton hangs a
 * focus command on each button and, where the button is also a CWidgetRoot, a deletion command.
 * The focus command leads to SetDefaultButton, which moves the default look, and the deletion
 * command leads to ForgetButton, which drops the entry. The manager's destructor takes its
 * commands off the events of the buttons still registered.
 */
#include "Zorvik/GUI/CDefaultButtonManager.h"

#include "Zorvik/GUI/CWidgetRoot.h"
#include "Zorvik/GUI/IButton.h"

#include <algorithm>

namespace Zorvik::GUI {

bool CDefaultButtonManager::CButtonDeletedCommand::Execute()
{
    m_manager.ForgetButton(&m_button);
    return true;
}

bool CDefaultButtonManager::CButtonFocusCommand::Execute()
{
    m_manager.SetDefaultButton(&m_button);
    return true;
}

CDefaultButtonManager::~CDefaultButtonManager()
{
    for (CEntry& entry : m_entries) {
        entry.focusEvent->RemoveListener(entry.focusCommand.get());
        if (entry.deletedCommand != nullptr)
            entry.deletedCommand->GetWidget().GetDeletedEvent()->RemoveListener(entry.deletedCommand.get());
    }
    m_entries.clear();
}

void CDefaultButtonManager::AddButton(IButton* button)
{
    if (button == nullptr)
        return;
    CEntry entry{button, button->GetFocusChangedEvent(), std::make_unique<CButtonFocusCommand>(*this, *button), nullptr};
    entry.focusEvent->AddListener(entry.focusCommand.get());
    if (auto* widget = dynamic_cast<CWidgetRoot*>(button)) {
        entry.deletedCommand = std::make_unique<CButtonDeletedCommand>(*this, *button, *widget);
        widget->GetDeletedEvent()->AddListener(entry.deletedCommand.get());
    }
    m_entries.push_back(std::move(entry));
}

// The button is being deleted: its events still exist, its command is running.
void CDefaultButtonManager::ForgetButton(IButton* button)
{
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [button](const CEntry& entry) { return entry.button == button; });
    if (found == m_entries.end())
        return;
    found->focusEvent->RemoveListener(found->focusCommand.get());
    found->deletedCommand->GetWidget().GetDeletedEvent()->RemoveListener(found->deletedCommand.get());
    // Erasing the entry would destroy the command whose Execute is still on the stack, so it is
    // moved out first and lives as long as the manager.
    m_retired.push_back(std::move(found->deletedCommand));
    m_entries.erase(found);
    if (m_defaultButton == button)
        m_defaultButton = nullptr;
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (button != nullptr) {
        const bool known = std::any_of(m_entries.begin(), m_entries.end(),
                                       [button](const CEntry& entry) { return entry.button == button; });
        // A button never added is registered here, so its later focus changes and deletion are
        // followed too.
        if (!known)
            AddButton(button);
        // Off before on: when the button is already the default, the reverse order would leave it
        // without the look.
        if (m_defaultButton != nullptr)
            m_defaultButton->SetDefault(false);
        button->SetDefault(true);
    }
    m_defaultButton = button;
}

} // namespace Zorvik::GUI
