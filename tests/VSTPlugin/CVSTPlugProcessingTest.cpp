/*
 * Drives a whole effect instance through its VST 2 entry points and compares what its filter
 * received with what the host was told. Every test starts from a CPlugHarness, which has already
 * opened and resumed the effect, and then feeds it events, blocks, parameter writes or timer
 * ticks. TakeCalls empties the host's recorded list, so a test that counts calls takes them just
 * before the step it measures.
 */
#include "AllocationCounter.h"
#include "CVSTPlugFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CountCallsOf;
using ZorvikTest::CPlugHarness;

TEST(VSTPlugProcessing, SilentBlocksTakeTheSilencePath)
{
    CPlugHarness harness;
    // level fills both channels and last replaces the final sample of the right one. The limit is
    // on the size of a sample, not its sign: -9e-11 is within 1e-10 and still silent, while a
    // single 2e-10 makes the whole block sound.
    const struct {
        const char* what;
        float level;
        float last;
        bool silent;
    } rows[] = {
        {"zeros", 0.0f, 0.0f, true},
        {"sound", 0.5f, 0.5f, false},
        {"within 1e-10", 1e-11f, -9e-11f, true},
        {"one louder sample at the end", 0.0f, 2e-10f, false},
    };
    for (const auto& row : rows) {
        // Not a multiple of the runs the test takes at once: the last sample is tested alone.
        const int frames = 70;
        std::vector<float> left(frames, row.level), right(frames, row.level), out(2 * frames);
        right.back() = row.last;
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {out.data(), out.data() + frames};
        // The harness is shared by all rows, so the counters are compared as differences.
        const int silentBefore = harness.filter->silentBlocks;
        const int blocksBefore = harness.filter->blocks;
        harness.host.Process(inputs, outputs, frames);
        EXPECT_EQ(harness.filter->silentBlocks - silentBefore, row.silent ? 1 : 0) << row.what;
        // For a silent row only the silent count is checked; whether such a block also counts in
        // blocks is left open.
        if (!row.silent) {
            EXPECT_EQ(harness.filter->blocks - blocksBefore, 1) << row.what;
        }
    }
}

// Makes note-on events whose times wrap at 64, so that each falls inside a 64-frame block, and
// whose note numbers wrap at 100, so that they stay valid data bytes. Event 130, for example, has
// time 2 and note 30.
std::vector<Vst2::VstMidiEvent> PlugNotes(int count)
{
    std::vector<Vst2::VstMidiEvent> notes(count);
    for (int i = 0; i < count; ++i) {
        notes[i].type = static_cast<decltype(notes[i].type)>(Vst2::kVstMidiType);
        notes[i].byteSize = sizeof(Vst2::VstMidiEvent);
        notes[i].deltaFrames = i % 64;
        notes[i].midiData[0] = static_cast<char>(0x90);
        notes[i].midiData[1] = static_cast<char>(i % 100);
        notes[i].midiData[2] = 100;
    }
    return notes;
}

// A host's event list of any length, laid out as hosts hand it over.
struct CPlugEventList {
    // The storage has room for the record and one pointer per note, so events can be filled up to
    // the last note. The list points into the caller's vector, which must outlive it and must not
    // be resized meanwhile.
    explicit CPlugEventList(std::vector<Vst2::VstMidiEvent>& notes)
        : storage(sizeof(Vst2::VstEvents) + notes.size() * sizeof(Vst2::VstEvent*))
    {
        auto* list = reinterpret_cast<Vst2::VstEvents*>(storage.data());
        list->numEvents = static_cast<int>(notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i)
            list->events[i] = reinterpret_cast<Vst2::VstEvent*>(&notes[i]);
    }
    Vst2::VstEvents* Get() { return reinterpret_cast<Vst2::VstEvents*>(storage.data()); }
    std::vector<unsigned char> storage;
};

