#pragma once

#include "Platform/Vst2/AudioEffectX.h"
#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "ZorvikExt/VSTPlugin/CVSTLatencyReport.h"
#include "ZorvikExt/VSTPlugin/CVSTMIDITarget.h"
#include "ZorvikExt/VSTPlugin/CVSTParamsAdapter.h"
#include "ZorvikExt/VSTPlugin/CVSTReceivedEvents.h"
#include "ZorvikExt/VSTPlugin/CVSTTransportInfo.h"
#include "ZorvikExt/VSTPlugin/VSTEffectChannels.h"

#include <atomic>
#include <memory>

namespace ZorvikExt::VSTPlugin {

// The VST 2.4 effect of one plug-in instance: the plug-in internals (filter, editor object,
// presets, message loop) in front of a host. Host parameter 0 is the bypass, then come the
// filter's input parameters, then its output parameters. The state travels as a chunk.
//
// Threads: processReplacing and processEvents come on the host's audio thread and take the
// internals' process lock for the block, as resume and suspend do; the other requests come on
// the host's GUI or main thread; the latency report and the watchdog's output command run on
// the internals' message loop, or in the host's idle calls while the editor is open.
class CVSTPlug : public Platform::AudioEffectX, public virtual Zorvik::Serialization::ISerializable {
public:
    // Takes the filter and the editor object of the definition; the settings are the
    // process's.
    CVSTPlug(Platform::Vst2::audioMasterCallback host, const Zorvik::Audio::Plugin::CAudioPluginDefinition& definition);
    // With settings of the caller's (not owned) and, when given, timers the caller drives.
    CVSTPlug(Platform::Vst2::audioMasterCallback host, const Zorvik::Audio::Plugin::CAudioPluginDefinition& definition,
        Zorvik::Audio::Plugin::IStaticSettings* settings, Zorvik::System::ITimerProvider* timers);
    ~CVSTPlug() override;

    // Installs the editor wrapper (owned from here on) and connects the editor object to the
    // instance once more.
    void InstallEditor(Platform::AEffEditor* editor);
    Zorvik::Audio::Plugin::IPluginGUI* GetGUI() { return m_internals.GetGUI(); }
    Zorvik::Audio::Plugin::CAudioPluginInternalsBase& GetInternals() { return m_internals; }

    // The host's idle calls also run the internals' timers, until the editor closes: the
    // internals' loop thread sleeps while the host calls in anyway. Its fence is the door's
    // (Platform::AudioEffect).
    Platform::Vst2::VstIntPtr dispatcher(Platform::Vst2::VstInt32 opcode, Platform::Vst2::VstInt32 index,
                                         Platform::Vst2::VstIntPtr value, void* ptr, float opt) override;

    // Lifecycle and processing.
    void open() override;
    void suspend() override;
    void resume() override;
    void processReplacing(float** inputs, float** outputs, Platform::Vst2::VstInt32 sampleFrames) override;
    Platform::Vst2::VstInt32 processEvents(Platform::Vst2::VstEvents* events) override;

    // Parameters.
    void setParameter(Platform::Vst2::VstInt32 index, float value) override;
    float getParameter(Platform::Vst2::VstInt32 index) override;
    void setParameterAutomated(Platform::Vst2::VstInt32 index, float value) override;
    void getParameterName(Platform::Vst2::VstInt32 index, char* text) override;
    void getParameterLabel(Platform::Vst2::VstInt32 index, char* text) override;
    void getParameterDisplay(Platform::Vst2::VstInt32 index, char* text) override;
    bool setBypass(bool on) override;

    // One program, whose state is the chunk.
    void setProgram(Platform::Vst2::VstInt32) override {}
    void setProgramName(char*) override {}
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(Platform::Vst2::VstInt32 category, Platform::Vst2::VstInt32 index, char* text) override;
    Platform::Vst2::VstInt32 getChunk(void** data, bool isPreset) override;
    Platform::Vst2::VstInt32 setChunk(void* data, Platform::Vst2::VstInt32 byteSize, bool isPreset) override;

    // Channels.
    bool getInputProperties(Platform::Vst2::VstInt32 index, Platform::Vst2::VstPinProperties* properties) override;
    bool getOutputProperties(Platform::Vst2::VstInt32 index, Platform::Vst2::VstPinProperties* properties) override;
    bool setSpeakerArrangement(Platform::Vst2::VstSpeakerArrangement* inputs,
        Platform::Vst2::VstSpeakerArrangement* outputs) override;

