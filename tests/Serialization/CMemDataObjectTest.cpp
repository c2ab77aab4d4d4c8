/*
 * Checks an in-memory store of named values: reading by name and exact kind, and turning the whole
 * store into a serialized form and back. The form has an "ids" object with the count and the
 * sorted names, and a "data" object with an entry per name that holds its type and value. On
 * loading, "ids" decides which names remain and "data" supplies their values. A complete stream
 * must have the full list, while one read through IncrementalView may leave parts out, and the
 * object then keeps what it holds. Damaged and partial forms are built by hand, the others by
 * serializing a second object.
 */
#include "Zorvik/Serialization/CDataBuffer.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

// The "ids" list of a serialized memory data object, in stored order.
std::vector<std::string> StoredIds(const CMemDataObject& form)
{
    std::vector<std::string> ids;
    FnReader reader([&](const IReadDataStream& s) {
        int count = -1;
        // Without a count the reader returns false, which the expectation after the read reports.
        // An empty list therefore has to store a count of 0 and cannot just leave it out.
        if (!s.ReadInt32("idCount", &count)) return false;
        for (int i = 0; i < count; ++i) ids.push_back(ReadText(s, ("id" + std::to_string(i)).c_str()));
        return true;
    });
    EXPECT_TRUE(form.ReadObject("ids", reader));
    return ids;
}

std::vector<std::string> Names(const CMemDataObject& object)
{
    std::vector<std::string> names;
    // Copies each name into a string, so lists from two objects compare by content and not by
    // pointer.
    for (const char* name : object.GetSortedNames()) names.emplace_back(name);
    return names;
}

} // namespace

