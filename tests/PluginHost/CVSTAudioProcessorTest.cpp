/*
 * Runs a loaded test plug-in's audio processor and checks both ends of the call: the requests and
 * blocks that the module wrote into its log, and the samples, events and time information that
 * came back. The usual path is to fill the module's Config, load the adapter, call Setup, run
 * Process over buffers made by the helpers, then read Log. Process data holds bare pointers to
 * streams, events and transport, so the locals behind them have to live until Process returns.
 * Expected samples follow from the ramp in the input buffers and from the module's gain of one
 * half.
 */
#include "TestVst2Module.h"

#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/ITransportInfo.h"
#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"

#include "AllocationCounter.h"
#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace PluginHostTests;
namespace Vst2 = Platform::Vst2;
namespace DSP = Zorvik::Audio::DSP;
namespace MIDI = Zorvik::Audio::MIDI;
namespace Plugin = Zorvik::Audio::Plugin;

// Channels over buffers of their own, channel c holding c * 10000 + k at k.
struct Channels {
    // The ramp makes a sample tell its channel and its position: Channels(2, 512, 512) holds 512
    // at the start of channel 0 and 10512 at the start of channel 1. A non-zero first lets a
    // second block carry on where an earlier one stopped, or gives an output buffer contents that
    // silence must overwrite. Channels stay distinguishable while first + length does not pass
    // 10000.
    Channels(int count, int length, int first = 0) : samples(static_cast<std::size_t>(count))
    {
        for (int c = 0; c < count; ++c) {
            for (int k = 0; k < length; ++k)
                samples[c].push_back(static_cast<float>(c * 10000 + first + k));
            // The stream gets the buffer's address after the channel is full, because a later
            // push_back could move the samples and leave the stream pointing at freed memory.
            streams.emplace_back(samples[c].data(), length);
        }
        // Comes after the loop for the same reason: streams has stopped growing, so the address
        // passed here stays that of its elements.
        list = std::make_unique<DSP::CAudioStreams>(count, streams.data());
    }
    // Members are destroyed in reverse order, so the list goes before the streams, and the streams
    // before the samples they point into. The unique_ptr also makes the struct uncopyable, so no
    // copy can end up viewing another object's buffers.
    std::vector<std::vector<float>> samples;
    std::vector<DSP::CAudioStream> streams;
    std::unique_ptr<DSP::CAudioStreams> list;
};

// A block size of 0 stands for a setup that names no size. The channel counts stay at -1 except in
// the arrangement test, which asks for particular ones.
Plugin::CAudioProcessSetup SetupOf(int block, int inputs = -1, int outputs = -1)
{
    Plugin::CAudioProcessSetup setup;
    setup.maxBlockSize = block;
    setup.inputsCount = inputs;
    setup.outputsCount = outputs;
    return setup;
}

// Null for one side gives a block without streams on that side. The result borrows the lists, and
// tests that need MIDI or a transport add those pointers themselves.
Plugin::CAudioProcessData DataOf(Channels* inputs, Channels* outputs, int n)
{
    Plugin::CAudioProcessData data;
    data.inputs = inputs != nullptr ? inputs->list.get() : nullptr;
    data.outputs = outputs != nullptr ? outputs->list.get() : nullptr;
    data.samplesCount = n;
    return data;
}

// A host that plays from a fixed place: 4800 samples are 0.1 s at the 48000 Hz used in the time
// test, and 0.2 quarter notes at 120 BPM. Tempo and signature are plain members so that a test can
// change them between two blocks.
class CTransport : public DSP::ITransportInfo {
public:
    double GetBPM() const override { return bpm; }
    int GetTimeSigTop() const override { return top; }
    int GetTimeSigBottom() const override { return bottom; }
    bool IsPlaying() const override { return true; }
    bool IsLooping() const override { return false; }
    bool IsRecording() const override { return false; }
    std::int64_t GetPositionInSamples() const override { return 4800; }
    double GetPositionInSeconds() const override { return 0.1; }
    double GetPositionInQuarterNotes() const override { return 0.2; }
    double GetCurrentMeasureDownBeat() const override { return 0.0; }
    double GetLoopStart() const override { return 0.0; }
    double GetLoopEnd() const override { return 0.0; }
    // A code and not a number of frames: the time test expects 2 to arrive as kVstSmpte25fps. The
    // offset of 1.5 frames arrives in eightieths of a frame, 1.5 * 80 = 120.
    int GetSMPTEFrameRate() const override { return 2; }
    double GetSMPTEOffset() const override { return 1.5; }

