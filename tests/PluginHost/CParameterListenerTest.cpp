/*
 * Tests how a mapping carries a hosted parameter's gestures and values over to a control. The
 * hosted side only queues calls on the invoker; the control changes when RunPending runs them,
 * reading the value held at that moment. The tests therefore count queued calls as well as
 * checking values.
 */
#include "System/TestInvoker.h"

#include "Zorvik/Audio/PluginHost/CMappedParameter.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"

#include <gtest/gtest.h>

namespace {

using Zorvik::Audio::PluginHost::CLoadAudioPluginAction;
using Zorvik::Audio::PluginHost::CParameterListener;
using Zorvik::DataModel::Objects::CCaptureParam;
using Zorvik::DataModel::Objects::CMTCaptureParam;

// A hosted parameter from 0 to 1 mapped to a control from 0 to 100.
struct CMapping : ::testing::Test {
    // With these maxima a hosted 0.25 arrives as 25 on the control.
    CMapping()
    {
        hosted.GetWritableInfo().SetMax(1.0);
        control.GetWritableInfo().SetMax(100.0);
    }
    ~CMapping() override
    {
        // Queued calls may still refer to the mapping, so its destruction lines up behind them,
        // and the run below completes it while the parameters still exist.
        CParameterListener::DestroyAfterQueued(mapped, &invoker);
        invoker.RunPending();
    }
    // Kept out of the constructor so that a test can open a gesture before the mapping exists.
    void Map() { mapped = new CLoadAudioPluginAction::CMappedParameter(&invoker, &hosted, &control); }

    ZorvikTest::CQueueInvoker invoker;
    CMTCaptureParam hosted;
    CCaptureParam control;
    CLoadAudioPluginAction::CMappedParameter* mapped = nullptr;
};

TEST_F(CMapping, TheControlMovesOnlyInsideAHostedGesture)
{
    Map();
    hosted.SetValue(0.5);
    invoker.RunPending();
    EXPECT_EQ(control.GetValue(), 0.0) << "automation without a gesture";

    hosted.BeginCapture();
    hosted.SetValue(0.25);
    EXPECT_EQ(control.GetValue(), 0.0) << "nothing runs before the skin's thread runs it";
    invoker.RunPending();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_EQ(control.GetValue(), 25.0);
    hosted.EndCapture();
    invoker.RunPending();
    EXPECT_FALSE(control.IsCaptured());
}

TEST_F(CMapping, ManyChangesLeaveOneCallQueuedWhichReadsTheLatestValue)
{
    Map();
    hosted.BeginCapture();
    // Takes the gesture's begin out of the queue, so the count below is that of the value changes
    // alone.
    invoker.RunPending();
    for (int i = 1; i <= 10; ++i)
        hosted.SetValue(i / 100.0);
    EXPECT_EQ(invoker.GetPendingCount(), 1u);
    invoker.RunPending();
    EXPECT_DOUBLE_EQ(control.GetValue(), 10.0);
    hosted.SetValue(0.5);
    EXPECT_EQ(invoker.GetPendingCount(), 1u) << "a change after the call ran posts again";
    invoker.RunPending();
    EXPECT_DOUBLE_EQ(control.GetValue(), 50.0);
}

TEST_F(CMapping, AMappingMadeInsideAGestureOpensTheControlsAndDisconnectClosesIt)
{
    hosted.BeginCapture();
    Map();
    EXPECT_TRUE(control.IsCaptured());
    mapped->Disconnect();
    EXPECT_FALSE(control.IsCaptured());
}

TEST_F(CMapping, AListenerDestroyedWithEventsQueuedLetsThemRunFirst)
{
    Map();
    hosted.BeginCapture();
    hosted.SetValue(0.75);
    hosted.EndCapture();
    // One call each for the begin, the value and the end.
    EXPECT_EQ(invoker.GetPendingCount(), 3u);
    CParameterListener::DestroyAfterQueued(mapped, &invoker);
    mapped = nullptr;
    invoker.RunPending();
    EXPECT_EQ(control.GetValue(), 0.0) << "the queued handlers found nothing to do";
    EXPECT_FALSE(control.IsCaptured());
}

} // namespace
