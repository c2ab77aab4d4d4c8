/*
 * Checks wrappers that turn a getter and setter pair of an object into a capturable value: numbers
 * travel as doubles and are converted to bool or int on a write, while text travels as a character
 * pointer. The tests cover that conversion, who notifies listeners after a write, the default
 * answered when no object is given, and the begin and end of a capture. The creation functions are
 * checked last, for copying the description they receive.
 */
#include "NotificationCounter.h"

#include "Zorvik/Core/CEnable.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

using namespace Zorvik;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;

namespace {

// The setter returns an int, while the one of CLabelled returns nothing; the wrapper accepts both.
// The count starts at 7, which the notification test relies on.
struct CCounted {
    int GetCount() const { return count; }
    int SetCount(int value) { return count = value; }
    int count = 7;
};

// Keeps the bare pointer and copies no characters, so a text passed in must outlive its use here.
// The tests pass string literals, which live for the whole program.
struct CLabelled {
    const char* GetLabel() const { return label; }
    void SetLabel(const char* value) { label = value; }
    const char* label = "old";
};

using CEnabledWrapper = DataModel::TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool>;
using CCountWrapper = DataModel::TCaptureValueWrapper<CCounted, IConstParamInfo, CParamInfo, int, int>;
using CLabelWrapper = DataModel::TCaptureValueWrapper<CLabelled, IConstStringInfo, CStringInfo, const char*, const char*>;

// The number is compared with zero and not cut to an integer first, so 0.4 is true. NaN counts as
// false although NaN != 0 holds in C++.
TEST(TCaptureValueWrapper, BooleansAreAnyNumberButZero)
{
    Core::CEnable enable(false);
    CEnabledWrapper wrapper(&enable, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable, nullptr, nullptr);
    struct Row {
        double written;
        bool expected;
    };
    // The order matters for NaN: the row before it leaves the object enabled, so the expected
    // false shows that NaN is really written as false, unlike for integers, where it is skipped.
    const Row rows[] = {{0.4, true}, {0.0, false}, {-1.0, true}, {std::nan(""), false}, {1.0, true}};
    for (const Row& row : rows) {
        wrapper.SetValue(row.written);
        EXPECT_EQ(enable.IsEnabled(), row.expected) << row.written;
        EXPECT_EQ(wrapper.GetValue(), row.expected ? 1.0 : 0.0) << row.written;
    }
}

// Toward zero and saturated; NaN has no integer and writes nothing.
TEST(TCaptureValueWrapper, IntegersTruncateAndSaturate)
{
    CCounted counted;
    CCountWrapper wrapper(&counted, &CCounted::GetCount, &CCounted::SetCount, nullptr, nullptr);
    struct Row {
        double written;
        int expected;
    };
    // The rows share one object and depend on their order. NaN expects INT_MIN because that is
    // what the -1e12 row left behind; moving the row changes its expected value.
    const Row rows[] = {{2.9, 2}, {-2.9, -2}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), INT_MIN},
                        {std::numeric_limits<double>::infinity(), INT_MAX}};
    for (const Row& row : rows) {
        wrapper.SetValue(row.written);
        EXPECT_EQ(counted.count, row.expected) << row.written;
    }
    EXPECT_EQ(wrapper.GetValue(), static_cast<double>(INT_MAX));
}

// With a null event the wrapper makes its own and notifies it on each write, so storing 7 twice
// over the initial 7 counts 2. With the object's event it leaves notifying to the object, which
// would otherwise be reported twice for one change.
TEST(TCaptureValueWrapper, OnlyAnEventOfItsOwnIsNotifiedOnWrites)
{
    CCounted counted;
    CCountWrapper owning(&counted, &CCounted::GetCount, &CCounted::SetCount, nullptr, nullptr);
    CNotificationCounter owned;
    owning.GetValueChangedEvent()->AddListener(&owned);
    owning.SetValue(7.0);
    owning.SetValue(7.0);
    EXPECT_EQ(owned.count, 2) << "even when the value did not change";

    Core::CEnable enable(true);
    CEnabledWrapper given(&enable, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable, enable.GetEnableChangedEvent(), nullptr);
    CNotificationCounter changes;
    given.GetValueChangedEvent()->AddListener(&changes);
    given.SetValue(1.0);
    EXPECT_EQ(changes.count, 0) << "unchanged: the object does not notify";
    given.SetValue(0.0);
    EXPECT_EQ(changes.count, 1);
    // Both counters are declared after the wrappers they listen to and are destroyed first, so
    // they leave the events here.
    given.GetValueChangedEvent()->RemoveListener(&changes);
    owning.GetValueChangedEvent()->RemoveListener(&owned);
}