    // Zeros stand for a host that knows neither tempo nor signature, the state in which the time
    // test starts.
    double bpm = 0.0;
    int top = 0;
    int bottom = 0;
};

// In VST 2 an answer of 0 means that the plug-in does not say and 1 means that it has no tail. So
// 0 becomes -1 and 1 becomes 0 samples, while a real length such as 4410 passes unchanged.
TEST(CVSTAudioProcessor, TheTailAnswerIsTranslated)
{
    const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {4410, 4410}};
    for (auto [answer, expected] : cases) {
        CTestVst2Module module("TestVst2");
        module.Config().tailAnswer = answer;
        auto plugin = module.Load();
        EXPECT_EQ(plugin->GetAudioProcessor().GetTailSize(), expected) << answer;
    }
}

// The plug-in has four inputs and is asked to run with fewer. If it accepts, the configuration
// shrinks to the number asked for; if it refuses, as in the last case, the arrangement has still
// been sent but the configuration stays at four. Sample rate and block size are expected to reach
// it in both situations.
TEST(CVSTAudioProcessor, SetupSendsTheArrangementsAndNarrowsTheConfigurationWhenAccepted)
{
    struct Case {
        int accepts;
        int inputs;
        int inputType;
        int configuredInputs;
    };
    // Counts of 0, 1 and 2 go out as empty, mono and stereo; three inputs go out as a user-defined
    // arrangement, so there the channel count carries the information.
    const Case cases[] = {{1, 3, Vst2::kSpeakerArrUserDefined, 3}, {1, 2, Vst2::kSpeakerArrStereo, 2}, {1, 1, Vst2::kSpeakerArrMono, 1},
                          {1, 0, Vst2::kSpeakerArrEmpty, 0}, {0, 3, Vst2::kSpeakerArrUserDefined, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputs << " inputs, accepted " << c.accepts);
        CTestVst2Module module("TestVst2");
        module.Config().numInputs = 4;
        module.Config().acceptsArrangement = c.accepts;
        auto plugin = module.Load();
        auto& processor = plugin->GetAudioProcessor();
        EXPECT_STREQ(processor.GetProcessInfo().GetInputs().GetAt(2)->GetName(), "In 3") << "the pin's label";
        processor.Setup(48000.0, SetupOf(256, c.inputs, 2));
        EXPECT_EQ(module.Log().inputArrangementType, c.inputType);
        EXPECT_EQ(module.Log().inputArrangementChannels, c.inputs);
        EXPECT_EQ(module.Log().outputArrangementType, Vst2::kSpeakerArrStereo);
        EXPECT_EQ(processor.GetIOConfiguration().GetInputs().GetCount(), c.configuredInputs);
        EXPECT_EQ(module.LastValueOf(Vst2::effSetSampleRate), 48000);
        EXPECT_EQ(module.LastValueOf(Vst2::effSetBlockSize), 256);
    }
}

// The second start finds the plug-in already running and sends nothing. A setup on a running
// plug-in has to suspend it before changing rate and size and resume it afterwards, which brings
// the count from 1 to 1 + 2 = 3.
TEST(CVSTAudioProcessor, ProcessingStartsOnceAndASetupWithoutASizeTells1024)
{
    CTestVst2Module module("TestVst2");
    auto plugin = module.Load();
    auto& processor = plugin->GetAudioProcessor();
    processor.StartProcessing();
    processor.StartProcessing();
    EXPECT_EQ(module.CountOpcode(Vst2::effMainsChanged), 1);
    processor.Setup(44100.0, SetupOf(0));
    EXPECT_EQ(module.LastValueOf(Vst2::effSetBlockSize), 1024);
    EXPECT_EQ(module.CountOpcode(Vst2::effMainsChanged), 3) << "suspended and resumed";
}

