/*
 * Checks two collections that store concrete elements and show them as pointers to an interface:
 * one that can be resized and one of fixed size. Elements are changed through the concrete side
 * and read through the vector interface. An index outside the range gives null on both, so callers
 * can probe without asking for the count.
 */
#include "Zorvik/CoreUtilities/TCollection.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

#include <gtest/gtest.h>

using namespace Zorvik::CoreUtilities;
using Zorvik::Containers::IConstVector;
using Zorvik::Containers::IVector;

namespace {

struct IName {
    virtual int GetId() const = 0;
    virtual ~IName() = default;
};

struct CName : IName {
    int id = 0;
    int GetId() const override { return id; }
};

TEST(TDynamicCollection, ShowsItsVectorThroughTheInterface)
{
    TDynamicCollection<CName, IName> collection;
    IVector<IName>& vector = collection;
    const IConstVector<IName>& constVector = collection;
    EXPECT_EQ(vector.GetCount(), 0);
    EXPECT_EQ(vector.GetAt(0), nullptr);

    collection.GetVector().Resize(2, false);
    collection.GetVector()[1].id = 42;
    EXPECT_EQ(constVector.GetCount(), 2);
    EXPECT_EQ(constVector.GetAt(1)->GetId(), 42);
    // Equal addresses show that the interface hands out the stored element itself, not a copy.
    EXPECT_EQ(vector.GetAt(1), &collection.GetVector()[1]);
    EXPECT_EQ(vector.GetAt(2), nullptr);
    EXPECT_EQ(vector.GetAt(-1), nullptr);
}

TEST(TCollection, ShowsAFixedSet)
{
    TCollection<CName, IName, 3> collection;
    collection[2].id = 5;
    const IConstVector<IName>& vector = collection;
    EXPECT_EQ(vector.GetCount(), 3);
    EXPECT_EQ(vector.GetAt(2)->GetId(), 5);
    EXPECT_EQ(vector.GetAt(3), nullptr);
}

} // namespace
