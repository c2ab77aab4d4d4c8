#pragma once

#include "Platform/Vst2/AudioEffect.h"

namespace Platform {

// The VST 2.4 extensions of the effect base: events, pins, speaker arrangements, names,
// categories, capabilities and the host's time information.
class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(Vst2::audioMasterCallback audioMaster, Vst2::VstInt32 numPrograms, Vst2::VstInt32 numParams);

    Vst2::VstIntPtr dispatcher(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt) override;
    // Asks the host for MIDI when the effect takes it.
    void resume() override;

    virtual Vst2::VstInt32 processEvents(Vst2::VstEvents*) { return 0; }
    virtual bool canParameterBeAutomated(Vst2::VstInt32) { return true; }
    virtual bool string2parameter(Vst2::VstInt32, char*) { return false; }
    virtual bool getProgramNameIndexed(Vst2::VstInt32, Vst2::VstInt32, char*) { return false; }
    virtual bool getInputProperties(Vst2::VstInt32, Vst2::VstPinProperties*) { return false; }
    virtual bool getOutputProperties(Vst2::VstInt32, Vst2::VstPinProperties*) { return false; }
    virtual Vst2::VstInt32 getPlugCategory();
    virtual bool setSpeakerArrangement(Vst2::VstSpeakerArrangement*, Vst2::VstSpeakerArrangement*) { return false; }
    virtual bool setBypass(bool) { return false; }
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual Vst2::VstInt32 getVendorVersion() { return 0; }
    virtual Vst2::VstIntPtr vendorSpecific(Vst2::VstInt32, Vst2::VstIntPtr, void*, float) { return 0; }
    // 1 yes, -1 no, 0 unknown.
    virtual Vst2::VstInt32 canDo(char*) { return 0; }
    virtual Vst2::VstInt32 getGetTailSize() { return 0; }
    virtual Vst2::VstInt32 getVstVersion() { return Vst2::kVstVersionNumber; }
    virtual Vst2::VstInt32 getNumMidiInputChannels() { return 0; }
    virtual Vst2::VstInt32 getNumMidiOutputChannels() { return 0; }
    virtual Vst2::VstInt32 startProcess() { return 0; }
    virtual Vst2::VstInt32 stopProcess() { return 0; }
    virtual bool setProcessPrecision(Vst2::VstInt32 precision);

    virtual void isSynth(bool state = true);
    virtual void noTail(bool state = true);

    // Calls to the host.
    // The host's time information for the current block, or null; filter is a mask of the
    // time-information flags wanted.
    virtual Vst2::VstTimeInfo* getTimeInfo(Vst2::VstInt32 filter);
    virtual bool sendVstEventsToHost(Vst2::VstEvents* events);
    virtual bool ioChanged();
    virtual bool sizeWindow(Vst2::VstInt32 width, Vst2::VstInt32 height);
    // The host's answer: 1 yes, -1 no, 0 unknown.
    virtual Vst2::VstInt32 canHostDo(char* text);
    virtual void wantEvents(Vst2::VstInt32 filter = 1);
    virtual Vst2::VstInt32 updateDisplay();
    // The host's answer: kVstProcessLevelOffline while it renders offline, 0 when it does not say.
    virtual Vst2::VstInt32 getCurrentProcessLevel();
};

} // namespace Platform
