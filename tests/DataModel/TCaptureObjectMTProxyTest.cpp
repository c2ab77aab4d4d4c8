/*
 * Checks proxies through which a user thread reads and writes a capture object that lives on
 * another thread. The proxy keeps copies of the value, the description and the capture state; a
 * change of the target marks them and posts an update to the user thread unless one is already
 * waiting, and a read of an outdated value fetches it through the target's invoker. Writes and
 * gestures run on the target before the call returns. The CaptureProxy tests step the two sides by
 * hand with OnTarget and RunPending, while the CaptureProxyThreads tests run a real writer thread
 * against the proxies.
 */
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TCaptureObjectMTProxy.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/System/CMutexThreadInvoker.h"

#include "DataModel/CaptureProxyFixture.h"
#include "DataModel/FakeMetadata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using ZorvikTest::CThreadRecorder;

namespace {

using CParamProxy = TCaptureObjectMTProxy<IConstParamInfo, CParamInfo>;
using CConstParamProxy = TConstCaptureObjectMTProxy<IConstParamInfo, CParamInfo>;

// Gives the tests a target named "gain" with the maximum 10 and the value 4; many expectations
// below rest on these. The maximum is set first, so that the value is clamped against the right
// range.
class CaptureProxy : public ZorvikTest::CTwoThreadsFixture {
protected:
    CaptureProxy()
    {
        target.GetWritableInfo().SetMax(10);
        target.GetWritableInfo().SetName("gain");
        target.SetValue(4);
    }

    // Listens to the proxy's value-changed event, reading the value when asked to.
    struct CValueListener : CThreadRecorder {
        CValueListener(IConstCaptureParam& proxy, bool reads) : proxy(proxy), reads(reads)
        {
            proxy.GetValueChangedEvent()->AddListener(this);
        }
        bool Execute() override
        {
            // The base class does the counting and notes the thread of the call.
            CThreadRecorder::Execute();
            if (reads)
                seen.push_back(proxy.GetValue());
            return true;
        }
        IConstCaptureParam& proxy;
        bool reads;
        std::vector<double> seen;
    };

    CCaptureParam target;
};

} // namespace

TEST_F(CaptureProxy, StartsWithTheTargetsValueDescriptionAndCaptureState)
{
    CFakeMetadata metadata(7);
    target.GetWritableInfo().AttachMetadata(&metadata, 0);
    // Begun before the proxy exists, so no event can tell it; the constructor has to read the
    // state from the target.
    OnTarget([&] { target.BeginCapture(); });
    CConstParamProxy proxy(&target, &userThread, &targetThread);
    EXPECT_EQ(proxy.GetValue(), 4);
    EXPECT_STREQ(proxy.GetInfo().GetName(), "gain");
    EXPECT_EQ(proxy.GetInfo().GetMax(), 10);
    EXPECT_EQ(proxy.GetInfo().GetMetadata(), &metadata) << "the target's metadata is shared, not copied";
    EXPECT_TRUE(proxy.IsCaptured()) << "a target captured before the proxy existed";
}

// Changes that come while an update waits on the user thread need no update of their own.
TEST_F(CaptureProxy, ChangesBeforeTheUserThreadRunsShareOneUpdate)
{
    const struct {
        bool listenerReads;
        const char* shows;
    } rows[] = {
        {true, "the listener copies the latest value"},
        {false, "nobody reads the value: the next change still notifies"},
    };
    for (const auto& row : rows) {
        CConstParamProxy proxy(&target, &userThread, &targetThread);
        CValueListener listener(proxy, row.listenerReads);
        // The two changes post one command, and that command leads to the value 6; the listener
        // does not get to see 5.
        OnTarget([&] {
            target.SetValue(5);
            target.SetValue(6);
        });
        EXPECT_EQ(listener.count, 0) << "nothing reaches the user thread before it runs its queue";
        EXPECT_EQ(userThread.RunPending(), 1) << row.shows;
        EXPECT_EQ(listener.count, 1) << row.shows;
        EXPECT_EQ(listener.thread, userThreadId);
        if (row.listenerReads) {
            EXPECT_EQ(listener.seen, std::vector<double>{6}) << row.shows;
        }
        // In the second row nobody has read the value yet, so the copy is still outdated from
        // before. Posting must therefore depend on whether an update is waiting, not on whether
        // the copy was already outdated.
        OnTarget([&] { target.SetValue(7); });
        EXPECT_EQ(userThread.RunPending(), 1) << "a change after the update ran posts again; " << row.shows;
        EXPECT_EQ(listener.count, 2) << row.shows;
        EXPECT_EQ(proxy.GetValue(), 7);
        // Puts back the fixture's value and drains the queue, so the next row starts from 4 with
        // no command left over from this one.
        OnTarget([&] { target.SetValue(4); });
        userThread.RunPending();
    }
}

