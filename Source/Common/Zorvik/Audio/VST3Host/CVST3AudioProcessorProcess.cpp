// The block path of a hosted VST 3 plug-in, on the host's audio thread: nothing here allocates
// unless the host's block is longer than the set-up's maximum.
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"

#include "Zorvik/Audio/DSP/StreamFunctions.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"
#include "Zorvik/Audio/MIDI/MIDIEventUtils.h"
#include "Zorvik/Audio/VST3Host/CVST3EventList.h"
#include "Zorvik/Audio/VST3Host/CVST3ParameterChanges.h"
#include "Zorvik/Audio/VST3Host/VST3MIDIEvents.h"
#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"
#include "Zorvik/Audio/VST3Host/VST3ProcessContext.h"
#include "Zorvik/Core/CAutoLock.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

namespace MU = MIDI::MIDIEventUtils;

// Runs one host block: collects parameter edits, then either plays the delayed input or cuts the
// block into calls the plug-in accepts. The lock is held throughout, so set-up, release and timer
// flushes cannot change buses or lists midway.
void CVST3AudioProcessor::Process(const Plugin::CAudioProcessData& data)
{
    // The watchdog's flags: a late store only shifts it by one tick.
    m_calledSinceTick.store(true, std::memory_order_relaxed);
    {
        Core::CAutoLock lock(m_processLock);
        m_hostProcessing.store(true, std::memory_order_relaxed);
        if (m_processor != nullptr) {
            // Collected before the bypass decision, because edits must reach the plug-in on both
            // paths.
            Vst::IParameterChanges* changes = CollectParameterChanges(false);
            const int samples = std::max(data.samplesCount, 0);
            // A plug-in with its own bypass parameter keeps getting blocks while bypassed and does
            // the bypassing itself; the delay lines serve the others.
            const bool ownBypass = m_bypassParamIndex >= 0;
            if (m_bypassed && !ownBypass) {
                // The latency is asked again for each such block, so a change made by the plug-in
                // while running is followed.
                m_latencyBypass.SetDelay(GetLatency());
                if (data.outputs != nullptr)
                    m_latencyBypass.ProcessBypassed(data.inputs, data.outputs, samples);
                if (changes != nullptr)
                    FlushParameterChanges(changes);
            } else {
                if (!ownBypass) {
                    m_latencyBypass.SetDelay(GetLatency());
                    // Keeps the delay lines filled while the plug-in plays, so that switching to
                    // bypass continues from recent input. This comes before the plug-in's call,
                    // which may overwrite the input when the host uses the same memory for both
                    // sides.
                    m_latencyBypass.Feed(data.inputs, data.outputs, samples);
                }
                if (samples == 0 && changes != nullptr)
                    FlushParameterChanges(changes); // a block without samples still carries them
                PrepareChannels(data);
                FillProcessContext(m_context, data.transport, m_sampleRate);
                const int longest = m_maxBlockSize > 0 ? m_maxBlockSize : Plugin::CAudioProcessSetup::DefaultBlockSize;
                // With a maximum of 1024, a block of 2500 samples becomes calls of 1024, 1024 and
                // 452 at offsets 0, 1024 and 2048.
                for (int offset = 0; offset < samples;) {
                    const int length = std::min(longest, samples - offset);
                    AddMIDIInput(data, offset, length);
                    // The flag is read here, not the pointer collected above, since AddMIDIInput
                    // may have added controller points when no edit was pending.
                    CallProcess(length, m_inputChangesPending ? m_inputChanges : nullptr);
                    m_inputEvents->Clear();
                    SendMIDIOutput(data, offset);
                    m_outputEvents->Clear();
                    m_outputChanges->Clear();
                    // What this call carried is not sent again with the next one.
                    m_inputChanges->Clear();
                    m_inputChangesPending = false;
                    // The bus structures point into these tables, so moving the entries forward
                    // moves the buses to the next slice as well.
                    for (float*& pointer : m_inputPointers)
                        pointer += length;
                    for (float*& pointer : m_outputPointers)
                        pointer += length;
                    // Moves the transport on by the slice, so that a later slice does not report
                    // the block's start position again.
                    AdvanceProcessContext(m_context, length);
                    offset += length;
                }
                // Runs after the last slice, when the scratch streams hold the whole block.
                FinishOutputs(data);
            }
        }
        // A plug-in that failed is silent.
        if (m_failure.HasFailed() && data.outputs != nullptr)
            for (int n = 0; n < data.outputs->GetCount(); ++n)
                if (DSP::IAudioStream* stream = data.outputs->GetAt(n))
                    DSP::ClearStream(*stream);
    }
    m_calledSinceTick.store(true, std::memory_order_relaxed);
}

