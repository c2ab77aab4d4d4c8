#pragma once

#include "Platform/Vst2/Vst2Abi.h"

#include <cstddef>
#include <string>

namespace Zorvik::Audio::VSTHost {

// The effect's dispatcher; 0 without an effect.
Platform::Vst2::VstIntPtr Dispatch(Platform::Vst2::AEffect* effect, int opcode, int index = 0,
                                   Platform::Vst2::VstIntPtr value = 0, void* pointer = nullptr, float option = 0.0f);

// A text the effect writes for the request: plug-ins write past the sizes the interface gives,
// so the buffer is a zeroed 1,024 bytes and the text is read to `size` - 1 characters at most.
std::string AskEffectText(Platform::Vst2::AEffect* effect, int opcode, int index, int size);

// The chunk the effect gives for effGetChunk's index (0 bank, 1 program): empty when it gives
// none; false, with nothing read of it, when it reports more than Plugin::kMaxHostedStateBytes.
bool AskEffectChunk(Platform::Vst2::AEffect* effect, int index, const unsigned char*& bytes, std::size_t& size);

// The module file's name without folder and extension.
std::string GetModuleFileTitle(const char* path);

} // namespace Zorvik::Audio::VSTHost
