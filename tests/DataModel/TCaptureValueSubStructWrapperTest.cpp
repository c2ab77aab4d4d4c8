/*
 * Checks wrappers that present one integer field of a structure, here a coordinate of a point, as
 * a parameter read and written as a double. A read goes through the object's getter and then a
 * field getter; a write fetches the whole structure, replaces one field and hands the structure
 * back to the object's setter. The tests run this over a small counting object, with parts of the
 * chain left null, with an outside event, and through the creation function.
 */
#include "NotificationCounter.h"

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TCaptureValueSubStructWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Zorvik;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// Stands in for the wrapped object. The counters tell a skipped access from one that happened to
// leave the same position; reads is mutable because the getter is const.
struct CPlaced {
    Core::C2DPoint GetPosition() const
    {
        ++reads;
        return position;
    }
    bool SetPosition(const Core::C2DPoint& value)
    {
        ++writes;
        position = value;
        return true;
    }
    Core::C2DPoint position{3, 4};
    mutable int reads = 0;
    int writes = 0;
};

using CFieldWrapper =
    DataModel::TCaptureValueSubStructWrapper<CPlaced, IConstParamInfo, CParamInfo, Core::C2DPoint, int, int>;
using CConstFieldWrapper =
    DataModel::TConstCaptureValueSubStructWrapper<CPlaced, IConstParamInfo, CParamInfo, Core::C2DPoint, int>;

// Both wrappers share one object, so a write through x must start from the current point or it
// would undo y. Doubles are cut toward zero: -2.9 gives (-2, 4), then 17.5 gives (-2, 17).
TEST(TCaptureValueSubStructWrapper, AWriteChangesOneFieldAndKeepsTheOther)
{
    CPlaced placed;
    CFieldWrapper x(&placed, &CPlaced::GetPosition, &CPlaced::SetPosition, &DataModel::GetFirstField<Core::C2DPoint>,
                    &DataModel::SetFirstField<Core::C2DPoint>, nullptr, nullptr);
    CFieldWrapper y(&placed, &CPlaced::GetPosition, &CPlaced::SetPosition, &DataModel::GetSecondField<Core::C2DPoint>,
                    &DataModel::SetSecondField<Core::C2DPoint>, nullptr, nullptr);
    EXPECT_EQ(x.GetValue(), 3.0);
    EXPECT_EQ(y.GetValue(), 4.0);
    x.SetValue(-2.9);
    EXPECT_EQ(placed.position, Core::C2DPoint(-2, 4));
    y.SetValue(17.5);
    EXPECT_EQ(placed.position, Core::C2DPoint(-2, 17));
    // NaN has no integer: the structure is not written.
    const int writes = placed.writes;
    y.SetValue(std::nan(""));
    EXPECT_EQ(placed.writes, writes);
    EXPECT_EQ(placed.position, Core::C2DPoint(-2, 17));
}

TEST(TCaptureValueSubStructWrapper, WithoutObjectOrAccessorTheDefaultIsAnsweredAndWritesTouchNothing)
{
    CPlaced placed;
    CFieldWrapper orphan(nullptr, &CPlaced::GetPosition, &CPlaced::SetPosition, &DataModel::GetFirstField<Core::C2DPoint>,
                         &DataModel::SetFirstField<Core::C2DPoint>, nullptr, nullptr);
    CFieldWrapper noFieldSetter(&placed, &CPlaced::GetPosition, &CPlaced::SetPosition,
                                &DataModel::GetFirstField<Core::C2DPoint>, nullptr, nullptr, nullptr);
    CConstFieldWrapper noFieldGetter(&placed, &CPlaced::GetPosition, nullptr, nullptr, nullptr);
    // The cast gives both list elements one pointer type, which the braced list needs; the
    // writable wrapper converts to the read-only one. The default 42 differs from both
    // coordinates, so it can't be mistaken for a real read.
    for (auto* wrapper : {static_cast<CConstFieldWrapper*>(&orphan), &noFieldGetter})
        wrapper->GetDescription().SetDefaultValue(42.0);
    EXPECT_EQ(orphan.GetValue(), 42.0);
    EXPECT_EQ(noFieldGetter.GetValue(), 42.0);
    EXPECT_EQ(placed.reads, 0);

    CNotificationCounter listener;
    orphan.GetValueChangedEvent()->AddListener(&listener);
    orphan.SetValue(1.0);
    noFieldSetter.SetValue(9.0);
    EXPECT_EQ(placed.writes, 0);
    // The private event still reports the write.
    EXPECT_EQ(listener.count, 1);
    // The listener is declared after the wrapper and so is destroyed before it; it has to leave
    // the event while both exist.
    orphan.GetValueChangedEvent()->RemoveListener(&listener);
}

// The read-only form over a given event answers that event and its own capture, never captured.
TEST(TCaptureValueSubStructWrapper, TheReadOnlyFormFollowsTheGivenEvent)
{
    CPlaced placed;
    Core::CEventProvider moved;
    CConstFieldWrapper y(&placed, &CPlaced::GetPosition, &DataModel::GetSecondField<Core::C2DPoint>, &moved, nullptr);
    EXPECT_EQ(y.GetValueChangedEvent(), &moved);
    EXPECT_FALSE(y.IsCaptured());
    // Changing the field directly bypasses SetPosition, so the -7 read next shows that the value
    // is fetched from the object at each read and not cached.
    placed.position.y = -7;
    EXPECT_EQ(y.GetValue(), -7.0);
}

TEST(TCaptureValueSubStructWrapper, TheCreationFunctionCopiesTheDescriptionAndOwnsItsCapture)
{
    CPlaced placed;
    placed.position = Core::C2DPoint(4, 9);
    CParamInfo description(1, -100.0, 100.0);
    description.SetName("y");
    // The caller owns the returned object, hence the unique_ptr. Passing nullptr for the last
    // argument still yields usable events, as the checks below show.
    std::unique_ptr<DataModel::Objects::IConstCaptureParam> y(
        DataModel::CreateConstCaptureValueSubStructWrapper<CPlaced, IConstParamInfo, CParamInfo, Core::C2DPoint, int>(
            &placed, description, &CPlaced::GetPosition, &DataModel::GetSecondField<Core::C2DPoint>, nullptr));
    EXPECT_STREQ(y->GetInfo().GetName(), "y");
    EXPECT_EQ(y->GetValue(), 9.0);
    EXPECT_FALSE(y->IsCaptured());
    EXPECT_NE(y->GetBeginCaptureEvent(), nullptr);
    EXPECT_NE(y->GetValueChangedEvent(), nullptr);
}

} // namespace