TEST_F(CaptureProxy, ReadsCrossToTheTargetOncePerChange)
{
    // Counts how often the proxy crosses to the target's side and otherwise acts as the plain
    // queue invoker.
    struct CCountingInvoker : ZorvikTest::CQueueInvoker {
        bool InvokeSync(Zorvik::Core::ICommand* command, bool deleteCommand) override
        {
            ++syncs;
            return CQueueInvoker::InvokeSync(command, deleteCommand);
        }
        int syncs = 0;
    } targetInvoker;
    CConstParamProxy proxy(&target, &userThread, &targetInvoker);
    // Building the proxy may cross to the target to fill the copies; that is not what is counted
    // here.
    targetInvoker.syncs = 0;
    EXPECT_EQ(proxy.GetValue(), 4);
    EXPECT_STREQ(proxy.GetInfo().GetName(), "gain");
    EXPECT_EQ(targetInvoker.syncs, 0) << "clean copies are read here";
    target.SetValue(5);
    userThread.RunPending();
    // The first read fetches the value and brings the copy up to date, the second is served from
    // the copy, so two reads cost one crossing.
    EXPECT_EQ(proxy.GetValue(), 5);
    EXPECT_EQ(proxy.GetValue(), 5);
    EXPECT_EQ(targetInvoker.syncs, 1);
}

TEST_F(CaptureProxy, CaptureStateReachesTheUserThreadOnlyWhenItDiffers)
{
    CConstParamProxy proxy(&target, &userThread, &targetThread);
    CThreadRecorder begins, ends;
    proxy.GetBeginCaptureEvent()->AddListener(&begins);
    proxy.GetEndCaptureEvent()->AddListener(&ends);
    // The update compares the state it finds with the one it last showed. Both are "not captured",
    // so listeners get neither event, rather than a begin and an end that are already over.
    OnTarget([&] {
        target.BeginCapture();
        target.EndCapture();
    });
    userThread.RunPending();
    EXPECT_EQ(begins.count + ends.count, 0) << "begun and ended before the user thread ran";
    EXPECT_FALSE(proxy.IsCaptured());

    OnTarget([&] { target.BeginCapture(); });
    userThread.RunPending();
    EXPECT_EQ(begins.count, 1);
    EXPECT_EQ(begins.thread, userThreadId);
    EXPECT_TRUE(proxy.IsCaptured());
}

