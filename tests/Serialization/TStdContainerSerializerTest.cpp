/*
 * Checks the list form of standard containers: a count stored under the prefix plus "Count", and
 * items under the prefix plus their position from 0. Lists are built by MakeNumbers, stored by
 * StoreNumbers, read into a target that may already hold items, and compared through Contents. A
 * complete stream must hold the count and the counted items, whereas an incremental one updates
 * what it holds and leaves the rest.
 */
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TStdContainerDeSerializer.h"
#include "Zorvik/Serialization/TStdContainerSerializer.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

// A list item that serializes itself: a name and a number.
struct StdListNamedNumber : public virtual ISerializable {
    std::string name;
    int value = -1;
    bool SerializeTo(IWriteDataStream& s) const override
    {
        return s.WriteString("name", name.c_str()) && s.WriteInt32("value", value);
    }
    bool DeSerializeFrom(const IReadDataStream& s) override
    {
        // The name is read into a flag first and tested last, so a missing name does not
        // short-circuit the read of the value. Joined the other way round, a partial stream would
        // update less.
        const bool nameRead = ReadListElement(s, "name", name);
        return s.ReadInt32("value", &value) && nameRead;
    }
};

using NumberList = std::list<StdListNamedNumber>;

NumberList MakeNumbers(std::initializer_list<std::pair<const char*, int>> items)
{
    NumberList list;
    for (const auto& [name, value] : items) {
        StdListNamedNumber item;
        item.name = name;
        item.value = value;
        list.push_back(item);
    }
    return list;
}

// The item type defines no equality, so lists are compared as plain pairs.
std::vector<std::pair<std::string, int>> Contents(const NumberList& list)
{
    std::vector<std::pair<std::string, int>> out;
    for (const auto& item : list) out.emplace_back(item.name, item.value);
    return out;
}

CMemDataObject StoreNumbers(const NumberList& list)
{
    CMemDataObject stream;
    stream.WriteObject("list", TStdContainerSerializer<NumberList>(list, "item"));
    return stream;
}

struct StdListItemInit {
    int runs = 0;
    bool Init(StdListNamedNumber& item)
    {
        ++runs;
        // 99 differs from the default of -1, which tells an initialised item from one that was
        // merely constructed.
        item.value = 99;
        return true;
    }
};

} // namespace

TEST(TStdContainerSerializer, WritesTheCountAndEveryItemUnderThePrefix)
{
    const std::vector<std::string> names{"a", "b", "c"};
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("ids", TStdContainerSerializer<std::vector<std::string>>(names, "id")));
    FnReader check([](const IReadDataStream& s) {
        int count = 0;
        EXPECT_TRUE(s.ReadInt32("idCount", &count));
        EXPECT_EQ(3, count);
        EXPECT_EQ("a", ReadText(s, "id0"));
        EXPECT_EQ("c", ReadText(s, "id2"));
        // Three items occupy id0 to id2, so the key equal to the count must not exist.
        EXPECT_EQ("<absent>", ReadText(s, "id3"));
        return true;
    });
    // A true result also shows that the object was found; otherwise the checks inside the reader
    // might not have run at all.
    EXPECT_TRUE(stream.ReadObject("ids", check));
}

TEST(TStdContainerDeSerializer, MatchesStoredItemsByPosition)
{
    const CMemDataObject stored = StoreNumbers(MakeNumbers({{"x", 1}, {"y", 2}, {"z", 3}}));
    struct Case {
        const char* what;
        NumberList before;
    };
    const Case cases[] = {
        {"a longer list keeps the first three, overwritten, and loses the rest",
         MakeNumbers({{"p", 7}, {"q", 7}, {"r", 7}, {"s", 7}, {"t", 7}})},
        {"a shorter list gets new items appended", MakeNumbers({{"p", 7}})},
        {"an empty list is filled", {}},
    };
    for (const Case& c : cases) {
        NumberList list = c.before;
        TStdContainerDeSerializer<NumberList> reader(list, "item");
        EXPECT_TRUE(stored.ReadObject("list", reader)) << c.what;
        EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 2}, {"z", 3}}), Contents(list)) << c.what;
    }
}

TEST(TStdContainerDeSerializer, ACompleteStreamWithoutTheCountLeavesTheListAndFails)
{
    CMemDataObject stored;
    // Holds item0 but no count. Had the reader used the item anyway, the list would show an empty
    // name and -1 instead of its old content.
    stored.WriteObject("list", FnWriter([](IWriteDataStream& s) { return s.WriteObject("item0", StdListNamedNumber()); }));
    NumberList list = MakeNumbers({{"p", 7}});
    TStdContainerDeSerializer<NumberList> reader(list, "item");
    EXPECT_FALSE(stored.ReadObject("list", reader));
    // Tells a reader that ran and failed from one that was not called because the object was
    // absent.
    EXPECT_TRUE(reader.HasRun());
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"p", 7}}), Contents(list));
}

TEST(TStdContainerDeSerializer, AnIncrementalStreamUpdatesWhatItHolds)
{
    // No count: the current size stands for it, and only item1 is present.
    CMemDataObject partial;
    partial.WriteObject("list", FnWriter([](IWriteDataStream& s) {
        StdListNamedNumber item;
        item.name = "new";
        item.value = 5;
        return s.WriteObject("item1", item);
    }));
    NumberList list = MakeNumbers({{"p", 7}, {"q", 8}});
    TStdContainerDeSerializer<NumberList> reader(list, "item");
    EXPECT_TRUE(IncrementalView(partial).ReadObject("list", reader));
    // The size of 2 makes the reader look for item0 and item1. The first is absent and keeps its
    // content, the second is overwritten.
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"p", 7}, {"new", 5}}), Contents(list));

    // A count above the size appends default items, initialised, even when their keys are absent.
    CMemDataObject grown;
    grown.WriteObject("list", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("itemCount", 3); }));
    StdListItemInit init;
    Zorvik::Core::TArgCommand<StdListItemInit, StdListNamedNumber&> command(&init, &StdListItemInit::Init);
    TStdContainerDeSerializer<NumberList> growing(list, "item", &command);
    EXPECT_TRUE(IncrementalView(grown).ReadObject("list", growing));
    // The count of 3 against a size of 2 appends one item. Its name stays empty as nothing is
    // stored for it, and its value is 99 from the command.
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"p", 7}, {"new", 5}, {"", 99}}), Contents(list));
    // The two items already in the list are not initialised again.
    EXPECT_EQ(1, init.runs);
}

TEST(TStdContainerDeSerializer, ADamagedCountCreatesNoItemsTheStreamDoesNotHold)
{
    CMemDataObject stored;
    stored.WriteObject("ids", FnWriter([](IWriteDataStream& s) {
        // The count claims two billion strings but the stream holds one. On a complete stream the
        // first missing item ends the read with failure, and the item read before it stays in the
        // vector.
        return s.WriteInt32("idCount", 2000000000) && s.WriteString("id0", "a");
    }));
    std::vector<std::string> names;
    TStdContainerDeSerializer<std::vector<std::string>> reader(names, "id");
    EXPECT_FALSE(stored.ReadObject("ids", reader));
    EXPECT_EQ(std::vector<std::string>{"a"}, names);
}
