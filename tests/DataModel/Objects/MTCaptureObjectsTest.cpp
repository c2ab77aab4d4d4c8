/*
 * Runs the capture objects that take a lock from several threads at once. Two writers and a reader
 * share one parameter, and a writer and a reader share one string; latches release the threads
 * together so that their work overlaps. The listeners write to plain containers and rely on the
 * object's lock to run one at a time. Exact results are checked only after the writers have been
 * joined.
 */
#include "NotificationCounter.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/DataModel/Objects/CMTCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/DataModel/Objects/CMTCaptureString.h"
#include "Zorvik/DataModel/Objects/CMTCaptureSurface.h"
#include "Zorvik/System/CCriticalSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using namespace Zorvik::DataModel::Objects;

namespace {

// Rounds per writing thread. The parameter's maximum and the expected counts are derived from it.
constexpr int kRounds = 300;

// Listeners of all events; its records are plain containers, so a listener that ran
// outside the object's lock would show as a data race.
struct CUnlockedRecorder : Zorvik::Core::ICommand {
    explicit CUnlockedRecorder(CMTCaptureParam& param) : param(param) {}
    bool Execute() override
    {
        // Runs on whichever thread made the change. Reading the value here gives that thread's own
        // write only if the lock is held from the store to the end of the notification.
        values.push_back(param.GetValue());
        return true;
    }
    CMTCaptureParam& param;
    std::vector<double> values;
};

} // namespace

TEST(CMTCaptureParam, TwoWritersRunTheirListenersOneAtATime)
{
    Zorvik::System::CCriticalSection lock;
    CMTCaptureParam param(&lock);
    // The largest value written is 1 + 2 * 299 + 1 = 600, so nothing is clamped and no two writes
    // end up equal.
    param.GetWritableInfo().SetMax(2 * kRounds);
    CUnlockedRecorder changes(param);
    CNotificationCounter begins, ends;
    param.GetValueChangedEvent()->AddListener(&changes);
    param.GetBeginCaptureEvent()->AddListener(&begins);
    param.GetEndCaptureEvent()->AddListener(&ends);

    // Counts the two writers and the reader; with another number they would wait forever or start
    // apart.
    std::latch start(3);
    std::atomic<bool> done = false;
    auto writer = [&](int first) {
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            param.BeginCapture();
            // The first writer stores 1, 3, up to 599 and the second 2, 4, up to 600. No value
            // occurs twice, so every write is a change however the threads interleave.
            param.SetValue(first + 2 * i + 1);
            param.EndCapture();
        }
    };
    std::thread a(writer, 0), b(writer, 1);
    std::thread reader([&] {
        start.arrive_and_wait();
        double seen = 0;
        while (!done.load()) {
            seen = param.GetValue();
            EXPECT_GE(seen, 0);
            EXPECT_LE(seen, 2 * kRounds);
            // The result is not used; the call only makes the capture state be read while the
            // writers change it.
            param.IsCaptured();
        }
    });
    a.join();
    b.join();
    // Set after both writers have finished, so the reader keeps reading during all of their work.
    done = true;
    reader.join();

    ASSERT_EQ(changes.values.size(), static_cast<size_t>(2 * kRounds)) << "every value was a change";
    std::vector<double> sorted = changes.values;
    // The order of the two writers is not fixed, so the values are sorted and must then be 1 to
    // 600 without a gap or a repeat.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 2 * kRounds; ++i)
        EXPECT_EQ(sorted[i], i + 1) << "each listener read the value its own write stored";
    // The number of gestures depends on timing: a begin that meets a capture opened by the other
    // thread is ignored, so anything from 1 to 600 can occur.
    EXPECT_GE(begins.count, 1);
    EXPECT_EQ(begins.count, ends.count) << "gestures of both threads merge but always end";
    EXPECT_FALSE(param.IsCaptured());
}

TEST(CMTCaptureString, ReadersHoldingTheLockSeeWholeTexts)
{
    Zorvik::System::CCriticalSection lock;
    CMTCaptureString text(&lock);
    EXPECT_STREQ(text.GetValue(), "") << "starts at the description's default";
    const std::string texts[] = {"first text", "the second, longer text"};

    std::latch start(2);
    std::thread writer([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i)
            text.SetValue(texts[i % 2].c_str());
    });
    start.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) {
        // GetValue returns a pointer to the text, which the writer may replace at any time. The
        // lock is held until the text has been copied into a string.
        const Zorvik::Core::CAutoLock reading(lock);
        const std::string seen = text.GetValue();
        // The empty text is allowed because the reader may get here before the first write.
        EXPECT_TRUE(seen.empty() || seen == texts[0] || seen == texts[1]) << seen;
    }
    writer.join();
    // The writer has been joined, so no lock is needed. Its last round is 299, which is odd, so
    // the second text remains.
    EXPECT_EQ(std::string(text.GetValue()), texts[(kRounds - 1) % 2]);
}

TEST(CMTCaptureFunctions, StartAsIdentityAndDefault)
{
    // No lock is given here; the functions are read on a single thread.
    CMTCaptureCurve curve(nullptr);
    EXPECT_EQ(curve.GetValue().Evaluate(0.7), 0.7);
    CMTCaptureSurface surface(nullptr);
    EXPECT_EQ(surface.GetValue().Evaluate(1, 2), 0);
}
