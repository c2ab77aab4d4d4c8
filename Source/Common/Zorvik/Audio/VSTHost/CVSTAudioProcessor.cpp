/*
 * Runs a VST 2 effect as an audio processor. Setup tells it the sample rate, block size and
 * speaker layout; Process then cuts each host block into pieces no longer than that size. For each
 * piece the MIDI events go first, then the channel pointers are aimed at host buffers or at
 * scratch streams, the effect runs, and scratch outputs are copied back. One lock keeps Setup and
 * Process apart; another guards where the effect's MIDI output goes, the host's target or a
 * buffer. For an effect without a bypass of its own, the bypass is made here with delay lines.
 */
#include "Zorvik/Audio/VSTHost/CVSTAudioProcessor.h"

#include "Zorvik/Audio/DSP/ITransportInfo.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"
#include "Zorvik/Core/CAutoLock.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace Zorvik::Audio::VSTHost {

namespace Vst2 = Platform::Vst2;

namespace {

// A speaker arrangement with room for at least eight speakers, all undefined.
std::vector<std::uint64_t> MakeArrangement(int channels)
{
    const int speakers = std::max(8, channels);
    const std::size_t bytes = sizeof(Vst2::VstSpeakerArrangement) + sizeof(::VstSpeakerProperties) * speakers;
    // Rounded up to whole 64-bit words, which also keep the structure aligned. The vector owns the
    // memory, so it must outlive the call that is given the arrangement.
    std::vector<std::uint64_t> storage((bytes + 7) / 8, 0);
    auto* arrangement = reinterpret_cast<Vst2::VstSpeakerArrangement*>(storage.data());
    arrangement->type = channels == 0 ? Vst2::kSpeakerArrEmpty
        : channels == 1                ? Vst2::kSpeakerArrMono
        : channels == 2                ? Vst2::kSpeakerArrStereo
                                       : Vst2::kSpeakerArrUserDefined;
    arrangement->numChannels = channels;
    for (int i = 0; i < speakers; ++i)
        arrangement->speakers[i].type = Vst2::kSpeakerUndefined;
    return storage;
}

int ToSmpteFrameRate(int code)
{
    static constexpr int rates[] = {0,
                                    Vst2::kVstSmpte24fps,
                                    Vst2::kVstSmpte25fps,
                                    Vst2::kVstSmpte2997fps,
                                    Vst2::kVstSmpte2997dfps,
                                    Vst2::kVstSmpte30fps,
                                    Vst2::kVstSmpte30dfps,
                                    Vst2::kVstSmpte239fps,
                                    Vst2::kVstSmpte249fps,
                                    Vst2::kVstSmpte599fps,
                                    Vst2::kVstSmpte60fps};
    // Codes outside 0 to 10 give 0, as code 0 itself does.
    return code >= 0 && code <= 10 ? rates[code] : 0;
}

DSP::IAudioStream* StreamAt(Containers::IVector<DSP::IAudioStream>* streams, int index)
{
    return streams != nullptr ? streams->GetAt(index) : nullptr;
}

int CountOf(const Containers::IVector<DSP::IAudioStream>* streams)
{
    return streams != nullptr ? streams->GetCount() : 0;
}

// Handed to the plug-in as it is: contiguous and long enough for the block.
bool IsDirect(DSP::IAudioStream* stream, int n)
{
    // The size is checked against the whole host block, since later pieces use the same buffer
    // further on.
    return stream != nullptr && stream->GetStride() == 1 && stream->GetSize() >= n && stream->GetBuffer() != nullptr;
}

// count samples of the stream from `first` on, honouring its stride, into a contiguous buffer.
void CopyFromStream(const DSP::IAudioStream& stream, int first, int count, float* target)
{
    const float* source = stream.GetConstBuffer();
    const int stride = stream.GetStride();
    // What the stream lacks is filled with zeros: of 8 samples wanted from 96 on in a stream of
    // 100, 4 are copied and 4 cleared.
    const int available = std::clamp(stream.GetSize() - first, 0, count);
    if (source == nullptr || stream.IsSilent())
        std::fill(target, target + count, 0.0f);
    else {
        for (int i = 0; i < available; ++i)
            target[i] = source[static_cast<std::ptrdiff_t>(first + i) * stride];
        std::fill(target + available, target + count, 0.0f);
    }
}

void CopyToStream(const float* source, int first, int count, DSP::IAudioStream& stream)
{
    float* target = stream.GetBuffer();
    const int stride = stream.GetStride();
    // Samples beyond the end of the stream are dropped.
    const int room = std::clamp(stream.GetSize() - first, 0, count);
    if (target == nullptr)
        return;
    for (int i = 0; i < room; ++i)
        target[static_cast<std::ptrdiff_t>(first + i) * stride] = source[i];
    stream.SetSilent(false);
}

} // namespace

