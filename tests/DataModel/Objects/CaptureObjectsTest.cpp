/*
 * Checks how capturable numbers, texts, curves, surfaces and custom properties store a new value
 * and announce it. The tests attach listeners to an object's events, drive its setters and compare
 * the stored value with the number of notifications. Two helper listeners look at the object or
 * its lock from inside the callback, which also fixes what a listener can rely on while it runs.
 * What counts as a change differs by type: a parameter compares the clamped number, a string its
 * text, a curve the identity of the function and a custom property its content.
 */
#include "Zorvik/DataModel/CCaptureText.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"

#include "DataModel/ModelTestSupport.h"

#include "TestNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;

namespace {

using ZorvikTest::kNaN;

// Records what a value held each time its changed event ran.
struct CValueRecorder : Zorvik::Core::ICommand {
    // Registers its own address, so the recorder must stay where it was built; a copy would not be
    // the object that gets called.
    explicit CValueRecorder(IConstCaptureParam& param) : param(param)
    {
        param.GetValueChangedEvent()->AddListener(this);
    }
    bool Execute() override
    {
        // Reading back inside the callback shows the order of steps: a notification sent before
        // the value is stored would record the old value here.
        seen.push_back(param.GetValue());
        return true;
    }
    IConstCaptureParam& param;
    std::vector<double> seen;
};

// A re-entrant lock that counts how deep it is held.
struct CCountingLock : Zorvik::Core::ILock {
    void Lock() override { ++depth; }
    void Unlock() override { --depth; }
    // Zero means released. A depth instead of a flag lets a nested acquisition show up as 2.
    int depth = 0;
};

// Checks on every notification that the lock is held.
struct CLockChecker : Zorvik::Core::ICommand {
    explicit CLockChecker(const CCountingLock& lock) : lock(lock) {}
    bool Execute() override
    {
        // The depth is only recorded here, and the test compares the whole sequence afterwards.
        calls.push_back(lock.depth);
        return true;
    }
    const CCountingLock& lock;
    std::vector<int> calls;
};

} // namespace

TEST(CCaptureParam, ClampsIntoTheRangeWithOneNotification)
{
    const struct {
        // The maximum wins over the minimum: with 5 to 1 the value 3 is below one bound and above
        // the other, and 1 is stored. Every comparison with NaN is false, so a NaN minimum holds
        // nothing back and -3 stays.
        double min, max, value, stored;
        const char* shows;
    } rows[] = {
        {0, 10, 12, 10, "above the maximum"},
        {1, 10, -3, 1, "below the minimum"},
        {0, 10, kNaN, 10, "NaN gives the maximum"},
        {5, 1, 3, 1, "an inverted range gives the maximum"},
        {kNaN, 10, -3, -3, "a NaN minimum is ignored"},
        {0, 10, 4, 4, "inside the range"},
    };
    for (const auto& row : rows) {
        CCaptureParam param;
        param.GetWritableInfo().CopyFrom(CParamInfo(2, row.min, row.max, 0));
        CValueRecorder recorder(param);
        param.SetValue(row.value);
        // The repeated call must stay silent, which needs the clamped result to be compared and
        // not the argument: 12 becomes 10 again and equals the stored 10. For the same reason each
        // expected result has to differ from the value a new parameter starts with.
        param.SetValue(row.value);
        EXPECT_EQ(param.GetValue(), row.stored) << row.shows;
        EXPECT_EQ(recorder.seen, std::vector<double>{row.stored}) << row.shows << ": one notification, value stored first";
    }
}

TEST(CCaptureParam, NarrowedRangesApplyFromTheNextValueOn)
{
    CCaptureParam param;
    param.GetWritableInfo().SetMax(10);
    param.SetValue(8);
    CValueRecorder recorder(param);
    // Changing the description neither clamps the held value again nor raises the value event, so
    // 8 stays in a range that now ends at 5.
    param.GetWritableInfo().SetMax(5);
    EXPECT_EQ(param.GetValue(), 8) << "left outside the range";
    EXPECT_TRUE(recorder.seen.empty());
    param.SetValue(9);
    EXPECT_EQ(param.GetValue(), 5);
}

