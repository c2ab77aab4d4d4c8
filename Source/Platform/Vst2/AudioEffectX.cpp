/*
 * Routes host requests to the effect's virtual methods and carries the effect's own requests back
 * to the host. dispatcher checks and casts the raw arguments for the opcodes it knows and leaves
 * the rest to AudioEffect::dispatcher. In the other direction, small wrappers place their
 * arguments in a CallHost request and convert the integer answer. getPlugCategory and
 * setProcessPrecision answer from m_effect.flags, so the flags must be set before the host asks.
 */
#include "Platform/Vst2/AudioEffectX.h"

#include <cstring>

namespace Platform {

AudioEffectX::AudioEffectX(Vst2::audioMasterCallback audioMaster, Vst2::VstInt32 numPrograms, Vst2::VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams)
{
}

Vst2::VstIntPtr AudioEffectX::dispatcher(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    // Several opcodes carry text in ptr; each case that uses it tests for null first.
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case Vst2::effProcessEvents: return ptr != nullptr ? processEvents(static_cast<Vst2::VstEvents*>(ptr)) : 0;
    case Vst2::effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
    case Vst2::effString2Parameter: return text != nullptr && string2parameter(index, text) ? 1 : 0;
    // The arguments change places: value becomes the method's first argument and index its second.
    case Vst2::effGetProgramNameIndexed:
        return text != nullptr && getProgramNameIndexed(static_cast<Vst2::VstInt32>(value), index, text) ? 1 : 0;
    case Vst2::effGetInputProperties:
        return ptr != nullptr && getInputProperties(index, static_cast<Vst2::VstPinProperties*>(ptr)) ? 1 : 0;
    case Vst2::effGetOutputProperties:
        return ptr != nullptr && getOutputProperties(index, static_cast<Vst2::VstPinProperties*>(ptr)) ? 1 : 0;
    case Vst2::effGetPlugCategory: return getPlugCategory();
    // Both arguments are pointers, the first one travelling as an integer in value. They are
    // handed on as they came, null included.
    case Vst2::effSetSpeakerArrangement:
        return setSpeakerArrangement(reinterpret_cast<Vst2::VstSpeakerArrangement*>(value),
                   static_cast<Vst2::VstSpeakerArrangement*>(ptr)) ? 1 : 0;
    case Vst2::effSetBypass: return setBypass(value != 0) ? 1 : 0;
    case Vst2::effGetEffectName: return text != nullptr && getEffectName(text) ? 1 : 0;
    case Vst2::effGetVendorString: return text != nullptr && getVendorString(text) ? 1 : 0;
    case Vst2::effGetProductString: return text != nullptr && getProductString(text) ? 1 : 0;
    case Vst2::effGetVendorVersion: return getVendorVersion();
    case Vst2::effVendorSpecific: return vendorSpecific(index, value, ptr, opt);
    case Vst2::effCanDo: return text != nullptr ? canDo(text) : 0;
    case Vst2::effGetTailSize: return getGetTailSize();
    case Vst2::effGetVstVersion: return getVstVersion();
    // Answered here, so these opcodes do not reach the base dispatcher.
    case Vst2::effEditKeyDown:
    case Vst2::effEditKeyUp:
    case Vst2::effSetEditKnobMode: return 0;
    case Vst2::effStartProcess: return startProcess();
    case Vst2::effStopProcess: return stopProcess();
    case Vst2::effSetProcessPrecision: return setProcessPrecision(static_cast<Vst2::VstInt32>(value)) ? 1 : 0;
    case Vst2::effGetNumMidiInputChannels: return getNumMidiInputChannels();
    case Vst2::effGetNumMidiOutputChannels: return getNumMidiOutputChannels();
    default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::resume()
{
    // canDo takes a char*, to which a string literal does not convert, hence the local array.
    char receivesMidi[] = "receiveVstMidiEvent";
    // Only a definite yes counts. The default canDo answers 0, so an effect that does not override
    // it requests no events.
    if (canDo(receivesMidi) == 1)
        wantEvents();
}

Vst2::VstInt32 AudioEffectX::getPlugCategory()
{
    // An effect of another category has to override this method.
    return (m_effect.flags & Vst2::effFlagsIsSynth) != 0 ? Vst2::kPlugCategSynth : Vst2::kPlugCategUnknown;
}

bool AudioEffectX::setProcessPrecision(Vst2::VstInt32 precision)
{
    // Single precision always; double only when announced.
    if (precision == 0)
        return true;
    // Any precision other than 0 is treated as double.
    return (m_effect.flags & Vst2::effFlagsCanDoubleReplacing) != 0;
}

void AudioEffectX::isSynth(bool state)
{
    SetFlag(Vst2::effFlagsIsSynth, state);
}

void AudioEffectX::noTail(bool state)
{
    SetFlag(Vst2::effFlagsNoSoundInStop, state);
}

Vst2::VstTimeInfo* AudioEffectX::getTimeInfo(Vst2::VstInt32 filter)
{
    // The host answers with an address in integer form; 0 becomes a null pointer, which callers
    // must expect.
    return reinterpret_cast<Vst2::VstTimeInfo*>(CallHost(Vst2::audioMasterGetTime, 0, filter));
}

bool AudioEffectX::sendVstEventsToHost(Vst2::VstEvents* events)
{
    // Only an answer of exactly 1 is success, while ioChanged and sizeWindow accept any nonzero
    // answer.
    return CallHost(Vst2::audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::ioChanged()
{
    return CallHost(Vst2::audioMasterIOChanged) != 0;
}

bool AudioEffectX::sizeWindow(Vst2::VstInt32 width, Vst2::VstInt32 height)
{
    // Width travels in the index argument and height in the value argument.
    return CallHost(Vst2::audioMasterSizeWindow, width, height) != 0;
}

Vst2::VstInt32 AudioEffectX::canHostDo(char* text)
{
    return static_cast<Vst2::VstInt32>(CallHost(Vst2::audioMasterCanDo, 0, 0, text));
}

void AudioEffectX::wantEvents(Vst2::VstInt32 filter)
{
    CallHost(Vst2::audioMasterWantMidi, 0, filter);
}

Vst2::VstInt32 AudioEffectX::updateDisplay()
{
    return static_cast<Vst2::VstInt32>(CallHost(Vst2::audioMasterUpdateDisplay));
}

Vst2::VstInt32 AudioEffectX::getCurrentProcessLevel()
{
    return static_cast<Vst2::VstInt32>(CallHost(Vst2::audioMasterGetCurrentProcessLevel));
}

} // namespace Platform
