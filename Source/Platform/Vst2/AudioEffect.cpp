#include "Platform/Vst2/AudioEffect.h"

#include "Platform/System/HostCancellation.h"
#include "Platform/System/ModuleHold.h"
#include "Platform/Vst2/AEffEditor.h"
#include "Platform/Win32/CThreadQueues.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace Platform {

namespace {

// Runs a door's work; false when it threw, which the effect notes. A host's cancellation of the
// thread passes through.
template <class Work>
bool RunDoor(AudioEffect& effect, AudioEffect::EDoor door, int opcode, Work&& work)
{
    try {
        work();
        return true;
    } catch (const ThreadEnding&) {
        throw;
    } catch (const std::exception& error) {
        effect.NoteFailedCall(door, opcode, error.what());
    } catch (...) {
        effect.NoteFailedCall(door, opcode, nullptr);
    }
    return false;
}

// A block that failed leaves nothing half-written for the host.
template <class Sample>
void SilenceOutputs(const Vst2::AEffect* e, Sample** outputs, int frames)
{
    if (outputs == nullptr || frames <= 0)
        return;
    for (int channel = 0; channel < e->numOutputs; ++channel) {
        if (outputs[channel] != nullptr)
            std::fill(outputs[channel], outputs[channel] + frames, Sample(0));
    }
}

// A destructor is no place to unwind from: a door nested here keeps the host's cancellation
// waiting in the host's callbacks as well.
void DeleteEffect(AudioEffect* effect)
{
    const CHostCancellationDeferral deferral;
    delete effect;
}

// The host's cancellation waits while the call runs, and is acted on as it leaves.
Vst2::VstIntPtr DispatchToEffect(Vst2::AEffect* e, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    Vst2::VstIntPtr result = 0;
    {
        const CHostCancellationDeferral deferral;
        AudioEffect* effect = AudioEffect::FromEffect(e);
        if (effect == nullptr)
            return 0;
        try {
            RunDoor(*effect, AudioEffect::EDoor::kDispatcher, opcode,
                [&] { result = effect->dispatcher(opcode, index, value, ptr, opt); });
        } catch (const ThreadEnding&) {
            // A thread the host ends inside its effClose still gives the instance up.
            if (opcode == Vst2::effClose)
                DeleteEffect(effect);
            throw;
        }
        // The host gives the effect up with effClose; nothing of it may be used afterwards.
        // The host's threads that used windows of ours without keeping any (its editor thread
        // after the editor closed, a thread that only sent to another) keep nothing of the module.
        if (opcode == Vst2::effClose) {
            DeleteEffect(effect);
            CThreadQueues::GetInstance().ReleaseIdleQueues();
        }
    }
    ActOnHostCancellation();
    return result;
}

// The block paths make no system call, so nothing there acts on a cancellation but the host's
// own callback: they defer nothing.
void ProcessReplacingOfEffect(Vst2::AEffect* e, float** inputs, float** outputs, int frames)
{
    if (AudioEffect* effect = AudioEffect::FromEffect(e)) {
        if (!RunDoor(*effect, AudioEffect::EDoor::kProcessReplacing, -1,
                [&] { effect->processReplacing(inputs, outputs, frames); }))
            SilenceOutputs(e, outputs, frames);
    }
}

void ProcessDoubleOfEffect(Vst2::AEffect* e, double** inputs, double** outputs, int frames)
{
    if (AudioEffect* effect = AudioEffect::FromEffect(e)) {
        if (!RunDoor(*effect, AudioEffect::EDoor::kProcessDoubleReplacing, -1,
                [&] { effect->processDoubleReplacing(inputs, outputs, frames); }))
            SilenceOutputs(e, outputs, frames);
    }
}

// The accumulating process call of old hosts is not offered; it leaves the outputs alone.
void ProcessAccumulatingOfEffect(Vst2::AEffect*, float**, float**, int) {}

void SetParameterOfEffect(Vst2::AEffect* e, int index, float value)
{
    if (AudioEffect* effect = AudioEffect::FromEffect(e))
        RunDoor(*effect, AudioEffect::EDoor::kSetParameter, -1, [&] { effect->setParameter(index, value); });
}

float GetParameterOfEffect(Vst2::AEffect* e, int index)
{
    AudioEffect* effect = AudioEffect::FromEffect(e);
    float value = 0.0f;
    if (effect != nullptr)
        RunDoor(*effect, AudioEffect::EDoor::kGetParameter, -1, [&] { value = effect->getParameter(index); });
    return value;
}

} // namespace