TEST(TCaptureObject, CaptureDoesNotNest)
{
    CCaptureParam param;
    CNotificationCounter begins, ends;
    param.GetBeginCaptureEvent()->AddListener(&begins);
    param.GetEndCaptureEvent()->AddListener(&ends);
    param.EndCapture();
    EXPECT_EQ(ends.count, 0) << "not captured";
    param.BeginCapture();
    // Captures are a state and not a count: the second begin is ignored, and one end is enough to
    // release both.
    param.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    param.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(begins.count, 1);
    EXPECT_EQ(ends.count, 1);
}

TEST(TCaptureObject, RunsListenersUnderItsLock)
{
    CCountingLock lock;
    // The parameter takes the lock by pointer, so the lock is declared first and outlives it.
    TCaptureParam<Zorvik::Core::CEventProvider> param(&lock);
    param.GetWritableInfo().SetMax(1);
    CLockChecker checker(lock);
    param.GetValueChangedEvent()->AddListener(&checker);
    param.GetBeginCaptureEvent()->AddListener(&checker);
    param.GetEndCaptureEvent()->AddListener(&checker);
    param.BeginCapture();
    param.SetValue(0.5);
    param.EndCapture();
    // One entry each for begin, value and end. A depth of 1 for the value also shows that
    // BeginCapture had given the lock back, although the capture was still open.
    EXPECT_EQ(checker.calls, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(lock.depth, 0) << "released after each call";
}

TEST(CCaptureString, NotifiesOnlyForADifferentText)
{
    CCaptureString text("abc");
    CNotificationCounter changes;
    text.GetValueChangedEvent()->AddListener(&changes);
    text.SetValue("abc");
    EXPECT_EQ(changes.count, 0);
    text.SetValue("abd");
    EXPECT_EQ(changes.count, 1);
    // Null counts as a text different from "abd", so it is the second change.
    text.SetValue(nullptr);
    EXPECT_EQ(text.GetValue(), nullptr) << "null stays null";
    EXPECT_EQ(changes.count, 2);
    EXPECT_STREQ(CCaptureString().GetValue(), "") << "no text starts empty";

    CCaptureText edited("abc");
    CNotificationCounter edits;
    edited.GetValueChangedEvent()->AddListener(&edits);
    edited.SetValue("abc");
    EXPECT_EQ(edits.count, 1) << "the plain text notifies even for the same text";
}

TEST(CCaptureCurve, HoldsClonesOfTheFunctionsSet)
{
    CCaptureCurve identity;
    EXPECT_EQ(identity.GetValue().Evaluate(0.3), 0.3) << "without a function: identity";

    // The curve keeps this very object and makes no clone of it, which is why handing it back
    // through SetValue below is no change.
    auto* handed = new Zorvik::Math::CConstantFunction(2);
    CCaptureCurve curve(handed, 1);
    CNotificationCounter changes;
    curve.GetValueChangedEvent()->AddListener(&changes);
    curve.SetValue(*handed);
    EXPECT_EQ(changes.count, 0) << "the very object held";

    Zorvik::Math::CConstantFunction passed(3);
    curve.SetValue(passed);
    EXPECT_EQ(changes.count, 1);
    passed.SetValue(4);
    EXPECT_EQ(curve.GetValue().Evaluate(0), 3) << "a clone was stored";
    // The temporary dies at the end of this statement, so only a clone can be held. The comparison
    // goes by object and not by result: 3 replaces 3 and still notifies.
    curve.SetValue(Zorvik::Math::CConstantFunction(3));
    EXPECT_EQ(changes.count, 2) << "an equal function is still another object";
}

TEST(CCaptureSurface, StartsAtItsDescriptionDefault)
{
    CCaptureSurface surface;
    EXPECT_EQ(surface.GetValue().Evaluate(1, 2), 0);
    CCaptureSurface given(new Zorvik::Math::CConstantBinaryFunction(5), 1);
    EXPECT_EQ(given.GetValue().Evaluate(1, 2), 5);
}

TEST(TCaptureObject, CustomPropertiesCompareTheirContent)
{
    CCaptureCustomProperty property;
    CNotificationCounter changes;
    property.GetValueChangedEvent()->AddListener(&changes);
    // The argument is a separate object, so comparing addresses, as the curve does, would report a
    // change here.
    property.SetValue(CEmptyDynamicPropertyValue());
    EXPECT_EQ(changes.count, 0) << "empty replaces empty: no change";
    ICaptureCustomProperty& writable = property;
    // Comparing addresses shows that both accessors reach one description and not two equal ones.
    EXPECT_EQ(&writable.GetInfo(), &property.GetWritableInfo());
}
