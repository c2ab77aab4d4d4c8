#pragma once

#include "Zorvik/Core/CCapture.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"

namespace Zorvik::DataModel::Controls {

// Binds a widget to an action (not owned): follows its enabled state and description. The
// capture state is the widget's own press gesture; nothing of it reaches the action.
class CActionControl : public Core::CCapture,
                       public virtual Core::IConstEnable,
                       public virtual Core::TIConnect<Objects::IConstAction>,
                       public virtual Core::IDisconnect {
public:
    explicit CActionControl(Objects::IConstAction* action = nullptr);
    CActionControl(const CActionControl&) = delete;
    CActionControl& operator=(const CActionControl&) = delete;
    ~CActionControl() override;

    // Follows a new action: action-changed, enable-changed when the enabled state differs,
    // then info-changed. Null leaves the action without an event.
    void SetAction(Objects::IConstAction* action);
    Objects::IConstAction* GetAction() const { return m_action; }
    Core::IEventProvider* GetActionChangedEvent() { return &m_actionChanged; }
    Core::IEventProvider* GetInfoChangedEvent() { return &m_infoChanged; }

    // False while unconnected.
    bool IsEnabled() const override { return m_action != nullptr && m_action->IsEnabled(); }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }

    void Connect(Objects::IConstAction* action) override { SetAction(action); }
    void Disconnect() override { SetAction(nullptr); }

private:
    Core::TCommand<Core::CEventProvider, void> m_enableCommand{&m_enableChanged, &Core::CEventProvider::Notify};
    Core::TCommand<Core::CEventProvider, void> m_infoCommand{&m_infoChanged, &Core::CEventProvider::Notify};
    Objects::IConstAction* m_action = nullptr;
    Core::CEventProvider m_actionChanged;
    Core::CEventProvider m_enableChanged;
    Core::CEventProvider m_infoChanged;
};

} // namespace Zorvik::DataModel::Controls
