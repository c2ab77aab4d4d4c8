/*
 * Puts a new latency in the effect's record before raising the flag, and takes the flag before
 * calling the host, so a change made during that call stays pending.
 */
#include "ZorvikExt/VSTPlugin/CVSTLatencyReport.h"

namespace ZorvikExt::VSTPlugin {

void CVSTLatencyReport::Update(Platform::AudioEffectX& effect, int latency)
{
    if (latency == effect.getAeffect()->initialDelay)
        return;
    effect.setInitialDelay(latency);
    m_changed.Raise();
}

bool CVSTLatencyReport::Report(Platform::AudioEffectX& effect)
{
    if (!m_changed.Take())
        return false;
    effect.ioChanged();
    return true;
}

} // namespace ZorvikExt::VSTPlugin
