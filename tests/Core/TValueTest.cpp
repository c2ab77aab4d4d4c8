/*
 * Checks a value that raises an event when a store changes it, and that keeps its own copies of
 * texts and objects. Listeners attach to the value's event, then record what they read or how
 * often they ran. A comparison type given as a template argument decides what counts as a change,
 * so storing an equal text or object keeps the old copy and stays silent.
 */
#include "Zorvik/Core/TValue.h"
#include "Zorvik/Core/TValueFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace Zorvik::Core;

namespace {

// Records what the value held each time its event ran.
template <class V>
struct Recorder : ICommand {
    explicit Recorder(TIValue<V>& value) : value(value) { value.GetValueChangedEvent()->AddListener(this); }
    bool Execute() override
    {
        // Reading the value inside the event proves that it was stored before the listeners ran.
        seen.push_back(value.GetValue());
        return true;
    }
    TIValue<V>& value;
    std::vector<V> seen;
};

// Counts the notifications of a value's changed event.
struct Counter : ICommand {
    explicit Counter(IValueChangedEventProvider& value) { value.GetValueChangedEvent()->AddListener(this); }
    bool Execute() override { return ++count > 0; }
    int count = 0;
};

// A cloneable object compared by content.
struct Shape {
    explicit Shape(int size) : size(size) { ++alive; }
    Shape(const Shape& other) : size(other.size) { ++alive; }
    virtual ~Shape() { --alive; }
    Shape* Clone() const { return new Shape(*this); }
    int size;
    // Shared by all Shapes, so a test has to destroy each one it made for the count to return to
    // 0.
    static inline int alive = 0;
};

struct SameSize {
    bool operator()(const Shape& a, const Shape& b) const { return a.size == b.size; }
};

} // namespace

TEST(TValue, NotifiesOnlyWhenTheValueDiffersAfterTheStore)
{
    TValue<int> value(4);
    Recorder<int> recorder(value);
    value.SetValue(4);
    EXPECT_TRUE(recorder.seen.empty()) << "same as the initial value";
    value.SetValue(7);
    value.SetValue(7);
    EXPECT_EQ(recorder.seen, std::vector<int>{7}) << "listeners read the new value";
}

TEST(TValue, FirstStoreOfAValueBuiltEmptyAlwaysNotifies)
{
    TValue<double> value;
    Recorder<double> recorder(value);
    EXPECT_FALSE(value.HasValue());
    // 0.0 equals a default double, yet it notifies because nothing was held before.
    value.SetValue(0.0);
    EXPECT_EQ(recorder.seen.size(), 1u);
    EXPECT_TRUE(value.HasValue());
}

TEST(TValue, TextsAreKeptAsPrivateCopies)
{
    struct TextEquals {
        bool operator()(const char* a, const char* b) const
        {
            // The pointer test covers two nulls; strcmp runs only when both texts exist, so null
            // differs from any text.
            return a == b || (a != nullptr && b != nullptr && std::strcmp(a, b) == 0);
        }
    };
    TValue<const char*, CEventProvider, TextEquals> value;
    Counter counter(value);
    const int& notified = counter.count;

    value.SetValue(nullptr);
    EXPECT_EQ(notified, 0) << "null over the initial null";
    char buffer[] = "abc";
    value.SetValue(buffer);
    const char* held = value.GetValue();
    EXPECT_NE(held, buffer);
    buffer[0] = 'x';
    EXPECT_STREQ(value.GetValue(), "abc");
    value.SetValue("abc");
    EXPECT_EQ(value.GetValue(), held) << "equal text keeps the old buffer";
    value.SetValue(nullptr);
    EXPECT_EQ(value.GetValue(), nullptr);
    EXPECT_EQ(notified, 2);

    TValueFactory<const char*, CEventProvider, TextEquals> factory("hello");
    // The factory hands out a new array that the caller must free with delete[], which this
    // pointer type does.
    std::unique_ptr<char[]> copy(factory.CreateValue());
    EXPECT_STREQ(copy.get(), "hello");
}

TEST(TValue, ObjectsAreHeldAsOwnedClones)
{
    {
        TValue<const Shape&, CEventProvider, SameSize> value;
        Counter counter(value);
        const int& notified = counter.count;

        Shape source(3);
        EXPECT_FALSE(value.IsEqual(source)) << "nothing held is never equal";
        value.SetValue(source);
        EXPECT_NE(&value.GetValue(), &source);
        EXPECT_EQ(Shape::alive, 2);
        // The temporary has the same size as the held clone, so it is neither cloned nor
        // announced.
        value.SetValue(Shape(3));
        EXPECT_EQ(notified, 1);

        // The 1 hands ownership to the value, which destroys its clone of size 3; source and the
        // new Shape remain.
        value.AssignValue(new Shape(5), 1);
        EXPECT_EQ(value.GetValue().size, 5);
        EXPECT_EQ(Shape::alive, 2) << "the previous clone was destroyed";
        // The 0 only lends source. It is declared after value and so dies first, and the final
        // count of 0 shows that it was not destroyed twice.
        value.AssignValue(&source, 0);
        EXPECT_EQ(&value.GetValue(), &source);
        value.AssignValue(&source, 0);
        EXPECT_EQ(notified, 3) << "the same object again does not notify";
        EXPECT_EQ(Shape::alive, 1);
    }
    EXPECT_EQ(Shape::alive, 0);
}
