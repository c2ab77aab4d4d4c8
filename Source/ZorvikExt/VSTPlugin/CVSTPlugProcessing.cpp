// The effect on the host's audio road: blocks, MIDI in and out, output values, latency and
// tail reports, suspend and resume. Nothing here allocates: the stream records, the event
// lists and the commands are made with the effect; the rest of a block lives on the stack.
#include "ZorvikExt/VSTPlugin/CVSTPlug.h"

#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/IFilter.h"
#include "ZorvikExt/VSTPlugin/CVSTProcessingScopes.h"

#include <algorithm>

namespace ZorvikExt::VSTPlugin {

namespace DSP = Zorvik::Audio::DSP;
namespace Vst2 = Platform::Vst2;

void CVSTPlug::processReplacing(float** inputs, float** outputs, Vst2::VstInt32 sampleFrames)
{
    const int n = std::max(sampleFrames, 0);
    // The whole block runs under the process lock: a close waits for it (AwaitRunningBlock). Its
    // release, when the scope ends, is the block's last touch of the instance.
    const CVSTProcessingScope processing(m_internals);
    m_internals.AdvanceMIDIEditTimers(n);
    DSP::CFilterBypassManager& bypass = m_internals.GetBypassManager();
    bypass.SetBypass(m_bypassed);

    // The records follow the current configuration, never past the host's channels.
    const DSP::CFilterBypassManager::Channels& channels = bypass.GetChannels();
    const int configurationInputs = channels.inputs;
    const int configurationOutputs = channels.outputs;
    const int inputCount = std::min({configurationInputs, m_inputStreamsCount, getAeffect()->numInputs});
    const int outputCount = std::min({configurationOutputs, m_outputStreamsCount, getAeffect()->numOutputs});
    const bool silent = PointInputsAndTestSilence(m_inputStreams.get(), inputCount, inputs, n);
    PointOutputs(m_outputStreams.get(), outputCount, outputs, n);

    const DSP::IConstFilterPropertiesVariations* variations = m_internals.CollectInputChanges(n);
    DSP::CAudioStreams inputStreams(inputCount, m_inputStreams.get());
    DSP::CAudioStreams outputStreams(outputCount, m_outputStreams.get());
    // The instance's own record, not the block's: a filter that keeps it past a block a host
    // ended inside its callback finds it still there.
    m_blockTransport.Forget();
    m_outgoingEvents.Clear();
    CVSTMIDITarget midiOutput(&m_outgoingEvents);
    DSP::FilterProcessData data;
    data.inputs = &inputStreams;
    data.outputs = &outputStreams;
    data.samplesCount = n;
    data.variations = variations;
    data.midiInput = &m_receivedEvents;
    data.midiOutput = &midiOutput;
    data.transport = m_hostSendsTimeInfo ? &m_blockTransport : nullptr;

    {
        const CVSTDSPStateScope dspState(m_internals);
        if (silent)
            bypass.ProcessSilence(data);
        else
            bypass.Process(data);
    }
    m_internals.AdvanceOutputClock(n);
    if (variations != nullptr)
        m_internals.CommitInputChanges();
    SendOutgoingEvents();
    m_internals.RunBlockOutputDataStep(&m_pushOutputsCommand);
    if (configurationOutputs == 0)
        CopyInputsToOutputs(inputs, outputs, n);
    // Stored only when it changes and without a full fence: the host reads it on its own thread.
    const int tailSize = m_internals.GetFilter()->GetTailSize();
    if (tailSize != m_tailSize.load(std::memory_order_relaxed))
        m_tailSize.store(tailSize, std::memory_order_release);
    m_receivedEvents.Clear();
    ReportLatency();
}

void CVSTPlug::SendOutgoingEvents()
{
    if (m_outgoingEvents.GetCount() > 0) {
        sendVstEventsToHost(m_outgoingEvents.GetEvents());
        m_outgoingEvents.Clear();
    }
}

void CVSTPlug::CopyInputsToOutputs(float** inputs, float** outputs, int samples)
{
    VSTPlugin::CopyInputsToOutputs(inputs, outputs, samples, m_speakers.connectedInputs, m_speakers.connectedOutputs);
}

void CVSTPlug::ReportLatency()
{
    m_latency.Update(*this, GetAdditionalLatency() + m_internals.GetBypassManager().GetLatency());
}

bool CVSTPlug::PushOutputsToHost()
{
    const auto& values = m_internals.GetFilter()->GetOutputParamValues();
    const int count = std::min(m_outputParams.GetCount(), values.GetCount());
    for (int j = 0; j < count; ++j) {
        CVSTParamAdapter* adapter = m_outputParams.GetAdapter(j);
        const double value = values.GetValueAt(j);
        // An automated output is one long gesture from its first push until suspend.
        if (IsAutomatedOutput(j)) {
            if (!adapter->IsCaptured())
                adapter->BeginCapture();
            adapter->SetValue(value);
        } else {
            adapter->SetFromOutput(value);
        }
        if (m_internals.MakeOutputCCEvent(j, m_outputScratchEvent))
            m_outgoingEvents.Add(m_outputScratchEvent, true);
    }
    SendOutgoingEvents();
    return true;
}

bool CVSTPlug::UpdateHostOutputs()
{
    DSP::IFilter* filter = m_internals.GetFilter();
    m_tailSize = filter->GetTailSize();
    ReportLatency();
    const auto& values = filter->GetOutputParamValues();
    const int count = std::min(m_outputParams.GetCount(), values.GetCount());
    for (int j = 0; j < count; ++j)
        m_outputParams.GetAdapter(j)->SetFromOutput(values.GetValueAt(j));
    return true;
}

bool CVSTPlug::ReportLatencyChange()
{
    m_latency.Report(*this);
    return true;
}

Vst2::VstInt32 CVSTPlug::processEvents(Vst2::VstEvents* events)
{
    // The message starts from zeros for each list, as a fresh one would.
    m_receivedCC.SetChannel(0);
    m_receivedCC.SetNumber(0);
    m_receivedCC.SetValue(0);
    const bool handled = m_receivedEvents.Receive(events, [this](const Zorvik::Audio::MIDI::CMIDIEvent& event) {
        return m_internals.HandleMIDIEvent(event, m_receivedCC);
    });
    if (handled)
        m_internals.GetMIDIController().GetLastCCMessage()->CopyFrom(m_receivedCC, true);
    return 1;
}

void CVSTPlug::suspend()
{
    for (int j = 0; j < m_outputParams.GetCount(); ++j) {
        CVSTParamAdapter* adapter = m_outputParams.GetAdapter(j);
        if (adapter->IsCaptured())
            adapter->EndCapture();
    }
    m_internals.Reset();
}

void CVSTPlug::resume()
{
    m_chunkText.Clear();
    SetupForConnectedChannels();
    {
        // The filter is asked under the process lock, in turn with the message loop's watchdog.
        const CVSTProcessingScope processing(m_internals);
        setInitialDelay(m_internals.GetFilter()->GetLatency() + GetAdditionalLatency());
        m_internals.RunBlockOutputDataStep(&m_pushOutputsCommand);
    }
    AudioEffectX::resume();
}

} // namespace ZorvikExt::VSTPlugin
