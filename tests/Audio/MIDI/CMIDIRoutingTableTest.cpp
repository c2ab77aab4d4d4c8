/*
 * Drives the routing table through sequences of additions and removals and through its stored
 * form. A connection lists source type, source index, destination type, destination index and
 * channel, where channel 0 stands for all channels. Tables are compared in their own order, since
 * sorting is part of what is checked. Reading is tried both from a complete stream, where missing
 * values make the result false, and from an incremental view, where they are accepted.
 */
#include "Zorvik/Audio/MIDI/CMIDIRoutingTable.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Zorvik::Audio::MIDI::CMIDIRoutingTable;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;
using Zorvik::Serialization::CMemDataObject;
using RoutingConnection = CMIDIRoutingTable::MIDIConnection;

// Copies the connections out, so the list stays valid when the table changes later.
std::vector<RoutingConnection> RoutingListOf(const CMIDIRoutingTable& table)
{
    return {table.GetConnections().begin(), table.GetConnections().end()};
}

// Comparing texts makes a failed check print both lists in readable form: {0, 2, 1, 0, 5} becomes
// "(0,2)->(1,0)#5".
std::string RoutingText(const std::vector<RoutingConnection>& list)
{
    std::string text;
    for (const RoutingConnection& c : list) {
        text += "(" + std::to_string(c.sourceType) + "," + std::to_string(c.sourceIndex) + ")->("
                + std::to_string(c.destinationType) + "," + std::to_string(c.destinationIndex) + ")#"
                + std::to_string(c.channel) + " ";
    }
    return text;
}

struct RoutingStep {
    enum Kind { Add, Remove } kind;
    RoutingConnection connection;
    // The expected return value of the step, which is true only if the table was altered.
    bool changed;
};

struct RoutingCase {
    const char* shows;
    std::vector<RoutingStep> steps;
    std::vector<RoutingConnection> expected;
};

TEST(CMIDIRoutingTable, AddAndRemoveKeepTheRulesAndTheOrder)
{
    using S = RoutingStep;
    const RoutingCase cases[] = {
        {"a one-channel route replaces the same route on all channels",
         {{S::Add, {0, 2, 1, 0, 0}, true}, {S::Add, {0, 2, 1, 0, 5}, true}},
         {{0, 2, 1, 0, 5}}},
        {"an all-channels route replaces every channel of that route only",
         {{S::Add, {0, 2, 1, 0, 3}, true}, {S::Add, {0, 2, 1, 0, 5}, true}, {S::Add, {0, 3, 1, 0, 5}, true},
          {S::Add, {0, 2, 1, 0, 0}, true}},
         {{0, 2, 1, 0, 0}, {0, 3, 1, 0, 5}}},
        {"adding twice reports no change the second time",
         {{S::Add, {0, 1, 1, 0, 0}, true}, {S::Add, {0, 1, 1, 0, 0}, false}},
         {{0, 1, 1, 0, 0}}},
        {"a negative field is refused",
         {{S::Add, {0, 1, 1, 0, 0}, true}, {S::Add, {0, -1, 1, 0, 0}, false}, {S::Add, {0, 1, 1, 0, -2}, false}},
         {{0, 1, 1, 0, 0}}},
        {"the list stays sorted field by field",
         {{S::Add, {1, 0, 0, 0, 0}, true}, {S::Add, {0, 1, 1, 0, 0}, true}, {S::Add, {0, 0, 1, 0, 0}, true},
          {S::Add, {0, 0, 1, 0, 16}, true}},
         {{0, 0, 1, 0, 16}, {0, 1, 1, 0, 0}, {1, 0, 0, 0, 0}}},
        {"a pattern with -1 endpoints removes every route into one endpoint",
         {{S::Add, {0, 0, 1, 0, 0}, true}, {S::Add, {0, 4, 1, 0, 2}, true}, {S::Add, {0, 0, 1, 1, 0}, true},
          {S::Remove, {-1, -1, 1, 0, 0}, true}, {S::Remove, {-1, -1, 1, 0, 0}, false}},
         {{0, 0, 1, 1, 0}}},
        {"a pattern with a channel removes only that channel",
         {{S::Add, {0, 0, 1, 0, 2}, true}, {S::Add, {0, 0, 1, 0, 3}, true}, {S::Remove, {0, 0, 1, 0, 3}, true}},
         {{0, 0, 1, 0, 2}}},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.shows);
        // Each case starts with an empty table, and its steps build on one another, so the final
        // list depends on their order.
        CMIDIRoutingTable table;
        for (const RoutingStep& step : c.steps) {
            // Channel 0 is a wildcard for removal too: the pattern {-1, -1, 1, 0, 0} also takes
            // away {0, 4, 1, 0, 2}, although that route is on channel 2. Route {0, 0, 1, 1, 0}
            // stays because its destination index differs.
            const bool changed = step.kind == RoutingStep::Add ? table.AddConnection(step.connection)
                                                               : table.RemoveConnections(step.connection);
            EXPECT_EQ(changed, step.changed) << RoutingText({step.connection});
        }
        EXPECT_EQ(RoutingText(RoutingListOf(table)), RoutingText(c.expected));
    }
}

