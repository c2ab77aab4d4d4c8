/*
 * Tests the table that pairs plug-in property indices with parameter indices, above all how it is
 * stored and read back. EntriesOf and TableOf convert between a table and a plain list of pairs,
 * so whole tables can be compared at once. WriteMap produces streams by hand, including ones whose
 * count disagrees with their entries. Several tests read the same data both as a complete stream,
 * where a missing part is a failure, and as an incremental one, where it means no change.
 */
#include "Zorvik/Audio/MIDI/CMIDIRoutingTable.h"
#include "Zorvik/Audio/PluginHost/CParamsMappingTable.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Zorvik::Audio::PluginHost::CParamsMappingTable;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;
using Zorvik::Serialization::CMemDataObject;
using Entries = std::vector<std::pair<int, int>>;

// The pairs hold the property index first and the parameter index second, the order used by the
// expected lists throughout.
Entries EntriesOf(const CParamsMappingTable& table)
{
    Entries entries;
    for (int i = 0; i < table.GetCount(); ++i)
        entries.emplace_back(table[i].pluginPropIndex, table[i].paramIndex);
    return entries;
}

// The table gets its size from the constructor and is then filled by index; a pair of {-1, -1}
// makes an empty entry.
CParamsMappingTable TableOf(const Entries& entries)
{
    CParamsMappingTable table(static_cast<int>(entries.size()));
    for (int i = 0; i < table.GetCount(); ++i) {
        table[i].pluginPropIndex = entries[i].first;
        table[i].paramIndex = entries[i].second;
    }
    return table;
}

// "map" with the given count and entries m0, m1, ... of both fields.
void WriteMap(CMemDataObject& stream, int count, const Entries& entries)
{
    // The count is written as given, whatever the number of entries, so a test can store 7 next to
    // two entries.
    ZorvikTest::FnWriter map([&](Zorvik::Serialization::IWriteDataStream& s) {
        bool written = s.WriteInt32("mCount", count);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ZorvikTest::FnWriter entry([&](Zorvik::Serialization::IWriteDataStream& e) {
                return e.WriteInt32("pluginPropIndex", entries[i].first) && e.WriteInt32("paramIndex", entries[i].second);
            });
            // The write stands to the left of && so that it still runs after an earlier failure;
            // the other order would skip the remaining entries.
            written = s.WriteObject(("m" + std::to_string(i)).c_str(), entry) && written;
        }
        return written;
    });
    stream.WriteObject("map", map);
}

TEST(CParamsMappingTable, ANewTableFromTheRegistryWritesANoughtCount)
{
    // The static cast relies on the interface id requested in the same call.
    std::unique_ptr<IDynamicPropertyValue> table(static_cast<IDynamicPropertyValue*>(
        Zorvik::Runtime::CreateObject(CParamsMappingTable::ClassGUID, IDynamicPropertyValue::InterfaceGUID)));
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->GetTypeGUID(), CParamsMappingTable::ClassGUID);
    CMemDataObject stream;
    ASSERT_TRUE(table->SerializeTo(stream));
    // Starts at -1 so that the 0 expected below can only have come from the stream.
    int count = -1;
    ZorvikTest::FnReader map([&](const Zorvik::Serialization::IReadDataStream& s) {
        ZorvikTest::FnReader none([](const Zorvik::Serialization::IReadDataStream&) { return true; });
        // The reader accepts anything, so a false result means that m0 is absent: an empty table
        // stores its count and no entries.
        EXPECT_FALSE(s.ReadObject("m0", none));
        return s.ReadInt32("mCount", &count);
    });
    ASSERT_TRUE(stream.ReadObject("map", map));
    EXPECT_EQ(count, 0);
    // Asking the registry for an interface that the class does not have gives null.
    EXPECT_EQ(Zorvik::Runtime::CreateObject(CParamsMappingTable::ClassGUID, Zorvik::Audio::MIDI::CMIDIRoutingTable::ClassGUID),
              nullptr);
}

