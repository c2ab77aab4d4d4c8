// The product of the test module: a stereo gain filter on the base filter and a small effect
// around it, so the tests can load a module built as the product's is and drive it through
// the VST 2 ABI from a host.
#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Platform/Vst2/AudioEffectX.h"
#include "TestGainFilter.h"
#include "ZorvikExt/VSTModule/PluginDefinitionProvider.h"
#include "ZorvikExt/VSTPlugin/CVSTMIDITarget.h"
#include "ZorvikExt/VSTPlugin/CVSTTransportInfo.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

namespace DSP = Zorvik::Audio::DSP;
using ZorvikTest::CTestGainFilter;
namespace Vst2 = Platform::Vst2;

// One parameter, the gain: the host's 0..1 maps to 0..2.
class CTestGainEffect : public Platform::AudioEffectX {
public:
    static constexpr int kMaxReceived = 256;

    CTestGainEffect(Vst2::audioMasterCallback host, CTestGainFilter* filter)
        : AudioEffectX(host, 1, 1), m_filter(filter)
    {
        setNumInputs(2);
        setNumOutputs(2);
        canProcessReplacing();
    }

    void open() override
    {
        char sendsTime[] = "sendVstTimeInfo";
        m_hostSendsTime = canHostDo(sendsTime) == 1;
    }
    void resume() override
    {
        DSP::FilterSetupData setup;
        setup.applyDefaults = false;
        setup.maxBlockSize = getBlockSize();
        setup.variationsCount = 1;
        m_filter->Setup(getSampleRate(), setup);
        AudioEffectX::resume();
    }
    void setParameter(Vst2::VstInt32 index, float value) override
    {
        if (index == 0)
            m_filter->SetGain(2.0 * std::clamp(value, 0.0f, 1.0f));
    }
    float getParameter(Vst2::VstInt32 index) override
    {
        return index == 0 ? static_cast<float>(m_filter->GetGain() / 2.0) : 0.0f;
    }
    void getParameterName(Vst2::VstInt32 index, char* text) override
    {
        Vst2::CopyHostText(text, index == 0 ? "Gain" : "", 24);
    }
    bool getEffectName(char* name) override
    {
        Vst2::CopyHostText(name, m_filter->GetProductInfo()->GetName(), Vst2::kVstMaxEffectNameLen);
        return true;
    }
    Vst2::VstInt32 canDo(char* text) override
    {
        return std::strcmp(text, "receiveVstMidiEvent") == 0 ? 1 : 0;
    }
    // Setup's sample rate, in Hz, for the tests to see what the filter was given.
    Vst2::VstIntPtr vendorSpecific(Vst2::VstInt32, Vst2::VstIntPtr, void*, float) override
    {
        return static_cast<Vst2::VstIntPtr>(m_filter->GetSetupSampleRate());
    }
    Vst2::VstInt32 processEvents(Vst2::VstEvents* events) override
    {
        for (int i = 0; i < events->numEvents && m_receivedCount < kMaxReceived; ++i) {
            if (events->events[i] == nullptr || static_cast<int>(events->events[i]->type) != Vst2::kVstMidiType)
                continue;
            const auto* midi = reinterpret_cast<const Vst2::VstMidiEvent*>(events->events[i]);
            Zorvik::Audio::MIDI::CMIDIEvent& event = m_received[m_receivedCount++];
            for (int b = 0; b < 3; ++b)
                event.GetData()[b] = static_cast<unsigned char>(midi->midiData[b]);
            event.SetSize(3);
            event.SetTimeStamp(midi->deltaFrames);
        }
        return 1;
    }

    void processReplacing(float** inputs, float** outputs, Vst2::VstInt32 frames) override
    {
        for (int c = 0; c < 2; ++c) {
            m_inputStreams[c].SetBuffer(inputs[c]);
            m_inputStreams[c].SetSize(frames);
            m_outputStreams[c].SetBuffer(outputs[c]);
            m_outputStreams[c].SetSize(frames);
        }
        ZorvikExt::VSTPlugin::CVSTMIDITarget target(&m_outgoing);
        ZorvikExt::VSTPlugin::CVSTTransportInfo transport(this);
        DSP::FilterProcessData data;
        data.inputs = &m_inputs;
        data.outputs = &m_outputs;
        data.samplesCount = frames;
        data.midiInput = &m_receivedView;
        data.midiOutput = &target;
        if (m_hostSendsTime)
            data.transport = &transport;
        m_filter->Process(data);
        if (m_outgoing.GetCount() > 0) {
            sendVstEventsToHost(m_outgoing.GetEvents());
            m_outgoing.Clear();
        }
        m_receivedCount = 0;
    }

private:
    class CReceivedEvents : public Zorvik::Containers::IConstVector<Zorvik::Audio::MIDI::IConstMIDIEvent> {
    public:
        CReceivedEvents(const Zorvik::Audio::MIDI::CMIDIEvent* events, const int* count) : m_events(events), m_count(count) {}
        int GetCount() const override { return *m_count; }
        const Zorvik::Audio::MIDI::IConstMIDIEvent* GetAt(int index) const override
        {
            if (index < 0 || index >= *m_count)
                return nullptr;
            const Zorvik::Audio::MIDI::IConstMIDIEvent& event = m_events[index];
            return &event;
        }

    private:
        const Zorvik::Audio::MIDI::CMIDIEvent* m_events;
        const int* m_count;
    };

    std::unique_ptr<CTestGainFilter> m_filter;
    DSP::CAudioStream m_inputStreams[2];
    DSP::CAudioStream m_outputStreams[2];
    DSP::CAudioStreams m_inputs{2, m_inputStreams};
    DSP::CAudioStreams m_outputs{2, m_outputStreams};
    ZorvikExt::VSTPlugin::CVSTOutgoingEvents m_outgoing;
    Zorvik::Audio::MIDI::CMIDIEvent m_received[kMaxReceived];
    int m_receivedCount = 0;
    CReceivedEvents m_receivedView{m_received, &m_receivedCount};
    bool m_hostSendsTime = false;
};

} // namespace

namespace ZorvikExt::VSTPlugin {

bool CheckPackagedProject()
{
    return true;
}

int GetPluginUniqueID()
{
    return ('Z' << 24) | ('t' << 16) | ('G' << 8) | 'n';
}

Zorvik::Audio::DSP::IFilter* CreatePluginFilter()
{
    return new CTestGainFilter();
}

Platform::AudioEffect* CreatePluginEffect(Vst2::audioMasterCallback host, Zorvik::Audio::DSP::IFilter* filter)
{
    auto* gainFilter = dynamic_cast<CTestGainFilter*>(filter);
    if (gainFilter == nullptr) {
        delete filter;
        return nullptr;
    }
    return new CTestGainEffect(host, gainFilter);
}

} // namespace ZorvikExt::VSTPlugin