// A read without an object answers the description's default, and a write does not alter that
// default. The second half repeats the write with an object, to show that the text then arrives.
TEST(TCaptureValueWrapper, WithoutAnObjectTheDescriptionsDefault)
{
    CLabelWrapper wrapper(nullptr, &CLabelled::GetLabel, &CLabelled::SetLabel, nullptr, nullptr);
    CStringInfo description;
    description.SetDefaultValue("fallback");
    wrapper.GetDescription().CopyFrom(description);
    EXPECT_STREQ(wrapper.GetValue(), "fallback");
    wrapper.SetValue("ignored");
    EXPECT_STREQ(wrapper.GetValue(), "fallback");

    CLabelled labelled;
    CLabelWrapper text(&labelled, &CLabelled::GetLabel, &CLabelled::SetLabel, nullptr, nullptr);
    text.SetValue("new");
    EXPECT_STREQ(labelled.label, "new");
    EXPECT_STREQ(text.GetValue(), "new");
}

// The null capture argument makes the wrapper keep its own capture state, so no outside object
// takes part in the gesture.
TEST(TCaptureValueWrapper, CapturesItsOwnGesture)
{
    CCounted counted;
    CCountWrapper wrapper(&counted, &CCounted::GetCount, &CCounted::SetCount, nullptr, nullptr);
    CNotificationCounter begun;
    wrapper.GetBeginCaptureEvent()->AddListener(&begun);
    EXPECT_FALSE(wrapper.IsCaptured());
    wrapper.BeginCapture();
    EXPECT_TRUE(wrapper.IsCaptured());
    EXPECT_EQ(begun.count, 1);
    wrapper.EndCapture();
    EXPECT_FALSE(wrapper.IsCaptured());
    wrapper.GetBeginCaptureEvent()->RemoveListener(&begun);
}

TEST(TCaptureValueWrapper, CreationFunctionsCopyTheCallersDescription)
{
    CParamInfo description(1, 0.0, 10.0, 7.0);
    description.SetName("count");
    description.SetUnit("items");
    CCounted counted;
    std::unique_ptr<DataModel::Objects::ICaptureParam> writable(
        DataModel::CreateCaptureValueWrapper<CCounted, IConstParamInfo, CParamInfo, int>(
            &counted, description, &CCounted::GetCount, &CCounted::SetCount, nullptr, nullptr));
    // The null object makes a read fall back to the default in the description, the fourth
    // constructor argument, 7.
    std::unique_ptr<DataModel::Objects::IConstCaptureParam> readOnly(
        DataModel::CreateConstCaptureValueWrapper<CCounted, IConstParamInfo, CParamInfo, int>(
            nullptr, description, &CCounted::GetCount, nullptr, nullptr));
    // Renaming the source after both wrappers exist would show up in the checks below if they kept
    // a reference to it.
    description.SetName("changed afterwards");
    for (const IConstParamInfo* info : {&writable->GetInfo(), &readOnly->GetInfo()}) {
        EXPECT_STREQ(info->GetName(), "count");
        EXPECT_STREQ(info->GetUnit(), "items");
        EXPECT_EQ(info->GetType(), 1);
        EXPECT_EQ(info->GetMax(), 10.0);
    }
    // 3.9 is cut to 3 on its way to the int setter, also through the creation function.
    writable->SetValue(3.9);
    EXPECT_EQ(counted.count, 3);
    EXPECT_EQ(readOnly->GetValue(), 7.0) << "no object: the copied default";

    CStringInfo text;
    text.SetDefaultValue("fallback");
    std::unique_ptr<DataModel::Objects::IConstCaptureString> label(
        DataModel::CreateConstCaptureValueWrapper<CLabelled, IConstStringInfo, CStringInfo, const char*>(
            nullptr, text, &CLabelled::GetLabel, nullptr, nullptr));
    EXPECT_STREQ(label->GetValue(), "fallback");
}

} // namespace