// The exception stays in the block; from then on the plug-in is called no more, and its blocks
// are silent without allocating.
TEST(CVSTAudioProcessor, APluginThatThrowsInABlockIsSilentAndCalledNoMore)
{
    CTestVst2Module module("TestVst2Throws");
    module.Config().failsInBlock = 1;
    auto plugin = module.Load();
    ASSERT_NE(plugin, nullptr);
    auto& processor = plugin->GetAudioProcessor();
    processor.Setup(44100.0, SetupOf(64));
    // The output starts filled with the ramp, 10017 at the place checked below, so reading 0 there
    // proves that the block was silenced and not just left alone.
    Channels inputs(2, 64), outputs(2, 64, 7);
    processor.Process(DataOf(&inputs, &outputs, 64));
    EXPECT_EQ(module.Log().blockCount, 1);
    EXPECT_EQ(outputs.samples[1][10], 0.0f);
    EXPECT_EQ(plugin->GetFailure().Describe(), "its processReplacing threw an exception: the test plug-in's own failure");

    Channels again(2, 64, 7);
    // Taken after the failure, so that one more request from the block, the parameter or the setup
    // below would show as a difference.
    const int requests = module.Log().opcodeCount;
    {
        // Buffers and process data for the first block are already built, and the scope closes
        // right after the silent block, so the count covers little besides that one Process call.
        const Zorvik::Tests::AllocationCounter allocations;
        processor.Process(DataOf(&inputs, &again, 64));
        EXPECT_EQ(allocations.GetCount(), 0);
    }
    // A parameter change and a setup with a new rate would normally both reach the plug-in, by
    // different routes; the separate counters for requests and for setParameter calls cover the
    // two.
    processor.SetParamValue(0, 0.75);
    processor.Setup(48000.0, SetupOf(64));
    EXPECT_EQ(module.Log().blockCount, 1);
    EXPECT_EQ(module.Log().opcodeCount, requests) << "no request after the failure";
    EXPECT_EQ(module.Log().setParameterCalls, 0);
    EXPECT_EQ(again.samples[0][10], 0.0f);
}

