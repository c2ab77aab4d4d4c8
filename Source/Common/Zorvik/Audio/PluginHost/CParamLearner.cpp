/*
 * Assigns a hosted parameter to a control at its first event in learn mode, with the assignment
 * and a possible failure message inside one capture of the edit bracket.
 */
#include "Zorvik/Audio/PluginHost/CParamLearner.h"

#include "Zorvik/Core/ICapture.h"

namespace Zorvik::Audio::PluginHost {

CLoadAudioPluginAction::CParamLearner::CParamLearner(
    System::IThreadInvoker* invoker, Param* hosted, std::shared_ptr<System::TLiveTarget<CLoadAudioPluginAction>> action,
    int index, bool learning)
    : CParameterListener(invoker, hosted), m_action(std::move(action)), m_index(index), m_learning(learning)
{
}

void CLoadAudioPluginAction::CParamLearner::Learn()
{
    if (!m_learning)
        return;
    m_action->Run([this](CLoadAudioPluginAction& action) {
        if (action.m_editBracket != nullptr)
            action.m_editBracket->BeginCapture();
        const bool assigned = action.AssignParameterAndStore(m_index);
        // After a success the remaining events of the same gesture return at the top; after a
        // failure the next event tries again.
        m_learning = !assigned;
        if (!assigned)
            WriteCaptured(action.m_message, "Mapping failed: no control available.");
        if (action.m_editBracket != nullptr)
            action.m_editBracket->EndCapture();
    });
}

} // namespace Zorvik::Audio::PluginHost
