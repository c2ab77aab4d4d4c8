#pragma once

#include "Platform/Vst2/AudioEffectX.h"
#include "Zorvik/System/CTimerFlag.h"

namespace ZorvikExt::VSTPlugin {

// Tells the host about latency changes from outside the audio thread: the audio thread stores
// a new latency in the effect's record and raises a flag; the report, a timer run while the flag
// is raised, lowers it and calls the host once, however often the latency changed in between.
class CVSTLatencyReport {
public:
    // On the audio thread, after a block: stores the latency when it differs from the record's.
    void Update(Platform::AudioEffectX& effect, int latency);
    // On the message-loop thread: calls audioMasterIOChanged when a change is pending.
    // Answers whether the host was told.
    bool Report(Platform::AudioEffectX& effect);
    bool IsPending() const { return m_changed.IsRaised(); }
    Zorvik::System::CTimerFlag& GetChangedFlag() { return m_changed; }

private:
    Zorvik::System::CTimerFlag m_changed;
};

} // namespace ZorvikExt::VSTPlugin
