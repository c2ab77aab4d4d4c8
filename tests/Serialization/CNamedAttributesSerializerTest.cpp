/*
 * Checks how a set of named text attributes is written to a stream and read back. The writer
 * stores a "namedValues" list sorted by name, with an "itemCount" and the objects "item0", "item1"
 * and so on, each with a name and a value. The reader fills the set it was constructed with,
 * replacing its contents, and leaves that set alone when the record has no list. The last test
 * wraps such a set together with a name, so that both are read from one item.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CNamedAttributesSerializer.h"
#include "Zorvik/Serialization/TSerializableNamedPointer.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Zorvik::Serialization;
using Zorvik::Containers::CNamedAttributes;
using ZorvikTest::FnReader;
using ZorvikTest::IncrementalView;
using ZorvikTest::ReadText;

namespace {

// Gathers the attributes in a map, so two sets compare equal whatever order their iterators use.
std::map<std::string, std::string> Contents(const CNamedAttributes& attributes)
{
    std::map<std::string, std::string> contents;
    // The iterator is handed over as a raw pointer that the caller must delete, so it goes
    // straight into a unique_ptr.
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
        contents[names->GetValue()] = attributes.GetAttribute(names->GetValue());
    return contents;
}

} // namespace

TEST(CNamedAttributesSerializer, WritesTheListSortedByName)
{
    CNamedAttributes variables;
    // Set in the reverse of the expected order, so finding "a" in item0 shows that the writer
    // sorted them.
    variables.SetAttribute("x", "2");
    variables.SetAttribute("a", "1");
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("variables", CNamedAttributesSerializer(variables)));
    FnReader check([](const IReadDataStream& record) {
        FnReader list([](const IReadDataStream& items) {
            int count = 0;
            EXPECT_TRUE(items.ReadInt32("itemCount", &count));
            EXPECT_EQ(2, count);
            FnReader first([](const IReadDataStream& item) { return ReadText(item, "name") == "a" && ReadText(item, "value") == "1"; });
            FnReader second([](const IReadDataStream& item) { return ReadText(item, "name") == "x" && ReadText(item, "value") == "2"; });
            EXPECT_TRUE(items.ReadObject("item0", first));
            EXPECT_TRUE(items.ReadObject("item1", second));
            return true;
        });
        // Passes the result outwards. If the list were missing, the expectations inside it would
        // not run at all, and only this result would make the test fail.
        return record.ReadObject("namedValues", list);
    });
    EXPECT_TRUE(stream.ReadObject("variables", check));
}

TEST(CNamedAttributesDeSerializer, TheSetTakesWhatTheRecordHolds)
{
    CNamedAttributes stored;
    stored.SetAttribute("b", "two");
    stored.SetAttribute("c", "three");
    CMemDataObject stream;
    stream.WriteObject("variables", CNamedAttributesSerializer(stored));

    CNamedAttributes target;
    // Not in the stored record. Equal contents afterwards therefore mean that the old attributes
    // were replaced and not merged with the new ones.
    target.SetAttribute("a", "old");
    CSerializableNamedAttributes reader(target);
    EXPECT_TRUE(stream.ReadObject("variables", reader));
    EXPECT_EQ(Contents(stored), Contents(target));

    // A record that cannot be read leaves the set; an incremental one without it too, and succeeds.
    CMemDataObject empty;
    // The record exists but holds no list. Read as a complete stream that is a failure; read as an
    // incremental one it means nothing changed. In both cases "a" stays.
    empty.WriteObject("variables", ZorvikTest::FnWriter([](IWriteDataStream&) { return true; }));
    CNamedAttributes kept;
    kept.SetAttribute("a", "old");
    CNamedAttributesDeSerializer keeper(kept);
    EXPECT_FALSE(empty.ReadObject("variables", keeper));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "old"}}), Contents(kept));
    EXPECT_TRUE(IncrementalView(empty).ReadObject("variables", keeper));
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "old"}}), Contents(kept));
}

TEST(TSerializableNamedPointer, ReadsItsObjectInPlace)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("base_type", "KNOB");
    CSerializableNamedAttributes source(attributes);
    CMemDataObject stream;
    // The wrapper is given the address of a local variable, so it must only borrow the object and
    // not delete it.
    ASSERT_TRUE(stream.WriteObject("item0", TSerializableNamedPointer<CSerializableNamedAttributes>("MY_KNOB", &source)));

    CNamedAttributes read;
    CSerializableNamedAttributes target(read);
    // Starts with an empty name. Reading gives the wrapper its name and fills the attributes
    // through the pointer it already has, without creating a new object.
    TSerializableNamedPointer<CSerializableNamedAttributes> item("", &target);
    EXPECT_TRUE(stream.ReadObject("item0", item));
    EXPECT_STREQ("MY_KNOB", item.GetName());
    EXPECT_STREQ("KNOB", read.GetAttribute("base_type"));
    EXPECT_FALSE(stream.ReadObject("item1", item));
}
