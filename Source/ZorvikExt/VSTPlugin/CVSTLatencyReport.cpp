#include "ZorvikExt/VSTPlugin/CVSTLatencyReport.h"

namespace ZorvikExt::VSTPlugin {

void CVSTLatencyReport::Update(Platform::AudioEffectX& effect, int latency)
{
    if (latency == effect.getAeffect()->initialDelay)
        return;
    effect.setInitialDelay(latency);
    m_changed.exchange(1);
}

bool CVSTLatencyReport::Report(Platform::AudioEffectX& effect)
{
    int expected = 1;
    if (!m_changed.compare_exchange_strong(expected, 0))
        return false;
    effect.ioChanged();
    return true;
}

} // namespace ZorvikExt::VSTPlugin
