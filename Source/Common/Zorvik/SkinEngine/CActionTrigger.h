#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/DataModel/IDisconnectAndPause.h"

#include <memory>

namespace Zorvik::Core {
class ICapture;
class IEventProvider;
template <class V> class TIConstValue;
} // namespace Zorvik::Core

namespace Zorvik::DataModel::Objects {
class IConstAction;
}

namespace Zorvik::System {
class IThreadInvoker;
template <class T> class TLiveTarget;
} // namespace Zorvik::System

namespace Zorvik::AppEngine {

// Runs an action whenever an event fires: only while its condition, if any, is not 0 (NaN
// counts as 0), and on the thread invoker when it is asynchronous. A fire while paused is
// remembered once and runs on resume. When the skin it acts on is in an edit gesture, the
// action runs inside one more capture of that skin, so that what it changes belongs to the
// gesture. Nothing is owned.
class CActionTrigger : public virtual DataModel::IDisconnectAndPause, public virtual Core::ICommand {
public:
    CActionTrigger(System::IThreadInvoker* invoker, Core::ICapture* actionScope);
    CActionTrigger(const CActionTrigger&) = delete;
    CActionTrigger& operator=(const CActionTrigger&) = delete;
    // An asynchronous fire still waiting on the invoker then does nothing.
    ~CActionTrigger() override;

    // The event fired.
    bool Execute() override;
    void Pause(bool pause) override;
    // Stops listening to the event and forgets the action.
    void Disconnect() override;

    void SetAction(DataModel::Objects::IConstAction* action) { m_action = action; }
    // Listens to this event only (null: to none).
    void ConnectEvent(Core::IEventProvider* event);
    void SetAsync(bool async) { m_async = async; }
    void SetCondition(const Core::TIConstValue<double>* condition) { m_condition = condition; }

private:
    void Fire();
    void EndScope();

    Core::IEventProvider* m_event = nullptr;
    DataModel::Objects::IConstAction* m_action = nullptr;
    bool m_paused = false;
    bool m_pending = false;
    bool m_async = false;
    System::IThreadInvoker* m_invoker;
    const Core::TIConstValue<double>* m_condition = nullptr;
    Core::ICapture* m_actionScope;
    int m_openScopes = 0;
    // What the fires waiting on the invoker reach: revoked when the trigger goes.
    std::shared_ptr<System::TLiveTarget<CActionTrigger>> m_live;
};

} // namespace Zorvik::AppEngine
