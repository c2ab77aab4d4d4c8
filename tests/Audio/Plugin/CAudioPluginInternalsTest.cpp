#include "Audio/DSP/StreamTestSupport.h"
#include "Audio/Plugin/InternalsFixture.h"
#include "AllocationCounter.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"
#include "Zorvik/System/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ZorvikTest;
using Zorvik::Tests::TempFolder;

namespace {

int CountTimers(const CRecordingTimers& timers, int period)
{
    int count = 0;
    for (const auto& [command, p] : timers.timers)
        count += p == period ? 1 : 0;
    return count;
}

// One instance on its own message loop, its host output step the given command.
struct COwnLoopInstance {
    COwnLoopInstance(const TempFolder& folder, Zorvik::Core::ICommand& hostOutput)
        : settings(folder), internals(Define(), &settings), hostInputs(internals.GetInputParams().GetCount())
    {
        internals.Connect(&hostInputs, &hostOutputs, nullptr, &hostOutput);
    }
    static CAudioPluginDefinition Define()
    {
        CAudioPluginDefinition definition;
        definition.filter = new CInternalsTestFilter;
        return definition;
    }

    CInternalsTestSettings settings;
    CAudioPluginInternalsBase internals;
    HostParamCaptures hostInputs;
    ConstHostParamCaptures hostOutputs;
};

} // namespace

TEST(CAudioPluginInternals, BypassLeadsTheParametersAndTheMIDISettings)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    const auto& params = f.internals->GetInputParams();
    ASSERT_EQ(3, params.GetCount());
    const auto* bypass = params.GetAt(0);
    EXPECT_STREQ("Bypass", bypass->GetName());
    EXPECT_EQ(0, bypass->GetType());
    EXPECT_EQ(0.0, bypass->GetMin());
    EXPECT_EQ(1.0, bypass->GetMax());
    char* text = nullptr;
    bypass->GetValueToText()->ValueToText(1.0, text);
    EXPECT_STREQ("On", text);
    delete[] text;
    text = nullptr;
    bypass->GetValueToText()->ValueToText(0.0, text);
    EXPECT_STREQ("Off", text);
    delete[] text;
    EXPECT_STREQ("Gain", params.GetAt(1)->GetName());
    EXPECT_EQ(3, f.internals->GetMIDIController().GetInputCCSettings().GetCount());
}

TEST(CAudioPluginInternals, TimersFollowTheFilterAndTheOptions)
{
    TempFolder folder;
    CInternalsFixture withObjects(folder);
    EXPECT_EQ(1, CountTimers(withObjects.timers, 100)) << "release of retired input values";
    EXPECT_EQ(2, CountTimers(withObjects.timers, 50)) << "watchdog and program change";

    CAudioPluginOptions options;
    options.guiThreadProgramChanges = true;
    CInternalsFixture guiThread(folder, options);
    EXPECT_EQ(1, CountTimers(guiThread.timers, 50)) << "only the watchdog";
    EXPECT_NE(nullptr, guiThread.internals->GetConnections().GetGUIThreadCommand());
    EXPECT_EQ(nullptr, withObjects.internals->GetConnections().GetGUIThreadCommand());

    withObjects.internals->Shutdown();
    EXPECT_TRUE(withObjects.timers.timers.empty());
    withObjects.internals->Shutdown();
    EXPECT_EQ(nullptr, withObjects.internals->GetFilter());
}

TEST(CAudioPluginInternals, ConnectionsBeforeAndAfterConnect)
{
    TempFolder folder;
    CAudioPluginOptions options;
    options.maxUndoSteps = 7;
    CInternalsFixture f(folder, options, false);
    CGUIConnections& c = f.internals->GetConnections();
    EXPECT_EQ(nullptr, c.GetProductInfo());
    EXPECT_EQ(nullptr, c.GetPackageInfo()) << "no package in the definition";
    EXPECT_EQ(nullptr, c.GetHostInputParams());
    EXPECT_EQ(nullptr, c.GetPresetsManager());
    EXPECT_EQ(128u, c.GetOptions().maxUndoSteps) << "the record's own defaults";

    f.internals->Connect(f.hostInputs.get(), &f.hostOutputs, nullptr, &f.hostOutputCommand);
    EXPECT_STREQ("Recorder", c.GetProductInfo()->GetName());
    EXPECT_EQ(f.hostInputs.get(), c.GetHostInputParams());
    EXPECT_EQ(f.internals.get(), c.GetPresetsManager());
    EXPECT_EQ(1, c.GetInputStrings()->GetCount());
    EXPECT_EQ(2, c.GetConnectedInputsCount()->GetValue());
    EXPECT_EQ(7u, c.GetOptions().maxUndoSteps) << "the definition's options";
    EXPECT_EQ(nullptr, c.GetGUIThreadCommand());
    EXPECT_EQ(nullptr, c.GetCustomPropertyFactory()) << "the filter keeps no state of its own";
}

