#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CAction.h"

namespace Zorvik::Serialization {
class IHistoryManager;
}
namespace Zorvik::System {
class IThreadInvoker;
}

namespace Zorvik::Audio::Plugin {

// An undo or a redo of the plug-in's history as a skin action: enabled while the history can
// take that step, and run on the invoker's thread after the event that asked for it.
class CHistoryAction : public DataModel::Objects::CAction {
public:
    enum class EStep { kUndo, kRedo };

    // Neither the history nor the invoker is owned; both outlive the action.
    CHistoryAction(Serialization::IHistoryManager& history, EStep step, System::IThreadInvoker& invoker);
    ~CHistoryAction() override;

private:
    void Post();
    void Run();
    void FollowHistory();
    Core::IEventProvider& GetHistoryEvent();

    Serialization::IHistoryManager& m_history;
    EStep m_step;
    System::IThreadInvoker& m_invoker;
    Core::TCommand<CHistoryAction, void> m_postCommand{this, &CHistoryAction::Post};
    Core::TCommand<CHistoryAction, void> m_historyListener{this, &CHistoryAction::FollowHistory};
};

} // namespace Zorvik::Audio::Plugin
