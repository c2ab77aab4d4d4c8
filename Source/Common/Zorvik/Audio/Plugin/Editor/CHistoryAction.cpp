/*
 * Binds one direction of the history, fixed at construction, to an action: the matching change
 * event drives its enabled state, and running it calls the matching step.
 */
#include "Zorvik/Audio/Plugin/Editor/CHistoryAction.h"

#include "Zorvik/Serialization/IHistoryManager.h"

namespace Zorvik::Audio::Plugin {

CHistoryAction::CHistoryAction(Serialization::IHistoryManager& history, EStep step, System::IThreadInvoker& invoker)
    : TConstAsyncActionWrapper(*this, &CHistoryAction::Run, step == EStep::kUndo ? "Undo" : "Redo", invoker),
      m_history(history), m_step(step)
{
    GetHistoryEvent().AddListener(&m_historyListener);
    // The event tells only of later changes, so the present state is read once here.
    FollowHistory();
}

CHistoryAction::~CHistoryAction()
{
    GetHistoryEvent().RemoveListener(&m_historyListener);
}

Core::IEventProvider& CHistoryAction::GetHistoryEvent()
{
    return m_step == EStep::kUndo ? m_history.GetCanUndoChangedEvent() : m_history.GetCanRedoChangedEvent();
}

void CHistoryAction::Run()
{
    if (m_step == EStep::kUndo)
        m_history.Undo();
    else
        m_history.Redo();
}

void CHistoryAction::FollowHistory()
{
    Enable(m_step == EStep::kUndo ? m_history.CanUndo() : m_history.CanRedo());
}

} // namespace Zorvik::Audio::Plugin
