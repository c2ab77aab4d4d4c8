/*
 * Checks snapshots of an object's state that are compared with an earlier snapshot, called the
 * base, and the differences built between two such snapshots. A small test state writes its named
 * ints and one nested object into a snapshot, and the tests ask whether it equals its base or read
 * the values back by name and kind. BuildDifference takes an older and a newer snapshot and fills
 * a third object with the newer values that differ. The base is passed as a plain pointer, so a
 * test keeps it alive for as long as a snapshot is compared with it.
 */
#include "Zorvik/Serialization/CIncrementalDataBuffer.h"
#include "Zorvik/Serialization/CIncrementalMemDataObject.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

// A state of named ints and one nested object of named ints, written in a fixed order.
struct IncrementalTestState : public virtual ISerialize {
    // Written as "p0" to "p3". Together with "part" they make five top-level entries, the count a
    // difference reaches when everything changed.
    int values[4] = {1, 2, 3, 4};
    int nested[2] = {10, 20};
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        for (int i = 0; i < 4; ++i) {
            stream.WriteInt32(("p" + std::to_string(i)).c_str(), values[i]);
        }
        // The && chain stops at the first failed write, so a failure on "a" or "b" becomes the
        // result of the whole object.
        return stream.WriteObject("part", FnWriter([this](IWriteDataStream& s) {
            return s.WriteInt32("a", nested[0]) && s.WriteInt32("b", nested[1]);
        }));
    }
};

std::unique_ptr<CIncrementalMemDataObject> SnapshotOf(const IncrementalTestState& state, CIncrementalMemDataObject* base)
{
    // The base stays owned by the caller. The check below is an EXPECT because the ASSERT macros
    // return without a value and cannot be used in a function that returns one.
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(base, false, nullptr);
    EXPECT_TRUE(state.SerializeTo(*snapshot));
    return snapshot;
}

} // namespace