TEST(CMemDataObject, ReadsNeedTheExactKindAndAName)
{
    CMemDataObject object;
    object.WriteFloat("x", 1.5f);
    double d = 3;
    float f = 0;
    EXPECT_FALSE(object.ReadDouble("x", &d));
    // The failed read left the 3 alone; a conversion from float would have made it 1.5.
    EXPECT_EQ(d, 3);
    EXPECT_TRUE(object.ReadFloat("x", &f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_FALSE(object.ReadFloat("X", &f)) << "names are case-sensitive";
    EXPECT_FALSE(object.ReadFloat(nullptr, &f));

    object.WriteData("blob", "abc", 3);
    std::size_t size = 0;
    // With no destination the call only asks for the size, so it succeeds although the size passed
    // in is 0.
    EXPECT_TRUE(object.ReadDataTo("blob", nullptr, &size));
    EXPECT_EQ(size, 3u);
    EXPECT_FALSE(object.ReadDataTo("missing", nullptr, &size));
}

TEST(CMemDataObject, WritingReplacesAndEmptyNamesStoreNothing)
{
    CMemDataObject object;
    object.WriteInt32("a", 1);
    // Replaces the int with a text under the same name: the count stays 1, and reading it as an
    // int fails.
    object.WriteString("a", "text");
    EXPECT_EQ(object.GetCount(), 1u);
    EXPECT_EQ(ReadText(object, "a"), "text");
    int i = 0;
    EXPECT_FALSE(object.ReadInt32("a", &i));

    // A write with an empty or null name answers true and stores nothing, which the unchanged
    // count of 1 confirms.
    EXPECT_TRUE(object.WriteInt32("", 5));
    EXPECT_TRUE(object.WriteInt32(nullptr, 5));
    EXPECT_FALSE(object.HasValue(""));
    EXPECT_EQ(object.GetCount(), 1u);

    EXPECT_TRUE(object.RemoveValue("a"));
    // The name is already gone here, and removing it again still counts as success.
    EXPECT_TRUE(object.RemoveValue("a"));
    EXPECT_FALSE(object.HasValue("a"));
}

TEST(CMemDataObject, SerializedFormListsSortedNames)
{
    struct Row { const char* what; std::vector<const char*> names; std::vector<std::string> ids; };
    // Names are ordered by unsigned bytes: "Z" is 0x5A, "z" is 0x7A, and 0xE9 comes after both.
    // Compared as signed chars, 0xE9 would be negative and sort first. The names are written out
    // of order, so the expected order cannot come from insertion.
    const Row rows[] = {
        {"empty object", {}, {}},
        {"prefix sorts first, byte order", {"b", "a", "ab"}, {"a", "ab", "b"}},
        {"upper case before lower, high bytes last", {"z", "\xe9t\xe9", "Z"}, {"Z", "z", "\xe9t\xe9"}},
    };
    for (const Row& row : rows) {
        CMemDataObject object;
        for (const char* name : row.names) object.WriteInt32(name, 1);
        CMemDataObject form;
        EXPECT_TRUE(object.SerializeTo(form)) << row.what;
        EXPECT_EQ(StoredIds(form), row.ids) << row.what;
        std::size_t entries = 0;
        // Counts the names that have their own entry under "data" with the type Int32. The total
        // must equal the number of names written, so a name that is listed but has no entry fails
        // the row.
        FnReader data([&](const IReadDataStream& s) {
            for (const char* name : row.names) {
                FnReader entry([&](const IReadDataStream& e) { return ReadText(e, "type") == "Int32"; });
                entries += s.ReadObject(name, entry) ? 1 : 0;
            }
            return true;
        });
        EXPECT_TRUE(form.ReadObject("data", data)) << row.what;
        EXPECT_EQ(entries, row.names.size()) << row.what;
    }
}

TEST(CMemDataObject, RoundTripThroughItsSerializedForm)
{
    CMemDataObject source;
    source.WriteBool("on", true);
    // 2 to the power of 40 does not fit in 32 bits, so a value cut down on the way would show.
    source.WriteInt64("big", std::int64_t{1} << 40);
    source.WriteString("label", "Gain");
    // 0.25 is exact in binary, so the comparison after the round trip can use plain equality.
    source.WriteObject("part", FnWriter([](IWriteDataStream& s) { return s.WriteDouble("x", 0.25); }));
    CMemDataObject form;
    source.SerializeTo(form);

    CMemDataObject copy;
    // Not in the form's list, so loading must remove it. Comparing the complete name lists checks
    // that.
    copy.WriteInt32("stale", 1);
    EXPECT_TRUE(copy.DeSerializeFrom(form));
    EXPECT_EQ(Names(copy), Names(source));
    bool on = false;
    std::int64_t big = 0;
    double x = 0;
    EXPECT_TRUE(copy.ReadBool("on", &on) && on);
    EXPECT_TRUE(copy.ReadInt64("big", &big));
    EXPECT_EQ(big, std::int64_t{1} << 40);
    EXPECT_EQ(ReadText(copy, "label"), "Gain");
    FnReader part([&](const IReadDataStream& s) { return s.ReadDouble("x", &x); });
    EXPECT_TRUE(copy.ReadObject("part", part));
    EXPECT_EQ(x, 0.25);
}

TEST(CMemDataObject, LoadingDropsNamesTheListLacks)
{
    CMemDataObject stored;
    stored.WriteInt32("a", 9);
    CMemDataObject form;
    stored.SerializeTo(form);

    CMemDataObject object;
    object.WriteInt32("a", 1);
    object.WriteInt32("b", 2);
    // "a" is in the list and takes the stored 9 in place of 1; "b" is not listed and goes.
    EXPECT_TRUE(object.DeSerializeFrom(form));
    EXPECT_EQ(Names(object), std::vector<std::string>{"a"});
    int a = 0;
    EXPECT_TRUE(object.ReadInt32("a", &a));
    EXPECT_EQ(a, 9);
}

// Entries a and b where b cannot be read: a type no buffer knows, or a value not of its type.
TEST(CMemDataObject, AnUnreadableEntryStoresNothingAndKeepsAHeldValue)
{
    for (const auto& [type, value] : {std::pair{"Unknown", "1"}, std::pair{"Int32", "many"}}) {
        CMemDataObject form;
        form.WriteObject("ids", FnWriter([](IWriteDataStream& s) {
            return s.WriteInt32("idCount", 2) && s.WriteString("id0", "a") && s.WriteString("id1", "b");
        }));
        // Before C++20 a lambda cannot capture a structured binding, so type and value are
        // captured through references of their own, which the inner lambda can then capture.
        form.WriteObject("data", FnWriter([&, &type = type, &value = value](IWriteDataStream& d) {
            // A sound entry next to the unreadable one, to show that the failure of "b" does not
            // stop "a" from being loaded.
            return d.WriteObject("a", FnWriter([](IWriteDataStream& v) {
                       return v.WriteString("type", "Int32") && v.WriteInt32("value", 7);
                   }))
                && d.WriteObject("b", FnWriter([&](IWriteDataStream& v) {
                       // The value is written as a text in both rows, so under the type Int32 the
                       // entry contradicts itself.
                       return v.WriteString("type", type) && v.WriteString("value", value);
                   }));
        }));

        CMemDataObject empty;
        // Loading still reports success. An entry that cannot be read just leaves its name without
        // a value.
        EXPECT_TRUE(empty.DeSerializeFrom(form)) << type;
        EXPECT_FALSE(empty.HasValue("b")) << type;
        int a = 0;
        EXPECT_TRUE(empty.ReadInt32("a", &a));
        EXPECT_EQ(a, 7);

        // Here "b" is held before loading. The list names it, so it is not dropped, and its entry
        // gives no new value, so the 5 remains.
        CMemDataObject holding;
        holding.WriteInt32("b", 5);
        EXPECT_TRUE(holding.DeSerializeFrom(form)) << type;
        int b = 0;
        EXPECT_TRUE(holding.ReadInt32("b", &b)) << type;
        EXPECT_EQ(b, 5);
        EXPECT_EQ(Names(holding), (std::vector<std::string>{"a", "b"}));
    }
}

TEST(CMemDataObject, CompleteStreamWithoutIdsLeavesTheObjectUnchanged)
{
    CMemDataObject form;
    // An empty "data" object but no "ids". In a complete stream the missing list is an error, not
    // an empty list that would remove "a".
    form.WriteObject("data", FnWriter([](IWriteDataStream&) { return true; }));
    CMemDataObject object;
    object.WriteInt32("a", 1);
    EXPECT_FALSE(object.DeSerializeFrom(form));
    EXPECT_TRUE(object.HasValue("a"));

    CMemDataObject brokenList;
    // The count says 2 but only id0 is there. The object must not be touched before the whole list
    // has been read. The same list succeeds in the next test, where the stream is incremental.
    brokenList.WriteObject("ids", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("idCount", 2) && s.WriteString("id0", "a"); }));
    EXPECT_FALSE(object.DeSerializeFrom(brokenList)) << "an item missing from a complete list";
    EXPECT_TRUE(object.HasValue("a"));
}

