/*
 * Exercises the description of a custom property, which holds its default value as a clone of its
 * own, and the empty value it starts with. A small description with a number as default serves as
 * the source for copies. The empty value is also created through the object factory by class and
 * interface GUID, as code that knows only the identifiers would do.
 */
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/TObjectFactory.h"

#include "DataModel/FakeMetadata.h"
#include "DataModel/ModelTestSupport.h"
#include "DataModel/Objects/NumberPropertyValue.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorvik::DataModel::Objects;

namespace {

using ZorvikTest::CNumberValue;

// A custom property description whose default is a number.
class CNumberPropertyInfo : public virtual IConstCustomPropertyInfo, public Zorvik::DataModel::CObjectInfo {
public:
    explicit CNumberPropertyInfo(int number) : CObjectInfo("number", "comment"), m_value(number) {}
    const IDynamicPropertyValue& GetDefaultValue() const override { return m_value; }

private:
    // Handed out by reference, so it is valid only as long as the description; whoever wants to
    // keep it has to clone it.
    CNumberValue m_value;
};

} // namespace

TEST(CEmptyDynamicPropertyValue, IsSameTypeOnlyAsEmptyValues)
{
    const CEmptyDynamicPropertyValue empty;
    const std::unique_ptr<IDynamicPropertyValue> clone(empty.Clone());
    EXPECT_TRUE(empty.IsSameType(*clone));
    EXPECT_FALSE(empty.IsSameType(CNumberValue(1)));
    EXPECT_EQ(empty.GetInterface(CEmptyDynamicPropertyValue::ClassGUID), &empty);
    // The value answers to its class GUID alone; asking by the interface it implements yields
    // null.
    EXPECT_EQ(empty.GetInterface(IDynamicPropertyValue::InterfaceGUID), nullptr);
}

TEST(CEmptyDynamicPropertyValue, IsCreatedByItsGUIDs)
{
    void* created = Zorvik::Runtime::CreateObject(CEmptyDynamicPropertyValue::ClassGUID, IDynamicPropertyValue::InterfaceGUID);
    ASSERT_NE(created, nullptr);
    // The factory returns an untyped pointer. The cast is valid only to the interface whose GUID
    // was requested, and the smart pointer then takes over the new object.
    const std::unique_ptr<IDynamicPropertyValue> value(static_cast<IDynamicPropertyValue*>(created));
    EXPECT_STREQ(value->GetTypeGUID(), CEmptyDynamicPropertyValue::ClassGUID);
    // Knowing the class is not enough: with an interface GUID it does not offer, nothing is
    // created.
    EXPECT_EQ(Zorvik::Runtime::CreateObject(CEmptyDynamicPropertyValue::ClassGUID, "{other}"), nullptr);

    auto& factory = *Zorvik::Runtime::TObjectFactory<CEmptyDynamicPropertyValue, IDynamicPropertyValue>::GetInstance();
    EXPECT_EQ(factory.Create("{161949fe-1a10-44e5-80f6-0b946ca65f5b}", IDynamicPropertyValue::InterfaceGUID), nullptr)
        << "GUID case matters";
}

TEST(CCustomPropertyInfo, CopiesItsDefaultValue)
{
    CCustomPropertyInfo info("prop", "", nullptr);
    EXPECT_TRUE(CEmptyDynamicPropertyValue().IsSameType(info.GetDefaultValue())) << "starts empty";

    CFakeMetadata metadata(5);
    CNumberPropertyInfo numbers(3);
    numbers.SetMetadata(&metadata);
    CNotificationCounter changes;
    info.GetChangedEvent()->AddListener(&changes);
    // The cast fixes the argument's type to the property description, the side of this object that
    // has a default value to copy.
    info.CopyFrom(static_cast<const IConstCustomPropertyInfo&>(numbers));
    // Name, default value and metadata are all replaced, but listeners hear of it once.
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(info.GetDefaultValue().IsSameType(CNumberValue(3)));
    EXPECT_NE(&info.GetDefaultValue(), &numbers.GetDefaultValue()) << "a clone";
    // The tag of 5 identifies the metadata by content, so the check does not depend on the
    // object's address.
    EXPECT_EQ(CFakeMetadata::TagOf(info.GetMetadata()), 5);
    EXPECT_STREQ(info.GetName(), "number");

    // In a self-copy the source's default is also the one to be replaced. Releasing it before
    // cloning would read a destroyed value.
    info.CopyFrom(static_cast<const IConstCustomPropertyInfo&>(info));
    EXPECT_TRUE(info.GetDefaultValue().IsSameType(CNumberValue(3))) << "copying from itself";
    const CCustomPropertyInfo copy(info);
    EXPECT_TRUE(copy.GetDefaultValue().IsSameType(CNumberValue(3)));
}
