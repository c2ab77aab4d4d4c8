#pragma once

#include "Zorvik/Core/CEnable.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/Objects/CActionInfo.h"
#include "Zorvik/DataModel/Objects/IAction.h"

namespace Zorvik::DataModel::Objects {

// The standard action: runs its command while enabled. Runs nest (the command may run its
// own action again); only the outermost run notifies its start and its end.
class CAction : public virtual IConstActionWrapper {
public:
    // The command may be null; owned 1 makes the action destroy it.
    explicit CAction(Core::ICommand* command = nullptr, int owned = 1, bool enabled = true);
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
    ~CAction() override;

    bool IsEnabled() const override { return m_enable.IsEnabled(); }
    Core::IEventProvider* GetEnableChangedEvent() override { return m_enable.GetEnableChangedEvent(); }
    void Enable(bool enable) override { m_enable.Enable(enable); }

    // False when nothing ran (disabled or without a command), else the command's answer.
    bool Execute() override;

    bool IsRunning() const override { return m_runningCount != 0; }
    Core::IEventProvider* GetRunningChangedEvent() override { return &m_runningChanged; }
    const IConstActionInfo& GetInfo() const override { return m_info; }
    IConstActionInfo& GetInfo() override { return m_info; }

    // Destroys an owned command; the action does nothing until it gets a new one.
    void Disconnect() override;

    // Replaces the command without notification.
    void SetCommand(Core::ICommand* command, int owned);
    // Where the owner sets the action's texts and picture.
    CActionInfo& GetActionInfo() { return m_info; }

private:
    CActionInfo m_info;
    Core::TOwnership<Core::ICommand> m_command;
    Core::CEnable m_enable;
    Core::CEventProvider m_runningChanged;
    int m_runningCount = 0;
};

} // namespace Zorvik::DataModel::Objects