// Both directions have the same limit. Of 2100 notes, 52 are dropped on the way in; the song
// position then makes one event too many on the way out, and the host gets 2048 in a single call.
TEST(VSTPlugProcessing, AtMost2048EventsInAndOutOfABlockWithoutAllocating)
{
    // The host plays, so the filter sends its song position too: 2049 events it tries to send.
    CPlugHarness harness({"sendVstTimeInfo"});
    harness.host.hasTimeInfo = true;
    harness.host.timeInfo.flags = Vst2::kVstTransportPlaying;
    // The host then counts the events without copying them, so its own recording adds no
    // allocation to the count.
    harness.host.recordMidi = false;
    std::vector<Vst2::VstMidiEvent> notes = PlugNotes(2100);
    CPlugEventList list(notes);
    // Four channels of 64 frames in one buffer, two in and two out, allocated before the counter
    // starts.
    std::vector<float> buffer(4 * 64, 0.25f);
    float* inputs[2] = {buffer.data(), buffer.data() + 64};
    float* outputs[2] = {buffer.data() + 128, buffer.data() + 192};
    harness.host.TakeCalls();
    // Starts at a value that cannot pass, so the test fails if the lambda never runs.
    long long allocations = -1;
    Vst2::VstIntPtr answer = 0;
    harness.host.RunOnAudioThread([&] {
        Zorvik::Tests::AllocationCounter counter;
        answer = harness.Dispatch(Vst2::effProcessEvents, 0, 0, list.Get());
        // Called directly, because ProcessLevel would create its four vectors inside the counted
        // scope.
        harness.Effect()->processReplacing(harness.Effect(), inputs, outputs, 64);
        allocations = counter.GetCount();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(harness.filter->midiReceived, 2048);
    const auto sent = harness.host.CallsOf(Vst2::audioMasterProcessEvents);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].eventsCount, 2048);
    // The next block starts with an empty list again.
    harness.filter->midiReceived = 0;
    harness.ProcessLevel(0.25f, 64);
    EXPECT_EQ(harness.filter->midiReceived, 0);
}

TEST(VSTPlugProcessing, AMappedControlChangeIsAnEditGestureOfItsParameter)
{
    CPlugHarness harness;
    auto& internals = harness.plug->GetInternals();
    // Input setting 1 belongs to host parameter 1, the gain.
    auto* setting = internals.GetMIDIController().GetInputCCSettings().GetAt(1);
    setting->EnableMIDI(true);
    setting->SetType(0);
    setting->SetChannel(0);
    setting->SetNumber(7);
    std::vector<Vst2::VstMidiEvent> events = PlugNotes(2);
    // The second note becomes a control change on channel index 2, which the setting with channel
    // 0 still takes. Its value 127 is the top of the range: position 1.0, which is a gain of 2.0.
    events[1].midiData[0] = static_cast<char>(0xB2);
    events[1].midiData[1] = 7;
    events[1].midiData[2] = 127;
    CPlugEventList list(events);
    harness.host.TakeCalls();
    harness.host.RunOnAudioThread([&] { harness.Dispatch(Vst2::effProcessEvents, 0, 0, list.Get()); });
    // No block has run yet, so these checks show that handing over the events is enough to update
    // the last control change and the parameter.
    const auto* lastCC = internals.GetMIDIController().GetLastCCMessage();
    EXPECT_EQ(lastCC->GetNumber(), 7);
    EXPECT_EQ(lastCC->GetValue(), 127);
    EXPECT_FLOAT_EQ(harness.Effect()->getParameter(harness.Effect(), 1), 1.0f);
    // The gesture ends once the edit time (half a second and a block) has run out.
    for (int block = 0; block < 3; ++block)
        harness.ProcessLevel(0.25f, 8192);
    const auto calls = harness.host.TakeCalls();
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterBeginEdit, 1), 1);
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterAutomate, 1), 1);
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterEndEdit, 1), 1);
    EXPECT_DOUBLE_EQ(harness.filter->GetGain(), 2.0);
}

TEST(VSTPlugProcessing, TheHostHearsOfALatencyChangeOnceWhateverHappenedBetweenReports)
{
    CPlugHarness harness;
    Vst2::AEffect* effect = harness.Effect();
    EXPECT_EQ(effect->initialDelay, 0);
    harness.host.TakeCalls();
    // Host parameter 2 is the latency, 0 to 4096 samples.
    for (float position : {64.0f / 4096.0f, 128.0f / 4096.0f}) {
        effect->setParameter(effect, 2, position);
        harness.ProcessLevel(0.5f, 64);
        harness.ProcessLevel(0.5f, 64);
    }
    // The effect's record already holds the new latency before any tick, but the host is told only
    // from a timer. The two changes therefore merge into one report.
    EXPECT_EQ(effect->initialDelay, 128);
    EXPECT_EQ(harness.host.CountCalls(Vst2::audioMasterIOChanged), 0);
    harness.TickTimers();
    // A second tick with nothing new must not repeat the report.
    harness.TickTimers();
    EXPECT_EQ(harness.host.CountCalls(Vst2::audioMasterIOChanged), 1);
    harness.ProcessLevel(0.5f, 64);
    harness.TickTimers();
    EXPECT_EQ(harness.host.CountCalls(Vst2::audioMasterIOChanged), 1);
    // Going back to no latency is a change like any other. The calls were not taken in between, so
    // the count goes on from 1 to 2.
    effect->setParameter(effect, 2, 0.0f);
    harness.ProcessLevel(0.5f, 64);
    harness.ProcessLevel(0.5f, 64);
    harness.TickTimers();
    EXPECT_EQ(harness.host.CountCalls(Vst2::audioMasterIOChanged), 2);
    EXPECT_EQ(effect->initialDelay, 0);
}

