/*
 * Checks the property value that wraps a function, for curves and for surfaces. A value clones the
 * function it is built from, and its own copies then share that clone, so reading changed content
 * has to replace the function and not edit it in place. The tests follow this through copying,
 * lookup by GUID, creation by the object factory and storage in streams. Full and incremental
 * streams differ on failure: a full one that cannot be read leaves the value empty, while an
 * incremental one without an entry leaves it as it was.
 */
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Zorvik/DataModel/Objects/GenericPropertyValueWrapper.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CIncrementalMemDataObject.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvik;
using namespace Zorvik::DataModel::Objects;
using CurveValue = GenericPropertyValueWrapper<Math::IFunction>;
using SurfaceValue = GenericPropertyValueWrapper<Math::IBinaryFunction>;

namespace {

const Math::IFunction* HeldFunction(const IDynamicPropertyValue& value)
{
    // GetInterface returns an untyped pointer, so the cast is valid only because the GUID asked
    // for belongs to the type cast to. The result is null when the value holds no function.
    return static_cast<const Math::IFunction*>(value.GetInterface(Math::IFunction::InterfaceGUID));
}

double HeldNumber(const IDynamicPropertyValue& value)
{
    const Math::IFunction* function = HeldFunction(value);
    // -1 marks a missing function; the constants used with this helper are all positive, so the
    // two cannot be confused.
    return function != nullptr ? function->Evaluate(0.0) : -1.0;
}

TEST(GenericPropertyValueWrapper, HoldsACloneSharedByItsCopies)
{
    Math::CConstantFunction curve(2.0);
    const CurveValue value(&curve);
    // Changes the original after the value was made; a value that had kept the pointer would now
    // show 5.
    curve.SetValue(5.0);
    EXPECT_EQ(HeldNumber(value), 2.0) << "the curve changed after the value was made";

    // Clone hands out a raw pointer that the caller owns.
    const std::unique_ptr<IDynamicPropertyValue> clone(value.Clone());
    const CurveValue copy(value);
    EXPECT_EQ(HeldFunction(*clone), HeldFunction(value)) << "a clone shares the function, it does not copy it";
    EXPECT_EQ(HeldFunction(copy), HeldFunction(value));

    // Built after the curve went to 5, so it holds a clone of its own with 5, while the first
    // value still holds 2.
    const CurveValue other(&curve);
    const CurveValue empty;
    const CurveValue otherEmpty;
    const CEmptyDynamicPropertyValue nothing;
    struct CSameCase {
        // The rows refer to the objects above and do not copy them, since a copy would share the
        // function and blur the cases.
        const IDynamicPropertyValue& a;
        const IDynamicPropertyValue& b;
        bool same;
        const char* shows;
    };
    const CSameCase cases[] = {
        {value, *clone, true, "a value and its clone"},
        {copy, value, true, "a copy"},
        {value, other, false, "values made separately from one curve"},
        {empty, otherEmpty, true, "two values without a function"},
        {empty, nothing, false, "a value of another class"},
    };
    for (const CSameCase& row : cases)
        EXPECT_EQ(row.a.IsSameType(row.b), row.same) << row.shows;
}

TEST(GenericPropertyValueWrapper, AnswersItsClassAndTheHeldFunction)
{
    Math::CConstantFunction curve(1.0);
    CurveValue value(&curve);
    EXPECT_EQ(value.GetInterface(CurveValue::ClassGUID), static_cast<void*>(&value));
    // The value answers its class GUID but not that of its own base interface, so a caller cannot
    // use this lookup to get from one to the other.
    EXPECT_EQ(value.GetInterface(IDynamicPropertyValue::InterfaceGUID), nullptr);
    EXPECT_EQ(value.GetInterface(nullptr), nullptr);
    EXPECT_NE(value.GetInterface(Math::IFunction::InterfaceGUID), nullptr);
    // The function's GUID is answered by the held function, so the same question gives null on an
    // empty value.
    EXPECT_EQ(CurveValue().GetInterface(Math::IFunction::InterfaceGUID), nullptr);
    // The GUIDs are spelled out because the factory test compares the class constants only with
    // themselves and would not notice if one changed.
    EXPECT_STREQ(value.GetTypeGUID(), "{60E838D9-DCCA-411A-ACB4-8467D45379C0}");
    EXPECT_STREQ(SurfaceValue().GetTypeGUID(), "{07CCE9DC-E06A-43B9-B552-9D297CC5ED98}");

    // The test keeps no pointer to this function, so the value has to take it over.
    value.SetFunction(new Math::CConstantFunction(4.0));
    EXPECT_EQ(HeldNumber(value), 4.0);
    value.SetFunction(nullptr);
    EXPECT_EQ(HeldFunction(value), nullptr);
}

TEST(GenericPropertyValueWrapper, FactoriesAnswerTheirOwnGUIDPairOnly)
{
    for (const char* classGUID : {CurveValue::ClassGUID, SurfaceValue::ClassGUID})
    {
        std::unique_ptr<IDynamicPropertyValue> created(
            static_cast<IDynamicPropertyValue*>(Runtime::CreateObject(classGUID, IDynamicPropertyValue::InterfaceGUID)));
        // Stops the test here on null, since the next check dereferences the object.
        ASSERT_NE(created, nullptr) << classGUID;
        EXPECT_STREQ(created->GetTypeGUID(), classGUID);
        // Both GUIDs must match. A wrapper can answer the function GUID once it holds a function,
        // but the factory does not offer it under that interface.
        EXPECT_EQ(Runtime::CreateObject(classGUID, Math::IFunction::InterfaceGUID), nullptr) << classGUID;
    }
}

TEST(GenericPropertyValueWrapper, StoredValueReadsBackIntoANewFunction)
{
    Math::CConstantFunction curve(3.0);
    const CurveValue value(&curve);
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(value.SerializeTo(stream));
    CurveValue read;
    ASSERT_TRUE(read.DeSerializeFrom(stream));
    EXPECT_EQ(HeldNumber(read), 3.0);
    // Reading creates a second function from the stored type and content, so the result is equal
    // but not shared.
    EXPECT_NE(HeldFunction(read), HeldFunction(value));

    Serialization::CMemDataObject emptyStream;
    // An empty value still writes its entry. That lets a reader tell "no function", which clears
    // the old one, from an entry that is absent.
    ASSERT_TRUE(CurveValue().SerializeTo(emptyStream));
    EXPECT_TRUE(emptyStream.HasValue("object")) << "an object marked null";
    EXPECT_TRUE(read.DeSerializeFrom(emptyStream));
    EXPECT_EQ(HeldFunction(read), nullptr);

    Math::CConstantBinaryFunction surface(6.0);
    const SurfaceValue surfaceValue(&surface);
    Serialization::CMemDataObject surfaceStream;
    ASSERT_TRUE(surfaceValue.SerializeTo(surfaceStream));
    SurfaceValue surfaceRead;
    ASSERT_TRUE(surfaceRead.DeSerializeFrom(surfaceStream));
    auto* function = static_cast<const Math::IBinaryFunction*>(surfaceRead.GetInterface(Math::IBinaryFunction::InterfaceGUID));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->Evaluate(1.0, 2.0), 6.0);
}

