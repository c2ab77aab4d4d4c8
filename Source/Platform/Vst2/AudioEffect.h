#pragma once

#include "Platform/Vst2/Vst2Abi.h"

#include <atomic>
#include <cstdint>

namespace Platform {

class AEffEditor;

// The VST 2 effect base: owns the AEffect record handed to the host, turns the host's
// requests into virtual operations and offers the calls back to the host. The host deletes
// the effect through effClose. An effect holds the module that made it until then: a host that
// unloads the module with an instance still open (no effClose) leaves it mapped under the
// instance's threads, which a crash would otherwise end.
//
// No exception crosses a door of the effect (the dispatcher, the process calls, setParameter and
// getParameter) nor a call of the host: the door answers 0 (a block silence), the host's call is
// taken as answered with 0, and the effect tells it (TellFailedCall, TellFailedHostCall). A host's
// cancellation of its thread passes through, rethrown (Platform/System/HostCancellation.h).
class AudioEffect {
public:
    AudioEffect(Vst2::audioMasterCallback audioMaster, Vst2::VstInt32 numPrograms, Vst2::VstInt32 numParams);
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;
    virtual ~AudioEffect();

    virtual Vst2::VstIntPtr dispatcher(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt);

    // Lifecycle.
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float sampleRate) { m_sampleRate = sampleRate; }
    virtual void setBlockSize(Vst2::VstInt32 blockSize) { m_blockSize = blockSize; }

    // Programs.
    virtual void setProgram(Vst2::VstInt32 program) { m_curProgram = program; }
    virtual Vst2::VstInt32 getProgram() { return m_curProgram; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { name[0] = 0; }
    virtual Vst2::VstInt32 getChunk(void** data, bool isPreset);
    virtual Vst2::VstInt32 setChunk(void* data, Vst2::VstInt32 byteSize, bool isPreset);

    // Parameters.
    virtual void setParameter(Vst2::VstInt32, float) {}
    virtual float getParameter(Vst2::VstInt32) { return 0.0f; }
    // Sets the value and tells the host to record it as automation.
    virtual void setParameterAutomated(Vst2::VstInt32 index, float value);
    virtual void getParameterLabel(Vst2::VstInt32, char* label) { label[0] = 0; }
    virtual void getParameterDisplay(Vst2::VstInt32, char* text) { text[0] = 0; }
    virtual void getParameterName(Vst2::VstInt32, char* text) { text[0] = 0; }

    // Processing.
    virtual void processReplacing(float** inputs, float** outputs, Vst2::VstInt32 sampleFrames) = 0;
    virtual void processDoubleReplacing(double**, double**, Vst2::VstInt32) {}

    // Set-up of the record.
    virtual void setUniqueID(Vst2::VstInt32 id) { m_effect.uniqueID = id; }
    virtual void setNumInputs(Vst2::VstInt32 count) { m_effect.numInputs = count; }
    virtual void setNumOutputs(Vst2::VstInt32 count) { m_effect.numOutputs = count; }
    virtual void setInitialDelay(Vst2::VstInt32 delay) { m_effect.initialDelay = delay; }
    virtual void canProcessReplacing(bool state = true);
    virtual void canDoubleReplacing(bool state = true);
    virtual void programsAreChunks(bool state = true);
    // Installs the editor, which the effect then owns, and announces it to the host.
    virtual void setEditor(AEffEditor* editor);
    virtual AEffEditor* getEditor() { return m_editor; }
    virtual Vst2::AEffect* getAeffect() { return &m_effect; }
    virtual float getSampleRate() { return m_sampleRate; }
    virtual Vst2::VstInt32 getBlockSize() { return m_blockSize; }

    // Calls to the host.
    virtual Vst2::VstInt32 getMasterVersion();
    virtual void beginEdit(Vst2::VstInt32 index);
    virtual void endEdit(Vst2::VstInt32 index);

    static AudioEffect* FromEffect(Vst2::AEffect* effect);

    // The doors the host comes in by.
    enum class EDoor { kDispatcher, kProcessReplacing, kProcessDoubleReplacing, kSetParameter, kGetParameter };
    static const char* GetDoorName(EDoor door);
    // A door failed with an exception (its text; null when it has none). The dispatcher's
    // failures are told each time, with their opcode; those of the other doors, which a host calls
    // for every block, once per door.
    void NoteFailedCall(EDoor door, int opcode, const char* reason);

protected:
    // Where a failure goes: the effect's log. The door's name, the dispatcher's opcode (-1 for
    // the other doors). The defaults tell nobody.
    virtual void TellFailedCall(const char*, int, const char*) {}
    // A call of the host threw: told once per opcode.
    virtual void TellFailedHostCall(int, const char*) {}

    void SetFlag(int flag, bool state);
    Vst2::VstIntPtr CallHost(Vst2::VstInt32 opcode, Vst2::VstInt32 index = 0, Vst2::VstIntPtr value = 0,
        void* ptr = nullptr, float opt = 0.0f);

    Vst2::audioMasterCallback m_audioMaster;
    AEffEditor* m_editor = nullptr;
    float m_sampleRate = 44100.0f;
    Vst2::VstInt32 m_blockSize = 1024;
    Vst2::VstInt32 m_numPrograms;
    Vst2::VstInt32 m_numParams;
    Vst2::VstInt32 m_curProgram = 0;
    Vst2::AEffect m_effect;

private:
    void NoteFailedHostCall(int opcode, const char* reason);

    // Taken on the host's thread in the host's call that makes the effect, given back in its
    // effClose (ModuleHold).
    void* m_moduleHold;
    // The doors (bits by door) and the host's opcodes (bit 63 for 63 and above) whose failure
    // was told.
    std::atomic<std::uint32_t> m_toldDoors{0};
    std::atomic<std::uint64_t> m_toldHostCalls{0};
};

} // namespace Platform