AudioEffect::AudioEffect(Vst2::audioMasterCallback audioMaster, Vst2::VstInt32 numPrograms, Vst2::VstInt32 numParams)
    : m_audioMaster(audioMaster), m_numPrograms(numPrograms), m_numParams(numParams),
      m_moduleHold(HoldOwnModule())
{
    std::memset(&m_effect, 0, sizeof(m_effect));
    m_effect.magic = kEffectMagic;
    m_effect.dispatcher = DispatchToEffect;
    m_effect.process = ProcessAccumulatingOfEffect;
    m_effect.setParameter = SetParameterOfEffect;
    m_effect.getParameter = GetParameterOfEffect;
    m_effect.numPrograms = numPrograms;
    m_effect.numParams = numParams;
    m_effect.numInputs = 1;
    m_effect.numOutputs = 2;
    m_effect.object = this;
    m_effect.version = 1;
    m_effect.processReplacing = ProcessReplacingOfEffect;
    m_effect.processDoubleReplacing = ProcessDoubleOfEffect;
}

AudioEffect::~AudioEffect()
{
    delete m_editor;
    // A host that kept the record after effClose finds no effect behind it.
    m_effect.object = nullptr;
    // Within the host's effClose, whose own reference keeps the module while the call runs.
    ReleaseOwnModule(m_moduleHold);
}

AudioEffect* AudioEffect::FromEffect(Vst2::AEffect* effect)
{
    return effect != nullptr ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

Vst2::VstIntPtr AudioEffect::dispatcher(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case Vst2::effOpen: open(); return 0;
    case Vst2::effClose: close(); return 0;
    case Vst2::effSetProgram:
        if (value >= 0 && value < m_numPrograms)
            setProgram(static_cast<Vst2::VstInt32>(value));
        return 0;
    case Vst2::effGetProgram: return getProgram();
    case Vst2::effSetProgramName:
        if (text != nullptr)
            setProgramName(text);
        return 0;
    case Vst2::effGetProgramName:
        if (text != nullptr)
            getProgramName(text);
        return 0;
    case Vst2::effGetParamLabel:
        if (text != nullptr)
            getParameterLabel(index, text);
        return 0;
    case Vst2::effGetParamDisplay:
        if (text != nullptr)
            getParameterDisplay(index, text);
        return 0;
    case Vst2::effGetParamName:
        if (text != nullptr)
            getParameterName(index, text);
        return 0;
    case Vst2::effSetSampleRate: setSampleRate(opt); return 0;
    case Vst2::effSetBlockSize: setBlockSize(static_cast<Vst2::VstInt32>(value)); return 0;
    case Vst2::effMainsChanged:
        if (value == 0)
            suspend();
        else
            resume();
        return 0;
    case Vst2::effEditGetRect:
        if (m_editor == nullptr || ptr == nullptr)
            return 0;
        return m_editor->getRect(static_cast<Vst2::ERect**>(ptr)) ? 1 : 0;
    case Vst2::effEditOpen: return m_editor != nullptr && m_editor->open(ptr) ? 1 : 0;
    case Vst2::effEditClose:
        if (m_editor != nullptr)
            m_editor->close();
        return 0;
    case Vst2::effEditIdle:
        if (m_editor != nullptr)
            m_editor->idle();
        return 0;
    case Vst2::effGetChunk:
        if (ptr == nullptr)
            return 0;
        return getChunk(static_cast<void**>(ptr), index != 0);
    case Vst2::effSetChunk: return setChunk(ptr, static_cast<Vst2::VstInt32>(value), index != 0);
    default: return 0;
    }
}

