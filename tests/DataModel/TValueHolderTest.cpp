/*
 * Checks a holder that stores a private copy of a value and notifies listeners when a store counts
 * as a change. What counts as a change depends on the kind of value: numbers and texts are
 * compared by content, functions by address, and property values by their own comparison. The
 * tests count notifications after a series of stores and check which copy is held and when it is
 * destroyed.
 */
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Zorvik/DataModel/TValueHolder.h"
#include "Zorvik/Math/CConstantFunction.h"

#include "DataModel/ModelTestSupport.h"

#include "TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;

namespace {

using ZorvikTest::kNaN;

// A property value that never equals another one; counts its live copies.
class CNeverEqualValue : public CEmptyDynamicPropertyValue {
public:
    CNeverEqualValue() { ++alive; }
    // Delegates to the default constructor so that copies are counted too; otherwise the count
    // would go wrong once a clone is destroyed.
    CNeverEqualValue(const CNeverEqualValue&) : CNeverEqualValue() {}
    ~CNeverEqualValue() override { --alive; }
    IDynamicPropertyValue* Clone() const override { return new CNeverEqualValue(*this); }
    bool IsSameType(const IDynamicPropertyValue&) const override { return false; }
    static inline int alive = 0;
};

// Takes the event interface and not a holder type, so one helper serves all the holders below.
void Listen(Zorvik::Core::IValueChangedEventProvider& holder, CNotificationCounter& counter)
{
    holder.GetValueChangedEvent()->AddListener(&counter);
}

} // namespace

TEST(TValueHolder, ParameterStoresNotifyOnlyForANewNumber)
{
    const struct {
        std::vector<double> stores;
        int notifications;
        double held;
        const char* shows;
    } rows[] = {
        {{0.0}, 1, 0.0, "the first store notifies whatever it stores"},
        {{0.5, 0.5}, 1, 0.5, "an equal number is no change"},
        {{0.0, -0.0}, 1, 0.0, "zeros of both signs compare equal"},
        {{kNaN, 1.0}, 2, 1.0, "a held NaN is replaced by the next number"},
        {{1.0, kNaN}, 2, kNaN, "NaN over a number is a change"},
        {{kNaN, kNaN}, 1, kNaN, "NaN over NaN is no change"},
    };
    for (const auto& row : rows) {
        // A fresh holder for each row, because the first store has a rule of its own: it notifies
        // even for 0.0.
        TValueHolder<IConstParamInfo> holder;
        CNotificationCounter counter;
        Listen(holder, counter);
        for (double value : row.stores)
            holder.SetValue(value);
        EXPECT_EQ(counter.count, row.notifications) << row.shows;
        // NaN is unequal to itself, so EXPECT_EQ would fail even when the holder is right.
        if (std::isnan(row.held))
            EXPECT_TRUE(std::isnan(holder.GetValue())) << row.shows;
        else
            EXPECT_EQ(holder.GetValue(), row.held) << row.shows;
    }
}

TEST(TValueHolder, TextStoresKeepPrivateCopies)
{
    TValueHolder<IConstStringInfo> holder;
    CNotificationCounter counter;
    Listen(holder, counter);
    holder.SetValue(nullptr);
    EXPECT_EQ(counter.count, 0) << "an empty holder already holds null";

    char text[] = "gain";
    holder.SetValue(text);
    const char* kept = holder.GetValue();
    EXPECT_NE(kept, text) << "a copy is held";
    // Turns the caller's buffer into "rain"; the holder must still answer "gain".
    text[0] = 'r';
    EXPECT_STREQ(holder.GetValue(), "gain");

    holder.SetValue("gain");
    EXPECT_EQ(holder.GetValue(), kept) << "the same characters in another buffer keep the old copy";
    EXPECT_EQ(counter.count, 1);

    holder.SetValue(nullptr);
    EXPECT_EQ(holder.GetValue(), nullptr) << "null over a text frees it and holds null";
    EXPECT_EQ(counter.count, 2);
    holder.SetValue(nullptr);
    EXPECT_EQ(counter.count, 2) << "null over null";
}

// The holder keeps a clone, whose address differs from that of the function passed in. Storing the
// same function twice therefore counts as two changes.
TEST(TValueHolder, FunctionsAreComparedByIdentity)
{
    TValueHolder<IConstCurveInfo> holder;
    CNotificationCounter counter;
    Listen(holder, counter);
    Zorvik::Math::CConstantFunction function(3);
    holder.SetValue(function);
    holder.SetValue(function);
    EXPECT_EQ(counter.count, 2) << "each store of the same outside object clones it again";
    EXPECT_NE(&holder.GetValue(), &function);
    EXPECT_EQ(holder.GetValue().Evaluate(0), 3);

    // Passes the holder its own clone. Replacing it would destroy the object the argument refers
    // to, so recognising the address matters here.
    holder.SetValue(holder.GetValue());
    EXPECT_EQ(counter.count, 2) << "the held clone itself is no change";
}

TEST(TValueHolder, PropertyValuesAreComparedByTheirClass)
{
    {
        TValueHolder<IConstCustomPropertyInfo> holder;
        CNotificationCounter counter;
        Listen(holder, counter);
        CNeverEqualValue value;
        holder.SetValue(value);
        holder.SetValue(value);
        EXPECT_EQ(counter.count, 2) << "a value that never compares equal is stored every time";
        // The two live objects are the local value and the clone from the second store.
        EXPECT_EQ(CNeverEqualValue::alive, 2) << "the replaced clone was destroyed";

        TValueHolder<IConstCustomPropertyInfo> empty;
        CNotificationCounter emptyCounter;
        Listen(empty, emptyCounter);
        // Each temporary dies at the end of its statement, so the second store can only be
        // compared with a clone that the holder made.
        empty.SetValue(CEmptyDynamicPropertyValue());
        empty.SetValue(CEmptyDynamicPropertyValue());
        EXPECT_EQ(emptyCounter.count, 1) << "nothing held: the first store is a change; then equal";
    }
    // Checked outside the block, once the local value and the holder with its clone have both been
    // destroyed.
    EXPECT_EQ(CNeverEqualValue::alive, 0) << "the holder destroys the clone it owns";
}
