/*
 * Drives skin collections with a factory that writes its calls into a list of texts, so that tests
 * can compare whole sequences. A count change opens with BeginResize, creates items or disconnects
 * and deletes them, and closes with EndResize. CForEachSkinCollection takes its count from the
 * smallest of its sources and passes their defines on to its own items. The event lists are held
 * by reference and written to even by destructors, so each test declares them before the
 * collections.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/SkinEngine/CForEachSkinCollection.h"
#include "Zorvik/SkinEngine/CSkinCollection.h"
#include "Zorvik/SkinEngine/ISkinCollectionItem.h"
#include "Zorvik/SkinEngine/ISkinCollectionItemFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::AppEngine;

namespace {

using Texts = std::vector<std::string>;

// Records every call as text; items record their disconnection and deletion.
class CRecordingItemFactory : public virtual ISkinCollectionItemFactory {
public:
    explicit CRecordingItemFactory(Texts& events) : m_events(events) {}
    // Items still present go with the factory; deleted slots are null, which delete accepts.
    ~CRecordingItemFactory() override
    {
        for (ISkinCollectionItem* item : m_items)
            delete item;
    }

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    // Growing happens here so that the slots exist when CreateItem is called, and shrinking waits
    // for EndResize so that DeleteItem can still reach the leaving slots. New slots start as null.
    void BeginResize(int delta) override
    {
        m_events.push_back("begin " + std::to_string(delta));
        if (delta > 0)
            m_items.resize(m_items.size() + static_cast<std::size_t>(delta), nullptr);
    }
    bool CreateItem(int index, const Containers::IConstNamedAttributes& defines) override
    {
        return Create("create", index, defines);
    }
    bool CreateItemReporting(int index, const Containers::IConstNamedAttributes& defines) override
    {
        return Create("report", index, defines);
    }
    // Clearing the slot keeps the destructor from deleting the item a second time should the slot
    // outlive it.
    void DeleteItem(int index) override
    {
        delete m_items[static_cast<std::size_t>(index)];
        m_items[static_cast<std::size_t>(index)] = nullptr;
    }
    ISkinCollectionItem* GetItem(int index) override { return m_items[static_cast<std::size_t>(index)]; }
    void EndResize(int delta) override
    {
        m_events.push_back("end " + std::to_string(delta));
        // With delta negative, -delta slots are cut from the end, so the leaving items have to be
        // the last ones.
        if (delta < 0)
            m_items.resize(m_items.size() - static_cast<std::size_t>(-delta));
    }

private:
    struct CItem : ISkinCollectionItem {
        CItem(Texts& events, int index) : events(events), index(std::to_string(index)) {}
        ~CItem() override { events.push_back("delete " + index); }
        void Disconnect() override { events.push_back("disconnect " + index); }
        Texts& events;
        std::string index;
    };

    // Builds one line from the call's name, the index and each define, such as "create 0
    // row_id=list[0] row_index=0". The slot is overwritten without a look at its content, so it
    // must exist and be empty.
    bool Create(const char* what, int index, const Containers::IConstNamedAttributes& defines)
    {
        std::string text = std::string(what) + " " + std::to_string(index);
        // In name order: the set keeps no order of its own.
        std::vector<std::string> pieces;
        const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(defines.BuildNamesIterator());
        for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
            pieces.push_back(std::string(names->GetValue()) + "=" + defines.GetAttribute(names->GetValue()));
        std::sort(pieces.begin(), pieces.end());
        for (const std::string& piece : pieces)
            text += " " + piece;
        m_events.push_back(text);
        m_items[static_cast<std::size_t>(index)] = new CItem(m_events, index);
        return true;
    }

    Texts& m_events;
    std::vector<ISkinCollectionItem*> m_items;
};

struct CCountListener : Core::TIArgCommand<int> {
    explicit CCountListener(Texts& events) : events(events) {}
    bool Execute(int count) override
    {
        events.push_back("changing " + std::to_string(count));
        return true;
    }
    Texts& events;
};

// From 3 to 1 the delta is -2 and items 1 and 2 leave. Listeners hear the new count first, while
// the old items are still intact, and item 2 is disconnected before item 1 is deleted, so no item
// disappears while another leaving one is still connected.
TEST(CSkinCollection, ShrinkingDisconnectsEveryLeavingItemBeforeDeletingThemInOrder)
{
    Texts events;
    CCountListener changing(events);
    CSkinCollection collection("list");
    collection.GetCountChangingEvent()->AddListener(&changing);
    collection.SetItemFactory(new CRecordingItemFactory(events));
    collection.SetCount(3);
    // Drops the lines from growing to 3, so that just the shrink is compared.
    events.clear();
    collection.SetCount(1);
    EXPECT_EQ((Texts{"changing 1", "begin -2", "disconnect 1", "disconnect 2", "delete 1", "delete 2", "end -2"}), events);
    EXPECT_EQ(1, collection.GetCount());
    EXPECT_EQ(1, collection.GetItemFactory()->GetCount());
}

TEST(CSkinCollection, ACountSetBeforeTheFactoryMakesEveryItemWhenItComes)
{
    Texts events;
    CSkinCollection collection("list");
    // The item name becomes the prefix of both defines, giving row_id and row_index; collections
    // that set none get item_id and item_index.
    collection.SetItemName("row");
    collection.SetCount(2);
    EXPECT_TRUE(events.empty());
    collection.SetItemFactory(new CRecordingItemFactory(events));
    EXPECT_EQ((Texts{"begin 2", "create 0 row_id=list[0] row_index=0", "create 1 row_id=list[1] row_index=1", "end 2"}),
              events);
}

// A count from a link, a script or a stored state can be anything: it is held in the range.
TEST(CSkinCollection, CountsAreHeldWithinTheRangeAndNeverBelowZero)
{
    struct Case {
        int minCount, maxCount, requested, expected;
    };
    // Besides plain clamping: -1 in the range -3 to 5 gives 0, as no count goes below zero, and
    // with a minimum of 3 above a maximum of 1 the minimum wins.
    const Case cases[] = {
        {0, INT_MAX, -5, 0}, {0, 4, 10, 4}, {2, 10, 1, 2}, {-3, 5, -1, 0}, {3, 1, 7, 3}, {0, INT_MAX, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        Texts events;
        CSkinCollection collection("c");
        collection.SetCountRange(c.minCount, c.maxCount);
        collection.SetItemFactory(new CRecordingItemFactory(events));
        collection.SetCount(c.requested);
        EXPECT_EQ(c.expected, collection.GetCount()) << c.requested;
        // The factory's slots have to agree with the reported count, or item indexes would run
        // past them.
        EXPECT_EQ(c.expected, collection.GetItemFactory()->GetCount()) << c.requested;
    }
}

// The trial item takes slot 0 of the factory, so the factory holds 1 while the collection still
// counts 0. Its defines belong to no real position: the id has empty brackets and the index is -1.
// The second call finds it built and returns true.
TEST(CSkinCollection, PreCompilingBuildsOneReportingItemOnceWithoutChangingTheCount)
{
    Texts events;
    CSkinCollection collection("list");
    collection.SetItemFactory(new CRecordingItemFactory(events));
    EXPECT_TRUE(collection.PreCompile());
    EXPECT_TRUE(collection.PreCompile());
    EXPECT_EQ((Texts{"begin 1", "report 0 item_id=list[] item_index=-1", "end 1"}), events);
    EXPECT_EQ(0, collection.GetCount());
    events.clear();
    // Disconnecting and removing are separate steps here, so the disconnection comes before
    // BeginResize, unlike in a shrink.
    collection.DisconnectPreCompiledItem();
    collection.RemovePreCompiledItem();
    EXPECT_EQ((Texts{"disconnect 0", "begin -1", "delete 0", "end -1"}), events);
    EXPECT_EQ(0, collection.GetItemFactory()->GetCount());
}

// Slot 0 then holds a real item, which removing the pre-compiled one must not take.
TEST(CSkinCollection, PreCompilingACollectionWithItemsBuildsNothing)
{
    Texts events;
    CSkinCollection collection("list");
    collection.SetItemFactory(new CRecordingItemFactory(events));
    collection.SetCount(1);
    events.clear();
    // True means that nothing failed, not that something was built.
    EXPECT_TRUE(collection.PreCompile());
    collection.DisconnectPreCompiledItem();
    collection.RemovePreCompiledItem();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(1, collection.GetItemFactory()->GetCount());
}

// Destruction runs the same sequence as shrinking to 0. The inner block ends the collection's life
// before the comparison, while the event list lives on outside it.
TEST(CSkinCollection, DestroyingDisconnectsAndDeletesEveryItem)
{
    Texts events;
    {
        CSkinCollection collection("list");
        collection.SetItemFactory(new CRecordingItemFactory(events));
        collection.SetCount(2);
        events.clear();
    }
    EXPECT_EQ((Texts{"begin -2", "disconnect 0", "disconnect 1", "delete 0", "delete 1", "end -2"}), events);
}

TEST(CForEachSkinCollection, FollowsTheSmallestSourceWithEverySourcesDefines)
{
    Texts events;
    // Sources notify their changes only once they have a factory.
    Texts sourceEvents;
    CSkinCollection first("a");
    CSkinCollection second("b");
    first.SetItemFactory(new CRecordingItemFactory(sourceEvents));
    second.SetItemFactory(new CRecordingItemFactory(sourceEvents));
    // Declared after its sources, so it is destroyed first, while they still exist.
    CForEachSkinCollection each("each");
    EXPECT_EQ(0, each.GetCount());
    each.SetItemFactory(new CRecordingItemFactory(events));
    // As in a build: the sources are added first, their counts set later.
    each.AddSource("a", &first);
    each.AddSource("b", &second);
    // The smallest count rules: 4 and 0 give 0, then 4 and 2 give 2, and later 4 and 5 give 4.
    first.SetCount(4);
    EXPECT_EQ(0, each.GetCount());
    second.SetCount(2);
    EXPECT_EQ(2, each.GetCount());
    // The names given to AddSource prefix the defines of the sources, so a's item_id reaches the
    // item as a_item_id beside the FOREACH's own item_id.
    EXPECT_EQ((Texts{"begin 2", "create 0 a_item_id=a[0] b_item_id=b[0] item_id=each[0] item_index=0",
                     "create 1 a_item_id=a[1] b_item_id=b[1] item_id=each[1] item_index=1", "end 2"}),
              events);
    events.clear();
    second.SetCount(5);
    EXPECT_EQ(4, each.GetCount());
    EXPECT_EQ(4, each.GetItemFactory()->GetCount());
    events.clear();
    // A shrinking source: the FOREACH's leaving items lose their objects before the source's
    // own items change, and go once it has.
    first.SetCount(1);
    // Items 1 to 3 are disconnected twice, once when the source announces its change and again in
    // the FOREACH's own shrink, so an item's Disconnect has to bear a repeated call.
    EXPECT_EQ((Texts{"disconnect 1", "disconnect 2", "disconnect 3", "begin -3", "disconnect 1", "disconnect 2",
                     "disconnect 3", "delete 1", "delete 2", "delete 3", "end -3"}),
              events);
    each.Disconnect();
    events.clear();
    second.SetCount(0);
    // Still following, it would have dropped to 0 with the second source.
    EXPECT_EQ(1, each.GetCount()) << "a disconnected FOREACH no longer follows its sources";
}

TEST(CForEachSkinCollection, PreCompilesItsSourcesFirstAndAtMostOnce)
{
    Texts events;
    CSkinCollection source("a");
    source.SetItemFactory(new CRecordingItemFactory(events));
    CForEachSkinCollection each("");
    each.SetItemFactory(new CRecordingItemFactory(events));
    each.AddSource("a", &source);
    // Both factories write to the same list, which shows the order: the source's trial item comes
    // first, and its item_id then appears as a_item_id in the FOREACH's. The direct call on the
    // source afterwards adds nothing.
    EXPECT_TRUE(each.PreCompile());
    EXPECT_TRUE(source.PreCompile());
    EXPECT_EQ((Texts{"begin 1", "report 0 item_id=a[] item_index=-1", "end 1", "begin 1",
                     "report 0 a_item_id=a[] item_id=[] item_index=-1", "end 1"}),
              events);
}

// A FOREACH over itself has no item to follow and stays empty.
TEST(CForEachSkinCollection, OverItselfStaysEmpty)
{
    Texts events;
    CForEachSkinCollection each("each");
    each.SetItemFactory(new CRecordingItemFactory(events));
    each.AddSource("each", &each);
    EXPECT_EQ(0, each.GetCount());
    EXPECT_TRUE(events.empty());
}

} // namespace
