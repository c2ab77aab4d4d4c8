#include "Zorvik/SkinEngine/CActionTrigger.h"

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CSingleThreadInvoker.h"
#include "Zorvik/System/CThread.h"

#include "System/TestCommand.h"
#include "System/TestInvoker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using Zorvik::AppEngine::CActionTrigger;
using Zorvik::DataModel::Objects::CAction;

namespace {

// The skin's capture state, always in a gesture; it records the captures a trigger opens.
struct CGestureScope : Zorvik::Core::ICapture {
    Zorvik::Core::IEventProvider* GetBeginCaptureEvent() override { return &begin; }
    Zorvik::Core::IEventProvider* GetEndCaptureEvent() override { return &end; }
    bool IsCaptured() const override { return true; }
    void BeginCapture() override { calls.push_back("begin"); }
    void EndCapture() override { calls.push_back("end"); }
    Zorvik::Core::CEventProvider begin;
    Zorvik::Core::CEventProvider end;
    std::vector<std::string> calls;
};

// An action that counts its runs, and an event that fires the trigger.
struct TriggerFixture : ::testing::Test {
    TriggerFixture()
    {
        trigger.SetAction(&action);
        trigger.ConnectEvent(&event);
    }

    ZorvikTest::CQueueInvoker invoker;
    ZorvikTest::CFunctionCommand* command = new ZorvikTest::CFunctionCommand;
    CAction action{command, 1};
    Zorvik::Core::CEventProvider event;
    CActionTrigger trigger{&invoker, nullptr};
};

} // namespace

TEST_F(TriggerFixture, FiresWhilePausedRunTheActionOnceOnResume)
{
    event.Notify();
    EXPECT_EQ(command->runs, 1);
    trigger.Pause(true);
    for (int fire = 0; fire < 3; ++fire)
        event.Notify();
    EXPECT_EQ(command->runs, 1);
    trigger.Pause(false);
    EXPECT_EQ(command->runs, 2);
    trigger.Pause(false);
    EXPECT_EQ(command->runs, 2);
}

TEST_F(TriggerFixture, TheConditionMustBeAnythingButZero)
{
    Zorvik::Core::TValue<double> condition(0.0);
    trigger.SetCondition(&condition);
    const std::pair<double, bool> cases[] = {{0.0, false},  {std::nan(""), false}, {-1.0, true},
                                             {0.25, true},  {-0.0, false},         {std::numeric_limits<double>::infinity(), true}};
    for (const auto& [value, runs] : cases) {
        const int before = command->runs;
        condition.SetValue(value);
        event.Notify();
        EXPECT_EQ(command->runs - before, runs ? 1 : 0) << value;
    }
}

TEST_F(TriggerFixture, ADisconnectedTriggerHearsNothing)
{
    Zorvik::Core::CEventProvider other;
    trigger.ConnectEvent(&other);
    event.Notify();
    EXPECT_EQ(command->runs, 0) << "connecting another event leaves the first";
    other.Notify();
    EXPECT_EQ(command->runs, 1);
    trigger.Disconnect();
    other.Notify();
    EXPECT_EQ(command->runs, 1);
}

// The fire waits on the invoker while the model goes: it must not reach the destroyed trigger.
TEST_F(TriggerFixture, AnAsyncFireAfterTheTriggerIsGoneDoesNothing)
{
    auto late = std::make_unique<CActionTrigger>(&invoker, nullptr);
    late->SetAsync(true);
    late->SetAction(&action);
    late->ConnectEvent(&event);
    trigger.Disconnect();
    event.Notify();
    EXPECT_EQ(command->runs, 0);
    EXPECT_EQ(invoker.RunPending(), 1);
    EXPECT_EQ(command->runs, 1);
    event.Notify();
    late.reset();
    EXPECT_EQ(invoker.RunPending(), 1);
    EXPECT_EQ(command->runs, 1);
}

// In the skin's gesture the action runs inside one more capture; a fire that finds the trigger
// paused ends the capture its event began, and the resumed fire opens its own.
TEST_F(TriggerFixture, ActionsRunInsideTheSkinsGesture)
{
    CGestureScope scope;
    CActionTrigger scoped(&invoker, &scope);
    scoped.SetAction(&action);
    scoped.ConnectEvent(&event);
    trigger.Disconnect();
    event.Notify();
    EXPECT_EQ(scope.calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(command->runs, 1);

    scope.calls.clear();
    scoped.SetAsync(true);
    event.Notify();
    scoped.Pause(true);
    invoker.RunPending();
    EXPECT_EQ(scope.calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(command->runs, 1);
    scoped.Pause(false);
    invoker.RunPending();
    EXPECT_EQ(scope.calls, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_EQ(command->runs, 2);
}

TEST(CActionTrigger, AnAsyncFireRunsOnTheInvokersThread)
{
    // At the normal priority: a worker at the idle one never runs while the machine is busy.
    Zorvik::System::CSingleThreadInvoker invoker(0.5f);
    Zorvik::System::CEvent ran;
    std::atomic<bool> onInvokerThread{false};
    ZorvikTest::CFunctionCommand* command = new ZorvikTest::CFunctionCommand([&] {
        onInvokerThread = invoker.IsInvokerThread();
        ran.Set();
    });
    CAction action(command, 1);
    Zorvik::Core::CEventProvider event;
    {
        CActionTrigger trigger(&invoker, nullptr);
        trigger.SetAsync(true);
        trigger.SetAction(&action);
        trigger.ConnectEvent(&event);
        event.Notify();
        ASSERT_TRUE(ran.Wait(60000)); // a hang bound, generous for a loaded machine
        invoker.WaitForAsync();
    }
    EXPECT_TRUE(onInvokerThread);
    EXPECT_EQ(command->runs, 1);
}