TEST(CParamsMappingTable, ThreeEntriesComeBackThroughMemoryAndXML)
{
    // The empty entry sits in the middle to show that it is stored and keeps its position.
    const CParamsMappingTable written = TableOf({{0, 4}, {-1, -1}, {1, 7}});
    CMemDataObject memory;
    ASSERT_TRUE(written.SerializeTo(memory));
    CParamsMappingTable fromMemory;
    ASSERT_TRUE(fromMemory.DeSerializeFrom(memory));
    EXPECT_EQ(EntriesOf(fromMemory), (Entries{{0, 4}, {-1, -1}, {1, 7}}));
    EXPECT_TRUE(fromMemory[1].IsEmpty());

    Zorvik::Serialization::CXmlDataObject xml("State", 0);
    ASSERT_TRUE(written.SerializeTo(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToText(&text));
    const std::string saved(text);
    // SaveToText hands over an array that the caller frees with delete[], hence the copy made
    // first.
    delete[] text;
    for (const char* name : {"map", "mCount", "m2", "pluginPropIndex", "paramIndex"})
        EXPECT_NE(saved.find(name), std::string::npos) << name << " in " << saved;
    Zorvik::Serialization::CXmlDataObject loaded("State", 0);
    ASSERT_TRUE(loaded.LoadFromText(saved.c_str(), saved.size()));
    // Begins with five entries, so reading three has to shorten the table too.
    CParamsMappingTable fromXML(5);
    ASSERT_TRUE(fromXML.DeSerializeFrom(loaded));
    EXPECT_EQ(EntriesOf(fromXML), EntriesOf(written));
}

TEST(CParamsMappingTable, TheStoredCountSizesTheTableWithinItsLimits)
{
    // The two flags are the expected results for a complete and for an incremental read; the
    // expected entries apply to both.
    struct Case {
        const char* shows;
        int count;
        Entries stored;
        bool read;
        bool readIncrementally;
        Entries expected;
    };
    // The table before each read. Its entries begin with 0 and the stored ones with 1, so the
    // outcome shows which were overwritten: a count of 7 with two stored replaces the first two,
    // keeps the next three and adds two empty ones.
    const Entries five = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
    const Case cases[] = {
        {"a smaller count shortens", 2, {{1, 1}, {1, 2}}, true, true, {{1, 1}, {1, 2}}},
        {"a larger count lengthens before reading", 6, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, true, true,
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}},
        {"a count past the entries stored lengthens with empty entries, those held kept", 7, {{1, 1}, {1, 2}}, false, true,
         {{1, 1}, {1, 2}, {0, 2}, {0, 3}, {0, 4}, {-1, -1}, {-1, -1}}},
        {"a negative count is refused", -1, {}, false, false, five},
        {"a count past 4096 is refused", 4097, {{1, 1}}, false, false, five},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        CMemDataObject stream;
        WriteMap(stream, c.count, c.stored);
        for (bool incremental : {false, true}) {
            // A new table for each pass, since the first read would otherwise change the starting
            // point of the second.
            CParamsMappingTable table = TableOf(five);
            const bool read = incremental ? table.DeSerializeFrom(ZorvikTest::IncrementalView(stream))
                                          : table.DeSerializeFrom(stream);
            EXPECT_EQ(read, incremental ? c.readIncrementally : c.read) << (incremental ? "incremental" : "complete");
            EXPECT_EQ(EntriesOf(table), c.expected);
        }
    }
}

TEST(CParamsMappingTable, AShortStreamFillsANewTableUpToItsCount)
{
    CMemDataObject stream;
    WriteMap(stream, 4, {{0, 3}, {0, 5}});
    CParamsMappingTable table;
    // The read fails, yet the count and the entries found before the gap have taken effect.
    EXPECT_FALSE(table.DeSerializeFrom(stream)) << "m2 and m3 are missing";
    EXPECT_EQ(EntriesOf(table), (Entries{{0, 3}, {0, 5}, {-1, -1}, {-1, -1}}));
}

TEST(CParamsMappingTable, WithoutTheMapOnlyAnIncrementalStreamSucceeds)
{
    CMemDataObject empty;
    CParamsMappingTable table = TableOf({{0, 1}});
    // Without a map there is no count either, so the table keeps its entry whichever result is
    // returned.
    EXPECT_FALSE(table.DeSerializeFrom(empty));
    EXPECT_TRUE(table.DeSerializeFrom(ZorvikTest::IncrementalView(empty)));
    EXPECT_EQ(EntriesOf(table), (Entries{{0, 1}}));
}

TEST(CParamsMappingTable, EntriesEmptinessAndTheComparisonOfTables)
{
    CParamsMappingTable::PluginParamIndex entry;
    // One index of -1 is enough to make an entry empty; here the parameter index still has its
    // initial value.
    entry.pluginPropIndex = 0;
    EXPECT_TRUE(entry.IsEmpty()) << "a parameter index of -1";
    entry.paramIndex = 3;
    EXPECT_FALSE(entry.IsEmpty());
    entry.Clear();
    EXPECT_EQ(entry.pluginPropIndex, -1);

    CParamsMappingTable table = TableOf({{0, 1}, {0, 2}});
    // IsSameType compares contents as well as class: the clone matches until one parameter index
    // goes from 2 to 5. It also shows that the clone has entries of its own.
    std::unique_ptr<IDynamicPropertyValue> clone(table.Clone());
    EXPECT_TRUE(clone->IsSameType(table));
    table[1].paramIndex = 5;
    EXPECT_FALSE(clone->IsSameType(table));
    EXPECT_FALSE(TableOf({{0, 1}}).IsSameType(TableOf({{0, 1}, {-1, -1}}))) << "counts differ";
    EXPECT_FALSE(table.IsSameType(Zorvik::Audio::MIDI::CMIDIRoutingTable()));
    EXPECT_EQ(table.GetInterface(CParamsMappingTable::ClassGUID), &table);
    // The interface id that serves to create a table through the registry is not answered here;
    // the class id is.
    EXPECT_EQ(table.GetInterface(IDynamicPropertyValue::InterfaceGUID), nullptr);
}

} // namespace
