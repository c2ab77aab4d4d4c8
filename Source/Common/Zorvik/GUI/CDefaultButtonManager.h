#pragma once

#include "Zorvik/Core/IEventProvider.h"

#include <memory>
#include <vector>

namespace Zorvik::GUI {

class IButton;
class CWidgetRoot;

// The buttons of one top-level window and which of them Return presses: the one the program
// chose last, or the last one whose keyboard focus changed. The buttons are not owned. A
// button that is one of the toolkit's widgets is forgotten when it is deleted, so buttons may
// go before their window (a dialog's members do); any other button must outlive its
// registration.
class CDefaultButtonManager {
public:
    // Makes its button the default whenever the button's focus changes.
    class CButtonFocusCommand : public Core::ICommand {
    public:
        CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button) : m_manager(manager), m_button(button) {}
        bool Execute() override;

    private:
        CDefaultButtonManager& m_manager;
        IButton& m_button;
    };

    CDefaultButtonManager() = default;
    CDefaultButtonManager(const CDefaultButtonManager&) = delete;
    CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;
    virtual ~CDefaultButtonManager();

    // Null clears the default without touching the previous one's look. Setting the current
    // default again switches its look off and on, which gives it to a window made since.
    void SetDefaultButton(IButton* button);
    void AddButton(IButton* button);
    IButton* GetDefaultButton() const { return m_defaultButton; }

private:
    // Forgets a deleted button.
    class CButtonDeletedCommand : public Core::ICommand {
    public:
        CButtonDeletedCommand(CDefaultButtonManager& manager, IButton& button, CWidgetRoot& widget)
            : m_manager(manager), m_button(button), m_widget(widget)
        {
        }
        bool Execute() override;
        CWidgetRoot& GetWidget() { return m_widget; }

    private:
        CDefaultButtonManager& m_manager;
        IButton& m_button;
        CWidgetRoot& m_widget;
    };

    struct CEntry {
        IButton* button;
        // Kept: a button being deleted is no longer reached through its interfaces.
        Core::IEventProvider* focusEvent;
        std::unique_ptr<Core::ICommand> focusCommand;
        // Null for a button whose deletion cannot be watched.
        std::unique_ptr<CButtonDeletedCommand> deletedCommand;
    };

    void ForgetButton(IButton* button);

    IButton* m_defaultButton = nullptr;
    std::vector<CEntry> m_entries;
    // Commands of deleted buttons, which were running when their button went.
    std::vector<std::unique_ptr<CButtonDeletedCommand>> m_retired;
};

} // namespace Zorvik::GUI