CVSTAudioProcessor::CVSTAudioProcessor(Vst2::AEffect* effect, Vst2::audioMasterCallback host)
    : m_params(effect, host), m_effect(effect), m_processInfo(std::max(effect->numInputs, 0), std::max(effect->numOutputs, 0)),
      m_eventBlock(std::make_unique<CEventBlock>()), m_eventRecords(std::make_unique<Vst2::VstMidiEvent[]>(kMaxEvents))
{
    m_delayLines.SetChannelsAndMaxDelay(0, 1);
    m_timeInfo.sampleRate = m_sampleRate;
    // Gives the time info usable values before the first block is processed.
    ApplyTimeDefaults();
    auto& inputs = m_processInfo.GetInputInfos().GetVector();
    for (int i = 0; i < inputs.GetCount(); ++i) {
        Vst2::VstPinProperties pin{};
        // The label may come back without a terminating zero, so its length is bounded by the
        // array.
        if (Dispatch(effect, Vst2::effGetInputProperties, i, 0, &pin) != 0)
            inputs[i].SetName(std::string(pin.label, strnlen(pin.label, sizeof pin.label - 1)).c_str());
    }
    auto& outputs = m_processInfo.GetOutputInfos().GetVector();
    for (int i = 0; i < outputs.GetCount(); ++i) {
        Vst2::VstPinProperties pin{};
        if (Dispatch(effect, Vst2::effGetOutputProperties, i, 0, &pin) != 0)
            outputs[i].SetName(std::string(pin.label, strnlen(pin.label, sizeof pin.label - 1)).c_str());
    }
    m_configuration = m_processInfo;
    SizeBuffers();
    m_eventBlock->numEvents = 0;
    m_eventBlock->reserved = 0;
    // The pointers are set once for good: SendEvents only rewrites the records and the count, so
    // the record array must not be reallocated.
    for (int i = 0; i < kMaxEvents; ++i)
        m_eventBlock->events[i] = reinterpret_cast<Vst2::VstEvent*>(&m_eventRecords[i]);
    char bypass[] = "bypass";
    char timeInfo[] = "receiveTimeInfo";
    // Only an answer of 1 counts as a yes; 0 and negative answers do not.
    m_selfBypass = Dispatch(effect, Vst2::effCanDo, 0, 0, bypass) == 1;
    m_wantsTimeInfo = Dispatch(effect, Vst2::effCanDo, 0, 0, timeInfo) == 1;
}

CVSTAudioProcessor::~CVSTAudioProcessor() = default;

int CVSTAudioProcessor::GetTailSize() const
{
    const auto answer = static_cast<int>(Dispatch(m_effect, Vst2::effGetTailSize));
    // In VST 2 an answer of 0 means that the effect does not say, passed on as -1, and 1 means no
    // tail, passed on as 0. Other answers are taken as the tail in samples.
    return answer == 0 ? -1 : answer == 1 ? 0 : answer;
}

int CVSTAudioProcessor::GetLatency() const
{
    return m_effect->initialDelay;
}

