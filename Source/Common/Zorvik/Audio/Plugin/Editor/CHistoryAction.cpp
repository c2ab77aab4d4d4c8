#include "Zorvik/Audio/Plugin/Editor/CHistoryAction.h"

#include "Zorvik/Serialization/IHistoryManager.h"
#include "Zorvik/System/IThreadInvoker.h"

namespace Zorvik::Audio::Plugin {

CHistoryAction::CHistoryAction(Serialization::IHistoryManager& history, EStep step, System::IThreadInvoker& invoker)
    : m_history(history), m_step(step), m_invoker(invoker)
{
    SetCommand(&m_postCommand, 0);
    GetActionInfo().SetName(step == EStep::kUndo ? "Undo" : "Redo");
    GetHistoryEvent().AddListener(&m_historyListener);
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

void CHistoryAction::Post()
{
    // The step changes what the skin shows: not inside the gesture or event that asked for it.
    m_invoker.InvokeAsync(new Core::TCommand<CHistoryAction, void>(this, &CHistoryAction::Run), true);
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