TEST(CVSTAudioProcessor, InputsComeFromTheCallersStreamsOneStreamFeedsAllNoneIsSilence)
{
    CTestVst2Module module("TestVst2");
    auto plugin = module.Load();
    auto& processor = plugin->GetAudioProcessor();
    processor.Setup(44100.0, SetupOf(64));
    struct Case {
        const char* shows;
        int inputStreams;
        float expected[2];
    };
    // Sample 10 holds 10 in channel 0 and 10010 in channel 1, and the plug-in halves its input: 5
    // and 5005. With a single stream both outputs show 5, because channel 0 feeds both inputs.
    const Case cases[] = {{"two streams", 2, {5.0f, 5005.0f}}, {"one stream feeds both", 1, {5.0f, 5.0f}},
                          {"no stream is silence", 0, {0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        Channels inputs(c.inputStreams, 64), outputs(2, 64);
        // With no streams the list itself is null, which is the form of missing input tested here,
        // not an empty list.
        processor.Process(DataOf(c.inputStreams > 0 ? &inputs : nullptr, &outputs, 64));
        EXPECT_EQ(outputs.samples[0][10], c.expected[0]);
        EXPECT_EQ(outputs.samples[1][10], c.expected[1]);
    }
}

// A host may pass more samples than the plug-in was set up for, so the processor cuts the block:
// 3000 samples become 1024 + 1024 + 952 with the default size, or five pieces of 512 and one of
// 440. Without any Setup the default of 1024 applies too, and a size above the block leaves it
// whole.
TEST(CVSTAudioProcessor, LongBlocksArriveInPiecesOfTheSetupsSizeWithTheirEvents)
{
    struct Case {
        const char* shows;
        bool setUp;
        int block;
        std::vector<int> pieces;
    };
    const Case cases[] = {
        {"no size", true, 0, {1024, 1024, 952}},
        {"a size of 512", true, 512, {512, 512, 512, 512, 512, 440}},
        {"before any set-up", false, 0, {1024, 1024, 952}},
        {"a size above the block", true, 4096, {3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        CTestVst2Module module("TestVst2");
        auto plugin = module.Load();
        auto& processor = plugin->GetAudioProcessor();
        if (c.setUp)
            processor.Setup(44100.0, SetupOf(c.block));
        Channels inputs(2, 3000), outputs(2, 3000);
        MIDI::CBufferMIDITarget events(4);
        MIDI::CMIDIEvent note;
        note.SetTimeStamp(2000.0);
        note.GetData()[0] = 0x90;
        events.SendEvent(note);
        auto data = DataOf(&inputs, &outputs, 3000);
        data.midiInput = &events.GetEvents();
        processor.Process(data);
        const TestVst2Log& log = module.Log();
        EXPECT_EQ(std::vector<int>(log.blockLengths, log.blockLengths + log.blockCount), c.pieces);
        const int piece = c.pieces[0];
        // The event at 2000 has to be counted from the start of its own piece: 2000 - 1024 = 976
        // in the second piece of 1024, 464 in the fourth piece of 512, and 2000 in an uncut block.
        // The modulo gives this since the pieces before the last are equally long.
        EXPECT_EQ(log.lastEventDelta, 2000 % piece) << "inside its piece";
        // Sample 2999 lies in the last piece, so it is right only if input and output pointers
        // move on with the pieces.
        EXPECT_EQ(outputs.samples[1][2999], 0.5f * (10000 + 2999)) << "every piece reaches the output";
    }
}

// The block of 256 samples is below the setup's 512 and therefore stays in one piece, so the last
// event count in the log is that of the whole block. Of the 3000 events offered, 2048 arrive, and
// the full list must not cost an allocation while audio is processed.
TEST(CVSTAudioProcessor, AtMost2048EventsABlock)
{
    CTestVst2Module module("TestVst2");
    auto plugin = module.Load();
    auto& processor = plugin->GetAudioProcessor();
    processor.Setup(44100.0, SetupOf(512));
    MIDI::CBufferMIDITarget events(3000);
    MIDI::CMIDIEvent note;
    note.GetData()[0] = 0x90;
    for (int i = 0; i < 3000; ++i)
        events.SendEvent(note);
    Channels inputs(2, 256), outputs(2, 256);
    auto data = DataOf(&inputs, &outputs, 256);
    data.midiInput = &events.GetEvents();
    {
        const Zorvik::Tests::AllocationCounter allocations;
        processor.Process(data);
        EXPECT_EQ(allocations.GetCount(), 0);
    }
    EXPECT_EQ(module.Log().lastEventCount, 2048);
}

// The module does not say that it can bypass itself, so the host does it and offers an event for
// the change. The dry signal is delayed by the plug-in's latency to stay in time with what was
// heard before.
TEST(CVSTAudioProcessor, TheHostsBypassDelaysTheInputByTheLatencyWithoutCallingThePlugin)
{
    CTestVst2Module module("TestVst2");
    module.Config().latency = 256;
    auto plugin = module.Load();
    auto& processor = plugin->GetAudioProcessor();
    ASSERT_NE(processor.GetBypassChangedEvent(), nullptr);
    CNotificationCounter changes;
    processor.GetBypassChangedEvent()->AddListener(&changes);
    processor.Setup(44100.0, SetupOf(512));
    Channels first(2, 512, 0), firstOut(2, 512);
    // This block runs before the bypass, yet its input must be remembered: the bypassed block
    // needs its last 256 samples to begin with.
    processor.Process(DataOf(&first, &firstOut, 512));
    const int blocks = module.Log().blockCount;
    processor.SetBypass(true);
    // Repeating the same state must not notify again, hence the single change expected below.
    processor.SetBypass(true);
    Channels second(2, 512, 512), secondOut(2, 512);
    processor.Process(DataOf(&second, &secondOut, 512));
    EXPECT_EQ(module.Log().blockCount, blocks) << "no processReplacing";
    // The second input begins at 512, so a delay of 256 gives 512 - 256 = 256 at the start and
    // 10000 + 1023 - 256 = 10767 at the end of channel 1.
    EXPECT_EQ(secondOut.samples[0][0], 256.0f);
    EXPECT_EQ(secondOut.samples[1][511], 10000.0f + 767.0f);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(module.CountOpcode(Vst2::effSetBypass), 0);
    // The listener is a local declared after the plug-in and is destroyed before it, so it has to
    // leave the event first.
    processor.GetBypassChangedEvent()->RemoveListener(&changes);
}

// When the plug-in handles bypass, the host has no event to offer and passes the state on. Blocks
// must keep coming, because the plug-in itself now produces the bypassed sound.
TEST(CVSTAudioProcessor, APluginThatBypassesItselfIsToldAndKeepsProcessing)
{
    CTestVst2Module module("TestVst2");
    module.Config().canBypass = 1;
    auto plugin = module.Load();
    auto& processor = plugin->GetAudioProcessor();
    EXPECT_EQ(processor.GetBypassChangedEvent(), nullptr);
    processor.SetBypass(true);
    EXPECT_EQ(module.Log().lastBypass, 1);
    EXPECT_TRUE(processor.IsBypassed());
    Channels inputs(2, 64), outputs(2, 64);
    processor.Process(DataOf(&inputs, &outputs, 64));
    EXPECT_EQ(module.Log().blockCount, 1);
}

TEST(CVSTAudioProcessor, TimeInformationWithDefaultsForAMissingTempoAndSignature)
{
    CTestVst2Module module("TestVst2");
    module.Config().asksTime = 1;
    auto plugin = module.Load();
    auto& processor = plugin->GetAudioProcessor();
    processor.Setup(48000.0, SetupOf(64));
    Channels inputs(2, 64), outputs(2, 64);
    CTransport transport;
    auto data = DataOf(&inputs, &outputs, 64);
    data.transport = &transport;
    // The first block is where the plug-in asks for the time; the second is the one whose contents
    // are checked.
    processor.Process(data);
    processor.Process(data) ;
    Vst2::VstTimeInfo time;
    std::memcpy(&time, module.Log().lastTime, sizeof time);
    EXPECT_EQ(time.sampleRate, 48000.0);
    EXPECT_EQ(time.samplePos, 4800.0) << "filled once the plug-in asked";
    // Missing values are replaced by 100 BPM and 4/4 so that a plug-in which ignores the flags
    // still finds usable numbers, while the cleared valid flags tell the others that these are
    // defaults.
    EXPECT_EQ(time.tempo, 100.0);
    EXPECT_EQ(time.flags & Vst2::kVstTempoValid, 0);
    EXPECT_EQ(time.timeSigNumerator, 4);
    EXPECT_EQ(time.timeSigDenominator, 4);
    EXPECT_EQ(time.flags & Vst2::kVstTimeSigValid, 0);
    EXPECT_NE(time.flags & Vst2::kVstTransportPlaying, 0);
    EXPECT_NE(time.flags & Vst2::kVstTransportChanged, 0);
    EXPECT_EQ(time.smpteFrameRate, Vst2::kVstSmpte25fps);
    EXPECT_EQ(time.smpteOffset, 120);

    // The process data still points at this transport, so the next block sees the new values
    // without further wiring.
    transport.bpm = 120.0;
    transport.top = 3;
    transport.bottom = 8;
    processor.Process(data);
    std::memcpy(&time, module.Log().lastTime, sizeof time);
    EXPECT_EQ(time.tempo, 120.0);
    EXPECT_NE(time.flags & Vst2::kVstTempoValid, 0);
    EXPECT_EQ(time.timeSigNumerator, 3);
    EXPECT_NE(time.flags & Vst2::kVstTimeSigValid, 0);
}

// Events that the plug-in sends during a block go to that block's target with their time stamps.
// Events sent between blocks have no target yet and must wait for the next block.
TEST(CVSTAudioProcessor, MIDIOutputReachesTheBlocksTargetOrTheNextOne)
{
    CTestVst2Module module("TestVst2");
    module.Config().midiOutPerBlock = 2;
    auto plugin = module.Load();
    auto& processor = plugin->GetAudioProcessor();
    processor.Setup(44100.0, SetupOf(64));
    Channels inputs(2, 64), outputs(2, 64);
    MIDI::CBufferMIDITarget target(16);
    auto data = DataOf(&inputs, &outputs, 64);
    data.midiOutput = &target;
    processor.Process(data);
    ASSERT_EQ(target.GetEvents().GetCount(), 2);
    EXPECT_EQ(target.GetEvents().GetAt(1)->GetTimeStamp(), 2.0);
    EXPECT_EQ(target.GetEvents().GetAt(0)->GetData()[0], 0x90);

    // With no events of the block's own and an emptied target, the three counted at the end can
    // come only from the call made between the blocks.
    module.Config().midiOutPerBlock = 0;
    EXPECT_EQ(module.Control().sendMidiFromThread(3), 1) << "kept for the next block";
    target.Clear();
    processor.Process(data);
    EXPECT_EQ(target.GetEvents().GetCount(), 3);
}

} // namespace
