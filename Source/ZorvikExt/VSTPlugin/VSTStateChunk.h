#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace ZorvikExt::VSTPlugin {

// The state the effect hands the host as its chunk: XML with the root "Preset", in attribute
// mode. The chunk is the text with its terminating zero; answers its size, 0 when the state
// could not be written (the text is then empty).
int WriteStateChunk(const Zorvik::Serialization::ISerialize& state, Zorvik::Core::CCharString& text);

// Reads a state from a host chunk: at most size bytes, up to the first zero. Nothing is read
// when the chunk does not parse; answers what the read answered.
bool ReadStateChunk(const void* data, int size, Zorvik::Serialization::IDeSerialize& state);

} // namespace ZorvikExt::VSTPlugin