TEST_F(CaptureProxy, WritesReachTheTargetBeforeTheCallReturns)
{
    CParamProxy proxy(&target, &userThread, &targetThread);
    CThreadRecorder targetWrites;
    // The value-set event tells of writes that change nothing too, which the value-changed event
    // does not. The two counters together separate "written" from "changed".
    OnTarget([&] { target.GetValueSetEvent()->AddListener(&targetWrites); });
    double targetValueSeen = -1;
    // Reads the target from inside the proxy's notification, which proves that the write came
    // first.
    CThreadRecorder changes([&] { targetValueSeen = target.GetValue(); });
    proxy.GetValueChangedEvent()->AddListener(&changes);

    proxy.SetValue(4);
    EXPECT_EQ(targetWrites.count, 1) << "the value already held is still written";
    EXPECT_EQ(changes.count, 0) << "but nothing changed";

    proxy.SetValue(7);
    EXPECT_EQ(targetWrites.count, 2);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(targetValueSeen, 7) << "listeners hear of the value once the target has it";
    EXPECT_EQ(changes.thread, userThreadId);
    // The target reports the write back to the proxy that made it. Taken for a change from
    // outside, it would post an update and notify the listeners a second time.
    EXPECT_EQ(userThread.RunPending(), 0) << "the target's own report of the write posts nothing";

    // The maximum is 10, so the copy must come from reading the target back and not from the
    // argument.
    proxy.SetValue(12);
    EXPECT_EQ(proxy.GetValue(), 10) << "the copy holds what the target kept: clamped into its range";
    // The target belongs to the fixture and outlives this local listener.
    OnTarget([&] { target.GetValueSetEvent()->RemoveListener(&targetWrites); });
}

TEST_F(CaptureProxy, GesturesRunOnTheTargetAndNotifyOnce)
{
    CParamProxy proxy(&target, &userThread, &targetThread);
    bool targetCapturedSeen = false;
    CThreadRecorder begins([&] { targetCapturedSeen = target.IsCaptured(); });
    CThreadRecorder ends;
    proxy.GetBeginCaptureEvent()->AddListener(&begins);
    proxy.GetEndCaptureEvent()->AddListener(&ends);

    proxy.BeginCapture();
    // A begin during an open gesture, and below an end after it is closed, must not reach the
    // listeners again.
    proxy.BeginCapture();
    EXPECT_EQ(begins.count, 1);
    EXPECT_TRUE(targetCapturedSeen) << "the target's capture began first";
    EXPECT_EQ(userThread.RunPending(), 0) << "the target's own begin posts nothing";

    proxy.EndCapture();
    proxy.EndCapture();
    EXPECT_EQ(ends.count, 1);
    EXPECT_FALSE(target.IsCaptured());
    EXPECT_EQ(userThread.RunPending(), 0);
}

TEST_F(CaptureProxy, WithoutNotificationInvokerReadsReportTheChanges)
{
    // With no invoker for the user thread there is nowhere to post to, so a change just stays
    // marked until a getter finds it.
    CConstParamProxy proxy(&target, nullptr, &targetThread);
    CValueListener listener(proxy, false);
    CThreadRecorder begins;
    proxy.GetBeginCaptureEvent()->AddListener(&begins);
    OnTarget([&] {
        target.SetValue(3);
        target.BeginCapture();
        target.GetWritableInfo().SetName("drive");
    });
    EXPECT_EQ(listener.count + begins.count, 0) << "nothing is posted";
    // Each getter takes care of its own part: GetValue reports the value, IsCaptured the begin,
    // and GetInfo brings the new name.
    EXPECT_EQ(proxy.GetValue(), 3);
    EXPECT_EQ(listener.count, 1) << "the read notified before it returned";
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ(begins.count, 1);
    EXPECT_STREQ(proxy.GetInfo().GetName(), "drive");
    EXPECT_EQ(proxy.GetValue(), 3);
    EXPECT_EQ(listener.count, 1) << "a clean read notifies nothing";
}

TEST_F(CaptureProxy, DescriptionChangesWaitForTheUpdate)
{
    CConstParamProxy proxy(&target, &userThread, &targetThread);
    CThreadRecorder infoChanges;
    proxy.GetInfo().GetChangedEvent()->AddListener(&infoChanges);
    OnTarget([&] { target.GetWritableInfo().SetName("cutoff"); });
    // With an invoker for the user thread, GetInfo returns the copy as it is and does not fetch;
    // the name changes when the queued update runs.
    EXPECT_STREQ(proxy.GetInfo().GetName(), "gain") << "the update has not run yet";
    userThread.RunPending();
    EXPECT_EQ(infoChanges.count, 1);
    EXPECT_STREQ(proxy.GetInfo().GetName(), "cutoff");
}