TEST(CIncrementalDataBuffer, ValuesReadOnlyAsTheirKind)
{
    CIncrementalDataBuffer buffer;
    EXPECT_EQ(buffer.GetKind(), CDataBuffer::None);
    buffer.SetInt32(7);
    // Starts at -1, so a read that converted the stored 7 or cleared its output would show.
    double asDouble = -1;
    EXPECT_FALSE(buffer.GetDouble(&asDouble));
    EXPECT_EQ(asDouble, -1) << "a failed read leaves the output alone";
    EXPECT_FALSE(buffer.EqualsDouble(7.0)) << "no comparison across kinds";
    EXPECT_TRUE(buffer.EqualsInt32(7));

    buffer.SetString("");
    EXPECT_EQ(buffer.GetKind(), CDataBuffer::String);
    // The size separates an empty text, whose one byte is the terminator, from a null text of size
    // 0.
    EXPECT_EQ(buffer.GetSize(), 1u) << "an empty text keeps its zero";
    buffer.SetString(nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
    // A non-null marker that is not dereferenced. Finding nullptr afterwards proves that GetString
    // wrote its output and did not just return true.
    char* text = reinterpret_cast<char*>(1);
    EXPECT_TRUE(buffer.GetString(&text));
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(buffer.EqualsString(nullptr));

    buffer.SetData("abcde", 5);
    char small[3];
    // The size goes in as the room available, 3, and comes back as the size needed, 5, even though
    // the read fails.
    std::size_t size = sizeof small;
    EXPECT_FALSE(buffer.GetDataInto(small, &size));
    EXPECT_EQ(size, 5u);

    // Starts as true, so the false expected below must have been written by SetObject.
    bool unchanged = true;
    EXPECT_TRUE(buffer.SetObject(FnWriter([](IWriteDataStream& s) { return s.WriteInt32("x", 1); }), nullptr, &unchanged));
    EXPECT_FALSE(unchanged) << "an object without a base is new";
    EXPECT_EQ(buffer.GetKind(), CDataBuffer::Object);
    EXPECT_EQ(buffer.GetSize(), CIncrementalDataBuffer::ObjectSizeMark);
    EXPECT_FALSE(buffer.GetDataInto(nullptr, &size)) << "the bytes went with the object";
    buffer.SetInt32(3);
    EXPECT_EQ(buffer.GetObject(), nullptr) << "a plain value replaces the nested object";
    EXPECT_EQ(buffer.GetKind(), CDataBuffer::Int32);
}

TEST(CIncrementalMemDataObject, WritesReplaceAndReadByKind)
{
    CIncrementalMemDataObject object;
    object.WriteInt32("v", 5);
    // The same name and value again must not add a second entry. The float written next takes over
    // the name as well, so the old int can no longer be read.
    object.WriteInt32("v", 5);
    EXPECT_EQ(object.GetCount(), 1u);
    object.WriteFloat("v", 5.0f);
    int asInt = -1;
    EXPECT_FALSE(object.ReadInt32("v", &asInt));
    EXPECT_EQ(asInt, -1);
    float asFloat = 0;
    EXPECT_TRUE(object.ReadFloat("v", &asFloat));
    EXPECT_EQ(asFloat, 5.0f);
    EXPECT_FALSE(object.ReadFloat("absent", &asFloat));
    // A write without a name is refused here, whereas CMemDataObject reports success for it and
    // stores nothing.
    EXPECT_FALSE(object.WriteInt32(nullptr, 1));
    EXPECT_TRUE(object.RemoveValue("absent"));
    EXPECT_FALSE(object.IsUnchanged()) << "without a base nothing is unchanged";
}

TEST(CIncrementalMemDataObject, UnchangedAgainstItsBase)
{
    IncrementalTestState state;
    auto base = SnapshotOf(state, nullptr);
    auto same = SnapshotOf(state, base.get());
    EXPECT_TRUE(same->IsUnchanged());
    // The values that remain still equal those of the base, so comparing only what this object
    // holds would miss the removal.
    same->RemoveValue("p0");
    EXPECT_FALSE(same->IsUnchanged()) << "a value the base holds and this object lacks is a change";

    state.nested[1] = 21;
    EXPECT_FALSE(SnapshotOf(state, base.get())->IsUnchanged()) << "a nested change counts";
    // Restored so that the snapshots written further down match the base again.
    state.nested[1] = 20;

    CIncrementalMemDataObject cleared(base.get(), false, nullptr);
    state.SerializeTo(cleared);
    cleared.RemoveAllValues();
    // The contents now equal the base once more, yet the object still counts as changed: the mark
    // left by emptying outlasts later writes until ResetUnchanged.
    state.SerializeTo(cleared);
    EXPECT_FALSE(cleared.IsUnchanged()) << "emptying marks the object changed";
    cleared.ResetUnchanged();
    state.SerializeTo(cleared);
    EXPECT_TRUE(cleared.IsUnchanged());

    // A nested object that omits a value is not swapped for its base's fuller one.
    CIncrementalMemDataObject shorter(base.get(), false, nullptr);
    // The one value written, 10, equals the base's "a". If that were enough to share the base's
    // nested object, reading "b" would succeed and give 20.
    shorter.WriteObject("part", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("a", 10); }));
    int b = -1;
    FnReader reader([&](const IReadDataStream& s) { return s.ReadInt32("b", &b); });
    EXPECT_FALSE(shorter.ReadObject("part", reader));
    EXPECT_EQ(b, -1);
}

TEST(CIncrementalMemDataObject, SharedValuesReadBackExactlyAsWritten)
{
    CIncrementalMemDataObject base;
    // The two values for which == misleads: 0.0 == -0.0 holds although the sign differs, and a NaN
    // is unequal even to itself.
    base.WriteDouble("zero", 0.0);
    base.WriteFloat("nan", std::nanf(""));
    CIncrementalMemDataObject next(&base, false, nullptr);
    next.WriteDouble("zero", -0.0);
    next.WriteFloat("nan", std::nanf(""));
    double zero = 0;
    EXPECT_TRUE(next.ReadDouble("zero", &zero));
    // A test for zero could not tell the two apart, so the sign bit is read.
    EXPECT_TRUE(std::signbit(zero)) << "-0 is not shared with +0";
    float nan = 0;
    EXPECT_TRUE(next.ReadFloat("nan", &nan));
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_FALSE(next.IsUnchanged());
}

