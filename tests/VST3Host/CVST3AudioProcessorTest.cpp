/*
 * Drives the VST3 audio processor with blocks as a host would and checks both of its sides: the
 * test plug-in's call log shows what reached the plug-in, the host block shows what came back. The
 * fixture builds plug-in and processor together and then clears the log, so call counts and
 * indices start at the first Process of the test. Parameter changes, bypass and notes are set
 * first and take effect with the next Process. The watchdog test is the exception: there the
 * changes must leave without any further block from the host.
 */
#include "AllocationCounter.h"
#include "NotificationCounter.h"
#include "VST3HostBlock.h"
#include "VST3TestModule.h"

#include "Zorvik/Audio/MIDI/IMIDITarget.h"
#include "Zorvik/Audio/MIDI/MIDIEventUtils.h"
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"
#include "Zorvik/Core/TSingletonInstance.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/CMessageLoopThread.h"

#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using Zorvik::Audio::Plugin::CAudioProcessSetup;
using Zorvik::Audio::VST3Host::CVST3AudioProcessor;

namespace {

CAudioProcessSetup MakeSetup(int maxBlockSize, int inputs = -1, int outputs = -1)
{
    // configurationIndex keeps its default here; a test that wants a certain configuration sets it
    // on the returned setup before calling Setup.
    CAudioProcessSetup setup;
    setup.maxBlockSize = maxBlockSize;
    setup.inputsCount = inputs;
    setup.outputsCount = outputs;
    return setup;
}

class VST3AudioProcessorTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a module
    // that did not load.
    void SetUp() override { ASSERT_TRUE(module.IsLoaded()); }

    // A processor on one class of the test plug-in, set up with that maximum block size.
    CVST3AudioProcessor& Make(const char* name, int maxBlockSize = 0)
    {
        // Each call replaces the plug-in and processor of the call before, so a reference from an
        // earlier Make must not be used after a new one. Tests that loop over block sizes
        // therefore take the reference anew in each round.
        plugin = std::make_unique<CVST3TestPlugin>(module, name);
        EXPECT_TRUE(plugin->IsReady());
        processor = std::make_unique<CVST3AudioProcessor>(plugin->processor, plugin->component, plugin->controller);
        processor->Setup(44100.0, MakeSetup(maxBlockSize));
        // Dropping what was logged during setup makes call 0 the first one a test causes. Tests
        // that index the log or wait for a total number of calls rely on this.
        module.ClearLog();
        return *processor;
    }

    // Copies the whole log in call order, for tests where one Process leads to several plug-in
    // calls. Where only the last call matters, the tests ask the module for it directly.
    std::vector<TestVst3Call> Calls() const
    {
        std::vector<TestVst3Call> calls;
        for (long long i = 0; i < module.GetCallsCount(); ++i)
            calls.push_back(module.GetCall(i));
        return calls;
    }

    // The order of these members matters: they are destroyed in reverse, so the processor goes
    // before the plug-in it works on, and the module that holds the plug-in's code goes last.
    CVST3TestModule module {GetTestVst3Path()};
    std::unique_ptr<CVST3TestPlugin> plugin;
    std::unique_ptr<CVST3AudioProcessor> processor;
};

// The set drops repeated pairs, so 64 entries from 64 configurations mean that no pair occurs
// twice. Pairs sort by inputs first, which makes the first entry 1 in, 1 out and the last 8 in, 8
// out. The default of 2 in, 2 out stands at index 0, outside that order.
TEST_F(VST3AudioProcessorTest, ListsOneConfigurationPerAcceptedPairOfChannelCountsDefaultFirst)
{
    const Zorvik::Audio::DSP::IProcessInfo& info = Make("TestVst3 Many").GetProcessInfo();
    const auto& configurations = info.GetConfigurations();
    ASSERT_EQ(configurations.GetCount(), 64);
    EXPECT_EQ(configurations.GetAt(0)->GetInputs().GetCount(), 2);
    EXPECT_EQ(configurations.GetAt(0)->GetOutputs().GetCount(), 2);
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < configurations.GetCount(); ++i)
        pairs.emplace(configurations.GetAt(i)->GetInputs().GetCount(), configurations.GetAt(i)->GetOutputs().GetCount());
    EXPECT_EQ(pairs.size(), 64u);
    EXPECT_EQ(*pairs.begin(), std::make_pair(1, 1));
    EXPECT_EQ(*pairs.rbegin(), std::make_pair(8, 8));
    EXPECT_STREQ(configurations.GetAt(0)->GetInputBusses().GetAt(0)->GetName(), "Main In");
}

