#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"

#include "Zorvik/Audio/Plugin/HostedPluginLimits.h"
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

namespace Zorvik::Audio::VSTHost {

namespace {

namespace Vst2 = Platform::Vst2;

CVSTEffectFailure* FailureOf(const Vst2::AEffect* effect)
{
    return reinterpret_cast<CVSTEffectFailure*>(effect->resvd2);
}

// Whether the effect may be called: not after it failed, but for a close after an exception,
// which lets it end what it runs before its module goes.
bool MayCall(const Vst2::AEffect* effect, int opcode)
{
    const CVSTEffectFailure* failure = FailureOf(effect);
    if (failure == nullptr || !failure->HasFailed())
        return true;
    return opcode == Vst2::effClose && !failure->EndedThread();
}

// Runs the call into the effect; false when it failed in it (or had failed before). An effect
// without a record yet (just out of its entry point) is fenced all the same.
template <typename Call>
bool CallEffect(Vst2::AEffect* effect, const char* call, int opcode, bool tell, Call&& run)
{
    if (effect == nullptr || !MayCall(effect, opcode))
        return false;
    if (CVSTEffectFailure* failure = FailureOf(effect))
        return failure->Fence(call, opcode, tell, run);
    CVSTEffectFailure unrecorded("");
    return unrecorded.Fence(call, opcode, false, run);
}

} // namespace

std::shared_ptr<CVSTEffectFailure> AttachEffectFailure(Vst2::AEffect* effect, const std::string& pluginName)
{
    if (effect == nullptr)
        return nullptr;
    static std::mutex lock;
    static std::map<const Vst2::AEffect*, std::weak_ptr<CVSTEffectFailure>> records;
    const std::lock_guard guard(lock);
    for (auto record = records.begin(); record != records.end();)
        record = record->second.expired() ? records.erase(record) : std::next(record);
    std::shared_ptr<CVSTEffectFailure> failure = records[effect].lock();
    if (failure == nullptr) {
        failure = std::make_shared<CVSTEffectFailure>(pluginName);
        records[effect] = failure;
    }
    effect->resvd2 = reinterpret_cast<Vst2::VstIntPtr>(failure.get());
    return failure;
}

Vst2::VstIntPtr Dispatch(Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* pointer,
                         float option)
{
    Vst2::VstIntPtr answer = 0;
    CallEffect(effect, "dispatcher", opcode, true,
               [&] { answer = effect->dispatcher(effect, opcode, index, value, pointer, option); });
    return answer;
}

void SendEffectEvents(Vst2::AEffect* effect, void* events)
{
    CallEffect(effect, "dispatcher", Vst2::effProcessEvents, false,
               [&] { effect->dispatcher(effect, Vst2::effProcessEvents, 0, 0, events, 0.0f); });
}

bool ProcessEffect(Vst2::AEffect* effect, float** inputs, float** outputs, int outputsCount, int frames)
{
    if (CallEffect(effect, "processReplacing", -1, false,
                   [&] { effect->processReplacing(effect, inputs, outputs, frames); }))
        return true;
    for (int i = 0; i < outputsCount; ++i)
        if (outputs[i] != nullptr)
            std::fill(outputs[i], outputs[i] + frames, 0.0f);
    return false;
}

void SetEffectParameter(Vst2::AEffect* effect, int index, float value)
{
    CallEffect(effect, "setParameter", -1, false, [&] { effect->setParameter(effect, index, value); });
}

float GetEffectParameter(Vst2::AEffect* effect, int index)
{
    float value = 0.0f;
    CallEffect(effect, "getParameter", -1, false, [&] { value = effect->getParameter(effect, index); });
    return value;
}

std::string AskEffectText(Platform::Vst2::AEffect* effect, int opcode, int index, int size)
{
    char buffer[1024] = {};
    Dispatch(effect, opcode, index, 0, buffer);
    const int limit = size > 0 && size <= static_cast<int>(sizeof buffer) ? size - 1 : 0;
    return std::string(buffer, strnlen(buffer, static_cast<std::size_t>(limit)));
}

bool AskEffectChunk(Platform::Vst2::AEffect* effect, int index, const unsigned char*& bytes, std::size_t& size)
{
    void* chunk = nullptr;
    const Platform::Vst2::VstIntPtr answer = Dispatch(effect, Platform::Vst2::effGetChunk, index, 0, &chunk);
    bytes = nullptr;
    size = 0;
    if (chunk == nullptr || answer <= 0)
        return true;
    if (static_cast<std::uint64_t>(answer) > Plugin::kMaxHostedStateBytes)
        return false;
    bytes = static_cast<const unsigned char*>(chunk);
    size = static_cast<std::size_t>(answer);
    return true;
}

std::string GetModuleFileTitle(const char* path)
{
    std::string title = path != nullptr ? path : "";
    const std::size_t slash = title.find_last_of("/\\");
    if (slash != std::string::npos)
        title.erase(0, slash + 1);
    const std::size_t dot = title.rfind('.');
    if (dot != std::string::npos && dot > 0)
        title.erase(dot);
    return title;
}

} // namespace Zorvik::Audio::VSTHost