TEST(CMemDataObject, IncrementalStreamKeepsWhatItLacks)
{
    CMemDataObject object;
    object.WriteInt32("a", 1);
    object.WriteInt32("b", 2);
    object.WriteInt32("c", 3);

    // Only the value of b changed: no "ids" at all.
    CMemDataObject change;
    change.WriteObject("data", FnWriter([](IWriteDataStream& d) {
        // The entry carries a value but no type, so the new 20 is read as the Int32 that "b"
        // already holds.
        return d.WriteObject("b", FnWriter([](IWriteDataStream& v) { return v.WriteInt32("value", 20); }));
    }));
    object.DeSerializeFrom(IncrementalView(change));
    EXPECT_EQ(Names(object), (std::vector<std::string>{"a", "b", "c"}));
    int b = 0;
    EXPECT_TRUE(object.ReadInt32("b", &b));
    EXPECT_EQ(b, 20);

    // A shorter list whose second item is absent: position 1 keeps the current name b, c goes.
    CMemDataObject shorter;
    shorter.WriteObject("ids", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("idCount", 2) && s.WriteString("id0", "a"); }));
    EXPECT_TRUE(object.DeSerializeFrom(IncrementalView(shorter)));
    EXPECT_EQ(Names(object), (std::vector<std::string>{"a", "b"}));
}

TEST(CMemDataObject, CopyIsDeepAndIndependent)
{
    // Only its address matters: it is the context pointer that the copy must take over.
    int marker = 0;
    auto source = std::make_unique<CMemDataObject>(&marker);
    source->WriteObject("nested", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("v", 1); }));
    CMemDataObject copy(*source);
    EXPECT_EQ(copy.GetContext(), &marker);

    // Changing the source's nested object in place leaves the copy alone; so does its end.
    CMemDataObject changed;
    changed.WriteObject("nested", FnWriter([](IWriteDataStream& s) { return s.WriteInt32("v", 2); }));
    CMemDataObject changeForm;
    changed.SerializeTo(changeForm);
    // Loaded as incremental, the form changes the source after the copy was made. A copy that
    // shared the nested object would now read 2 as well.
    source->DeSerializeFrom(IncrementalView(changeForm));
    int v = 0;
    FnReader read([&](const IReadDataStream& s) { return s.ReadInt32("v", &v); });
    EXPECT_TRUE(source->ReadObject("nested", read));
    EXPECT_EQ(v, 2);
    // With the source gone, v still holds the 2 read from it, so the 1 expected below has to come
    // from the copy's own nested object.
    source.reset();
    EXPECT_TRUE(copy.ReadObject("nested", read));
    EXPECT_EQ(v, 1);
}
