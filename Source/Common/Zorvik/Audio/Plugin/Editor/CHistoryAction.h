#pragma once

#include "Zorvik/Audio/Plugin/Editor/TConstAsyncActionWrapper.h"

namespace Zorvik::Serialization {
class IHistoryManager;
}

namespace Zorvik::Audio::Plugin {

// An undo or a redo of the plug-in's history as a skin action: enabled while the history can
// take that step, and run on the invoker's thread after the event that asked for it.
class CHistoryAction : public TConstAsyncActionWrapper<CHistoryAction> {
public:
    enum class EStep { kUndo, kRedo };

    // Neither the history nor the invoker is owned; both outlive the action.
    CHistoryAction(Serialization::IHistoryManager& history, EStep step, System::IThreadInvoker& invoker);
    ~CHistoryAction() override;

private:
    void Run();
    void FollowHistory();
    Core::IEventProvider& GetHistoryEvent();

    Serialization::IHistoryManager& m_history;
    EStep m_step;
    Core::TCommand<CHistoryAction, void> m_historyListener{this, &CHistoryAction::FollowHistory};
};

} // namespace Zorvik::Audio::Plugin