TEST_F(VST3AudioProcessorTest, ASideChainThatIsNotActiveByDefaultIsLeftOutOfTheDefaultOnly)
{
    const auto& configurations = Make("TestVst3").GetProcessInfo().GetConfigurations();
    EXPECT_EQ(configurations.GetAt(0)->GetInputBusses().GetCount(), 1);
    std::set<std::tuple<int, int, int>> layouts;
    int withSideChain = 0;
    for (int i = 0; i < configurations.GetCount(); ++i) {
        const auto& buses = configurations.GetAt(i)->GetInputBusses();
        // A missing side chain counts as 0 channels, so a layout without one cannot fall together
        // with a layout whose side chain has channels. Without this the duplicate check below
        // would mistake them.
        const int side = buses.GetCount() > 1 ? buses.GetAt(1)->GetChannelCount() : 0;
        withSideChain += buses.GetCount() > 1 ? 1 : 0;
        layouts.emplace(buses.GetAt(0)->GetChannelCount(), side, configurations.GetAt(i)->GetOutputs().GetCount());
    }
    EXPECT_EQ(withSideChain, 512);
    EXPECT_EQ(layouts.size(), static_cast<size_t>(configurations.GetCount())); // no duplicates
}

// An index out of range takes the configuration with all buses (of the largest channel counts);
// a valid index its own buses, inactive ones still with their channels.
TEST_F(VST3AudioProcessorTest, SetupChoosesTheConfigurationsBuses)
{
    // The chosen configuration is compared by address. For an index out of range it is the process
    // info itself, which also serves as a configuration, and not an entry of the list. For index 0
    // the input has one bus, yet the call carries 4 input channels, since those of the inactive
    // side chain are handed over too.
    CVST3AudioProcessor& p = Make("TestVst3");
    struct {
        int index;
        int inputs;
        int outputs;
        int inputBuses;
        const Zorvik::Audio::DSP::IIOConfiguration* chosen;
    } cases[] = {{-1, 16, 8, 2, &p.GetProcessInfo()},
                 {9999, 16, 8, 2, &p.GetProcessInfo()},
                 {0, 4, 2, 1, p.GetProcessInfo().GetConfigurations().GetAt(0)}};
    for (const auto& c : cases) {
        CAudioProcessSetup setup = MakeSetup(64);
        setup.configurationIndex = c.index;
        p.Setup(48000.0, setup);
        EXPECT_EQ(&p.GetIOConfiguration(), c.chosen);
        EXPECT_EQ(p.GetIOConfiguration().GetInputBusses().GetCount(), c.inputBuses) << c.index;
        // The host block stays at 2 in, 2 out while the plug-in expects up to 16 in and 8 out, so
        // the processor has to supply the remaining channels itself.
        CVST3HostBlock block(2, 2, 64);
        p.Process(block.Data());
        const TestVst3Call call = module.GetLastCall();
        EXPECT_EQ(call.inputChannels, c.inputs) << c.index;
        EXPECT_EQ(call.outputChannels, c.outputs) << c.index;
    }
    EXPECT_EQ(p.GetTailSize(), 77);
}

// Without a maximum, calls of 1024 samples; with one, calls of at most that many; a note keeps
// its place in the block.
TEST_F(VST3AudioProcessorTest, CutsBlocksAtTheMaximumAndPlacesEventsInTheirCall)
{
    // Both rows put the note into the second call at the same offset: 1500 - 1024 = 476 and 988 -
    // 512 = 476. The last call takes the rest of the block, 3000 - 2 * 1024 = 952 or 1300 - 2 *
    // 512 = 276.
    struct {
        int maximum;
        int samples;
        int noteTime;
        std::vector<int> calls;
        int noteCall;
        int noteOffset;
    } cases[] = {{0, 3000, 1500, {1024, 1024, 952}, 1, 476}, {512, 1300, 988, {512, 512, 276}, 1, 476}};
    for (const auto& c : cases) {
        CVST3AudioProcessor& p = Make("TestVst3", c.maximum);
        CVST3HostBlock block(2, 2, c.samples);
        // The status byte 0x91 holds a note-on in its high half and the zero-based channel 1 in
        // its low half. The velocity 127 is the largest and arrives as 1.0.
        block.AddMIDI(c.noteTime, 0x91, 60, 127);
        p.Process(block.Data());
        const std::vector<TestVst3Call> calls = Calls();
        // This must end the test on a mismatch, because the loop and the lookup of the note's call
        // index both vectors by the expected counts.
        ASSERT_EQ(calls.size(), c.calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].samples, c.calls[i]);
            EXPECT_TRUE(calls[i].hadOutputChanges);
            EXPECT_EQ(calls[i].notesCount, static_cast<int>(i) == c.noteCall ? 1 : 0);
        }
        const TestVst3Note note = calls[static_cast<size_t>(c.noteCall)].notes[0];
        EXPECT_EQ(note.offset, c.noteOffset);
        EXPECT_EQ(note.pitch, 60);
        EXPECT_EQ(note.channel, 1);
        EXPECT_FLOAT_EQ(note.value, 1.0f);
        // The output follows the input (gain 1) over the whole block.
        EXPECT_FLOAT_EQ(block.Out(1, c.samples - 1), block.In(1, c.samples - 1));
    }
}

