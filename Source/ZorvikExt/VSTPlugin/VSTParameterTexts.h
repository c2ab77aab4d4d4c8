#pragma once

#include "Zorvik/Audio/DSP/IFilter.h"

namespace ZorvikExt::VSTPlugin {

// The longest parameter text the effect hands a host; hosts give 24-byte buffers at least.
constexpr int kVSTParameterTextLength = 23;

// Host parameter index 0 is the bypass, then the filter's inputs, then its outputs.
// Names: "Bypass", the input's name, "OUT:" and the output's name, "Unknown" past the last.
void GetHostParameterName(const Zorvik::Audio::DSP::IFilter& filter, int index, char* text);
// Units: empty for the bypass and past the last parameter.
void GetHostParameterLabel(const Zorvik::Audio::DSP::IFilter& filter, int index, char* text);
// The description of a host parameter other than the bypass, or null past the last.
const Zorvik::DataModel::Objects::IConstParamInfo* GetHostParameterInfo(const Zorvik::Audio::DSP::IFilter& filter, int index);

} // namespace ZorvikExt::VSTPlugin
