/*
 * Carries parameters, texts, transport, audio and MIDI between the host's data and a loaded native
 * module, and calls the module's entries. Inputs go into the arrays the module exports, or into
 * buffers and records this object owns, before the entry that reads them runs; results are copied
 * out after it returns. An entry the module does not export counts as success, while one that
 * fails makes CallEntry refuse the later ones. The buffers are plain members used without a lock,
 * so processing calls on one object must not overlap.
 */
#include "PluginsFilters/CQuilloryNativeImpl.h"

#include "PluginsFilters/QuilloryScriptBlocks.h"
#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Audio/DSP/ITransportInfo.h"

#include <algorithm>

using Zorvik::Audio::DSP::FilterProcessData;

namespace PluginsFilters {

int CQuilloryFilter::CNativeImpl::GetInputParametersCount() const
{
    return CountNativeArray(m_inputParameters);
}

int CQuilloryFilter::CNativeImpl::GetInputStringsCount() const
{
    return CountNativeArray(m_inputStrings);
}

int CQuilloryFilter::CNativeImpl::GetOutputParametersCount() const
{
    return CountNativeArray(m_outputParameters);
}

bool CQuilloryFilter::CNativeImpl::GetOutputParameter(int index, double& value) const
{
    if (index < 0 || index >= CountNativeArray(m_outputParameters))
        return false;
    value = m_outputParameters->values[index];
    return true;
}

bool CQuilloryFilter::CNativeImpl::Reset()
{
    return m_reset == nullptr || CallEntry("reset", m_reset);
}

bool CQuilloryFilter::CNativeImpl::ComputeOutputData()
{
    return m_computeOutputData == nullptr || CallEntry("computeOutputData", m_computeOutputData);
}

bool CQuilloryFilter::CNativeImpl::GetTailSize(int& samples)
{
    // The assignment runs only once the entry has returned, so a missing or failing entry leaves
    // the caller's value as it was. GetLatency and WantSilence work the same way.
    return m_getTailSize == nullptr || CallEntry("getTailSize", [&] { samples = m_getTailSize(); });
}

bool CQuilloryFilter::CNativeImpl::GetLatency(int& samples)
{
    return m_getLatency == nullptr || CallEntry("getLatency", [&] { samples = m_getLatency(); });
}

bool CQuilloryFilter::CNativeImpl::WantSilence(bool& wanted)
{
    return m_wantSilence == nullptr || CallEntry("wantSilence", [&] { wanted = m_wantSilence(); });
}

bool CQuilloryFilter::CNativeImpl::CountInputParameters()
{
    // The smaller of the described and the exported count: 5 descriptions over an exported array
    // of 3 give 3.
    m_data.inputParametersCount = std::min(m_data.inputDescriptions.GetCount(), CountNativeArray(m_inputParameters));
    return true;
}

bool CQuilloryFilter::CNativeImpl::UpdateInputParameters()
{
    // The array is counted again at each copy, because its record belongs to the module. A missing
    // array or missing storage counts as 0, which also keeps the copy below from following a null
    // pointer.
    const int count = std::min(m_data.inputParametersCount, CountNativeArray(m_inputParameters));
    if (m_data.parameterValues != nullptr && count > 0)
        std::copy_n(m_data.parameterValues, count, m_inputParameters->values);
    // The values are in place before the entry runs, so it reads the new ones. A module without
    // this entry still gets them in its array.
    return m_updateInputParameters == nullptr || CallEntry("updateInputParameters", m_updateInputParameters);
}

// The module keeps the addresses of the host's texts; a text longer than its room moves, and
// its address is written again.
bool CQuilloryFilter::CNativeImpl::UpdateInputs()
{
    // The smallest of three sizes, so the index is valid in the host's texts, in the module's
    // array and in the given values. A count above 0 also means that m_inputStrings is not null.
    const std::size_t count = std::min({m_hostTexts.size(), static_cast<std::size_t>(GetInputStringsCount()),
                                        m_data.inputStringValues.size()});
    for (std::size_t i = 0; i < count; ++i)
    {
        const Zorvik::Audio::DSP::StringItem* value = m_data.inputStringValues[i];
        const char* text = value != nullptr ? value->GetItem() : nullptr;
        // A missing item or a null text becomes an empty string, so the module gets a valid
        // pointer for every index in this loop.
        m_hostTexts[i] = text != nullptr ? text : "";
        m_inputStrings->values[i] = m_hostTexts[i].c_str();
    }
    // Counted first, since UpdateInputParameters copies no more than inputParametersCount values.
    CountInputParameters();
    const bool updated = UpdateInputParameters();
    // The block update stands on the left so that a failed parameter update does not skip it;
    // CallEntry then decides whether the module is still called.
    return UpdateInputParametersForBlock() && updated;
}

void CQuilloryFilter::CNativeImpl::FillTransport(const Zorvik::Audio::DSP::ITransportInfo& transport)
{
    // The values are copied into a record of this object, so the module reads plain fields and
    // never calls the host's interface.
    m_transport.bpm = transport.GetBPM();
    m_transport.timeSigTop = static_cast<std::uint32_t>(transport.GetTimeSigTop());
    m_transport.timeSigBottom = static_cast<std::uint32_t>(transport.GetTimeSigBottom());
    m_transport.isPlaying = transport.IsPlaying();
    m_transport.isLooping = transport.IsLooping();
    m_transport.isRecording = transport.IsRecording();
    m_transport.positionInSamples = transport.GetPositionInSamples();
    m_transport.positionInQuarterNotes = transport.GetPositionInQuarterNotes();
    m_transport.positionInSeconds = transport.GetPositionInSeconds();
    m_transport.currentMeasureDownBeat = transport.GetCurrentMeasureDownBeat();
    m_transport.loopStart = transport.GetLoopStart();
    m_transport.loopEnd = transport.GetLoopEnd();
}

bool CQuilloryFilter::CNativeImpl::UpdateInputParametersForBlock()
{
    if (m_updateForBlock == nullptr)
        return true;
    const Zorvik::Audio::DSP::ITransportInfo* transport = m_data.transportCache.GetHandle();
    if (transport != nullptr)
        FillTransport(*transport);
    // Without a transport the module gets null, not the values m_transport still holds from an
    // earlier call.
    return CallEntry("updateInputParametersForBlock",
                     [&] { m_updateForBlock(transport != nullptr ? &m_transport : nullptr); });
}

bool CQuilloryFilter::CNativeImpl::BeginSampleProcessing()
{
    // Clears what the last sample left in the buffer: ProcessSample writes only channels that have
    // an input, and the others keep their old value.
    std::fill(m_ioSample.begin(), m_ioSample.end(), 0.0);
    return true;
}

bool CQuilloryFilter::CNativeImpl::ProcessSample(SampleFrame& frame)
{
    if (m_processSample == nullptr)
        return true;
    // One buffer serves as input and output, and its size bounds both loops. With 2 inputs, 6
    // outputs and a size of 6, slots 0 and 1 are read from the host and all six are written back
    // after the call.
    const int size = static_cast<int>(m_ioSample.size());
    for (int i = 0; i < frame.inputsCount && i < size; ++i)
    {
        if (frame.inputs[i] != nullptr)
            m_ioSample[static_cast<std::size_t>(i)] = frame.inputs[i][frame.inputOffsets[i]];
    }
    // A failure returns before any output of the frame is written.
    if (!CallEntry("processSample", [this] { m_processSample(m_ioSample.data()); }))
        return false;
    for (int j = 0; j < frame.outputsCount && j < size; ++j)
    {
        if (frame.outputs[j] != nullptr)
            frame.outputs[j][frame.outputOffsets[j]] = FlushScriptSample(m_ioSample[static_cast<std::size_t>(j)]);
    }
    return true;
}

// Channel buffers grow only for a block longer than announced. The records are written again for
// every block: a module may have changed what it was given.
void CQuilloryFilter::CNativeImpl::FillBlockChannels(const FilterProcessData& data)
{
    // A negative count becomes 0 before the cast; as an unsigned size, -1 would ask for an
    // enormous buffer.
    const std::size_t frames = static_cast<std::size_t>(std::max(data.samplesCount, 0));
    const int inputs = data.inputs != nullptr ? data.inputs->GetCount() : 0;
    for (std::size_t j = 0; j < m_channels.size(); ++j)
    {
        std::vector<double>& channel = m_channels[j];
        if (channel.size() < frames)
            channel.resize(frames, 0.0);
        // Taken after the resize, which may move the channel's storage.
        m_channelPointers[j] = channel.data();
        const Zorvik::Audio::DSP::IAudioStream* stream =
            static_cast<int>(j) < inputs ? data.inputs->GetAt(static_cast<int>(j)) : nullptr;
        // A channel beyond the host's inputs still has its pointer for the module to write
        // through; its samples are left as they are.
        if (stream == nullptr)
            continue;
        ReadScriptChannel(stream->GetConstBuffer(), stream->GetStride(), channel.data(), static_cast<int>(frames));
    }
}

bool CQuilloryFilter::CNativeImpl::ProcessBlock(const FilterProcessData& data)
{
    if (m_processBlock == nullptr)
        return true;
    const int values = static_cast<int>(m_beginValues.size());
    FillScriptBlockParameters(m_data, data, m_beginValues.data(), values, m_endValues.data(), values,
                              m_inputParameters != nullptr ? m_inputParameters->values : nullptr,
                              CountNativeArray(m_inputParameters));
    // The table of pointers may be handed over before FillBlockChannels runs: that method rewrites
    // the table's elements but never resizes it.
    m_block.samples = m_channelPointers.data();
    m_block.samplesToProcess = static_cast<std::uint32_t>(std::max(data.samplesCount, 0));
    m_block.inputMidiEvents = &m_inputQueue.record;
    m_block.outputMidiEvents = &m_outputQueue.record;
    m_block.beginParamValues = m_beginValues.data();
    m_block.endParamValues = m_endValues.data();
    FillBlockChannels(data);
    const int events = data.midiInput != nullptr ? data.midiInput->GetCount() : 0;
    m_inputQueue.events.resize(static_cast<std::size_t>(events));
    for (int k = 0; k < events; ++k)
        CopyHostMidiEvent(*data.midiInput->GetAt(k), m_inputQueue.events[static_cast<std::size_t>(k)]);
    // Published after the resize and the copies, because a resize may move the events the record
    // points at.
    m_inputQueue.Publish();
    m_outputQueue.Publish();
    if (data.transport != nullptr)
        FillTransport(*data.transport);
    m_block.transport = data.transport != nullptr ? &m_transport : nullptr;

    const bool ran = CallEntry("processBlock", [this] { m_processBlock(&m_block); });
    // A block the module failed in gives the host nothing of it: the filter silences it.
    const int outputs = ran && data.outputs != nullptr ? data.outputs->GetCount() : 0;
    // Bounded by both sides: host outputs beyond the module's channels are not touched here.
    for (int j = 0; j < outputs && j < static_cast<int>(m_channels.size()); ++j)
    {
        Zorvik::Audio::DSP::IAudioStream* stream = data.outputs->GetAt(j);
        WriteScriptChannel(m_channels[static_cast<std::size_t>(j)].data(), data.samplesCount, stream->GetBuffer(),
                           stream->GetStride(), data.samplesCount);
        stream->SetSilent(false);
    }
    if (ran && data.midiOutput != nullptr)
    {
        for (const QvyNativeMidiEvent& event : m_outputQueue.events)
            SendScriptMidiEvent(event, *data.midiOutput);
    }
    // Done after a failed call too, so the next block starts with empty queues and no transport
    // left from this one.
    m_block.transport = nullptr;
    m_inputQueue.Clear();
    m_outputQueue.Clear();
    return ran;
}

} // namespace PluginsFilters
