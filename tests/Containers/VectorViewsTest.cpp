/*
 * Checks vector-like views and containers that read elements through a common interface. The
 * adapters own no elements: they hold the addresses of a count and of an item pointer, and so see
 * later changes of the array. The mapper asks a getter for each element, and the value vectors
 * store numbers directly or behind pointers. Bad indexes are harmless in each of them: reads give
 * null or zero and writes do nothing.
 */
#include "Zorvik/Containers/TConstVectorAdapter.h"
#include "Zorvik/Containers/TPointersValueVector.h"
#include "Zorvik/Containers/TVectorAdapter.h"
#include "Zorvik/Containers/TVectorMapper.h"
#include "Zorvik/Containers/ValueVector.h"
#include "Zorvik/Core/Array.h"

#include <gtest/gtest.h>

using namespace Zorvik::Containers;
using Zorvik::Core::Array;
using Zorvik::Core::TPointerToRefConverter;

namespace {

struct IShape {
    virtual int GetSides() const = 0;
    virtual ~IShape() = default;
};

struct CPolygon : IShape {
    int sides = 0;
    int GetSides() const override { return sides; }
};

TEST(VectorAdapters, FollowTheArrayTheyView)
{
    Array<CPolygon> polygons;
    // Built while the array is still empty. It gets the addresses of the count and of the item
    // pointer, not their values, so it stays right when SetCount below moves the items to a new
    // block.
    TVectorAdapter<IShape, CPolygon> view(polygons.GetCountAddress(), polygons.GetItemsAddress());
    const IConstVector<IShape>& constView = view;
    EXPECT_EQ(view.GetCount(), 0);
    EXPECT_EQ(constView.GetAt(0), nullptr);

    polygons.SetCount(3);
    polygons[2].sides = 5;
    EXPECT_EQ(view.GetCount(), 3);
    EXPECT_EQ(constView.GetAt(2)->GetSides(), 5);
    // The view shows only the interface, which has no setter, so the test casts back to the
    // element type to write. The change must reach the array's own element.
    static_cast<CPolygon*>(view.GetAt(1))->sides = 4;
    EXPECT_EQ(polygons[1].sides, 4);
    EXPECT_EQ(view.GetAt(3), nullptr) << "index past the count";
    EXPECT_EQ(view.GetAt(-1), nullptr);
}

TEST(VectorAdapters, PointerElementsShownAsObjects)
{
    CPolygon triangle;
    triangle.sides = 3;
    CPolygon* pointers[] = {&triangle};
    CPolygon** items = pointers;
    const int count = 1;
    // The elements are pointers here; the converter makes GetAt return the polygon itself, not the
    // address of the slot. The count and items variables must live as long as the view.
    TConstVectorAdapter<IShape, CPolygon*, TPointerToRefConverter<CPolygon>> view(&count, &items);
    EXPECT_EQ(view.GetAt(0), &triangle);
}

TEST(TVectorMapper, ProducesEachElementFromItsGetter)
{
    double left = 1.0;
    double right = 2.0;
    TVectorMapper<double> mapper(1);
    // Captures nothing; the address of the element travels in the data pointer given to SetItem.
    const auto identity = [](void* data) { return static_cast<double*>(data); };
    mapper.SetItem(0, identity, &left);
    mapper.SetCount(2);
    EXPECT_EQ(mapper.GetAt(1), nullptr) << "a new item without a getter";
    mapper.SetItem(1, identity, &right);
    mapper.SetItem(2, identity, &right); // outside: ignored
    IVector<double>& vector = mapper;
    EXPECT_EQ(vector.GetCount(), 2);
    EXPECT_EQ(vector.GetAt(0), &left);
    EXPECT_EQ(vector.GetAt(1), &right);
    EXPECT_EQ(vector.GetAt(2), nullptr);
}

TEST(ValueVectors, StoreAndReadValuesIgnoringBadIndexes)
{
    ValueVector<int> values(2);
    EXPECT_EQ(values.GetValueAt(1), 0);
    values.SetValueAt(1, 9);
    // Valid indexes are 0 and 1, so this write and the next must leave the 9 at index 1 alone.
    values.SetValueAt(2, 9);
    values.SetValueAt(-1, 9);
    EXPECT_EQ(values.GetValueAt(1), 9);
    EXPECT_EQ(values.GetValueAt(2), 0);

    TPointersValueVector<double> pointers;
    pointers.Add(new double(1.5));
    // The null entry counts towards GetCount but has no number behind it: it reads as 0.0 and
    // takes no writes.
    pointers.Add(nullptr);
    IValueVector<double>& vector = pointers;
    EXPECT_EQ(vector.GetCount(), 2);
    EXPECT_EQ(vector.GetValueAt(0), 1.5);
    vector.SetValueAt(0, 2.5);
    vector.SetValueAt(1, 2.5); // a hole: ignored
    EXPECT_EQ(vector.GetValueAt(0), 2.5);
    EXPECT_EQ(vector.GetValueAt(1), 0.0);
    EXPECT_EQ(vector.GetValueAt(5), 0.0);
}

} // namespace