TEST(CMIDIRoutingTable, WritesTheConnectionsListAndReadsItBack)
{
    CMIDIRoutingTable table;
    table.AddConnection({0, 1, 1, 0, 0});
    table.AddConnection({1, 0, 0, 3, 7});
    CMemDataObject stream;
    ASSERT_TRUE(table.SerializeTo(stream));

    int count = 0, channel = 0;
    // The readers are nested like the stored form: "connections" holds the count and the entries
    // "c0", "c1" and so on. The second entry is {1, 0, 0, 3, 7}, as it sorts after the other, so
    // its channel must be 7.
    ZorvikTest::FnReader list([&](const Zorvik::Serialization::IReadDataStream& s) {
        ZorvikTest::FnReader second([&](const Zorvik::Serialization::IReadDataStream& c) {
            return c.ReadInt32("channel", &channel);
        });
        return s.ReadInt32("cCount", &count) && s.ReadObject("c1", second);
    });
    ASSERT_TRUE(stream.ReadObject("connections", list));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(channel, 7);

    // The cast must name the same interface as the GUID in the request, since the compiler cannot
    // check that the two match.
    std::unique_ptr<IDynamicPropertyValue> read(static_cast<IDynamicPropertyValue*>(
        Zorvik::Runtime::CreateObject(CMIDIRoutingTable::ClassGUID, IDynamicPropertyValue::InterfaceGUID)));
    ASSERT_NE(read, nullptr);
    // The new table is of the same class but still empty, so IsSameType has to compare the
    // connections as well.
    EXPECT_FALSE(read->IsSameType(table));
    EXPECT_TRUE(read->DeSerializeFrom(stream));
    EXPECT_TRUE(read->IsSameType(table));
    std::unique_ptr<IDynamicPropertyValue> copy(table.Clone());
    EXPECT_TRUE(copy->IsSameType(table));
}

TEST(CMIDIRoutingTable, ReadingSortsAndDropsWhatIsNotARoute)
{
    // Stored out of order, and with a connection whose source was never written.
    CMemDataObject stream;
    const RoutingConnection later(1, 0, 0, 0, 0), earlier(0, 0, 1, 0, 0);
    ZorvikTest::FnWriter list([&](Zorvik::Serialization::IWriteDataStream& s) {
        ZorvikTest::FnWriter partial([](Zorvik::Serialization::IWriteDataStream& c) {
            return c.WriteInt32("destinationType", 1) && c.WriteInt32("destinationIndex", 0)
                   && c.WriteInt32("channel", 0);
        });
        // The count of 3 includes the partial entry, so reading has to get past the sorted-out
        // order of the first two and still meet the incomplete one.
        return s.WriteInt32("cCount", 3) && s.WriteObject("c0", later) && s.WriteObject("c1", earlier)
               && s.WriteObject("c2", partial);
    });
    stream.WriteObject("connections", list);

    CMIDIRoutingTable complete;
    EXPECT_FALSE(complete.DeSerializeFrom(stream)) << "a connection was incomplete";
    // A false result does not discard what was readable: both full connections are kept, and in
    // sorted order.
    EXPECT_EQ(RoutingText(RoutingListOf(complete)), RoutingText({earlier, later}));

    CMIDIRoutingTable incremental;
    // The incremental view accepts the missing source fields as unchanged, so the result is true,
    // but the entry still does not become a route.
    EXPECT_TRUE(incremental.DeSerializeFrom(ZorvikTest::IncrementalView(stream)));
    EXPECT_EQ(RoutingText(RoutingListOf(incremental)), RoutingText({earlier, later}));
}

