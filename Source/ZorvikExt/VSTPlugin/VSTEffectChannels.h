#pragma once

#include "Platform/Vst2/Vst2Abi.h"
#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/IIOConfiguration.h"

namespace ZorvikExt::VSTPlugin {

// The channel layout the host asked for through its speaker arrangements.
struct CVSTSpeakerState {
    int inputArrangement = -1;
    int outputArrangement = -1;
    int connectedInputs = 0;
    int connectedOutputs = 0;
};

// The I/O configuration of the process information that fits the connected channels with the
// least surplus; -1 (the default configuration) when none fits.
int ChooseIOConfiguration(const Zorvik::Audio::DSP::IProcessInfo& info, int connectedInputs, int connectedOutputs);

// Answers the host's pin request for one side: pins of the current configuration are active
// and carry their bus layout, pins that only the process information has are inactive, and
// pins past both answer false. The pin's arrangement stays as the host passed it when no bus
// covers it.
bool FillPinProperties(const Zorvik::Audio::DSP::IIOConfiguration* current,
    const Zorvik::Audio::DSP::IProcessInfo& info, bool inputSide, int index, int arrangement, int connected,
    Platform::Vst2::VstPinProperties* pin);

// Takes the host's speaker arrangements: each side takes its type and at most the effect's
// channels. A side that asks for more channels than the effect has, or that the host left
// out, forgets its type and makes the answer false.
bool ApplySpeakerArrangement(CVSTSpeakerState& state, const Platform::Vst2::VstSpeakerArrangement* inputs,
    const Platform::Vst2::VstSpeakerArrangement* outputs, int numInputs, int numOutputs);

// Points the stream records at the host's channels for a block and answers whether every
// sample of them lies within ±1e-10; no channels never count as silent. A channel the host
// left out counts as sound and keeps its record empty.
bool PointInputsAndTestSilence(Zorvik::Audio::DSP::CAudioStream* records, int count, float* const* channels, int samples);
// Points the stream records at the host's output channels for a block.
void PointOutputs(Zorvik::Audio::DSP::CAudioStream* records, int count, float* const* channels, int samples);

// Copies input i to output i for each connected output, the last connected input to the
// outputs past the inputs; nothing without a connected input.
void CopyInputsToOutputs(float* const* inputs, float* const* outputs, int samples, int connectedInputs,
    int connectedOutputs);

} // namespace ZorvikExt::VSTPlugin