// Blocks look at the host parameters only when one took a new value: each way a value changes
// must still reach the next block, and a block after no change keeps the last value.
TEST(VSTPlugProcessing, EveryWayAParameterChangesReachesTheNextBlock)
{
    CPlugHarness harness;
    Vst2::AEffect* effect = harness.Effect();
    auto* gain = harness.plug->GetInternals().GetConnections().GetHostInputParams()->GetAt(1);
    // Host parameter 1 is the gain, 0 to 2.
    effect->setParameter(effect, 1, 0.25f);
    // The state is saved at position 0.25, a gain of 0.5, and copied because the memory belongs to
    // the effect. The last row loads it after the other writers have moved the gain.
    std::vector<char> chunk;
    {
        void* data = nullptr;
        const auto size = harness.Dispatch(Vst2::effGetChunk, 0, 0, &data);
        // Stops the test before an empty or missing chunk is read through data.
        ASSERT_GT(size, 0);
        chunk.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    }
    // Each expected gain differs from the one before it, so a lost write cannot pass unnoticed.
    // The host writes positions from 0 to 1 (0.75 is a gain of 1.5), while the editor writes the
    // gain itself.
    const struct {
        const char* writer;
        std::function<void()> write;
        double gain;
    } writers[] = {
        {"host", [&] { effect->setParameter(effect, 1, 0.75f); }, 1.5},
        {"editor", [&] { gain->SetValue(1.25); }, 1.25},
        {"editor gesture",
         [&] {
             gain->BeginCapture();
             gain->SetValue(0.25);
             gain->EndCapture();
         },
         0.25},
        {"state chunk",
         [&] { harness.Dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(chunk.size()), chunk.data()); },
         0.5},
    };
    for (const auto& w : writers) {
        w.write();
        harness.ProcessLevel(0.5f, 64);
        EXPECT_DOUBLE_EQ(harness.filter->GetGain(), w.gain) << w.writer;
        harness.ProcessLevel(0.5f, 64);
        EXPECT_DOUBLE_EQ(harness.filter->GetGain(), w.gain) << w.writer << ", a block later";
    }
}

TEST(VSTPlugProcessing, EditsReachTheHostAsAutomationOnlyInsideGestures)
{
    CPlugHarness harness;
    auto* gain = harness.plug->GetInternals().GetConnections().GetHostInputParams()->GetAt(1);
    harness.host.TakeCalls();
    // Without a capture the value still changes, and the host reads 1.5 of 0..2 back as 0.75, but
    // no automation is sent.
    gain->SetValue(1.5);
    auto calls = harness.host.TakeCalls();
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterAutomate, 1), 0);
    EXPECT_FLOAT_EQ(harness.Effect()->getParameter(harness.Effect(), 1), 0.75f);

    gain->BeginCapture();
    gain->SetValue(0.5);
    gain->SetValue(1.0);
    gain->EndCapture();
    calls = harness.host.TakeCalls();
    // Each SetValue inside the capture is sent on its own, between one begin and one end. The host
    // gets positions, so the gain of 0.5 arrives as 0.25.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].opcode, Vst2::audioMasterBeginEdit);
    EXPECT_EQ(calls[1].opcode, Vst2::audioMasterAutomate);
    EXPECT_FLOAT_EQ(calls[1].opt, 0.25f);
    EXPECT_EQ(calls[2].opcode, Vst2::audioMasterAutomate);
    EXPECT_EQ(calls[3].opcode, Vst2::audioMasterEndEdit);
    for (const auto& call : calls)
        EXPECT_EQ(call.index, 1);
}