TEST(CMIDIRoutingTable, AHugeCountAppendsOnlyWhatTheStreamHolds)
{
    CMemDataObject stream;
    const RoutingConnection stored(0, 5, 1, 2, 9);
    ZorvikTest::FnWriter list([&](Zorvik::Serialization::IWriteDataStream& s) {
        // Only "c0" exists, so the list must grow with the entries found; sizing it by the count
        // would ask for two billion connections.
        return s.WriteInt32("cCount", 2000000000) && s.WriteObject("c0", stored);
    });
    stream.WriteObject("connections", list);
    for (bool incremental : {false, true}) {
        SCOPED_TRACE(incremental ? "incremental" : "complete");
        CMIDIRoutingTable table;
        // The same missing entries are acceptable in an incremental view and an error in a
        // complete stream, yet the one stored connection is kept in both.
        if (incremental)
            EXPECT_TRUE(table.DeSerializeFrom(ZorvikTest::IncrementalView(stream)));
        else
            EXPECT_FALSE(table.DeSerializeFrom(stream));
        EXPECT_EQ(RoutingText(RoutingListOf(table)), RoutingText({stored}));
    }
}

TEST(CMIDIRoutingTable, WithoutACountOnlyAnIncrementalStreamReadsOverTheList)
{
    CMIDIRoutingTable table;
    table.AddConnection({0, 0, 1, 0, 0});
    table.AddConnection({0, 1, 1, 0, 0});
    CMemDataObject stream;
    ZorvikTest::FnWriter list([](Zorvik::Serialization::IWriteDataStream& s) {
        ZorvikTest::FnWriter channel([](Zorvik::Serialization::IWriteDataStream& c) {
            return c.WriteInt32("channel", 4);
        });
        // The stream carries neither a count nor "c0", only a new channel for the second entry.
        return s.WriteObject("c1", channel);
    });
    stream.WriteObject("connections", list);

    // The copy is made before the table itself is read over, so the table can serve as the
    // unchanged reference.
    CMIDIRoutingTable complete(table);
    EXPECT_FALSE(complete.DeSerializeFrom(stream));
    EXPECT_TRUE(complete.IsSameType(table));

    EXPECT_TRUE(table.DeSerializeFrom(ZorvikTest::IncrementalView(stream)));
    // Only the channel of the second connection changes, from 0 to 4; its other four fields and
    // the first connection keep their values.
    EXPECT_EQ(RoutingText(RoutingListOf(table)), RoutingText({{0, 0, 1, 0, 0}, {0, 1, 1, 0, 4}}));
}

TEST(CMIDIRoutingTable, AnswersOnlyItsOwnClass)
{
    CMIDIRoutingTable table;
    EXPECT_EQ(table.GetInterface(CMIDIRoutingTable::ClassGUID), &table);
    // The object does not answer to this interface here, although CreateObject accepts the same
    // GUID when the table is read back, so the two lookups must not be taken as equivalent.
    EXPECT_EQ(table.GetInterface(IDynamicPropertyValue::InterfaceGUID), nullptr);
    EXPECT_EQ(Zorvik::Runtime::CreateObject(CMIDIRoutingTable::ClassGUID, "{00000000-0000-0000-0000-000000000000}"),
              nullptr);
}

} // namespace
