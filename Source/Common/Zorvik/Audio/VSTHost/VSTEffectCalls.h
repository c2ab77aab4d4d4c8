#pragma once

#include "Platform/Vst2/Vst2Abi.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Zorvik::Audio::VSTHost {

class CVSTEffectFailure;

// Every call of ours into a hosted effect goes through these: no exception out of the plug-in
// goes further, and the end of the calling thread (pthread_exit, a cancellation) unwinding out of
// it goes on unwinding, rethrown. Either is recorded in the failure the effect carries (see
// AttachEffectFailure), after which the effect is called no more: the calls answer 0 and do
// nothing, but for effClose after an exception.

// The failure record the calls keep for the effect, attached to it (its resvd2) for them to find:
// one for each effect record, shared by whoever holds the effect (a plug-in may hand the same
// record to two instances). Null without an effect.
std::shared_ptr<CVSTEffectFailure> AttachEffectFailure(Platform::Vst2::AEffect* effect, const std::string& pluginName);

// The effect's dispatcher; 0 without an effect. A failure is told at once.
Platform::Vst2::VstIntPtr Dispatch(Platform::Vst2::AEffect* effect, int opcode, int index = 0,
                                   Platform::Vst2::VstIntPtr value = 0, void* pointer = nullptr, float option = 0.0f);

// The calls of a block: a failure is recorded, told once the slot lets the effect go.
// effProcessEvents.
void SendEffectEvents(Platform::Vst2::AEffect* effect, void* events);
// processReplacing; false, with the outputs silent, when the effect failed in it or before.
bool ProcessEffect(Platform::Vst2::AEffect* effect, float** inputs, float** outputs, int outputsCount, int frames);
// setParameter and getParameter (0 after a failure).
void SetEffectParameter(Platform::Vst2::AEffect* effect, int index, float value);
float GetEffectParameter(Platform::Vst2::AEffect* effect, int index);

// A text the effect writes for the request: plug-ins write past the sizes the interface gives,
// so the buffer is a zeroed 1,024 bytes and the text is read to `size` - 1 characters at most.
std::string AskEffectText(Platform::Vst2::AEffect* effect, int opcode, int index, int size);

// The chunk the effect gives for effGetChunk's index (0 bank, 1 program): empty when it gives
// none; false, with nothing read of it, when it reports more than Plugin::kMaxHostedStateBytes.
bool AskEffectChunk(Platform::Vst2::AEffect* effect, int index, const unsigned char*& bytes, std::size_t& size);

// The module file's name without folder and extension.
std::string GetModuleFileTitle(const char* path);

} // namespace Zorvik::Audio::VSTHost