TEST_F(CaptureProxy, DisabledUpdatesFreezeTheCopies)
{
    CConstParamProxy proxy(&target, &userThread, &targetThread);
    CValueListener listener(proxy, true);
    CThreadRecorder infoChanges, begins;
    proxy.GetInfo().GetChangedEvent()->AddListener(&infoChanges);
    proxy.GetBeginCaptureEvent()->AddListener(&begins);
    // Freezes the value and the description, but not the capture state: a user interface still
    // learns that somebody holds the target.
    proxy.EnableUpdate(false);
    OnTarget([&] {
        target.SetValue(5);
        target.GetWritableInfo().SetName("level");
        target.BeginCapture();
    });
    userThread.RunPending();
    EXPECT_EQ(listener.count + infoChanges.count, 0);
    EXPECT_EQ(proxy.GetValue(), 4);
    EXPECT_STREQ(proxy.GetInfo().GetName(), "gain");
    EXPECT_EQ(begins.count, 1) << "the capture state still follows the target";

    proxy.EnableUpdate(true);
    // The change missed while frozen was remembered, so the read finds 5 without a new change or a
    // run of the queue.
    EXPECT_EQ(proxy.GetValue(), 5);
    // The description is not fetched by its getter, so it is brought in by an explicit update.
    proxy.UpdateValue();
    EXPECT_STREQ(proxy.GetInfo().GetName(), "level");
}

TEST_F(CaptureProxy, UpdatesQueuedForADestroyedProxyAreDropped)
{
    CThreadRecorder changes;
    // Created with new and deleted by hand, so that it can go while its commands are still in the
    // queue.
    IConstCaptureParam* proxy = new CConstParamProxy(&target, &userThread, &targetThread);
    proxy->GetValueChangedEvent()->AddListener(&changes);
    // The value and the capture state post separately, which makes the two commands counted below.
    OnTarget([&] {
        target.SetValue(9);
        target.BeginCapture();
    });
    delete proxy;
    // The commands outlive the proxy, so they have to find out that it is gone before they touch
    // it.
    EXPECT_EQ(userThread.RunPending(), 2) << "the queued commands run, and do nothing";
    EXPECT_EQ(changes.count, 0);
    OnTarget([&] { target.SetValue(1); });
    EXPECT_EQ(userThread.RunPending(), 0) << "the target no longer reports to it";
}

TEST_F(CaptureProxy, TextsAndFunctionsAreTheProxysOwnCopies)
{
    CCaptureString text("low");
    TCaptureObjectMTProxy<IConstStringInfo, CStringInfo> textProxy(&text, &userThread, &targetThread);
    textProxy.SetValue("high");
    EXPECT_STREQ(text.GetValue(), "high");
    EXPECT_STREQ(textProxy.GetValue(), "high");
    // The pointers are compared, not the texts: equal contents at different addresses mean that
    // the proxy holds its own buffer, which a later write on the target's thread cannot change
    // under a reader.
    EXPECT_NE(textProxy.GetValue(), text.GetValue());

    CCaptureCurve curve;
    TConstCaptureObjectMTProxy<IConstCurveInfo, CCurveInfo> curveProxy(&curve, &userThread, &targetThread);
    // A fresh curve returns 0.25 for 0.25, so the constant 2 set below is clearly a different
    // function.
    EXPECT_EQ(curveProxy.GetValue().Evaluate(0.25), 0.25);
    OnTarget([&] { curve.SetValue(Zorvik::Math::CConstantFunction(2)); });
    userThread.RunPending();
    EXPECT_EQ(curveProxy.GetValue().Evaluate(0.25), 2);
    EXPECT_NE(&curveProxy.GetValue(), &curve.GetValue());
}