TEST(CIncrementalMemDataObject, DifferencesBetweenNeighbours)
{
    IncrementalTestState state;
    auto first = SnapshotOf(state, nullptr);
    state.values[2] = 30;
    // The nested "a" goes from 10 to 11 while "b" stays 20, so the difference must reach inside
    // "part" and not copy it whole.
    state.nested[0] = 11;
    auto second = SnapshotOf(state, first.get());

    CIncrementalMemDataObject forward(nullptr, false, nullptr);
    // The order of the arguments sets the direction: the result holds values of the second one.
    // Forward gives p2 as 30, and the swapped call further down gives 3.
    ASSERT_TRUE(CIncrementalMemDataObject::BuildDifference(*first, *second, forward));
    EXPECT_TRUE(forward.IsIncremental());
    EXPECT_EQ(forward.GetCount(), 2u) << "the changed value and the object holding a change";
    int value = 0;
    EXPECT_TRUE(forward.ReadInt32("p2", &value));
    EXPECT_EQ(value, 30);
    EXPECT_FALSE(forward.HasValue("p0"));
    bool nestedIncremental = false;
    int a = 0;
    int b = -1;
    FnReader part([&](const IReadDataStream& s) {
        nestedIncremental = s.IsIncremental();
        // This read is expected to find nothing, so its result is left out and only that of "a"
        // decides whether the object was read.
        s.ReadInt32("b", &b);
        return s.ReadInt32("a", &a);
    });
    EXPECT_TRUE(forward.ReadObject("part", part));
    EXPECT_TRUE(nestedIncremental);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, -1) << "the unchanged nested value is left out";

    CIncrementalMemDataObject backward(nullptr, false, nullptr);
    ASSERT_TRUE(CIncrementalMemDataObject::BuildDifference(*second, *first, backward));
    EXPECT_TRUE(backward.ReadInt32("p2", &value));
    EXPECT_EQ(value, 3);

    // Every value changed: nothing is left out, the difference is complete.
    for (int& v : state.values) v += 100;
    for (int& v : state.nested) v += 100;
    auto third = SnapshotOf(state, second.get());
    CIncrementalMemDataObject complete(nullptr, false, nullptr);
    ASSERT_TRUE(CIncrementalMemDataObject::BuildDifference(*second, *third, complete));
    EXPECT_FALSE(complete.IsIncremental());
    // The four ints and "part", whose two values both changed.
    EXPECT_EQ(complete.GetCount(), 5u);

    CIncrementalMemDataObject unrelated(nullptr, false, nullptr);
    unrelated.WriteInt32("kept", 1);
    // The third snapshot was based on the second, not on the first, so these two are no
    // neighbours. The call must fail and leave the value already in the output object.
    EXPECT_FALSE(CIncrementalMemDataObject::BuildDifference(*first, *third, unrelated));
    EXPECT_EQ(unrelated.GetCount(), 1u);
}

TEST(CIncrementalMemDataObject, NestedObjectsKeepNoLinkToTheirBase)
{
    IncrementalTestState state;
    auto first = SnapshotOf(state, nullptr);
    state.nested[0] = 12;
    auto second = SnapshotOf(state, first.get());
    const CIncrementalMemDataObject* nested = nullptr;
    FnReader reader([&](const IReadDataStream& s) {
        // The pointer is used after the reader has returned, which relies on the stream handed in
        // being the nested object that the snapshot stores. A stream of another type would give
        // null, and the assertion below stops before it is used.
        nested = dynamic_cast<const CIncrementalMemDataObject*>(&s);
        return true;
    });
    ASSERT_TRUE(second->ReadObject("part", reader));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetBase(), nullptr) << "the snapshot it was based on may be deleted first";
    // Deletes the base while the snapshot built on it lives on. Reading the nested object
    // afterwards must not depend on it.
    first.reset();
    int a = 0;
    FnReader read([&](const IReadDataStream& s) { return s.ReadInt32("a", &a); });
    EXPECT_TRUE(second->ReadObject("part", read));
    EXPECT_EQ(a, 12);
}