TEST(VSTPlugProcessing, OutputValuesAreOneLongGestureOnlyWhenTheirSettingAutomatesThem)
{
    for (bool automated : {false, true}) {
        SCOPED_TRACE(automated ? "automated" : "not automated");
        // A new instance for each round, so that no open gesture or earlier value carries over.
        CPlugHarness harness;
        // Output setting 0 is the level output, which the host knows as index 3.
        auto* setting = harness.plug->GetInternals().GetMIDIController().GetOutputCCSettings().GetAt(0);
        setting->EnableAutomation(automated);
        setting->EnableMIDI(true);
        setting->SetChannel(1);
        setting->SetNumber(7);
        harness.host.recordMidi = false;
        harness.host.TakeCalls();
        long long allocations = -1;
        // Each channel has 1024 frames, more than the output-data period of 882 samples, so output
        // values fall due while the blocks run.
        std::vector<float> buffer(4 * 1024, 0.5f);
        float* inputs[2] = {buffer.data(), buffer.data() + 1024};
        float* outputs[2] = {buffer.data() + 2048, buffer.data() + 3072};
        harness.host.RunOnAudioThread([&] {
            Zorvik::Tests::AllocationCounter counter;
            for (int block = 0; block < 4; ++block)
                harness.Effect()->processReplacing(harness.Effect(), inputs, outputs, 1024);
            allocations = counter.GetCount();
        });
        EXPECT_EQ(allocations, 0);
        auto calls = harness.host.TakeCalls();
        // The level output (host index 3) follows the peak of the block: 0.5 of 0..2.
        EXPECT_FLOAT_EQ(harness.Effect()->getParameter(harness.Effect(), 3), 0.25f);
        // One begin for four blocks: the gesture is opened once and stays open instead of being
        // started again for each value.
        EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterBeginEdit, 3), automated ? 1 : 0);
        EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterAutomate, 3) > 0, automated);
        // Its MIDI mapping sends the value as a control change.
        EXPECT_GT(CountCallsOf(calls, Vst2::audioMasterProcessEvents, 0), 0);
        // Value 0 suspends the effect, which has to end the open gesture. The list was emptied
        // above, so the count below covers this step alone.
        harness.Dispatch(Vst2::effMainsChanged, 0, 0);
        calls = harness.host.TakeCalls();
        EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterEndEdit, 3), automated ? 1 : 0);
    }
}

TEST(VSTPlugProcessing, WithoutBlocksTheWatchdogStillHandsOutputValuesToTheHostButNoGesture)
{
    CPlugHarness harness;
    auto* setting = harness.plug->GetInternals().GetMIDIController().GetOutputCCSettings().GetAt(0);
    setting->EnableAutomation(true);
    setting->EnableMIDI(true);
    Vst2::AEffect* effect = harness.Effect();
    // The first block reaches an output-data period (882 samples); the second does not.
    harness.ProcessLevel(0.5f, 1024);
    // The louder peak is still waiting after this block, so the host goes on reading 0.25, the 0.5
    // of the first block.
    harness.ProcessLevel(1.5f, 64);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 3), 0.25f);
    harness.host.TakeCalls();
    // 1.5 s of 50 ms ticks without a block, then a few more.
    for (int tick = 0; tick < 35; ++tick)
        harness.TickTimers();
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 3), 0.75f);
    const auto calls = harness.host.TakeCalls();
    // Automation and MIDI are both enabled for this output, yet the watchdog only updates the
    // value: no gesture, no automation and no MIDI event.
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterAutomate, 3), 0);
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterBeginEdit, 3), 0);
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterProcessEvents, 0), 0);
}

TEST(VSTPlugProcessing, ResumeAsksForMIDIAndClosingRemovesTheLatencyReport)
{
    auto harness = std::make_unique<CPlugHarness>();
    // These calls were recorded while the harness's constructor resumed the effect, so they must
    // be counted before anything takes them.
    EXPECT_EQ(harness->host.CountCalls(Vst2::audioMasterWantMidi), 1);
    EXPECT_EQ(harness->host.CountCalls(Vst2::audioMasterCanDo), 1);
    const std::size_t timersBefore = harness->timers.timers.size();
    // Without a timer here, the empty list after unloading would prove nothing.
    EXPECT_GT(timersBefore, 0u);
    harness->host.Unload();
    EXPECT_TRUE(harness->timers.timers.empty());
}

} // namespace