// A thread-safe parameter written from a writer thread under the lock of the mutex invoker that
// serves it, while proxies on this thread read it, write it, and come and go.
TEST(CaptureProxyThreads, ReadsWritesAndDestructionsDuringConcurrentWrites)
{
    Zorvik::System::CMutexThreadInvoker targetInvoker;
    ZorvikTest::CQueueInvoker userThread;
    // The target uses the invoker's own lock, so its writes and the commands the proxies run
    // through that invoker exclude each other.
    CMTCaptureParam target(targetInvoker.GetLock());
    // The writer goes on counting until enough rounds are done, so its values need plenty of room:
    // a clamped value would break the final comparison.
    target.GetWritableInfo().SetMax(1e9);
    CParamProxy proxy(&target, &userThread, &targetInvoker);

    constexpr int kWrites = 2000;
    constexpr int kRounds = 50;
    std::atomic<int> rounds = 0;
    std::atomic<bool> writing = true;
    // Needs no atomic: the writer alone uses it while it runs, and this thread reads it after the
    // join.
    int lastWritten = 0;
    // Both threads wait here for each other, so that their work overlaps.
    std::latch start(2);
    std::thread writer([&] {
        start.arrive_and_wait();
        // Goes on until both minimums are met, so a fast writer cannot finish before the other
        // side has done its 50 rounds.
        while (lastWritten < kWrites || rounds < kRounds)
            target.SetValue(++lastWritten);
        writing = false;
    });
    start.arrive_and_wait();
    double last = 0;
    bool ordered = true;
    while (writing) {
        // Destroyed at the end of the round, so proxies are attached and detached while the writer
        // is notifying.
        auto passing = std::make_unique<CConstParamProxy>(&target, &userThread, &targetInvoker);
        userThread.RunPending();
        double value = proxy.GetValue();
        // Once false it stays false, so a single step backwards in any round fails the test. The
        // written values just rise, which makes an older value a smaller one.
        ordered = ordered && value >= last;
        last = value;
        proxy.BeginCapture();
        proxy.EndCapture();
        ++rounds;
    }
    writer.join();
    // Runs what the last writes posted; the writer has been joined, so nothing more can arrive.
    userThread.RunPending();
    EXPECT_TRUE(ordered) << "the proxy never reads an older value than one it read before";
    EXPECT_EQ(proxy.GetValue(), lastWritten);
    EXPECT_FALSE(proxy.IsCaptured());
}

// Many proxies over one value that a writer thread changes as fast as it can: each proxy keeps at
// most one update waiting on the user thread, so the user thread's work is bounded by the number
// of proxies, not by the number of changes, and each update brings the latest value.
TEST(CaptureProxyThreads, ManyProxiesOverAFastWriterKeepTheUserQueueBounded)
{
    constexpr int proxyCount = 80;
    constexpr int burst = 50;
    constexpr int writes = 3000;
    Zorvik::System::CMutexThreadInvoker targetInvoker;
    ZorvikTest::CQueueInvoker userThread;
    CMTCaptureParam target(targetInvoker.GetLock());
    target.GetWritableInfo().SetMax(1e9);
    std::vector<std::unique_ptr<CConstParamProxy>> proxies;
    std::vector<std::unique_ptr<CThreadRecorder>> listeners;
    // Sized at once and not resized later, as the listeners write into it by index while updates
    // run.
    std::vector<double> seen(proxyCount, 0);
    for (int i = 0; i < proxyCount; ++i) {
        proxies.push_back(std::make_unique<CConstParamProxy>(&target, &userThread, &targetInvoker));
        CConstParamProxy& proxy = *proxies.back();
        // The reference to the proxy stays good while the vector grows, because the vector holds
        // pointers and the proxy itself does not move. The index is captured by value, as it
        // changes with the loop.
        listeners.push_back(std::make_unique<CThreadRecorder>([&proxy, &seen, i] { seen[i] = proxy.GetValue(); }));
        proxy.GetValueChangedEvent()->AddListener(listeners.back().get());
    }

    // The queue is not run during the burst, so 50 writes to 80 proxies make 4000 changes but
    // leave 80 waiting commands.
    std::thread burstWriter([&] {
        for (int value = 1; value <= burst; ++value)
            target.SetValue(value);
    });
    burstWriter.join();
    EXPECT_EQ(userThread.GetPendingCount(), static_cast<std::size_t>(proxyCount)) << "one update per proxy";
    EXPECT_EQ(userThread.RunPending(), proxyCount);
    for (int i = 0; i < proxyCount; ++i) {
        EXPECT_EQ(listeners[i]->count, 1);
        // Each listener is called once and reads 50, the last value of the burst, although its
        // command was posted while the burst was still going on.
        EXPECT_EQ(seen[i], burst) << "the update reads the latest value";
    }

    // The listeners run inside RunPending on this thread, so the seen values are not shared with
    // the writer; this flag and the target are what the threads share.
    std::atomic<bool> writing {true};
    std::thread writer([&] {
        for (int value = burst + 1; value <= writes; ++value)
            target.SetValue(value);
        writing = false;
    });
    std::size_t mostQueued = 0;
    while (writing) {
        // Measured before the queue is run, when it is at its longest in this round.
        mostQueued = std::max(mostQueued, userThread.GetPendingCount());
        userThread.RunPending();
    }
    writer.join();
    // The writer may have posted between the last measurement and its end, so the queue is
    // measured once more and then run, which delivers the final value.
    mostQueued = std::max(mostQueued, userThread.GetPendingCount());
    userThread.RunPending();
    EXPECT_LE(mostQueued, static_cast<std::size_t>(proxyCount));
    for (int i = 0; i < proxyCount; ++i)
        EXPECT_EQ(seen[i], writes) << "the last change reaches every proxy";
}

