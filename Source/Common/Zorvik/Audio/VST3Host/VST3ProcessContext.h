#pragma once

#include "pluginterfaces/vst/ivstprocesscontext.h"

namespace Zorvik::Audio::DSP {
class ITransportInfo;
}

namespace Zorvik::Audio::VST3Host {

// The process context of a block from the host's transport (none: the sample rate and the
// system time only).
void FillProcessContext(Steinberg::Vst::ProcessContext& context, const DSP::ITransportInfo* transport,
                        double sampleRate);
// Moves the context on by n samples, for the next sub-block of the same host block.
void AdvanceProcessContext(Steinberg::Vst::ProcessContext& context, int n);

} // namespace Zorvik::Audio::VST3Host
