#pragma once

#include "pluginterfaces/vst/vsttypes.h"

namespace Zorvik::Audio::VST3Host {

// The arrangement offered for a channel count: the usual layouts up to 14 channels and for 24,
// else that many lowest bits (at most 64).
Steinberg::Vst::SpeakerArrangement ChannelCountToSpeakerArrangement(int channels);
// The number of speakers (bits set).
int CountSpeakers(Steinberg::Vst::SpeakerArrangement arrangement);

} // namespace Zorvik::Audio::VST3Host
