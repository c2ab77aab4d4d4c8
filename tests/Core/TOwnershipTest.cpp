/*
 * Checks who destroys an object reached through owning, cloning and reference-counted holders. A
 * Thing counts itself in an int belonging to the test, so the number of live objects can be
 * compared after a step. That int must outlive its Things, because their destructor writes to it.
 */
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/Core/TOwnership.h"

#include <gtest/gtest.h>

using namespace Zorvik::Core;

namespace {

struct IThing {
    virtual IThing* Clone() const = 0;
    virtual ~IThing() = default;
};

struct Thing : IThing {
    explicit Thing(int& alive) : alive(alive) { ++alive; }
    ~Thing() override { --alive; }
    IThing* Clone() const override { return new Thing(alive); }
    int& alive;
};

} // namespace

TEST(TOwnership, SetDestroysOnlyAnOwnedObjectThatIsReplaced)
{
    int alive = 0;
    auto* first = new Thing(alive);
    {
        TOwnership<IThing> holder(first, 1);
        // Destroying the old object without comparing pointers first would leave the holder with a
        // dangling one.
        holder.Set(first, 1);
        EXPECT_EQ(alive, 1) << "the same pointer stays alive";
        holder.Set(new Thing(alive), 1);
        EXPECT_EQ(alive, 1) << "the old owned object died first";

        // This raises the count to 2; replacing the owned Thing in the next step brings it back to
        // 1.
        Thing borrowed(alive);
        holder.Set(&borrowed, 0);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(holder.GetPointer(), static_cast<IThing*>(&borrowed));
        holder.Set(nullptr, 1);
        EXPECT_EQ(alive, 1) << "a borrowed object is never destroyed";
        holder.Set(new Thing(alive), 1);
    }
    EXPECT_EQ(alive, 0) << "the destructor releases the owned object";

    // Deleting through the interface must reach the holder's own destructor, or the Thing would
    // stay counted.
    IDestroy* viaInterface = new TOwnership<IThing>(new Thing(alive), 1);
    delete viaInterface;
    EXPECT_EQ(alive, 0);
}

TEST(TOwnershipWithClone, CopiesOwnTheirOwnClone)
{
    int alive = 0;
    {
        TOwnershipWithClone<const IThing> holder(new Thing(alive), 1);
        TOwnershipWithClone<const IThing> copy(holder);
        EXPECT_NE(copy.Get(), holder.Get());
        EXPECT_TRUE(copy.IsOwned());
        EXPECT_EQ(alive, 2);
        TOwnershipWithClone<const IThing> empty;
        // Assigning an empty holder destroys the copy's clone but not the original, so the count
        // goes from 2 to 1.
        copy = empty;
        EXPECT_EQ(copy.Get(), nullptr);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(RefCountItem, LastReleaseDestroysTheItemAndItsOwnedPointer)
{
    int alive = 0;
    // A new item starts with one reference, its creator's. The Release that drops the last one
    // deletes the item, so the pointer must not be used after it.
    auto* item = new RefCountItem<Thing*>(new Thing(alive));
    EXPECT_EQ(item->GetRefCount(), 1);
    item->AddRef();
    item->Release();
    EXPECT_EQ(item->GetRefCount(), 1);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(&item->GetItem()->alive, &alive);
    item->Release();
    EXPECT_EQ(alive, 0);

    auto* shared = new MTRefCountItem<Thing*>(new Thing(alive));
    shared->AddRef();
    shared->Release();
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared->Release();
    EXPECT_EQ(alive, 0);
}

TEST(RefCountItem, TextItemsKeepAPrivateCopy)
{
    char text[] = "shared";
    // The second template argument is the type that stores the text, so overwriting the array
    // below does not reach the item.
    auto* item = new RefCountItem<const char*, CCharString>(text);
    text[0] = 'x';
    EXPECT_STREQ(item->GetItem(), "shared");
    EXPECT_STREQ(static_cast<const char*>(*item), "shared");
    item->Release();
}
