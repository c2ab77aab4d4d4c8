/*
 * Turns an event into one run of an action, at once or through the thread invoker. Execute takes
 * the event, opens a capture if the scope is already captured, then calls or queues Fire. Fire
 * checks the pause again, since it may have begun while the command waited, tests the condition
 * and ends the capture through EndScope. Either pause check leaves m_pending set, and Pause
 * replays that single fire through Execute.
 */
#include "Zorvik/SkinEngine/CActionTrigger.h"

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/TLiveTarget.h"

#include <cmath>

namespace Zorvik::AppEngine {

CActionTrigger::CActionTrigger(System::IThreadInvoker* invoker, Core::ICapture* actionScope)
    : m_invoker(invoker), m_actionScope(actionScope), m_live(std::make_shared<System::TLiveTarget<CActionTrigger>>(this))
{
}

CActionTrigger::~CActionTrigger()
{
    m_live->Revoke();
    Disconnect();
}

bool CActionTrigger::Execute()
{
    if (m_paused) {
        m_pending = true;
        return true;
    }
    if (m_actionScope != nullptr && m_actionScope->IsCaptured()) {
        ++m_openScopes;
        m_actionScope->BeginCapture();
    }
    if (m_async && m_invoker != nullptr) {
        auto* fire = new System::TLiveTargetCommand<CActionTrigger>(m_live, [](CActionTrigger& trigger) { trigger.Fire(); });
        // A refused fire never runs: the capture begun for it ends here.
        if (!m_invoker->InvokeAsync(fire, true))
            EndScope();
        return true;
    }
    Fire();
    return true;
}

void CActionTrigger::Fire()
{
    if (m_paused) {
        // Deferred: the capture begun for this fire ends now, the resumed fire opens its own.
        m_pending = true;
        EndScope();
        return;
    }
    if (m_action != nullptr) {
        const double condition = m_condition != nullptr ? m_condition->GetValue() : 1.0;
        // Values such as 0.5 or -1 pass too; NaN needs its own test because NaN != 0.0 is true.
        if (condition != 0.0 && !std::isnan(condition))
            m_action->Execute();
    }
    EndScope();
}

void CActionTrigger::EndScope()
{
    if (m_actionScope != nullptr && m_openScopes > 0) {
        --m_openScopes;
        m_actionScope->EndCapture();
    }
}

void CActionTrigger::Pause(bool pause)
{
    if (pause == m_paused)
        return;
    m_paused = pause;
    if (!pause && m_pending) {
        // Cleared before the replay: if the action pauses this trigger and the event fires again,
        // the flag is set anew, and clearing it afterwards would lose that fire.
        m_pending = false;
        Execute();
    }
}

void CActionTrigger::Disconnect()
{
    if (m_event != nullptr)
        m_event->RemoveListener(this);
    m_event = nullptr;
    m_action = nullptr;
}

void CActionTrigger::ConnectEvent(Core::IEventProvider* event)
{
    if (m_event != nullptr)
        m_event->RemoveListener(this);
    m_event = event;
    if (m_event != nullptr)
        m_event->Connect(this);
}

} // namespace Zorvik::AppEngine