void CVSTAudioProcessor::SizeBuffers()
{
    const int inputs = m_effect->numInputs;
    const int outputs = m_effect->numOutputs;
    // A count of 0 leaves the old array as it is, which is why ProcessPiece also checks the
    // effect's current count in its loops.
    if (inputs > 0 && inputs != static_cast<int>(m_inputs.size()))
        m_inputs.assign(static_cast<std::size_t>(inputs), nullptr);
    if (outputs > 0 && outputs != static_cast<int>(m_outputs.size()))
        m_outputs.assign(static_cast<std::size_t>(outputs), nullptr);
    // One scratch stream per channel index serves both sides: input 0 and output 0 may get the
    // same buffer, and the effect then works in place.
    const std::size_t streams = std::max(m_inputs.size(), m_outputs.size());
    const int length = m_maxBlockSize > 0 ? m_maxBlockSize : kDefaultBlockSize;
    while (m_streams.size() < streams)
        m_streams.push_back(std::make_unique<DSP::CDynamicAudioStream>(length));
    m_streams.resize(streams);
    // A negative latency counts as none.
    const int latency = std::max(GetLatency(), 0);
    m_delayLines.SetChannelsAndMaxDelay(latency, static_cast<int>(std::min(m_inputs.size(), m_outputs.size())));
    m_delayLines.SetDelay(latency);
}

void CVSTAudioProcessor::StartProcessing()
{
    // m_resumed keeps switching on and off in pairs, so that the effect is not told the same state
    // twice in a row.
    if (m_resumed)
        return;
    m_resumed = true;
    Dispatch(m_effect, Vst2::effMainsChanged, 0, 1);
}

void CVSTAudioProcessor::StopProcessing()
{
    if (!m_resumed)
        return;
    m_resumed = false;
    Dispatch(m_effect, Vst2::effMainsChanged, 0, 0);
}

