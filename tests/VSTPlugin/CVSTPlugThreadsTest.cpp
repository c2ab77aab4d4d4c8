#include "AllocationCounter.h"
#include "CVSTPlugFixture.h"
#include "Zorvik/System/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CountCallsOf;
using ZorvikTest::CPlugHarness;

TEST(VSTPlugThreads, HostRequestsWhileBlocksRun)
{
    CPlugHarness harness;
    Vst2::AEffect* effect = harness.Effect();
    std::atomic<bool> done{false};
    std::atomic<int> rounds{0};
    float lastPosition = 0.0f;
    std::thread guiThread([&] {
        char text[64];
        for (int i = 0; !done.load(); ++i) {
            lastPosition = static_cast<float>(i % 10) / 10.0f;
            effect->setParameter(effect, 1, lastPosition);
            effect->getParameter(effect, 3);
            harness.Dispatch(Vst2::effGetParamDisplay, 1, 0, text);
            harness.Dispatch(Vst2::effGetParamDisplay, 3, 0, text);
            harness.Dispatch(Vst2::effGetTailSize);
            ++rounds;
        }
    });
    // On a busy machine the blocks may all run before the host's thread is scheduled: they go
    // on until it has written a while, so that the writes meet blocks and the last one is known.
    for (int block = 0; block < 200 || rounds.load() < 20; ++block)
        harness.ProcessLevel(0.5f, 256);
    done = true;
    guiThread.join();
    // Whatever the blocks saw while the host wrote, its last value reaches the next one.
    harness.ProcessLevel(0.5f, 256);
    EXPECT_DOUBLE_EQ(harness.filter->GetGain(), 2.0 * lastPosition);
    // And so does a value set between blocks.
    effect->setParameter(effect, 1, 0.25f);
    harness.ProcessLevel(0.5f, 256);
    EXPECT_DOUBLE_EQ(harness.filter->GetGain(), 0.5);
}

// One control change as a host's event list (its events array follows the record).
struct CControlChangeList {
    CControlChangeList(int number, int value) : storage(sizeof(Vst2::VstEvents) + sizeof(Vst2::VstEvent*))
    {
        event.type = static_cast<decltype(event.type)>(Vst2::kVstMidiType);
        event.byteSize = sizeof(Vst2::VstMidiEvent);
        event.midiData[0] = static_cast<char>(0xB0);
        event.midiData[1] = static_cast<char>(number);
        event.midiData[2] = static_cast<char>(value);
        Get()->numEvents = 1;
        Get()->events[0] = reinterpret_cast<Vst2::VstEvent*>(&event);
    }
    Vst2::VstEvents* Get() { return reinterpret_cast<Vst2::VstEvents*>(storage.data()); }
    Vst2::VstMidiEvent event{};
    std::vector<unsigned char> storage;
};

// After a pause in the blocks the message loop's watchdog lowers the MIDI edit countdowns;
// when the host resumes with a new edit and a block on its audio thread, nothing orders that
// thread with the message loop's.
TEST(VSTPlugThreads, MIDIEditWhileTheWatchdogRunsTheClock)
{
    CPlugHarness harness;
    auto* setting = harness.plug->GetInternals().GetMIDIController().GetInputCCSettings().GetAt(1);
    setting->EnableMIDI(true);
    setting->SetType(0);
    setting->SetChannel(0);
    setting->SetNumber(7);
    CControlChangeList loud(7, 127);
    CControlChangeList quiet(7, 0);
    harness.host.TakeCalls();
    harness.host.RunOnAudioThread([&] { harness.Dispatch(Vst2::effProcessEvents, 0, 0, loud.Get()); });
    // 1.5 s of 50 ms ticks without a block: the watchdog runs the clock from now on.
    for (int tick = 0; tick < 31; ++tick)
        harness.TickTimers();

    // The filter sends the edit on: the host counts it without copying it.
    harness.host.recordMidi = false;
    // A relaxed flag: the audio thread waits for the tick, but like a host's two threads the
    // wait orders nothing between them.
    std::atomic<bool> ticked{false};
    std::thread messageLoop([&] {
        harness.TickTimers();
        ticked.store(true, std::memory_order_relaxed);
    });
    std::vector<float> buffer(4 * 64, 0.25f);
    float* inputs[2] = {buffer.data(), buffer.data() + 64};
    float* outputs[2] = {buffer.data() + 128, buffer.data() + 192};
    long long allocations = -1;
    harness.host.RunOnAudioThread([&] {
        while (!ticked.load(std::memory_order_relaxed))
            std::this_thread::yield();
        harness.Dispatch(Vst2::effProcessEvents, 0, 0, quiet.Get());
        // The block lowers the running countdown twice without allocating.
        Zorvik::Tests::AllocationCounter counter;
        harness.Effect()->processReplacing(harness.Effect(), inputs, outputs, 64);
        allocations = counter.GetCount();
    });
    messageLoop.join();
    EXPECT_EQ(allocations, 0);

    // The second edit restarted the edit time: the gesture ends once, after it.
    harness.ProcessLevel(0.25f, 8192);
    EXPECT_EQ(CountCallsOf(harness.host.TakeCalls(), Vst2::audioMasterEndEdit, 1), 0);
    for (int block = 0; block < 3; ++block)
        harness.ProcessLevel(0.25f, 8192);
    const auto calls = harness.host.TakeCalls();
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterEndEdit, 1), 1);
    EXPECT_EQ(CountCallsOf(calls, Vst2::audioMasterBeginEdit, 1), 0);
    EXPECT_FLOAT_EQ(harness.Effect()->getParameter(harness.Effect(), 1), 0.0f);
}

} // namespace

namespace {

// A host that closes the instance while its audio thread is still inside a block breaks the
// VST 2 contract, yet the close waits until the block has ended: nothing of the instance goes
// while the block still uses it (the thread sanitizer sees every use after the free). The block
// is held inside the filter, at its question for the host's transport, until the close begins.
TEST(VSTPlugThreads, ACloseWhileABlockRunsWaitsUntilTheBlockHasEnded)
{
    constexpr std::int32_t kPatience = 60000; // ms: a hang bound, generous for a loaded machine
    Zorvik::System::CEvent inBlock;
    Zorvik::System::CEvent closing;
    std::atomic<bool> blockGoesOn{false};
    CPlugHarness harness({"sendVstTimeInfo"});
    harness.host.beforeAnswer = [&](int opcode) {
        if (opcode != Vst2::audioMasterGetTime || inBlock.Wait(0))
            return;
        inBlock.Set();
        closing.Wait(kPatience);
        blockGoesOn = true;
    };
    std::thread player([&] { harness.ProcessLevel(0.5f); });
    ASSERT_TRUE(inBlock.Wait(kPatience));
    closing.Set();
    harness.host.Close();
    EXPECT_TRUE(blockGoesOn) << "the close returned while the block was still inside the filter";
    player.join();
}

} // namespace