// Passes one slice to the plug-in, using the pointers PrepareChannels set and Process has
// advanced. A side without buses gets a null array with a count of 0.
void CVST3AudioProcessor::CallProcess(int samples, Vst::IParameterChanges* changes)
{
    Vst::ProcessData process;
    process.processMode = Vst::kRealtime;
    process.symbolicSampleSize = Vst::kSample32;
    process.numSamples = samples;
    process.numInputs = m_inputBusesCount;
    process.numOutputs = m_outputBusesCount;
    process.inputs = m_inputBuses.empty() ? nullptr : m_inputBuses.data();
    process.outputs = m_outputBuses.empty() ? nullptr : m_outputBuses.data();
    process.inputParameterChanges = changes;
    process.outputParameterChanges = m_outputChanges;
    process.inputEvents = m_inputEvents;
    process.outputEvents = m_outputEvents;
    process.processContext = &m_context;
    CallPlugin(m_failure, "IAudioProcessor::process", false, [&] { m_processor->process(process); });
}

// Host streams of stride 1 reach the plug-in as they are; anything else goes through a
// scratch stream of the same channel. A host with one input feeds it to every plug-in input.
void CVST3AudioProcessor::PrepareChannels(const Plugin::CAudioProcessData& data)
{
    const int samples = std::max(data.samplesCount, 0);
    const int hostInputs = data.inputs != nullptr ? data.inputs->GetCount() : 0;
    const int hostOutputs = data.outputs != nullptr ? data.outputs->GetCount() : 0;
    for (int n = 0; n < m_inputChannelsCount; ++n) {
        DSP::IAudioStream* stream = n < hostInputs ? data.inputs->GetAt(n) : nullptr;
        if (stream != nullptr) {
            const DSP::ConstAudioStreamView view = stream->GetConstView();
            // The view must cover the whole block, not one slice, because Process walks the
            // pointer through it. A stream marked silent takes the scratch route.
            if (view.samples != nullptr && view.stride == 1 && view.size >= samples && !view.silent) {
                // VST 3 uses the same non-const buffer type for inputs and outputs, hence the
                // cast.
                m_inputPointers[static_cast<size_t>(n)] = const_cast<float*>(view.samples);
                m_inputScratched[static_cast<size_t>(n)] = false;
                continue;
            }
        }
        DSP::CDynamicAudioStream& scratch = m_scratch[static_cast<size_t>(n)];
        scratch.Resize(samples, false);
        if (stream != nullptr)
            DSP::CopyStream(*stream, scratch, samples);
        else if (hostInputs == 1 && data.inputs->GetAt(0) != nullptr)
            DSP::CopyStream(*data.inputs->GetAt(0), scratch, samples);
        else
            DSP::ClearStream(scratch);
        // Fetched after Resize, which may have moved the buffer.
        m_inputPointers[static_cast<size_t>(n)] = scratch.GetBuffer();
        m_inputScratched[static_cast<size_t>(n)] = true;
    }
    for (int n = 0; n < m_outputChannelsCount; ++n) {
        DSP::IAudioStream* stream = n < hostOutputs ? data.outputs->GetAt(n) : nullptr;
        if (stream != nullptr) {
            const DSP::AudioStreamView view = stream->GetView();
            if (view.samples != nullptr && view.stride == 1 && view.size >= samples) {
                m_outputPointers[static_cast<size_t>(n)] = view.samples;
                m_outputScratched[static_cast<size_t>(n)] = false;
                continue;
            }
        }
        // This may be the very stream that holds input n, in which case the plug-in works in
        // place. It is therefore not cleared here: that would wipe the input just copied.
        DSP::CDynamicAudioStream& scratch = m_scratch[static_cast<size_t>(n)];
        scratch.Resize(samples, false);
        m_outputPointers[static_cast<size_t>(n)] = scratch.GetBuffer();
        m_outputScratched[static_cast<size_t>(n)] = true;
    }
}