void CVSTAudioProcessor::Setup(double sampleRate, const Plugin::CAudioProcessSetup& setup)
{
    std::lock_guard lock(m_processLock);
    // The effect is switched off while its rate, block size and layout change, and on again once
    // all are set.
    StopProcessing();
    m_sampleRate = sampleRate;
    Dispatch(m_effect, Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    m_maxBlockSize = std::max(setup.maxBlockSize, 0);
    const int blockSize = m_maxBlockSize > 0 ? m_maxBlockSize : kDefaultBlockSize;
    Dispatch(m_effect, Vst2::effSetBlockSize, 0, blockSize);
    // SizeBuffers gives the block length only to streams it adds, so those already there are
    // resized here.
    for (auto& stream : m_streams)
        stream->Resize(blockSize, true);

    // A negative request means all the channels the effect has, and a larger one is cut to them: 6
    // asked of an effect with 2 inputs gives 2.
    const int inputs = setup.inputsCount < 0 ? m_effect->numInputs : std::min(m_effect->numInputs, setup.inputsCount);
    const int outputs =
        setup.outputsCount < 0 ? m_effect->numOutputs : std::min(m_effect->numOutputs, setup.outputsCount);
    std::vector<std::uint64_t> in = MakeArrangement(std::max(inputs, 0));
    std::vector<std::uint64_t> out = MakeArrangement(std::max(outputs, 0));
    // The input arrangement travels as the integer argument and the output one as the pointer.
    // Only if the effect accepts does the configuration shrink to the requested channels;
    // otherwise it stays the full layout.
    if (Dispatch(m_effect, Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(in.data()), out.data()) != 0) {
        std::vector<DSP::CInputInfo> inputInfos(static_cast<std::size_t>(std::max(inputs, 0)));
        std::vector<DSP::COutputInfo> outputInfos(static_cast<std::size_t>(std::max(outputs, 0)));
        for (int i = 0; i < inputs; ++i)
            inputInfos[i] = m_processInfo.GetInputInfos().GetVector()[i];
        for (int i = 0; i < outputs; ++i)
            outputInfos[i] = m_processInfo.GetOutputInfos().GetVector()[i];
        m_configuration = DSP::CIOConfiguration(inputs, outputs, m_processInfo.GetName(), inputInfos.data(),
                                                outputInfos.data());
    } else {
        m_configuration = m_processInfo;
    }
    StartProcessing();
    // Comes after the restart, so that the channel counts and the latency are those the effect
    // reports under its new settings.
    SizeBuffers();
}

void CVSTAudioProcessor::SetBypass(bool bypass)
{
    // The effect is told at each call, even if nothing changed; the event below is raised only for
    // a change.
    if (m_selfBypass)
        Dispatch(m_effect, Vst2::effSetBypass, 0, bypass ? 1 : 0);
    const bool changed = bypass != m_bypassed;
    m_bypassed = bypass;
    if (changed)
        m_bypassChanged.Notify();
}

Core::IEventProvider* CVSTAudioProcessor::GetBypassChangedEvent()
{
    // There is no event to offer when the effect does its own bypassing.
    if (m_selfBypass)
        return nullptr;
    return &m_bypassChanged;
}

void CVSTAudioProcessor::SetParamValue(int index, double value)
{
    // An index outside the parameter list is ignored.
    if (index >= 0 && index < m_params.GetCount())
        SetEffectParameter(m_effect, index, static_cast<float>(value));
}

void CVSTAudioProcessor::ApplyTimeDefaults()
{
    m_timeInfo.nanoSeconds = static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
    m_timeInfo.flags |= Vst2::kVstNanosValid;
    // A tempo of 0 stands for an unknown one: 100 is filled in so that the effect does not compute
    // with 0, but the flag tells it that the value is not the host's.
    if (m_timeInfo.tempo == 0.0) {
        m_timeInfo.tempo = 100.0;
        m_timeInfo.flags &= ~Vst2::kVstTempoValid;
    } else {
        m_timeInfo.flags |= Vst2::kVstTempoValid;
    }
    if (m_timeInfo.timeSigNumerator != 0 && m_timeInfo.timeSigDenominator != 0) {
        m_timeInfo.flags |= Vst2::kVstPpqPosValid | Vst2::kVstBarsValid | Vst2::kVstTimeSigValid;
    } else {
        // 4/4 is filled in the same way, with its flag cleared, while the positions still count as
        // valid.
        m_timeInfo.timeSigNumerator = 4;
        m_timeInfo.timeSigDenominator = 4;
        m_timeInfo.flags &= ~Vst2::kVstTimeSigValid;
        m_timeInfo.flags |= Vst2::kVstPpqPosValid | Vst2::kVstBarsValid;
    }
}

void CVSTAudioProcessor::FillTimeInfo(const DSP::ITransportInfo* transport)
{
    // Starts afresh for each host block, so flags such as playing or looping need only be set, not
    // cleared.
    m_timeInfo = Vst2::VstTimeInfo{};
    m_timeInfo.sampleRate = m_sampleRate;
    if (transport != nullptr) {
        m_timeInfo.samplePos = static_cast<double>(transport->GetPositionInSamples());
        m_timeInfo.tempo = transport->GetBPM();
        m_timeInfo.timeSigNumerator = transport->GetTimeSigTop();
        m_timeInfo.timeSigDenominator = transport->GetTimeSigBottom();
        m_timeInfo.ppqPos = transport->GetPositionInQuarterNotes();
        m_timeInfo.barStartPos = transport->GetCurrentMeasureDownBeat();
        if (transport->IsPlaying())
            m_timeInfo.flags |= Vst2::kVstTransportPlaying;
        if (transport->IsRecording())
            m_timeInfo.flags |= Vst2::kVstTransportRecording;
        if ((m_timeInfo.flags & (Vst2::kVstTransportPlaying | Vst2::kVstTransportRecording)) != 0)
            m_timeInfo.flags |= Vst2::kVstTransportChanged;
        if (transport->IsLooping()) {
            m_timeInfo.cycleStartPos = transport->GetLoopStart();
            m_timeInfo.cycleEndPos = transport->GetLoopEnd();
            m_timeInfo.flags |= Vst2::kVstTransportCycleActive | Vst2::kVstCyclePosValid;
        }
        // VST 2 counts this offset in 80ths of a frame, so 2.5 frames become 200.
        m_timeInfo.smpteOffset = static_cast<std::int32_t>(transport->GetSMPTEOffset() * 80);
        m_timeInfo.smpteFrameRate = ToSmpteFrameRate(transport->GetSMPTEFrameRate());
        if (transport->GetSMPTEFrameRate() != 0)
            m_timeInfo.flags |= Vst2::kVstSmpteValid;
    }
    // Has to come last, since it looks at the tempo and meter just filled in. Without a transport
    // both are 0 and get the defaults.
    ApplyTimeDefaults();
}

void CVSTAudioProcessor::InstallMIDITarget(MIDI::IMIDITarget* target)
{
    Core::CAutoLock lock(m_midiLock);
    m_midiTarget = target;
    // Events that came while there was no target are handed over first, ahead of those of the new
    // block. With a null target they stay in the buffer.
    if (target != nullptr && m_midiBuffer.GetEvents().GetCount() > 0) {
        target->SendEvents(m_midiBuffer.GetEvents());
        m_midiBuffer.Clear();
    }
}

bool CVSTAudioProcessor::TakeMIDIOutput(const Vst2::VstEvents* events)
{
    if (events == nullptr || events->numEvents <= 0)
        return false;
    Core::CAutoLock lock(m_midiLock);
    MIDI::IMIDITarget& target = m_midiTarget != nullptr ? *m_midiTarget : m_midiBuffer;
    bool all = true;
    for (int i = 0; i < events->numEvents; ++i) {
        const Vst2::VstEvent* event = events->events[i];
        // Null entries and events of other kinds are passed over and do not make the answer false.
        if (event == nullptr || static_cast<int>(event->type) != Vst2::kVstMidiType)
            continue;
        const auto* midi = reinterpret_cast<const Vst2::VstMidiEvent*>(event);
        MIDI::CMIDIEvent converted;
        std::memcpy(converted.GetData(), midi->midiData, 4);
        converted.SetSize(3);
        converted.SetTimeStamp(midi->deltaFrames);
        // SendEvent stands on the left of the && so that it still runs after an earlier event was
        // refused.
        all = target.SendEvent(converted) && all;
    }
    return all;
}

bool CVSTAudioProcessor::ProcessBypass(const Plugin::CAudioProcessData& data)
{
    // The effect bypasses itself, so it must go on getting its blocks.
    if (m_selfBypass)
        return false;
    const int latency = std::max(GetLatency(), 0);
    // Set for each block, because the effect can change its latency between blocks.
    m_delayLines.SetDelay(latency);
    // While the effect is active its inputs are fed to the delay lines, so that a bypass switched
    // on later starts with the samples of earlier blocks and not with a gap.
    if (!m_bypassed) {
        // Without latency the bypass is a plain copy, which needs nothing of earlier blocks.
        if (latency > 0)
            m_delayLines.Feed(data.inputs, data.outputs, data.samplesCount);
        return false;
    }
    // Answering true makes Process leave the effect out for this block.
    m_delayLines.ProcessBypassed(data.inputs, data.outputs, data.samplesCount);
    return true;
}

void CVSTAudioProcessor::SendEvents(const Plugin::CAudioProcessData& data, int first, int count, int eventsCount)
{
    const bool firstPiece = first == 0;
    const bool lastPiece = first + count >= data.samplesCount;
    int written = 0;
    for (int i = 0; i < eventsCount; ++i) {
        const MIDI::IConstMIDIEvent* event = data.midiInput->GetAt(i);
        if (event == nullptr)
            continue;
        const int time = static_cast<int>(event->GetTimeStamp());
        // Times before the block go to the first piece and times past its end to the last, so that
        // each event is sent exactly once and none is lost.
        const bool inside = (time >= first || firstPiece) && (time < first + count || lastPiece);
        if (!inside)
            continue;
        // Cannot run past the records, since Process limits eventsCount to kMaxEvents.
        Vst2::VstMidiEvent& record = m_eventRecords[written++];
        record = Vst2::VstMidiEvent{};
        record.type = static_cast<decltype(record.type)>(Vst2::kVstMidiType);
        record.byteSize = sizeof(Vst2::VstMidiEvent);
        // Makes the time relative to the piece. In a block of 1000 samples cut at 512, time 600
        // becomes 88 in the second piece, and time 1000 is held at 487, its last sample.
        record.deltaFrames = std::clamp(time - first, 0, count - 1);
        // A VST 2 MIDI event holds 4 bytes, so longer messages are cut.
        std::memcpy(record.midiData, event->GetData(), static_cast<std::size_t>(std::clamp(event->GetSize(), 0, 4)));
    }
    m_eventBlock->numEvents = written;
    if (written > 0)
        SendEffectEvents(m_effect, m_eventBlock.get());
}

void CVSTAudioProcessor::ProcessPiece(const Plugin::CAudioProcessData& data, int first, int count, int eventsCount)
{
    // The effect expects the events before the audio they belong to.
    if (eventsCount > 0)
        SendEvents(data, first, count, eventsCount);
    const int inputStreams = CountOf(data.inputs);
    for (std::size_t j = 0; j < m_inputs.size() && static_cast<int>(j) < m_effect->numInputs; ++j) {
        DSP::IAudioStream* stream = StreamAt(data.inputs, static_cast<int>(j));
        // A single host input feeds every effect input that has no stream of its own.
        if (stream == nullptr && inputStreams == 1)
            stream = StreamAt(data.inputs, 0);
        // A silent stream is not handed over directly, as its buffer need not hold zeros;
        // CopyFromStream then clears the scratch buffer instead.
        if (stream != nullptr && stream->GetStride() == 1 && !stream->IsSilent()
            && IsDirect(stream, data.samplesCount)) {
            m_inputs[j] = stream->GetBuffer() + first;
            continue;
        }
        float* internal = m_streams[j]->GetBuffer();
        if (stream != nullptr)
            CopyFromStream(*stream, first, count, internal);
        else
            std::fill(internal, internal + count, 0.0f);
        m_inputs[j] = internal;
    }
    for (std::size_t i = 0; i < m_outputs.size() && static_cast<int>(i) < m_effect->numOutputs; ++i) {
        DSP::IAudioStream* stream = StreamAt(data.outputs, static_cast<int>(i));
        // Outputs the host has no stream for also land in scratch buffers, and their samples are
        // dropped.
        m_outputs[i] = IsDirect(stream, data.samplesCount) ? stream->GetBuffer() + first : m_streams[i]->GetBuffer();
    }
    ProcessEffect(m_effect, m_inputs.empty() ? nullptr : m_inputs.data(), m_outputs.empty() ? nullptr : m_outputs.data(),
                  std::min(static_cast<int>(m_outputs.size()), m_effect->numOutputs), count);
    // Only the outputs of the agreed configuration are passed on, even if the effect wrote more.
    const int outputs = std::min(m_configuration.GetOutputs().GetCount(), CountOf(data.outputs));
    for (int k = 0; k < outputs; ++k) {
        DSP::IAudioStream* stream = StreamAt(data.outputs, k);
        if (stream == nullptr)
            continue;
        // The samples are already in place, so only the silence mark has to go.
        if (IsDirect(stream, data.samplesCount))
            stream->SetSilent(false);
        else if (static_cast<std::size_t>(k) < m_streams.size())
            CopyToStream(m_streams[k]->GetConstBuffer(), first, count, *stream);
    }
}

void CVSTAudioProcessor::Process(const Plugin::CAudioProcessData& data)
{
    std::lock_guard lock(m_processLock);
    // The effect may have gained channels since Setup, and the pointer arrays must cover them
    // before it runs.
    if (m_effect->numInputs > static_cast<int>(m_inputs.size()) || m_effect->numOutputs > static_cast<int>(m_outputs.size()))
        SizeBuffers();
    if (m_wantsTimeInfo)
        FillTimeInfo(data.transport);
    // The MIDI lock is held only while the target is set and cleared, not while the effect runs,
    // so that TakeMIDIOutput can take it during the block.
    InstallMIDITarget(data.midiOutput);
    if (!ProcessBypass(data)) {
        // Events beyond kMaxEvents are left out for this block.
        const int eventsCount = data.midiInput != nullptr ? std::min(data.midiInput->GetCount(), kMaxEvents) : 0;
        const int piece = m_maxBlockSize > 0 ? m_maxBlockSize : kDefaultBlockSize;
        // With a limit of 512, a block of 1200 samples runs as 512, 512 and 176, so the effect is
        // not given more than Setup announced. An empty block does not reach it at all.
        for (int first = 0; first < data.samplesCount; first += piece)
            ProcessPiece(data, first, std::min(piece, data.samplesCount - first), eventsCount);
    }
    Core::CAutoLock midiLock(m_midiLock);
    // The target belongs to this call's data, so it is forgotten here, and later output waits in
    // m_midiBuffer for the next one.
    m_midiTarget = nullptr;
}

} // namespace Zorvik::Audio::VSTHost
