/*
 * Checks two small state objects that tell listeners about changes. Repeating the current state
 * must not notify, so the counters show real transitions only.
 */
#include "NotificationCounter.h"
#include "Zorvik/Core/CCapture.h"
#include "Zorvik/Core/CEnable.h"

#include <gtest/gtest.h>

using namespace Zorvik::Core;

TEST(CCapture, NotifiesOnlyOnChangesOfTheCapturedState)
{
    CCapture capture;
    CNotificationCounter begins, ends;
    capture.GetBeginCaptureEvent()->AddListener(&begins);
    capture.GetEndCaptureEvent()->AddListener(&ends);

    // Nothing has been captured yet, so there is no state to leave.
    capture.EndCapture();
    EXPECT_EQ(ends.count, 0) << "end without a begin";
    capture.BeginCapture();
    capture.BeginCapture();
    EXPECT_TRUE(capture.IsCaptured());
    EXPECT_EQ(begins.count, 1) << "a second begin";
    capture.EndCapture();
    EXPECT_FALSE(capture.IsCaptured());
    EXPECT_EQ(ends.count, 1);
}

TEST(CEnable, NotifiesOnlyOnChanges)
{
    CEnable enable;
    CNotificationCounter changes;
    enable.GetEnableChangedEvent()->AddListener(&changes);
    // The object starts enabled, so this changes nothing; the first notification comes with
    // Enable(false).
    enable.Enable(true);
    EXPECT_EQ(changes.count, 0);
    enable.Enable(false);
    EXPECT_FALSE(enable.IsEnabled());
    EXPECT_EQ(changes.count, 1);
}
