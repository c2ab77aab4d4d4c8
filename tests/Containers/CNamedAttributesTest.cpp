/*
 * Exercises a store of named text values through its setters, its lookups and the two iterators
 * that hand out names and values separately. The tests that look at whole contents go through
 * PairsOf, which joins both iterators into a sorted map, so their results do not depend on the
 * order in which the container keeps its entries. Copying and assignment are tried both from the
 * concrete class and from the read-only interface, because a source behind the interface can be
 * read only through its virtual calls.
 */
#include "Zorvik/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using Zorvik::Containers::CNamedAttributes;
using Zorvik::Containers::IConstNamedAttributes;

namespace {

using Pairs = std::map<std::string, std::string>;

// Walks the names and values iterators side by side, as copies do.
Pairs PairsOf(const IConstNamedAttributes& attributes)
{
    // The map sorts by name, so two containers compare equal whatever their internal order. A name
    // met twice would keep its first value here, which is why tests of replacement also check
    // GetCount.
    Pairs pairs;
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> values(attributes.BuildValuesIterator());
    for (names->MoveToBegin(), values->MoveToBegin(); !names->IsAtEnd() && !values->IsAtEnd();
         names->MoveNext(), values->MoveNext())
        pairs.emplace(names->GetValue(), values->GetValue());
    // The loop stops as soon as one side ends. Both checks are needed, or a names iterator longer
    // than the values iterator would pass with its last entries dropped.
    EXPECT_TRUE(names->IsAtEnd());
    EXPECT_TRUE(values->IsAtEnd());
    return pairs;
}

} // namespace

// Five calls leave three entries: "a", "Name" and "name". An empty or null name is ignored when
// set and gives null when looked up, so a caller can tell a missing name (null) from a stored
// empty value ("").
TEST(CNamedAttributes, SetAndGet)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("a", nullptr);
    attributes.SetAttribute("", "ignored");
    attributes.SetAttribute(nullptr, "ignored");
    attributes.SetAttribute("Name", "upper");
    attributes.SetAttribute("name", "lower");

    EXPECT_EQ(attributes.GetCount(), 3);
    ASSERT_NE(attributes.GetAttribute("a"), nullptr) << "a null value is stored as an empty text";
    EXPECT_STREQ(attributes.GetAttribute("a"), "");
    EXPECT_STREQ(attributes.GetAttribute("Name"), "upper") << "names are case-sensitive";
    EXPECT_STREQ(attributes.GetAttribute("name"), "lower");
    EXPECT_EQ(attributes.GetAttribute("never set"), nullptr);
    EXPECT_EQ(attributes.GetAttribute(""), nullptr);
    EXPECT_EQ(attributes.GetAttribute(nullptr), nullptr);
}

// The value goes from long to short to null under one name. The count stays 1, and setting null
// empties the value but does not remove the entry.
TEST(CNamedAttributes, SettingAPresentNameReplacesItsValue)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("a", "a rather long first value");
    attributes.SetAttribute("a", "short");
    EXPECT_EQ(attributes.GetCount(), 1);
    EXPECT_STREQ(attributes.GetAttribute("a"), "short");
    attributes.SetAttribute("a", nullptr);
    EXPECT_STREQ(attributes.GetAttribute("a"), "");
}

TEST(CNamedAttributes, KeepsPrivateCopiesOfNamesAndValues)
{
    char name[] = "key";
    char value[] = "value";
    CNamedAttributes attributes;
    attributes.SetAttribute(name, value);
    // Both buffers are overwritten after the call. Had the container kept the caller's pointers,
    // it would now hold "Xey" and "Xalue" and the lookup of "key" would fail.
    name[0] = 'X';
    value[0] = 'X';
    EXPECT_STREQ(attributes.GetAttribute("key"), "value");
}

TEST(CNamedAttributes, Remove)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("a", "1");
    attributes.SetAttribute("b", "2");
    // Removing a null or unknown name must leave both entries in place; only the third call takes
    // one out.
    attributes.RemoveAttribute(nullptr);
    attributes.RemoveAttribute("missing");
    attributes.RemoveAttribute("a");
    EXPECT_EQ(attributes.GetCount(), 1);
    EXPECT_EQ(attributes.GetAttribute("a"), nullptr);
    EXPECT_STREQ(attributes.GetAttribute("b"), "2");

    attributes.RemoveAllAttributes();
    EXPECT_EQ(attributes.GetCount(), 0);
    EXPECT_EQ(attributes.GetAttribute("b"), nullptr);
    // The container must stay usable after it was emptied, and the walk must show the new entry
    // alone.
    attributes.SetAttribute("c", "3");
    EXPECT_EQ(PairsOf(attributes), (Pairs{{"c", "3"}}));
}