TEST_F(VST3AudioProcessorTest, MonoHostInputFeedsBothPluginInputs)
{
    CVST3AudioProcessor& p = Make("TestVst3");
    CVST3HostBlock block(1, 2, 64);
    p.Process(block.Data());
    const TestVst3Call call = module.GetLastCall();
    // The comparison is exact on purpose: each plug-in channel gets the host's sample at full
    // level, not a share of it.
    EXPECT_EQ(call.firstInputs[0], block.In(0, 0));
    EXPECT_EQ(call.firstInputs[1], block.In(0, 0));
    EXPECT_FLOAT_EQ(block.Out(1, 10), block.In(0, 10));
}

TEST_F(VST3AudioProcessorTest, OnePluginOutputReachesBothHostOutputs)
{
    CVST3AudioProcessor& p = Make("TestVst3 Mono");
    CVST3HostBlock block(2, 2, 64);
    p.Process(block.Data());
    // The first and the last sample are enough to show that the copy covers the whole block. Host
    // channel 1 is compared with input 0, as the single plug-in output is made from that input
    // alone.
    for (int i : {0, 63}) {
        EXPECT_FLOAT_EQ(block.Out(0, i), block.In(0, i));
        EXPECT_FLOAT_EQ(block.Out(1, i), block.In(0, i));
    }
}

// During bypass the processor itself delays the dry signal, so switching does not shift it in
// time. The ramp rises by 1/10000 per sample, so 256 samples of delay show as a value lower by
// 0.0256.
TEST_F(VST3AudioProcessorTest, BypassWithoutAParameterDelaysTheInputByTheLatency)
{
    CVST3AudioProcessor& p = Make("TestVst3 Mono", 512);
    ASSERT_EQ(p.GetLatency(), 256);
    CNotificationCounter bypassed;
    p.GetBypassChangedEvent()->AddListener(&bypassed);
    CVST3HostBlock block(2, 2, 512);
    p.Process(block.Data());
    p.SetBypass(true);
    EXPECT_TRUE(p.IsBypassed());
    EXPECT_EQ(bypassed.count, 1);
    // The ramp goes on from the first block. Sample 0 of the output thus comes from sample 256 of
    // the block before, and sample 300 from sample 44 of this one, so both the stored and the
    // fresh part of the delay are checked.
    block.FillRamp();
    const long long callsBefore = module.GetCallsCount();
    p.Process(block.Data());
    // The lines were fed while processing: the bypass goes on where the input was.
    EXPECT_NEAR(block.Out(0, 0), block.In(0, 0) - 256 / 10000.0f, 1e-6);
    EXPECT_NEAR(block.Out(0, 300), block.In(0, 300) - 256 / 10000.0f, 1e-6);
    EXPECT_EQ(module.GetCallsCount(), callsBefore); // no changes: the plug-in is not called
    // A change while bypassed reaches the plug-in in a call without samples.
    p.SetParamValue(0, 0.5);
    p.Process(block.Data());
    const TestVst3Call flush = module.GetLastCall();
    EXPECT_EQ(flush.samples, 0);
    EXPECT_TRUE(flush.hadOutputChanges);
    ASSERT_EQ(flush.pointsCount, 1);
    EXPECT_DOUBLE_EQ(flush.points[0].value, 0.25);
    // The processor belongs to the fixture and outlives this function, so the local listener has
    // to be taken off before it goes out of scope.
    p.GetBypassChangedEvent()->RemoveListener(&bypassed);
}