TEST(CAudioPluginInternals, BlocksCollectChangesOnceAndWithoutAllocating)
{
    Zorvik::Tests::LongTemporaryFolder longTemporaryFolder;
    TempFolder folder;
    CInternalsFixture f(folder);
    f.internals->SetupProcessing(48000.0, InternalsSetup(64));
    ASSERT_EQ(1, f.filter->updates) << "a set-up hands the filter every value";

    CTestChannels in(2, 64);
    CTestChannels out(2, 64);
    RunInternalsBlock(*f.internals, in, out, 64);
    EXPECT_EQ(1, f.filter->updates) << "nothing changed: no property sets";

    // Edits from the editor side between blocks reach the next block, without an allocation on
    // the audio thread.
    f.Param(1).SetValue(2.0);
    f.internals->GetInputStringFactories().GetFactory(0).SetValue("edited");
    Zorvik::Tests::AllocationCounter counter;
    RunInternalsBlock(*f.internals, in, out, 64);
    counter.Stop();
    EXPECT_EQ(0, counter.GetCount());
    const auto* variations = f.filter->lastData.variations;
    ASSERT_NE(nullptr, variations);
    const auto& end = variations->GetEndProperties();
    EXPECT_EQ(2.0, end.GetParamsValues().GetValueAt(0));
    EXPECT_STREQ("edited", end.GetStringsValues().GetValueAt(0)->GetItem());

    RunInternalsBlock(*f.internals, in, out, 64);
    EXPECT_EQ(nullptr, f.filter->lastData.variations) << "each edit reaches the filter once";
}

// The audio thread takes the input-objects lock only once an input factory has held it since
// the last block: a block never waits for a holder while nothing new can have been published.
TEST(CAudioPluginInternals, BlocksTakeTheInputObjectsLockOnlyAfterAFactoryHeldIt)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    f.internals->SetupProcessing(48000.0, InternalsSetup(64));
    CTestChannels in(2, 64);
    CTestChannels out(2, 64);
    RunInternalsBlock(*f.internals, in, out, 64);

    auto& factory = f.internals->GetInputStringFactories().GetFactory(0);
    factory.Lock(); // as a publication in progress holds it
    Zorvik::System::CEvent processed(false);
    std::thread audio([&] {
        RunInternalsBlock(*f.internals, in, out, 64);
        processed.Set();
    });
    // A hang bound, generous for a loaded machine under the thread sanitizer.
    EXPECT_TRUE(processed.Wait(60000)) << "the block waited for the lock";
    factory.Unlock();
    audio.join();

    factory.SetValue("edited");
    RunInternalsBlock(*f.internals, in, out, 64);
    const auto* variations = f.filter->lastData.variations;
    ASSERT_NE(nullptr, variations) << "the next block takes the publication";
    EXPECT_STREQ("edited", variations->GetEndProperties().GetStringsValues().GetValueAt(0)->GetItem());
}

TEST(CAudioPluginInternals, WatchdogKeepsOutputDataFlowingWhenTheHostStops)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    f.internals->SetupProcessing(1000.0, InternalsSetup(50));
    auto tick = [&](int count) {
        for (int i = 0; i < count; ++i) {
            f.timers.now += 50;
            f.internals->RunWatchdog();
        }
    };
    tick(30);
    EXPECT_EQ(0, f.hostOutputCommand.runs) << "29 idle ticks after the set-up's own";
    EXPECT_TRUE(f.internals->IsProcessingActive());
    tick(1);
    EXPECT_FALSE(f.internals->IsProcessingActive()) << "1.5 s without blocks";
    EXPECT_EQ(1, f.hostOutputCommand.runs);
    tick(3);
    EXPECT_EQ(4, f.hostOutputCommand.runs) << "one output step per 50 ms tick at a 50 ms period";

    CTestChannels in(2, 50);
    CTestChannels out(2, 50);
    RunInternalsBlock(*f.internals, in, out, 50);
    tick(5);
    EXPECT_EQ(4, f.hostOutputCommand.runs) << "a block makes processing active again";
    EXPECT_TRUE(f.internals->IsProcessingActive());
}

