#pragma once

#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CParameterListener.h"

#include <memory>

namespace Zorvik::Audio::PluginHost {

// In learn mode, assigns its hosted parameter to the next free control the first time the
// parameter moves or is touched. A learner whose assignment failed (every control taken) keeps
// learning and says so on each event of its parameter. It reaches the action only while the
// action lives: a handler still queued when the action goes does nothing.
class CLoadAudioPluginAction::CParamLearner : public CParameterListener {
public:
    CParamLearner(System::IThreadInvoker* invoker, Param* hosted,
                  std::shared_ptr<System::TLiveTarget<CLoadAudioPluginAction>> action, int index, bool learning);

    bool IsLearning() const { return m_learning; }
    void SetLearning(bool learning) { m_learning = learning; }

protected:
    void OnBeginCapture() override { Learn(); }
    void OnValueChanged() override { Learn(); }
    void OnEndCapture() override { Learn(); }

private:
    void Learn();

    std::shared_ptr<System::TLiveTarget<CLoadAudioPluginAction>> m_action;
    int m_index;
    bool m_learning;
};

} // namespace Zorvik::Audio::PluginHost