TEST_F(VST3AudioProcessorTest, BypassParameterIsThePluginsOwn)
{
    CVST3AudioProcessor& p = Make("TestVst3");
    CNotificationCounter bypassed;
    p.GetBypassChangedEvent()->AddListener(&bypassed);
    // Listeners hear of the bypass at once, while the plug-in learns of it with the next block, as
    // a point of its own bypass parameter 103.
    p.SetBypass(true);
    EXPECT_EQ(bypassed.count, 1);
    CVST3HostBlock block(2, 2, 64);
    p.Process(block.Data());
    const TestVst3Call call = module.GetLastCall();
    ASSERT_EQ(call.pointsCount, 1);
    EXPECT_EQ(call.points[0].id, 103u);
    EXPECT_DOUBLE_EQ(call.points[0].value, 1.0);
    // The plug-in's own edit of the parameter is heard.
    p.GetParamsAdapter().OnParamEdited(103, 0.0);
    EXPECT_FALSE(p.IsBypassed());
    EXPECT_EQ(bypassed.count, 2);
    p.GetBypassChangedEvent()->RemoveListener(&bypassed);
}

TEST_F(VST3AudioProcessorTest, MIDIMessagesBecomeParameterChanges)
{
    CVST3AudioProcessor& p = Make("TestVst3", 1024);
    CVST3HostBlock block(2, 2, 2048);
    // A program change becomes a normalized value: 5 / 10 = 0.5.
    block.AddMIDI(10, 0xC0, 5, 0);       // program 5 of 10 steps
    block.AddMIDI(100, 0xB0, 7, 127);    // mapped controller: gain
    block.AddMIDI(110, 0xB0, 8, 64);     // not mapped: dropped
    // With calls of at most 1024 samples this lands in the second one, at offset 1074 - 1024 = 50.
    block.AddMIDI(1074, 0xB0, 7, 0);     // the second call's
    // The data bytes form 0x40 * 128 = 8192. The result must be exactly 0.5, so a plain division
    // by the largest bend, 16383, would fail here with about 0.50003.
    block.AddMIDI(1100, 0xE0, 0, 0x40);  // centred pitch bend: mode
    p.Process(block.Data());
    const std::vector<TestVst3Call> calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].pointsCount, 2);
    EXPECT_EQ(calls[0].points[0].id, 104u);
    EXPECT_EQ(calls[0].points[0].offset, 10);
    EXPECT_DOUBLE_EQ(calls[0].points[0].value, 0.5);
    EXPECT_EQ(calls[0].points[1].id, 100u);
    EXPECT_EQ(calls[0].points[1].offset, 100);
    EXPECT_DOUBLE_EQ(calls[0].points[1].value, 1.0);
    // Only what belongs to the second call: the first call's points are not sent again.
    ASSERT_EQ(calls[1].pointsCount, 2);
    EXPECT_EQ(calls[1].points[0].id, 100u);
    EXPECT_EQ(calls[1].points[0].offset, 50);
    EXPECT_DOUBLE_EQ(calls[1].points[0].value, 0.0);
    EXPECT_EQ(calls[1].points[1].id, 101u);
    EXPECT_DOUBLE_EQ(calls[1].points[1].value, 0.5);
}

TEST_F(VST3AudioProcessorTest, ChangedParametersAreSentOnceAtTheNextBlock)
{
    CVST3AudioProcessor& p = Make("TestVst3");
    CVST3HostBlock block(2, 2, 64);
    p.GetParams().GetAt(0)->SetValue(1.5); // plain 1.5 of 0..2
    p.Process(block.Data());
    TestVst3Call call = module.GetLastCall();
    ASSERT_EQ(call.pointsCount, 1);
    EXPECT_EQ(call.points[0].id, 100u);
    EXPECT_EQ(call.points[0].offset, 0);
    EXPECT_DOUBLE_EQ(call.points[0].value, 0.75);
    // The new gain already holds at sample 5 of the block that carries the change. The second
    // Process then has no points, because sending a change also clears it.
    EXPECT_FLOAT_EQ(block.Out(0, 5), block.In(0, 5) * 1.5f);
    p.Process(block.Data());
    EXPECT_EQ(module.GetLastCall().pointsCount, 0);
}