// A look that ran the output step hands the process lock on before it answers: the block that
// takes the lock next changes what the answer reads. The block starts once the look is over,
// told so by a relaxed flag that orders nothing, so only the process lock orders the two.
TEST(CAudioPluginInternals, WatchdogLookAnswersFromWhatItSawUnderTheProcessLock)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    f.internals->SetupProcessing(1000.0, InternalsSetup(50));
    for (int i = 0; i < 31; ++i) {
        f.timers.now += 50;
        f.internals->RunWatchdog();
    }
    ASSERT_FALSE(f.internals->IsProcessingActive()) << "1.5 s without blocks";
    const int stepsBefore = f.hostOutputCommand.runs;

    CTestChannels in(2, 50);
    CTestChannels out(2, 50);
    std::atomic<bool> looked{false};
    std::thread messageLoop([&] {
        f.timers.now += 50;
        f.internals->RunWatchdog();
        looked.store(true, std::memory_order_relaxed);
    });
    std::thread audio([&] {
        while (!looked.load(std::memory_order_relaxed))
            std::this_thread::yield();
        RunInternalsBlock(*f.internals, in, out, 50);
    });
    messageLoop.join();
    audio.join();
    EXPECT_EQ(stepsBefore + 1, f.hostOutputCommand.runs) << "the look ran one output step";
    EXPECT_TRUE(f.internals->IsProcessingActive()) << "the block came after it";
}

// The watchdog's looks are not all a period apart (the first one after its period changed comes
// as soon as it is asked for): each counts the time since the one before, at most a period, both
// toward 1.5 s without blocks and on the output clock.
TEST(CAudioPluginInternals, WatchdogLooksCountOnlyTheTimeBetweenThem)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    f.internals->SetupProcessing(1000.0, InternalsSetup(50));
    auto look = [&](int apart, int count) {
        for (int i = 0; i < count; ++i) {
            f.timers.now += apart;
            f.internals->RunWatchdog();
        }
    };
    look(50, 1);
    look(5, 280);
    EXPECT_TRUE(f.internals->IsProcessingActive()) << "280 looks 5 ms apart are 1.4 s without blocks, not 14 s";
    look(60000, 1);
    EXPECT_TRUE(f.internals->IsProcessingActive()) << "a late look counts one period: 1.45 s";
    look(50, 1);
    EXPECT_FALSE(f.internals->IsProcessingActive()) << "1.5 s";

    // Looks 5 ms apart move the output clock on 5 samples each: the next step comes once the
    // output interval has passed, not at every look.
    const int atIdle = f.hostOutputCommand.runs;
    look(5, 100);
    const double rate = f.settings.GetDefaultSettings()->GetOutputRefreshRate();
    EXPECT_NEAR(rate * 0.5, f.hostOutputCommand.runs - atIdle, 1) << "half a second of output steps in 100 looks";
}

TEST(CAudioPluginInternals, RunsOnItsOwnMessageLoopUntilShutDown)
{
    // The message loop's timers run beside the blocks; under the thread checker this shows
    // that they share nothing unguarded with the block road.
    TempFolder folder;
    CInternalsFixture::CCountingCommand hostOutput;
    COwnLoopInstance instance(folder, hostOutput);
    CAudioPluginInternalsBase& internals = instance.internals;
    internals.SetupProcessing(48000.0, InternalsSetup(32));
    CTestChannels in(2, 32);
    CTestChannels out(2, 32);
    for (int i = 0; i < 200; ++i) {
        internals.GetInputStringFactories().GetFactory(0).SetValue(i % 2 == 0 ? "even" : "odd");
        RunInternalsBlock(internals, in, out, 32);
    }
    internals.Shutdown();
    EXPECT_EQ(nullptr, internals.GetFilter());
}

// With the editor closed, the instance's own loop computes idle outputs (which calls the
// filter) only for a host that reads them, and asks itself again until blocks are seen to stop.
TEST(CAudioPluginInternals, WithTheEditorClosedTheIdleOutputStepWaitsForAReader)
{
    TempFolder folder;
    struct CSignallingCommand : public Zorvik::Core::ICommand {
        bool Execute() override
        {
            runs.fetch_add(1);
            ran.Set();
            return true;
        }
        std::atomic<int> runs{0};
        Zorvik::System::CEvent ran;
    } hostOutput;
    COwnLoopInstance instance(folder, hostOutput);
    CAudioPluginInternalsBase& internals = instance.internals;
    internals.SetupProcessing(48000.0, InternalsSetup(32));
    const int afterSetup = hostOutput.runs.load();
    hostOutput.ran.Reset();

    // Looks nobody asked for, well past 1.5 s of 2 s looks without a block: no output step.
    for (int i = 0; i < 5; ++i)
        internals.RunWatchdog();
    EXPECT_EQ(afterSetup, hostOutput.runs.load());
    EXPECT_TRUE(internals.IsProcessingActive());

    // A reader asks: the first look still sees the set-up's block, the one it asks for itself
    // a period later finds the blocks stopped and runs the step.
    internals.AskForOutputs();
    ASSERT_TRUE(hostOutput.ran.Wait(60000)); // a hang bound, generous for a loaded machine
    EXPECT_EQ(afterSetup + 1, hostOutput.runs.load());
    EXPECT_FALSE(internals.IsProcessingActive());
    internals.Shutdown();
}