Vst2::VstInt32 AudioEffect::getChunk(void** data, bool)
{
    *data = nullptr;
    return 0;
}

Vst2::VstInt32 AudioEffect::setChunk(void*, Vst2::VstInt32, bool)
{
    return 0;
}

void AudioEffect::setParameterAutomated(Vst2::VstInt32 index, float value)
{
    setParameter(index, value);
    CallHost(Vst2::audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::SetFlag(int flag, bool state)
{
    if (state)
        m_effect.flags |= flag;
    else
        m_effect.flags &= ~static_cast<Vst2::VstIntPtr>(flag);
}

void AudioEffect::canProcessReplacing(bool state)
{
    SetFlag(Vst2::effFlagsCanReplacing, state);
}

void AudioEffect::canDoubleReplacing(bool state)
{
    SetFlag(Vst2::effFlagsCanDoubleReplacing, state);
}

void AudioEffect::programsAreChunks(bool state)
{
    SetFlag(Vst2::effFlagsProgramChunks, state);
}

void AudioEffect::setEditor(AEffEditor* editor)
{
    if (editor == m_editor)
        return;
    delete m_editor;
    m_editor = editor;
    SetFlag(Vst2::effFlagsHasEditor, editor != nullptr);
}

// Every call of the host, from every thread, comes through here: the one fence. Nothing is made
// or asked of the system unless the host threw.
Vst2::VstIntPtr AudioEffect::CallHost(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    if (m_audioMaster == nullptr)
        return 0;
    try {
        const CHostCallbackCancellation hostSetting;
        return m_audioMaster(&m_effect, opcode, index, value, ptr, opt);
    } catch (const ThreadEnding&) {
        throw;
    } catch (const std::exception& error) {
        NoteFailedHostCall(opcode, error.what());
    } catch (...) {
        NoteFailedHostCall(opcode, nullptr);
    }
    return 0;
}

const char* AudioEffect::GetDoorName(EDoor door)
{
    switch (door) {
    case EDoor::kDispatcher: return "dispatcher";
    case EDoor::kProcessReplacing: return "processReplacing";
    case EDoor::kProcessDoubleReplacing: return "processDoubleReplacing";
    case EDoor::kSetParameter: return "setParameter";
    case EDoor::kGetParameter: return "getParameter";
    }
    return "";
}

void AudioEffect::NoteFailedCall(EDoor door, int opcode, const char* reason)
{
    const std::uint32_t bit = std::uint32_t{1} << static_cast<int>(door);
    if (door == EDoor::kDispatcher || (m_toldDoors.fetch_or(bit) & bit) == 0)
        TellFailedCall(GetDoorName(door), door == EDoor::kDispatcher ? opcode : -1, reason);
}

void AudioEffect::NoteFailedHostCall(int opcode, const char* reason)
{
    const std::uint64_t bit = std::uint64_t{1} << std::clamp(opcode, 0, 63);
    if ((m_toldHostCalls.fetch_or(bit) & bit) == 0)
        TellFailedHostCall(opcode, reason);
}

Vst2::VstInt32 AudioEffect::getMasterVersion()
{
    const Vst2::VstIntPtr version = CallHost(Vst2::audioMasterVersion);
    return version != 0 ? static_cast<Vst2::VstInt32>(version) : 1;
}

void AudioEffect::beginEdit(Vst2::VstInt32 index)
{
    CallHost(Vst2::audioMasterBeginEdit, index);
}

void AudioEffect::endEdit(Vst2::VstInt32 index)
{
    CallHost(Vst2::audioMasterEndEdit, index);
}

} // namespace Platform
