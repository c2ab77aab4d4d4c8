/*
 * Checks the base class of links that carry values and gestures from a source to a target. The
 * derived class says in Update how a value is carried; the base decides when to call it, as the
 * link is enabled, paused, resumed or given another source. A new link does nothing until it is
 * enabled. A gesture that the link opened on a target is closed again when the link is disabled,
 * disconnected, destroyed or given another target.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TBaseCaptureObjectLink.h"

#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

using Zorvik::DataModel::TBaseCaptureObjectLink;
using Zorvik::DataModel::Objects::CCaptureParam;
using Zorvik::DataModel::Objects::ICaptureParam;
using Zorvik::DataModel::Objects::IConstCaptureParam;

namespace {

// The plainest link: copies the value, and counts the copies.
class CCopyLink : public TBaseCaptureObjectLink<IConstCaptureParam, ICaptureParam> {
public:
    using TBaseCaptureObjectLink::TBaseCaptureObjectLink;
    // Counts the calls, including those that find no source or no target.
    int updates = 0;

protected:
    void Update() override
    {
        ++updates;
        // Both ends are null after Disconnect, so they are checked before the copy.
        if (GetCaptureObject() != nullptr && GetTarget() != nullptr)
            GetTarget()->SetValue(GetCaptureObject()->GetValue());
    }
};

// A parameter that counts its own gestures. The maximum is set before the value because a
// parameter clamps what it is given; the values used here, up to 7, fit below 10.
struct CParam : CCaptureParam {
    explicit CParam(double value)
    {
        GetWritableInfo().SetMax(10.0);
        SetValue(value);
        GetBeginCaptureEvent()->AddListener(&begins);
        GetEndCaptureEvent()->AddListener(&ends);
    }
    // The counters are destroyed before the base class that owns the events, so they have to be
    // unregistered here.
    ~CParam() override
    {
        GetBeginCaptureEvent()->RemoveListener(&begins);
        GetEndCaptureEvent()->RemoveListener(&ends);
    }
    CNotificationCounter begins;
    CNotificationCounter ends;
};

} // namespace

TEST(TBaseCaptureObjectLink, WritesTheTargetOnceEnabled)
{
    for (const bool modifyOnly : {false, true}) {
        CParam source(3);
        CParam target(0);
        CCopyLink link(&source, &target);
        // With this set, enabling copies nothing and the target keeps 0 until the source changes
        // to 4.
        link.SetTriggerOnModificationOnly(modifyOnly);
        EXPECT_EQ(target.GetValue(), 0.0) << "a new link is disabled";
        link.Enable(true);
        EXPECT_EQ(target.GetValue(), modifyOnly ? 0.0 : 3.0) << "modify only: " << modifyOnly;
        source.SetValue(4);
        EXPECT_EQ(target.GetValue(), 4.0) << "modify only: " << modifyOnly;
    }
}

TEST(TBaseCaptureObjectLink, GesturesFollowTheSource)
{
    CParam source(3);
    CParam target(0);
    CCopyLink link(&source, &target);
    // The gesture begins before the link listens, so the link has to look at the source's state
    // when it is enabled.
    source.BeginCapture();
    link.Enable(true);
    EXPECT_TRUE(target.IsCaptured()) << "enabling during a gesture opens one on the target";
    link.Enable(false);
    EXPECT_FALSE(target.IsCaptured()) << "disabling closes it";

    // The source is still captured, so this opens the second gesture on the target. The first came
    // from the first enabling, and the third comes from the source's own new begin.
    link.Enable(true);
    source.EndCapture();
    source.BeginCapture();
    source.EndCapture();
    EXPECT_EQ(target.begins.count, 3);
    EXPECT_EQ(target.ends.count, 3) << "one begin and one end per gesture, value unchanged";
}

TEST(TBaseCaptureObjectLink, ResumeCatchesUp)
{
    for (const bool modifyOnly : {false, true}) {
        CParam source(3);
        CParam target(0);
        CCopyLink link(&source, &target);
        // Enabled before the mode is set, so the starting value 3 is copied in both rounds.
        link.Enable(true);
        link.SetTriggerOnModificationOnly(modifyOnly);
        link.Pause(true);
        source.SetValue(5);
        EXPECT_EQ(target.GetValue(), 3.0) << "a paused link ignores changes";
        CNotificationCounter enableChanges;
        link.GetEnableChangedEvent()->AddListener(&enableChanges);
        // Resuming copies the value missed during the pause, 5. In the modification-only mode the
        // target stays at 3, since resuming is no change of the source.
        link.Pause(false);
        EXPECT_EQ(target.GetValue(), modifyOnly ? 3.0 : 5.0) << "modify only: " << modifyOnly;
        EXPECT_TRUE(link.IsEnabled());
        EXPECT_EQ(enableChanges.count, 0) << "pausing does not notify";
        link.GetEnableChangedEvent()->RemoveListener(&enableChanges);
    }
}

TEST(TBaseCaptureObjectLink, NewSourceResynchronises)
{
    CParam first(3);
    CParam second(7);
    CParam target(0);
    CCopyLink link(&first, &target);
    link.Enable(true);
    CNotificationCounter enableChanges;
    link.GetEnableChangedEvent()->AddListener(&enableChanges);
    // The link switches itself off and on again around the exchange, and the enabling copies the
    // new source's 7.
    link.SetCaptureObject(&second);
    EXPECT_EQ(enableChanges.count, 2) << "off, then on";
    EXPECT_EQ(target.GetValue(), 7.0);
    first.SetValue(1);
    EXPECT_EQ(target.GetValue(), 7.0) << "the old source is no longer heard";
    // The counter was declared after the link and is destroyed before it, so it must not stay
    // registered.
    link.GetEnableChangedEvent()->RemoveListener(&enableChanges);
}

TEST(TBaseCaptureObjectLink, DisconnectEndsTheGestureItHolds)
{
    CParam source(3);
    CParam target(0);
    {
        CCopyLink link(&source, &target);
        link.Enable(true);
        source.BeginCapture();
        ASSERT_TRUE(target.IsCaptured());
        link.Disconnect();
        EXPECT_FALSE(target.IsCaptured()) << "the target is not left in an edit nobody ends";
        EXPECT_EQ(target.ends.count, 1);
        EXPECT_EQ(link.GetTarget(), nullptr);
        EXPECT_EQ(link.GetCaptureObject(), nullptr);
        // The baseline is taken after Disconnect, so the comparison shows that Update is not
        // called at all, not even with null ends.
        const int updates = link.updates;
        source.SetValue(6);
        EXPECT_EQ(link.updates, updates);
    }
    {
        // The source is still in the gesture begun above, so enabling this second link captures
        // the target at once.
        CCopyLink link(&source, &target);
        link.Enable(true);
        EXPECT_TRUE(target.IsCaptured());
    }
    EXPECT_FALSE(target.IsCaptured()) << "destroying the link ends its gesture too";
}

TEST(TBaseCaptureObjectLink, ATargetReplacedMidGestureHandsTheGestureOver)
{
    CParam source(3);
    CParam first(0);
    CParam second(0);
    CCopyLink link(&source, &first);
    link.Enable(true);
    source.BeginCapture();
    ASSERT_TRUE(first.IsCaptured());
    link.SetTarget(&second);
    EXPECT_FALSE(first.IsCaptured()) << "the old target is not left in an edit nobody ends";
    EXPECT_EQ(first.ends.count, 1);
    EXPECT_TRUE(second.IsCaptured()) << "the new target takes the gesture over";
    EXPECT_EQ(second.begins.count, 1);
    // The old target no longer takes part: its count of ends stays at the one from the exchange.
    source.EndCapture();
    EXPECT_FALSE(second.IsCaptured());
    EXPECT_EQ(second.ends.count, 1);
    EXPECT_EQ(first.ends.count, 1);
}