TEST_F(VST3AudioProcessorTest, NotesFromThePluginBecomeMIDIOutput)
{
    // Keeps a copy of each event, so the checks can run after Process has returned. SendEvents
    // records nothing and answers false, so the test passes only if the note comes through
    // SendEvent.
    struct CRecorder : Zorvik::Audio::MIDI::IMIDITarget {
        bool SendEvent(const Zorvik::Audio::MIDI::IConstMIDIEvent& event) override
        {
            events.emplace_back(event);
            return true;
        }
        bool SendEvents(const Zorvik::Containers::IConstVector<Zorvik::Audio::MIDI::IConstMIDIEvent>&) override
        {
            return false;
        }
        std::vector<Zorvik::Audio::MIDI::CMIDIEvent> events;
    } recorder;
    CVST3AudioProcessor& p = Make("TestVst3", 256);
    CVST3HostBlock block(2, 2, 512);
    // With calls of 256 samples the note is in the second call at offset 300 - 256 = 44. Its way
    // back must add the start of that call again, which is why the output is expected at 300 and
    // not at 44.
    block.AddMIDI(300, 0x93, 64, 100);
    auto data = block.Data();
    data.midiOutput = &recorder;
    p.Process(data);
    ASSERT_EQ(recorder.events.size(), 1u);
    namespace MU = Zorvik::Audio::MIDI::MIDIEventUtils;
    EXPECT_EQ(recorder.events[0].GetTimeStamp(), 300);
    EXPECT_EQ(MU::GetMessageType(recorder.events[0]), MU::kNoteOn);
    EXPECT_EQ(MU::GetChannel(recorder.events[0]), 4);
    EXPECT_EQ(MU::GetData1(recorder.events[0]), 65);
    EXPECT_EQ(MU::GetData2(recorder.events[0]), 100);
}

TEST_F(VST3AudioProcessorTest, ProcessAllocatesNothing)
{
    CVST3AudioProcessor& p = Make("TestVst3", 512);
    CVST3HostBlock block(1, 2, 512);
    block.AddMIDI(20, 0x90, 60, 100);
    block.AddMIDI(30, 0xB0, 7, 100);
    // A first block before counting lets one-time allocations happen. The parameter change is also
    // made before the counter starts, so just the work inside the second Process is measured,
    // including the sending of that change.
    p.Process(block.Data());
    p.GetParams().GetAt(1)->SetValue(2.0);
    Zorvik::Tests::AllocationCounter counter;
    p.Process(block.Data());
    // Counting ends before the check, so that nothing the test framework allocates is included.
    counter.Stop();
    EXPECT_EQ(counter.GetCount(), 0);
}

// The watchdog waits until the host has not processed for 1.5 s, then sends changes within a
// tick of 150 ms. The time is told in the ticks of a timer of the same period on the watchdog's
// loop, which keeps in step with it: a loaded machine stretches both alike.
TEST_F(VST3AudioProcessorTest, WatchdogSendsChangesWhileTheHostDoesNotProcess)
{
    // Counts ticks on the same message loop as the watchdog. The destructor takes the timer off
    // the loop, which would otherwise keep calling a command that no longer exists.
    struct CTicks : ZorvikTest::CFunctionCommand {
        CTicks() { loop.GetInstance()->AddTimer(CVST3AudioProcessor::WatchdogPeriodMilliseconds, this); }
        ~CTicks() override { loop.GetInstance()->RemoveTimer(this, false); }
        Zorvik::Core::TSingletonInstance<Zorvik::System::CMessageLoopThread, Zorvik::System::CCriticalSection> loop;
    } ticks;
    CVST3AudioProcessor& p = Make("TestVst3");
    CVST3HostBlock block(2, 2, 64);
    p.Process(block.Data());
    const int stopped = ticks.runs;
    p.GetParams().GetAt(0)->SetValue(0.5);
    constexpr int kHangBound = 60000; // ms: the calls come within seconds; this only ends a hang
    // The log already holds the call from Process, so the second one is the watchdog's.
    ASSERT_TRUE(module.WaitForCalls(2, kHangBound));
    // 1500 / 150 gives 10 idle ticks, so at least 9 must have been counted.
    constexpr int kIdleTicks = CVST3AudioProcessor::WatchdogIdleMilliseconds / CVST3AudioProcessor::WatchdogPeriodMilliseconds;
    // Less one: the tick that flushed may run before or after the counting one in their pass.
    EXPECT_GE(ticks.runs - stopped, kIdleTicks - 1);
    TestVst3Call flush = module.GetLastCall();
    EXPECT_EQ(flush.samples, 0);
    EXPECT_TRUE(flush.hadOutputChanges);
    ASSERT_EQ(flush.pointsCount, 1);
    EXPECT_DOUBLE_EQ(flush.points[0].value, 0.25);
    // Idle now: the next knob turn goes at the next tick.
    const int turned = ticks.runs;
    // The host has been idle long enough already, so no new waiting time starts. The bound of two
    // ticks leaves room for the order of the two timers and would fail if the full idle time ran
    // again.
    p.GetParams().GetAt(0)->SetValue(1.0);
    ASSERT_TRUE(module.WaitForCalls(3, kHangBound));
    EXPECT_LE(ticks.runs - turned, 2);
    EXPECT_DOUBLE_EQ(module.GetLastCall().points[0].value, 0.5);
}

} // namespace