    // Texts and capabilities.
    bool getEffectName(char* name) override;
    bool getProductString(char* text) override;
    bool getVendorString(char* text) override;
    Platform::Vst2::VstInt32 getVendorVersion() override;
    Platform::Vst2::VstInt32 getPlugCategory() override;
    Platform::Vst2::VstInt32 canDo(char* text) override;
    // The queries of VSTVendorQueries.h.
    Platform::Vst2::VstIntPtr vendorSpecific(Platform::Vst2::VstInt32 index, Platform::Vst2::VstIntPtr value, void* ptr,
                                             float opt) override;
    Platform::Vst2::VstInt32 getGetTailSize() override;
    Platform::Vst2::VstInt32 getVstVersion() override { return 2400; }
    Platform::Vst2::VstInt32 getNumMidiInputChannels() override { return 16; }
    Platform::Vst2::VstInt32 getNumMidiOutputChannels() override { return 16; }

    // The state: the internals', read with host notification off so that restored values do
    // not go back to the host as edits.
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override;

protected:
    // For a filter configuration without outputs: the host hears the inputs.
    virtual void CopyInputsToOutputs(float** inputs, float** outputs, int samples);
    // Samples added to the filter's latency in every report.
    virtual int GetAdditionalLatency() { return 0; }
    // Failures of the doors and of the host's calls go to the product's log (VSTCallFailure.h).
    void TellFailedCall(const char* call, int opcode, const char* reason) override;
    void TellFailedHostCall(int opcode, const char* reason) override;

private:
    void Construct();
    Zorvik::Audio::DSP::FilterSetupData MakeSetup(bool applyDefaults, int maxBlockSize, int inputs, int outputs) const;
    // Set up again for the channels the host connected, without applying defaults.
    void SetupForConnectedChannels();
    int ChooseConfiguration() const;
    const Zorvik::Audio::DSP::IIOConfiguration* CurrentConfiguration() const;
    Platform::Vst2::VstInt32 FillPin(bool inputSide, Platform::Vst2::VstInt32 index,
        Platform::Vst2::VstPinProperties* properties);
    // The adapter of a host parameter index (inputs first, then outputs); null past the last.
    CVSTParamAdapter* AdapterAtHostIndex(Platform::Vst2::VstInt32 index);
    bool IsAutomatedOutput(int outputIndex);
    // Hands the events gathered so far to the host, then empties the list.
    void SendOutgoingEvents();
    void ReportLatency();
    // Output values, their automation and their MIDI to the host (inside the block's
    // output-data step).
    bool PushOutputsToHost();
    bool UpdateHostOutputs();
    bool ReportLatencyChange();

    Zorvik::Audio::Plugin::CAudioPluginInternalsBase m_internals;
    // The host's transport as the current block's filter reads it (forgotten at each block).
    CVSTTransportInfo m_blockTransport;
    // Both are written on one thread and read on another (the host's GUI and audio threads).
    std::atomic<bool> m_bypassed{false};
    std::unique_ptr<Zorvik::Audio::DSP::CAudioStream[]> m_inputStreams;
    int m_inputStreamsCount = 0;
    std::unique_ptr<Zorvik::Audio::DSP::CAudioStream[]> m_outputStreams;
    int m_outputStreamsCount = 0;
    CVSTParamsAdapter m_inputParams;
    CConstVSTParamsAdapter m_outputParams;
    CVSTSpeakerState m_speakers;
    CVSTLatencyReport m_latency;
    std::atomic<int> m_tailSize{0};
    CVSTOutgoingEvents m_outgoingEvents;
    CVSTReceivedEvents m_receivedEvents;
    Zorvik::Audio::MIDI::CMIDIEvent m_outputScratchEvent;
    // The last control change of an event list; made once, since a message allocates.
    Zorvik::Audio::Plugin::CMIDICCMessage m_receivedCC;
    Zorvik::Core::CCharString m_chunkText;
    Zorvik::Core::TCommand<CVSTPlug> m_outputUpdateCommand{this, &CVSTPlug::UpdateHostOutputs};
    Zorvik::Core::TCommand<CVSTPlug> m_latencyReportCommand{this, &CVSTPlug::ReportLatencyChange};
    Zorvik::Core::TCommand<CVSTPlug> m_pushOutputsCommand{this, &CVSTPlug::PushOutputsToHost};
    bool m_hostSendsTimeInfo = false;
};

} // namespace ZorvikExt::VSTPlugin