// A stored function of a class that the registry does not know.
struct CUnknownFunction : Serialization::ISerialize {
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        // Writes the null mark and the type and no content. The stream looks like a stored
        // function until the reader tries to create the class.
        return stream.WriteBool("isNull", false) && stream.WriteString("type", "{00000000-0000-0000-0000-00000000FFFF}");
    }
};

TEST(GenericPropertyValueWrapper, FullStreamThatFailsLeavesNoFunction)
{
    Math::CConstantFunction curve(3.0);
    CurveValue value(&curve);
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("object", CUnknownFunction()));
    EXPECT_FALSE(value.DeSerializeFrom(stream));
    // The function held before the read is gone too: a failed full read does not fall back to the
    // old 3.
    EXPECT_EQ(HeldFunction(value), nullptr);
}

TEST(GenericPropertyValueWrapper, IncrementalContentUpdatesACopyOfTheFunction)
{
    // The difference between two snapshots of the value: the function's changed content only.
    Math::CConstantFunction three(3.0);
    Math::CConstantFunction eight(8.0);
    Serialization::CIncrementalMemDataObject before;
    ASSERT_TRUE(CurveValue(&three).SerializeTo(before));
    // The second snapshot is built on the first, and the difference is then taken between the two.
    Serialization::CIncrementalMemDataObject after(&before, false, nullptr);
    ASSERT_TRUE(CurveValue(&eight).SerializeTo(after));
    Serialization::CIncrementalMemDataObject difference;
    ASSERT_TRUE(Serialization::CIncrementalMemDataObject::BuildDifference(before, after, difference));

    CurveValue value(&three);
    // Shares its function with the value about to be read. If the change from 3 to 8 were written
    // into the shared function, this copy would show 8 as well.
    const CurveValue earlier(value);
    ASSERT_TRUE(value.DeSerializeFrom(difference));
    EXPECT_EQ(HeldNumber(value), 8.0);
    EXPECT_EQ(HeldNumber(earlier), 3.0) << "the other copies keep the old function";

    // An incremental stream without the entry carries no change.
    Serialization::CIncrementalMemDataObject nothing(nullptr, true, nullptr);
    // False here means that nothing was read, and the value keeps the 8 it got from the
    // difference.
    EXPECT_FALSE(value.DeSerializeFrom(nothing));
    EXPECT_EQ(HeldNumber(value), 8.0);
}

} // namespace
