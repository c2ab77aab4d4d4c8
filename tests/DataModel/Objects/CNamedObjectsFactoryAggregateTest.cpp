/*
 * Checks an aggregate that puts several named-object factories behind one. A request goes to them
 * in the order they were added, their names are listed together, and a clone holds copies of them.
 * The tests fill CItemsMetadata factories with parameters and read the results through ValueOf and
 * NameCounts.
 */
#include "Zorvik/DataModel/Objects/CNamedObjectsFactoryAggregate.h"

#include "DataModel/ItemsMetadata.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using Zorvik::DataModel::Objects::CNamedObjectsFactoryAggregate;
using Zorvik::DataModel::Objects::IConstCaptureParam;
using Zorvik::Runtime::TInterfaceGUID;
using ZorvikTest::CItemsMetadata;

namespace {

const char* const ParamGUID = TInterfaceGUID<IConstCaptureParam>::Value;

// A multiset keeps repeats, so a name offered by two factories counts twice, while the order of
// the listing does not matter.
std::multiset<std::string> NameCounts(const Zorvik::Runtime::INamedObjectsFactory& factory)
{
    std::multiset<std::string> names;
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> iterator(factory.BuildNamesIterator());
    for (iterator->MoveToBegin(); !iterator->IsAtEnd(); iterator->MoveNext())
        names.insert(iterator->GetValue());
    return names;
}

double ValueOf(Zorvik::Runtime::INamedObjectsFactory& factory, const char* name)
{
    // The parameters here hold positive values, so -1 can only mean that no factory answered.
    auto* param = static_cast<IConstCaptureParam*>(factory.CreateObject(name, ParamGUID));
    return param != nullptr ? param->GetValue() : -1.0;
}

} // namespace

TEST(CNamedObjectsFactoryAggregate, AsksItsFactoriesInOrder)
{
    CNamedObjectsFactoryAggregate aggregate;
    auto* first = new CItemsMetadata;
    first->AddParam("gain", 1);
    first->AddParam("pan", 2);
    auto* second = new CItemsMetadata;
    second->AddParam("gain", 3);
    second->AddParam("mix", 4);
    aggregate.AddFactory(first);
    // A null factory must not end the search: mix is found only in the factory added after it.
    aggregate.AddFactory(nullptr);
    aggregate.AddFactory(second);

    EXPECT_EQ(ValueOf(aggregate, "gain"), 1.0) << "the first factory that answers";
    EXPECT_EQ(ValueOf(aggregate, "mix"), 4.0);
    EXPECT_EQ(ValueOf(aggregate, "none"), -1.0);
    EXPECT_EQ(aggregate.CreateObject(nullptr, ParamGUID), nullptr);
    EXPECT_EQ(aggregate.CreateObject("gain", nullptr), nullptr);
    EXPECT_FALSE(aggregate.DeleteObject(nullptr, ParamGUID));
    EXPECT_EQ(NameCounts(aggregate), (std::multiset<std::string>{"gain", "gain", "mix", "pan"}));

}

TEST(CNamedObjectsFactoryAggregate, CloneCopiesEveryFactory)
{
    CNamedObjectsFactoryAggregate aggregate;
    auto* items = new CItemsMetadata;
    // Made with 1 and then set to 5, so reading 5 from the copy shows that the current value was
    // cloned.
    items->AddParam("gain", 1).SetValue(5);
    aggregate.AddFactory(items);
    const std::unique_ptr<Zorvik::Runtime::IClonableNamedObjectsFactory> copy(aggregate.Clone());
    // Added to the source after cloning, so the copy must not list it.
    items->AddParam("late", 2);
    EXPECT_EQ(ValueOf(*copy, "gain"), 5.0);
    EXPECT_EQ(NameCounts(*copy), (std::multiset<std::string>{"gain"}));
}
