/*
 * Checks that a type's record is one shared object, that two types have different records, and
 * that the name and GUID texts are exactly the expected literals.
 */
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Runtime/TTypeInfo.h"

#include <gtest/gtest.h>

using namespace Zorvik;
using Runtime::TTypeInfo;

namespace {

TEST(TTypeInfo, OneRecordPerTypeWithItsNameAndInterfaceGUID)
{
    const Runtime::IRTTypeInfo* dynamicObject = TTypeInfo<Runtime::IDynamicObject>::GetInstance();
    const Runtime::IRTTypeInfo* eventProvider = TTypeInfo<Core::IEventProvider>::GetInstance();

    EXPECT_EQ(dynamicObject, TTypeInfo<Runtime::IDynamicObject>::GetInstance());
    EXPECT_NE(dynamicObject, eventProvider);
    // The name is a recorded text and not always the qualified C++ name: this one carries its
    // Runtime namespace, while the name of Core::IEventProvider is stored without any. Compare
    // with the literal, not with the spelling in the code.
    EXPECT_STREQ(dynamicObject->GetName(), "Runtime::IDynamicObject");
    EXPECT_STREQ(dynamicObject->GetGUID(), "{D8677D56-C42F-4831-BB39-F0F1036244A9}");
    EXPECT_STREQ(eventProvider->GetName(), "IEventProvider");
    EXPECT_STREQ(eventProvider->GetGUID(), "{BC06277B-720E-490E-A863-C52138618F0B}");

    // A stored data type: object files name groups by this GUID.
    const Runtime::IRTTypeInfo* group = TTypeInfo<DataModel::IConstObjectsGroup>::GetInstance();
    EXPECT_STREQ(group->GetName(), "IConstObjectsGroup");
    EXPECT_STREQ(group->GetGUID(), "{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}");
}

} // namespace