// Adds the events that fall into one slice, with offsets counted from its start. It scans the
// block's list again for each slice and leaves events outside the range to the others.
void CVST3AudioProcessor::AddMIDIInput(const Plugin::CAudioProcessData& data, int offset, int length)
{
    if (data.midiInput == nullptr)
        return;
    // The limit applies to the host's list for the whole block: entries past the first 2048 are
    // not looked at.
    const int count = std::min(data.midiInput->GetCount(), MaxEventsPerBlock);
    for (int i = 0; i < count; ++i) {
        const MIDI::IConstMIDIEvent* event = data.midiInput->GetAt(i);
        if (event == nullptr)
            continue;
        const double stamp = event->GetTimeStamp();
        // The end is exclusive, so an event on a slice border lands in the later slice alone.
        // Written as a negation, the test also drops a stamp that is not a number.
        if (!(stamp >= offset && stamp < offset + length))
            continue;
        // For the slice at 1024, a stamp of 1500.7 becomes offset 476.
        const int at = static_cast<int>(stamp) - offset;
        // MIDI channels count from 1 here, while the VST 3 mapping expects them from 0.
        const int channel = MU::GetChannel(*event) - 1;
        switch (MU::GetMessageType(*event)) {
        case MU::kNoteOff:
        case MU::kNoteOn:
        case MU::kPolyAftertouch: {
            Vst::Event converted {};
            if (ToVST3Event(*event, converted)) {
                converted.sampleOffset = at;
                m_inputEvents->addEvent(converted);
            }
            break;
        }
        case MU::kControlChange:
            // Negative data bytes mark an incomplete message, which is dropped. Otherwise 0 to 127
            // maps to 0 to 1, so 64 gives about 0.504.
            if (MU::GetData1(*event) >= 0 && MU::GetData2(*event) >= 0)
                AddControllerPoint(channel, static_cast<Vst::CtrlNumber>(MU::GetData1(*event)), at,
                                   MU::GetData2(*event) / 127.0);
            break;
        case MU::kPitchBend:
            // Scales the signed 14-bit bend to the normalized range: -8192 gives 0, the centre 0
            // gives 0.5, and 8191 ends just below 1.
            AddControllerPoint(channel, Vst::kPitchBend, at, MU::GetPitchBend(*event) * std::ldexp(1.0, -14) + 0.5);
            break;
        case MU::kChannelAftertouch:
            if (MU::GetData1(*event) >= 0)
                AddControllerPoint(channel, Vst::kAfterTouch, at, MU::GetData1(*event) / 127.0);
            break;
        case MU::kProgramChange: {
            const int program = MU::GetData1(*event);
            // The step count must be positive, as it is the divisor, and a program above it would
            // give a value over 1. With 127 steps, program 127 gives exactly 1.
            if (m_programParamIndex >= 0 && m_programStepCount > 0 && program >= 0 && program <= m_programStepCount)
                m_inputChangesPending = m_inputChanges->AddPoint(m_programParamID, at,
                                                                 static_cast<double>(program) / m_programStepCount)
                                        || m_inputChangesPending;
            break;
        }
        default:
            break;
        }
    }
}

// VST 3 plug-ins take controllers as parameters, so the mapping is asked which parameter the
// controller drives. Each event bus is asked, and a bus without an assignment adds nothing.
void CVST3AudioProcessor::AddControllerPoint(int channel, Vst::CtrlNumber controller, int offset, double value)
{
    if (m_midiMapping == nullptr)
        return;
    for (int bus = 0; bus < m_eventInputBusesCount; ++bus) {
        Vst::ParamID id = 0;
        if (m_midiMapping->getMidiControllerAssignment(bus, static_cast<int16>(channel), controller, id) == kResultOk)
            m_inputChangesPending = m_inputChanges->AddPoint(id, offset, value) || m_inputChangesPending;
    }
}

// Returns the events of one slice to the host. Without a MIDI output the loop does not run, and
// Process clears the list all the same.
void CVST3AudioProcessor::SendMIDIOutput(const Plugin::CAudioProcessData& data, int offset)
{
    const int count = m_outputEvents->getEventCount();
    for (int i = 0; i < count && data.midiOutput != nullptr; ++i) {
        Vst::Event event {};
        MIDI::CMIDIEvent converted;
        if (m_outputEvents->getEvent(i, event) != kResultOk || !FromVST3Event(event, converted))
            continue;
        // Event offsets count from the slice's start and the host's stamps from the block's:
        // offset 10 in the slice at 1024 becomes 1034.
        converted.SetTimeStamp(offset + event.sampleOffset);
        data.midiOutput->SendEvent(converted);
    }
}

void CVST3AudioProcessor::FinishOutputs(const Plugin::CAudioProcessData& data)
{
    const int samples = std::max(data.samplesCount, 0);
    const int hostOutputs = data.outputs != nullptr ? data.outputs->GetCount() : 0;
    for (int n = 0; n < hostOutputs; ++n) {
        DSP::IAudioStream* stream = data.outputs->GetAt(n);
        // Channels that the plug-in wrote straight into the host's memory need no copy.
        if (stream != nullptr && n < m_outputChannelsCount && m_outputScratched[static_cast<size_t>(n)])
            DSP::CopyStream(m_scratch[static_cast<size_t>(n)], *stream, samples);
    }
    // Host channels beyond the plug-in's: a mono plug-in is repeated on them, otherwise they are
    // cleared so that no old samples sound. This must follow the loop above, since channel 0 may
    // only just have received its samples from scratch.
    for (int n = m_outputChannelsCount; n < hostOutputs; ++n) {
        DSP::IAudioStream* stream = data.outputs->GetAt(n);
        if (stream == nullptr)
            continue;
        if (m_outputChannelsCount == 1 && data.outputs->GetAt(0) != nullptr)
            DSP::CopyStream(*data.outputs->GetAt(0), *stream, samples);
        else
            DSP::ClearStream(*stream);
    }
}

} // namespace Zorvik::Audio::VST3Host
