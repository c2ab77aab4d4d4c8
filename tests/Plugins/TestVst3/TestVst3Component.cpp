// The test plug-in's audio side: buses, arrangements, and a process that logs every call.
#include "TestVst3Internal.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vstcomponent.h"

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <stdexcept>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace TestVst3 {

namespace {

// A SpeakerArrangement is a 64-bit mask with one bit per speaker, so the number of set bits is the
// channel count: stereo (left and right) gives 2, an empty arrangement gives 0.
int Speakers(SpeakerArrangement arrangement)
{
    return std::popcount(static_cast<std::uint64_t>(arrangement));
}

// The kind is fixed at construction and decides the buses, the latency, the tail and which
// parameter sets the gain. The Behaviour() flags are asked for anew in each call and not kept, and
// the saved value lives in Lifecycle(), outside the instance.
class TestComponent : public Component, public IAudioProcessor {
public:
    explicit TestComponent(int kind) : m_kind(kind)
    {
        setControllerClass(ControllerId(kind));
        // The controller was handed out as an FUnknown through its IEditController base, so this
        // cast leads back to the same base. owned() takes over the reference that came with the
        // new object and adds none.
        if ((Behaviour() & TestVst3SelfControlled) != 0)
            m_self = owned(static_cast<IEditController*>(CreateController(kind)));
    }

    int32 PLUGIN_API getBusCount(MediaType type, BusDirection direction) override
    {
        // Reports 1073741824 audio outputs. The event buses and the audio inputs keep their true
        // counts.
        if (type == kAudio && direction == kOutput && (Behaviour() & TestVst3HugeBusCount) != 0)
            return 1 << 30;
        return Component::getBusCount(type, direction);
    }

    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& info) override
    {
        // Goes with the huge count above: every index gets the same nameless mono bus, so a host
        // walking the outputs is not stopped by a refusal. It comes before the TestVst3NullBusInfo
        // check and so wins over it for audio outputs.
        if (type == kAudio && direction == kOutput && (Behaviour() & TestVst3HugeBusCount) != 0) {
            info = BusInfo {};
            info.mediaType = kAudio;
            info.direction = kOutput;
            info.channelCount = 1;
            return kResultOk;
        }
        if ((Behaviour() & TestVst3NullBusInfo) != 0)
            return kResultFalse;
        const tresult result = Component::getBusInfo(type, direction, index, info);
        // Only the description of the main input is altered, after the base has filled it in;
        // getBusArrangement still answers with the bus's real arrangement.
        if (result == kResultOk && type == kAudio && direction == kInput && index == 0
            && (Behaviour() & TestVst3HugeChannels) != 0)
            info.channelCount = 100000;
        // Fills the array to its last element, leaving no terminator, so a reader has to stop at
        // the array's size.
        if (result == kResultOk && (Behaviour() & TestVst3UnterminatedNames) != 0)
            std::fill(std::begin(info.name), std::end(info.name), u'b');
        return result;
    }

    // Its own controller, when it is one, is initialised and terminated with it.
    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        // Counted before anything can crash or refuse, so the counter tells of calls made and not
        // of successes.
        ++Lifecycle().componentInitializes;
#ifdef TESTVST3_INITIALIZE_CRASHES
        std::raise(SIGSEGV);
#endif
        // The base refuses a second call while it holds a host context. Leaving here then keeps
        // the buses below from being added twice.
        const tresult result = Component::initialize(context);
        if (result != kResultOk)
            return result;
        if (m_self != nullptr)
            m_self->initialize(context);
        // The main bus has to be added first: setBusArrangements and process take index 0 as the
        // main one. The side chain, at index 1, has no default-active flag, so it stays inactive
        // until the host activates it.
        audioInputs.push_back(owned(new AudioBus(u"Main In", kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo)));
        if (m_kind == TestVst3Full)
            audioInputs.push_back(owned(new AudioBus(u"Side Chain", kAux, 0, SpeakerArr::kStereo)));
        // The mono kind still has a stereo input, so Render copies only its first channel to the
        // single output.
        audioOutputs.push_back(owned(new AudioBus(u"Main Out", kMain, BusInfo::kDefaultActive,
                                                  m_kind == TestVst3Mono ? SpeakerArr::kMono : SpeakerArr::kStereo)));
        if (m_kind == TestVst3Full) {
            eventInputs.push_back(owned(new EventBus(u"MIDI In", kMain, BusInfo::kDefaultActive, 16)));
            eventOutputs.push_back(owned(new EventBus(u"MIDI Out", kMain, BusInfo::kDefaultActive, 16)));
        }
        return kResultOk;
    }

    // Checks everything before it changes a bus, so a refused request leaves all arrangements as
    // they were. For the mono kind, stereo in with mono out is accepted and stereo in with stereo
    // out is refused.
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) override
    {
        // The counts must match the lists exactly, because the code below indexes the host's
        // arrays by them. Once initialize has run, each list holds at least its main bus.
        if (numIns != static_cast<int32>(audioInputs.size()) || numOuts != static_cast<int32>(audioOutputs.size()))
            return kResultFalse;
        const int mainIn = Speakers(inputs[0]);
        const int mainOut = Speakers(outputs[0]);
        if (mainIn < 1 || mainIn > 8 || mainOut < 1 || mainOut > 8)
            return kResultFalse;
        if (m_kind == TestVst3Mono && mainOut != 1)
            return kResultFalse;
        // Unlike the main buses, the side chain may be empty: 0 speakers pass, 9 do not.
        if (numIns > 1 && Speakers(inputs[1]) > 8)
            return kResultFalse;
        // The lists hold plain Bus pointers. The cast is right because initialize puts only
        // AudioBus objects into the two audio lists.
        for (int32 i = 0; i < numIns; ++i)
            static_cast<AudioBus*>(audioInputs[static_cast<size_t>(i)].get())->setArrangement(inputs[i]);
        for (int32 i = 0; i < numOuts; ++i)
            static_cast<AudioBus*>(audioOutputs[static_cast<size_t>(i)].get())->setArrangement(outputs[i]);
        return kResultOk;
    }

    tresult PLUGIN_API getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& arrangement) override
    {
        BusList& list = direction == kInput ? audioInputs : audioOutputs;
        if (index < 0 || index >= static_cast<int32>(list.size()))
            return kInvalidArgument;
        arrangement = static_cast<AudioBus*>(list[static_cast<size_t>(index)].get())->getArrangement();
        return kResultOk;
    }

    tresult PLUGIN_API terminate() override
    {
        ++Lifecycle().componentTerminates;
        // Ends the host's calling thread inside the call. Neither the own controller nor the base
        // is terminated then, though the call has been counted; the throwing variant below leaves
        // them in the same state.
        if ((Behaviour() & TestVst3TerminateEndsThread) != 0)
            pthread_exit(nullptr);
        if ((Behaviour() & TestVst3TerminateThrows) != 0)
            throw std::runtime_error("the test plug-in's own failure, as it ends");
        if (m_self != nullptr)
            m_self->terminate();
        // The base drops the buses here, so a later initialize starts with empty lists.
        return Component::terminate();
    }

    tresult PLUGIN_API getState(IBStream* state) override
    {
        if ((Behaviour() & TestVst3ComponentStateFails) != 0)
            return kResultFalse;
        // Success with nothing written: the host has to cope with a state of zero bytes.
        if ((Behaviour() & TestVst3EmptyState) != 0)
            return kResultOk;
        int32 value = Lifecycle().componentValue;
        // Moves to 2^40 before writing four bytes, so a stream that follows the seek ends at
        // 1099511627780 bytes. Success is reported whatever the stream answered.
        if ((Behaviour() & TestVst3HugeState) != 0) {
            state->seek(int64 {1} << 40, IBStream::kIBSeekSet, nullptr);
            state->write(&value, sizeof value, nullptr);
            return kResultOk;
        }
        return state->write(&value, sizeof value, nullptr);
    }

    tresult PLUGIN_API setState(IBStream* state) override
    {
        if ((Behaviour() & TestVst3SetStateThrows) != 0)
            throw std::runtime_error("the test plug-in's own failure");
        int32 value = 0;
        int32 read = 0;
        // A failed or short read is refused before the counter or the value changes; three bytes,
        // for example, leave both as they were.
        if (state->read(&value, sizeof value, &read) != kResultOk || read != sizeof value)
            return kResultFalse;
        ++Lifecycle().componentSetStates;
        Lifecycle().componentValue = value;
        return kResultOk;
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override
    {
        const bool made = FUnknownPrivate::iidEqual(iid, FUnknown::iid)
                          || FUnknownPrivate::iidEqual(iid, IPluginBase::iid)
                          || FUnknownPrivate::iidEqual(iid, IComponent::iid);
        const bool processor = FUnknownPrivate::iidEqual(iid, IAudioProcessor::iid);
        // Answers success with a null pointer, which a host that checks only the result would go
        // on to use. The processor has a flag of its own, and the three basic interfaces are
        // exempt, so the component can still be created and initialised.
        if ((processor && (Behaviour() & TestVst3NullProcessor) != 0)
            || (!made && !processor && (Behaviour() & TestVst3NullOptionalInterfaces) != 0)) {
            *object = nullptr;
            return kResultOk;
        }
        // The controller is a separate object, so this must be answered before the base is asked.
        // The caller gets a reference of its own, apart from the one m_self holds.
        if (m_self != nullptr && FUnknownPrivate::iidEqual(iid, IEditController::iid)) {
            m_self->addRef();
            *object = m_self.get();
            return kResultOk;
        }
        // The macro returns from the method when the id matches. Component does not offer
        // IAudioProcessor itself, so without this line the host would find no processor.
        QUERY_INTERFACE(iid, object, IAudioProcessor::iid, IAudioProcessor)
        return Component::queryInterface(iid, object);
    }

    tresult PLUGIN_API canProcessSampleSize(int32 size) override { return size == kSample32 ? kResultOk : kResultFalse; }
    // The latency and the tail are only reported: Render computes each block from the input of
    // that block alone.
    uint32 PLUGIN_API getLatencySamples() override { return m_kind == TestVst3Mono ? 256 : 0; }
    uint32 PLUGIN_API getTailSamples() override { return m_kind == TestVst3Full ? 77 : 0; }
    tresult PLUGIN_API setupProcessing(ProcessSetup&) override { return kResultOk; }
    tresult PLUGIN_API setProcessing(TBool) override { return kResultOk; }

    // Changes are read before rendering, so the last value of a parameter holds for the whole
    // block, whatever its offset. A call with no samples is still logged and still applies its
    // changes, which is how a host flushes parameters.
    tresult PLUGIN_API process(ProcessData& data) override
    {
        if ((Behaviour() & TestVst3ProcessThrows) != 0 && data.numSamples > 0)
            throw std::runtime_error("the test plug-in's own failure");
        TestVst3Call call {};
        call.kind = m_kind;
        call.samples = data.numSamples;
        call.inputBuses = data.numInputs;
        call.outputBuses = data.numOutputs;
        for (int32 b = 0; b < data.numInputs; ++b)
            call.inputChannels += data.inputs[b].numChannels;
        // Channels are summed over all buses: a stereo main input with a stereo side chain logs
        // two input buses and four input channels.
        for (int32 b = 0; b < data.numOutputs; ++b)
            call.outputChannels += data.outputs[b].numChannels;
        call.hadOutputChanges = data.outputParameterChanges != nullptr;
        call.hadContext = data.processContext != nullptr;
        call.projectTimeSamples = data.processContext != nullptr ? data.processContext->projectTimeSamples : 0;
        ReadChanges(data.inputParameterChanges, call);
        ReadEvents(data, call);
        // Keeps the first sample of up to four main input channels. It is taken before Render,
        // which may write over the inputs when the host passes the same buffers for both. With no
        // samples there is no first one to read.
        if (data.numSamples > 0 && data.numInputs > 0 && data.inputs[0].channelBuffers32 != nullptr) {
            for (int c = 0; c < 4 && c < data.inputs[0].numChannels; ++c)
                call.firstInputs[c] = data.inputs[0].channelBuffers32[c][0];
        }
        LogCall(call);
        Render(data);
        return kResultOk;
    }

    OBJ_METHODS(TestComponent, Component)
    REFCOUNT_METHODS(Component)

private:
    void ReadChanges(IParameterChanges* changes, TestVst3Call& call)
    {
        const int32 queues = changes != nullptr ? changes->getParameterCount() : 0;
        for (int32 q = 0; q < queues; ++q) {
            IParamValueQueue* queue = changes->getParameterData(q);
            for (int32 p = 0; queue != nullptr && p < queue->getPointCount(); ++p) {
                int32 offset = 0;
                ParamValue value = 0.0;
                queue->getPoint(p, offset, value);
                const ParamID id = queue->getParameterId();
                // The limit of 16 bounds the log only; later points still change the gain and the
                // bypass.
                if (call.pointsCount < 16)
                    call.points[call.pointsCount++] = {id, offset, value};
                // Maps the normalised 0 to 1 onto a gain of 0 to 2, as the controller's Gain range
                // does: 0.5 gives 1.0, unchanged level.
                if (id == 100 || (m_kind != TestVst3Full && id == 200))
                    m_gain = value * 2.0;
                if (id == 103)
                    m_bypassed = value > 0.5;
            }
        }
    }

    // Notes are logged and sent back a semitone higher.
    void ReadEvents(ProcessData& data, TestVst3Call& call)
    {
        const int32 count = data.inputEvents != nullptr ? data.inputEvents->getEventCount() : 0;
        for (int32 i = 0; i < count; ++i) {
            Event event {};
            if (data.inputEvents->getEvent(i, event) != kResultOk)
                continue;
            // Events of other types are logged with their type and offset only, the rest zero.
            TestVst3Note note {event.type, event.sampleOffset, 0, 0, 0.0f};
            if (event.type == Event::kNoteOnEvent)
                note = {event.type, event.sampleOffset, event.noteOn.channel, event.noteOn.pitch, event.noteOn.velocity};
            else if (event.type == Event::kNoteOffEvent)
                note = {event.type, event.sampleOffset, event.noteOff.channel, event.noteOff.pitch,
                        event.noteOff.velocity};
            else if (event.type == Event::kPolyPressureEvent)
                note = {event.type, event.sampleOffset, event.polyPressure.channel, event.polyPressure.pitch,
                        event.polyPressure.pressure};
            if (call.notesCount < 8)
                call.notes[call.notesCount++] = note;
            // Only note-ons are sent back: 60 returns as 61 with its channel, velocity and offset
            // unchanged. Note-offs and poly pressure are just logged. The limit of eight notes
            // above does not hold the echo back.
            if (event.type == Event::kNoteOnEvent && data.outputEvents != nullptr) {
                event.noteOn.pitch = static_cast<int16>(event.noteOn.pitch + 1);
                data.outputEvents->addEvent(event);
            }
        }
    }

    void Render(ProcessData& data)
    {
        if (data.numSamples <= 0 || data.numOutputs < 1 || data.outputs[0].channelBuffers32 == nullptr)
            return;
        const AudioBusBuffers* in = data.numInputs > 0 ? &data.inputs[0] : nullptr;
        const AudioBusBuffers& out = data.outputs[0];
        // The mono kind ignores the gain it reads and passes its input unchanged, as a bypass
        // does.
        const double gain = m_kind == TestVst3Mono || m_bypassed ? 1.0 : m_gain;
        for (int32 c = 0; c < out.numChannels; ++c) {
            // An output channel with no matching input is filled with silence: with a mono input
            // and a stereo output, the second channel gets zeros.
            const float* source =
                in != nullptr && c < in->numChannels && in->channelBuffers32 != nullptr ? in->channelBuffers32[c] : nullptr;
            float* target = out.channelBuffers32[c];
            for (int32 i = 0; i < data.numSamples; ++i)
                target[i] = source != nullptr ? static_cast<float>(source[i] * gain) : 0.0f;
        }
    }

    int m_kind;
    IPtr<IEditController> m_self;
    double m_gain = 1.0;
    bool m_bypassed = false;
};

} // namespace

FUnknown* CreateComponent(int kind)
{
    // The class has two FUnknown bases, one through Component and one through IAudioProcessor, so
    // the conversion must name one. The new object starts with one reference, which passes to the
    // caller.
    return static_cast<IAudioProcessor*>(new TestComponent(kind));
}

} // namespace TestVst3