// A target that begins and ends gestures on its thread while the proxy syncs its capture state
// on this one: after every round the user queue is drained and the proxy shows the target's
// state. A change landing between the sync's read of the target and its store used to be
// neither applied nor posted again, and the proxy stayed "captured" after the gesture ended.
TEST(CaptureProxyThreads, CaptureChangesCrossingASyncAreNeverLost)
{
    Zorvik::System::CMutexThreadInvoker targetInvoker;
    ZorvikTest::CQueueInvoker userThread;
    CMTCaptureParam target(targetInvoker.GetLock());
    CConstParamProxy proxy(&target, &userThread, &targetInvoker);

    constexpr int kRounds = 4000;
    // The two counters pass the rounds back and forth: this thread opens a round through the
    // first, the gesture thread reports it done through the second, and -1 means that no round has
    // been reached yet.
    std::atomic<int> started = -1;
    std::atomic<int> finished = -1;
    std::thread gestures([&] {
        for (int round = 0; round < kRounds; ++round) {
            // Blocks while the counter still holds the previous round, for example -1 before round
            // 0. This thread does not open the next round until the current one is reported, so no
            // number can be skipped.
            started.wait(round - 1);
            // One to three changes, so rounds end in either state.
            for (int change = 0; change <= round % 3; ++change) {
                // Each change flips the state. Rounds 0, 1 and 2 make one, two and three changes
                // and end captured, captured and free; six flips restore the start, so the pattern
                // repeats.
                if (target.IsCaptured())
                    target.EndCapture();
                else
                    target.BeginCapture();
            }
            // Stored after the last change of the round, so once it is seen the target rests until
            // the next round opens.
            finished = round;
            finished.notify_one();
        }
    });
    int mismatches = 0;
    for (int round = 0; round < kRounds; ++round) {
        started = round;
        started.notify_one();
        // Keeps updating while the gestures are being made, which is what lets a change fall into
        // the middle of a sync.
        while (finished != round)
            userThread.RunPending();
        // The last change may have posted after the final pass of the loop but before the round
        // was reported, so the queue is run once more.
        userThread.RunPending();
        // Both sides are at rest here, so the two states can be compared directly. Counting the
        // differences lets the loop run on to the join, which leaving the test early would miss.
        mismatches += proxy.IsCaptured() != target.IsCaptured() ? 1 : 0;
    }
    gestures.join();
    EXPECT_EQ(mismatches, 0) << "of " << kRounds << " rounds";
}