TEST(CNamedAttributes, IteratorsStartAtTheEndAndWalkNamesAndValuesInTheSameOrder)
{
    CNamedAttributes attributes;
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> empty(attributes.BuildNamesIterator());
    // With no entries, the beginning and the end are the same position.
    empty->MoveToBegin();
    EXPECT_TRUE(empty->IsAtEnd());

    Pairs expected;
    for (int i = 0; i < 50; ++i)
    {
        const std::string name = "n" + std::to_string(i);
        // The factor 7 makes the number in the value differ from the one in the name, for example
        // n3 goes with v21. A values iterator that ran in another order than the names would give
        // wrong pairs.
        const std::string value = "v" + std::to_string(i * 7);
        attributes.SetAttribute(name.c_str(), value.c_str());
        expected.emplace(name, value);
    }
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    EXPECT_TRUE(names->IsAtEnd()) << "a new iterator is at its end";
    EXPECT_EQ(PairsOf(attributes), expected);

    names->MoveToBegin();
    EXPECT_FALSE(names->IsAtEnd());
    names->MoveToEnd();
    EXPECT_TRUE(names->IsAtEnd());
}

TEST(CNamedAttributes, ReplacingValuesDuringAWalkKeepsTheWalkValid)
{
    CNamedAttributes attributes;
    for (const char* name : {"a", "b", "c", "d"})
        attributes.SetAttribute(name, "short");
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    int walked = 0;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext(), ++walked)
        attributes.SetAttribute(names->GetValue(), "a value long enough to need new storage");
    EXPECT_EQ(walked, 4);
    EXPECT_STREQ(attributes.GetAttribute("c"), "a value long enough to need new storage");
}

TEST(CNamedAttributes, CopiesAreIndependent)
{
    CNamedAttributes source;
    source.SetAttribute("a", "1");
    // An entry with an empty value has to survive copying as an entry; it must not be taken for a
    // missing one.
    source.SetAttribute("b", "");

    CNamedAttributes copy(source);
    const IConstNamedAttributes& asInterface = source;
    // The reference type selects construction from the interface, while the line for copy uses the
    // class itself. Both ways must give the same contents.
    CNamedAttributes fromInterface(asInterface);
    EXPECT_EQ(PairsOf(copy), PairsOf(source));
    EXPECT_EQ(PairsOf(fromInterface), PairsOf(source));

    // One replacement, one addition and one removal on the copy; a shared entry would show up in
    // the source.
    copy.SetAttribute("a", "changed");
    copy.SetAttribute("c", "3");
    copy.RemoveAttribute("b");
    EXPECT_EQ(PairsOf(source), (Pairs{{"a", "1"}, {"b", ""}}));
}

TEST(CNamedAttributes, AssignmentReplacesEverything)
{
    CNamedAttributes source;
    source.SetAttribute("a", "1");
    CNamedAttributes target;
    target.SetAttribute("a", "old");
    target.SetAttribute("z", "gone");

    // The cast picks assignment from the interface; the second half of the test assigns from the
    // class type. The old "z" must vanish and the old value of "a" must give way to "1", so
    // assigning does not merge.
    target = static_cast<const IConstNamedAttributes&>(source);
    EXPECT_EQ(PairsOf(target), (Pairs{{"a", "1"}}));

    CNamedAttributes other;
    other = source;
    EXPECT_EQ(PairsOf(other), (Pairs{{"a", "1"}}));
}

// Assignment replaces the old contents. If it emptied the target before reading the source,
// assigning an object to itself would lose both entries.
TEST(CNamedAttributes, AssigningToItselfKeepsItsAttributes)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("a", "1");
    attributes.SetAttribute("b", "2");
    const IConstNamedAttributes& self = attributes;
    attributes = self;
    EXPECT_EQ(PairsOf(attributes), (Pairs{{"a", "1"}, {"b", "2"}}));
}

TEST(CNamedAttributes, ASourceWithoutIteratorsCopiesNothing)
{
    // Answers each lookup with "x" but has no iterators to give. Copying has to cope with the null
    // pointers, and the target still loses its old entry, since assignment replaces the contents
    // even when nothing can be read.
    struct CNoIterators : IConstNamedAttributes
    {
        const char* GetAttribute(const char*) const override { return "x"; }
        Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override { return nullptr; }
        Zorvik::Containers::IConstValueIterator<const char*>* BuildValuesIterator() const override { return nullptr; }
    } source;
    CNamedAttributes target;
    target.SetAttribute("a", "1");
    target = static_cast<const IConstNamedAttributes&>(source);
    EXPECT_EQ(target.GetCount(), 0);
}
