#include "Zorvik/Audio/Plugin/Editor/CMIDILearner.h"

#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"

#include "AllocationCounter.h"
#include "NotificationCounter.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using Zorvik::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Zorvik::Audio::Plugin::CMIDICCMessage;
using Zorvik::Audio::Plugin::CMIDICCSetting;
using Zorvik::Audio::Plugin::CMIDILearner;

// The plug-in's last message as the editor sees it: written on the MIDI side, told through
// the proxy at each tick of the user interface's timer. The setting starts on CC 7, channel 1.
struct LearnerFixture : ::testing::Test {
    LearnerFixture()
    {
        setting.SetNumber(7);
        setting.SetChannel(1);
        setting.GetChangedEvent()->AddListener(&settingChanges);
    }
    ~LearnerFixture() override { setting.GetChangedEvent()->RemoveListener(&settingChanges); }

    // A control change received by the plug-in, then the next timer tick.
    void Receive(int channel, int number, int value)
    {
        source.SetChannel(channel);
        source.SetNumber(number);
        source.SetValue(value);
        timers.TickAll();
    }

    CMIDICCMessage source;
    ZorvikTest::CRecordingTimers timers;
    CConstMIDICCMessageTimerProxy proxy{&source, &timers};
    CMIDICCSetting setting;
    CNotificationCounter settingChanges;
};

TEST_F(LearnerFixture, AnArmedLearnerTakesTheControllerMovedAndNothingMoreWhenItMovesAgain)
{
    CMIDILearner learner(&proxy, &setting, true);
    {
        // The MIDI side only marks the change for the next tick, with a learner listening.
        Zorvik::Tests::AllocationCounter allocations;
        source.SetNumber(74);
        source.SetChannel(2);
        source.SetValue(10);
        EXPECT_EQ(allocations.GetCount(), 0);
    }
    timers.TickAll();
    EXPECT_EQ(setting.GetNumber(), 74);
    EXPECT_EQ(setting.GetChannel(), 2);
    EXPECT_EQ(settingChanges.count, 2);

    Receive(2, 74, 90);
    EXPECT_EQ(settingChanges.count, 2);
    // It stays armed: the last controller moved wins.
    Receive(5, 11, 90);
    EXPECT_EQ(setting.GetNumber(), 11);
    EXPECT_EQ(setting.GetChannel(), 5);
    // Learning assigns; switching MIDI on is its owner's business.
    EXPECT_FALSE(setting.IsMIDIEnabled());
}

TEST_F(LearnerFixture, TheMessageReceivedBeforeArmingIsNotTaken)
{
    Receive(2, 74, 10);
    CMIDILearner learner(&proxy, &setting, true);
    timers.TickAll();
    EXPECT_EQ(setting.GetNumber(), 7);
    EXPECT_EQ(setting.GetChannel(), 1);
    EXPECT_EQ(settingChanges.count, 0);
}

TEST_F(LearnerFixture, ADisabledLearnerTakesNothingAndTellsOfEachChangeOnce)
{
    CMIDILearner learner(&proxy, &setting, true);
    CNotificationCounter enableChanges;
    learner.GetEnableChangedEvent()->AddListener(&enableChanges);
    learner.Enable(false);
    learner.Enable(false);
    EXPECT_FALSE(learner.IsEnabled());
    EXPECT_EQ(enableChanges.count, 1);
    Receive(2, 74, 10);
    EXPECT_EQ(setting.GetNumber(), 7);

    learner.Enable(true);
    EXPECT_EQ(enableChanges.count, 2);
    Receive(3, 20, 10);
    EXPECT_EQ(setting.GetNumber(), 20);
    EXPECT_EQ(setting.GetChannel(), 3);
    learner.GetEnableChangedEvent()->RemoveListener(&enableChanges);
}

// Control changes keep arriving on the MIDI thread while the user interface ticks, and
// destroys the learner between two ticks.
TEST_F(LearnerFixture, ADestroyedLearnerLeavesTheSettingAsItWasWhileMessagesKeepArriving)
{
    std::atomic<bool> stop = false;
    std::atomic<long> writes = 0;
    std::thread midi([&] {
        int number = 0;
        while (!stop.load()) {
            source.SetNumber(++number & 127);
            source.SetChannel(1 + (number & 15));
            writes.fetch_add(1);
        }
    });
    const auto tickAfterMoreWrites = [&] {
        const long seen = writes.load();
        while (writes.load() < seen + 2)
            std::this_thread::yield();
        timers.TickAll();
    };

    auto learner = std::make_unique<CMIDILearner>(&proxy, &setting, true);
    tickAfterMoreWrites();
    const int changesWhileLearning = settingChanges.count;
    EXPECT_GT(changesWhileLearning, 0);
    learner.reset();
    const int number = setting.GetNumber();
    const int channel = setting.GetChannel();
    for (int tick = 0; tick < 20; ++tick)
        tickAfterMoreWrites();
    stop = true;
    midi.join();
    EXPECT_EQ(setting.GetNumber(), number);
    EXPECT_EQ(setting.GetChannel(), channel);
    EXPECT_EQ(settingChanges.count, changesWhileLearning);
}

} // namespace
