// Values written, stored as text or in memory, loaded and read back must come back exactly:
// every value kind, every mode, the awkward values included.
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "Serialization/StreamFixtures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

using Check = ::testing::AssertionResult;

// One value together with the calls that store it and check it. The entry name is passed in, so
// the same row runs against a memory object or an XML document in whatever mode. Check carries a
// message, which lets a failing row report what it read.
struct StoredValueRow {
    std::string what;
    std::function<bool(IWriteDataStream&, const char*)> write;
    std::function<Check(const IReadDataStream&, const char*)> check;
};

// Equality alone would reject NaN and would take -0.0 for 0.0, so NaN matches NaN and the sign
// bits are compared as well. The conversion to double serves just these two questions: large int64
// values are still compared exactly by a == b in their own type.
template <typename T> bool SameNumber(T a, T b)
{
    if (std::isnan(static_cast<double>(a))) {
        return std::isnan(static_cast<double>(b));
    }
    return a == b && std::signbit(static_cast<double>(a)) == std::signbit(static_cast<double>(b));
}

// Both lambdas copy the value, because the row outlives the arguments. The text is written through
// c_str(), so a value with a zero character inside would be cut there; such bytes belong in a
// DataRow.
StoredValueRow StringRow(const std::string& what, const std::string& value)
{
    return {"string " + what,
            [value](IWriteDataStream& s, const char* n) { return s.WriteString(n, value.c_str()); },
            [value](const IReadDataStream& s, const char* n) -> Check {
                // A missing entry comes back as "<absent>", which differs from the expected texts,
                // so it fails here without a check of its own.
                const std::string read = ReadText(s, n);
                return read == value ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "read \"" << read << "\"";
            }};
}

// The write and read methods come as member pointers, and their signatures must use exactly T: a
// float row cannot be paired with the double calls by mistake. The lambdas copy the value and both
// pointers.
template <typename T>
StoredValueRow NumberRow(const std::string& what, T value, bool (IWriteDataStream::*write)(const char*, const T&),
                         bool (IReadDataStream::*read)(const char*, T*) const)
{
    return {what, [=](IWriteDataStream& s, const char* n) { return (s.*write)(n, value); },
            [=](const IReadDataStream& s, const char* n) -> Check {
                T back{};
                if (!(s.*read)(n, &back)) {
                    return ::testing::AssertionFailure() << "not read";
                }
                return SameNumber(back, value) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "read " << back;
            }};
}

// The bytes travel in a std::string with their size, so zeros inside the block count as data.
StoredValueRow DataRow(const std::string& what, const std::string& bytes)
{
    // An empty block is written as a null pointer with size 0, not as a pointer to an empty
    // buffer.
    return {"block " + what,
            [bytes](IWriteDataStream& s, const char* n) { return s.WriteData(n, bytes.empty() ? nullptr : bytes.data(), bytes.size()); },
            [bytes](const IReadDataStream& s, const char* n) -> Check {
                // Both outputs start with wrong values, so a read that returns true has to set
                // them, for an empty block too. A size left at 12345 would not match and the row
                // would fail.
                void* data = reinterpret_cast<void*>(1);
                std::size_t size = 12345;
                if (!s.ReadData(n, &data, &size)) {
                    return ::testing::AssertionFailure() << "not read";
                }
                // The caller owns the returned block and frees it with delete[], which accepts
                // null as well.
                std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char*>(data));
                const std::string read = data != nullptr ? std::string(static_cast<char*>(data), size) : std::string();
                std::size_t needed = 12345;
                // With a null buffer, ReadDataTo is asked just for the size, which must agree with
                // the size ReadData gave. For the block of four bytes, both have to be 4.
                if (read != bytes || size != bytes.size() || !s.ReadDataTo(n, nullptr, &needed) || needed != bytes.size()) {
                    return ::testing::AssertionFailure() << "read " << size << " bytes, asked size " << needed;
                }
                return ::testing::AssertionSuccess();
            }};
}

// A nested object holding a white-space string and a number.
StoredValueRow ObjectRow()
{
    return {"object",
            [](IWriteDataStream& s, const char* n) {
                return s.WriteObject(n, FnWriter([](IWriteDataStream& o) { return o.WriteString("s", " ") && o.WriteInt32("i", -7); }));
            },
            [](const IReadDataStream& s, const char* n) -> Check {
                std::string text;
                int i = 0;
                // The nested stream is visited inside ReadObject, so the results are carried out
                // through the captured locals.
                FnReader reader([&](const IReadDataStream& o) {
                    text = ReadText(o, "s");
                    return o.ReadInt32("i", &i);
                });
                // ReadObject must stay first in this condition: it fills text and i, and ||
                // evaluates from left to right.
                if (!s.ReadObject(n, reader) || text != " " || i != -7) {
                    return ::testing::AssertionFailure() << "read \"" << text << "\", " << i;
                }
                return ::testing::AssertionSuccess();
            }};
}

// Builds the rows shared by the XML and the memory tests. Their order does not matter to the
// checks, since a row's index supplies its entry name for both the write and the read.
std::vector<StoredValueRow> StoredValueRows()
{
    using W = IWriteDataStream;
    using R = IReadDataStream;
    const double inf = std::numeric_limits<double>::infinity();
    const float finf = std::numeric_limits<float>::infinity();
    // The block "line ends and zeros" passes its length of 4, because a string made from the
    // literal alone would end at the zero, after two bytes. Values such as 0.1 and the denormals
    // come back equal only if the text form keeps enough digits.
    return {
        StringRow("empty", ""),
        StringRow("one space", " "),
        StringRow("vertical tab", "\v"),
        StringRow("white space mix", " \t\n\r "),
        StringRow("carriage return", "a\rb"),
        StringRow("CR LF", "line\r\nend"),
        StringRow("lone CR", "\r"),
        StringRow("padded", "  padded  "),
        StringRow("markup", "a<b>&\"c'"),
        StringRow("character reference text", "&#13;"),
        StringRow("UTF-8", "\xc3\xa9t\xc3\xa9"),
        NumberRow<int>("int32 max", std::numeric_limits<int>::max(), &W::WriteInt32, &R::ReadInt32),
        NumberRow<int>("int32 min", std::numeric_limits<int>::min(), &W::WriteInt32, &R::ReadInt32),
        NumberRow<std::int64_t>("int64 max", std::numeric_limits<std::int64_t>::max(), &W::WriteInt64, &R::ReadInt64),
        NumberRow<std::int64_t>("int64 min", std::numeric_limits<std::int64_t>::min(), &W::WriteInt64, &R::ReadInt64),
        NumberRow<bool>("true", true, &W::WriteBool, &R::ReadBool),
        NumberRow<bool>("false", false, &W::WriteBool, &R::ReadBool),
        NumberRow<double>("double NaN", std::nan(""), &W::WriteDouble, &R::ReadDouble),
        NumberRow<double>("double inf", inf, &W::WriteDouble, &R::ReadDouble),
        NumberRow<double>("double -inf", -inf, &W::WriteDouble, &R::ReadDouble),
        NumberRow<double>("double -0", -0.0, &W::WriteDouble, &R::ReadDouble),
        NumberRow<double>("double max", std::numeric_limits<double>::max(), &W::WriteDouble, &R::ReadDouble),
        NumberRow<double>("double denormal", std::numeric_limits<double>::denorm_min(), &W::WriteDouble, &R::ReadDouble),
        NumberRow<double>("double 0.1", 0.1, &W::WriteDouble, &R::ReadDouble),
        NumberRow<double>("double 2^53 - 1", 9007199254740991.0, &W::WriteDouble, &R::ReadDouble),
        NumberRow<float>("float NaN", std::nanf(""), &W::WriteFloat, &R::ReadFloat),
        NumberRow<float>("float -inf", -finf, &W::WriteFloat, &R::ReadFloat),
        NumberRow<float>("float max", std::numeric_limits<float>::max(), &W::WriteFloat, &R::ReadFloat),
        NumberRow<float>("float denormal", std::numeric_limits<float>::denorm_min(), &W::WriteFloat, &R::ReadFloat),
        DataRow("empty", ""),
        DataRow("one byte", "x"),
        DataRow("line ends and zeros", std::string("\r\n\0\r", 4)),
        ObjectRow(),
    };
}

// Names the typed-element mode and the memory data object store as texts.
const char* const kAwkwardNames[] = {"a\rb", " ", "\v", "x\r\ny", "<&>"};

// Returns a copy of the document's text. The returned string is built before owned is destroyed,
// so the array can be freed here and callers have nothing to release.
std::string SavedText(const CXmlDataObject& document)
{
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToText(&text));
    std::unique_ptr<char[]> owned(text);
    return text;
}

const int kXmlModes[] = {CXmlBaseDataObject::Attributes, CXmlBaseDataObject::Elements, CXmlBaseDataObject::TypedElements};

} // namespace

// Fills one document per mode and loads it back along two paths, from the text and from a file,
// then runs the same checks on both results. A difference between the paths shows up as a failure
// marked "text" or "file".
TEST(StoredValuesRoundTrip, XmlDataObjectInEveryModeAsTextAndAsFile)
{
    Zorvik::Tests::TempFolder folder;
    const std::vector<StoredValueRow> rows = StoredValueRows();
    for (int mode : kXmlModes) {
        CXmlDataObject written("State", mode);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Names such as v0 and v1 are valid XML names, so the rows can be stored in every
            // mode. The checks below must build the names the same way.
            ASSERT_TRUE(rows[i].write(written, ("v" + std::to_string(i)).c_str())) << "mode " << mode << ": " << rows[i].what;
        }
        // Only this mode takes names that are not XML names; the other two would refuse the
        // writes, as the memory object test shows.
        if (mode == CXmlBaseDataObject::TypedElements) {
            for (const char* name : kAwkwardNames) {
                ASSERT_TRUE(written.WriteString(name, name));
            }
        }
        const std::string path = folder.PathOf("state.xml");
        ASSERT_TRUE(written.SaveToFile(path.c_str()));
        // The mode has to match that of the written document, while the root name differs on
        // purpose or not: loading must succeed with "Root" although the text was written under
        // "State".
        CXmlDataObject fromText("Root", mode);
        CXmlDataObject fromFile("Root", mode);
        // The size given is the largest size_t rather than the real length, and the text ends at
        // its terminating zero. The temporary string lives until the call returns.
        ASSERT_TRUE(fromText.LoadFromText(SavedText(written).c_str(), static_cast<std::size_t>(-1))) << SavedText(written);
        ASSERT_TRUE(fromFile.LoadFromFile(path.c_str()));
        for (const CXmlDataObject* read : {&fromText, &fromFile}) {
            const char* form = read == &fromText ? "text" : "file";
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_TRUE(rows[i].check(*read, ("v" + std::to_string(i)).c_str())) << "mode " << mode << ", " << form << ": " << rows[i].what;
            }
            if (mode == CXmlBaseDataObject::TypedElements) {
                for (const char* name : kAwkwardNames) {
                    // Storing each name as its own value shows a mix-up: if "a\rb" were altered on
                    // the way, the lookup would miss it or give another text.
                    EXPECT_EQ(ReadText(*read, name), name) << form << ": the name is its own value";
                }
            }
        }
    }
}

// Takes a memory object through its own serialized form first, then through XML. The awkward names
// are added only after the first pass, so that pass also proves they read as absent when they were
// not written.
TEST(StoredValuesRoundTrip, MemoryDataObjectInMemoryAndThroughEveryXmlMode)
{
    const std::vector<StoredValueRow> rows = StoredValueRows();
    CMemDataObject source;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(rows[i].write(source, ("v" + std::to_string(i)).c_str())) << rows[i].what;
    }
    // Runs all rows against one restored object. The flag tells whether the awkward names must be
    // present with their own text or must give ReadText's "<absent>".
    auto checkAll = [&](const CMemDataObject& read, const std::string& path, bool awkwardNames) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(rows[i].check(read, ("v" + std::to_string(i)).c_str())) << path << ": " << rows[i].what;
        }
        for (const char* name : kAwkwardNames) {
            EXPECT_EQ(ReadText(read, name), awkwardNames ? std::string(name) : "<absent>") << path;
        }
    };
    // The intermediate form is itself a memory object, so the source is written as entries of
    // another stream and restored from them without XML.
    CMemDataObject form;
    ASSERT_TRUE(source.SerializeTo(form));
    CMemDataObject copy;
    ASSERT_TRUE(copy.DeSerializeFrom(form));
    checkAll(copy, "memory", false);

    for (const char* name : kAwkwardNames) {
        source.WriteString(name, name);
    }
    // The form still holds what the first pass left in it, so this step also needs the new state
    // to take the place of the old.
    ASSERT_TRUE(source.SerializeTo(form));
    CMemDataObject withNames;
    ASSERT_TRUE(withNames.DeSerializeFrom(form));
    checkAll(withNames, "memory, awkward names", true);

    for (int mode : kXmlModes) {
        CXmlDataObject document("State", mode);
        const bool stored = document.WriteObject("state", source);
        // Names that are no XML names cannot be element names: the write says so.
        EXPECT_EQ(stored, mode == CXmlBaseDataObject::TypedElements) << "mode " << mode;
        // The refused modes have no complete document to load, so only the typed elements go on to
        // the round trip.
        if (!stored) {
            continue;
        }
        CXmlDataObject loaded("Root", mode);
        ASSERT_TRUE(loaded.LoadFromText(SavedText(document).c_str(), static_cast<std::size_t>(-1)));
        CMemDataObject back;
        ASSERT_TRUE(loaded.ReadObject("state", back));
        checkAll(back, "XML mode " + std::to_string(mode), true);
    }
}

// Each level writes a number and then the next level, as deep as the document takes.
class NestedChainWriter : public virtual ISerialize {
public:
    NestedChainWriter(int level, int* deepest) : m_level(level), m_deepest(deepest) {}
    // Notes its level before writing, so the shared counter ends at the deepest level entered,
    // even when that level's own write is refused. A refusal below travels up through the
    // WriteObject results to the outermost call.
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        *m_deepest = m_level;
        if (!stream.WriteInt32("v", m_level)) {
            return false;
        }
        // The stop at 200 ends the recursion if the document sets no limit. The chain then returns
        // true, and the test that expects a refusal fails instead of recursing on.
        return m_level >= 200 || stream.WriteObject("o", NestedChainWriter(m_level + 1, m_deepest));
    }

private:
    int m_level;
    // Shared by all levels of one chain and owned by the test, so it must outlive the outermost
    // WriteObject call.
    int* m_deepest;
};

// Writes a chain deeper than the document accepts, then checks the limit from both sides: what was
// accepted must load and read back, and slightly deeper text must not load.
TEST(StoredValuesRoundTrip, NestingIsRefusedWhereTheTextWouldNotLoadAgain)
{
    for (int mode : kXmlModes) {
        CXmlDataObject document("Root", mode);
        int deepest = 0;
        EXPECT_FALSE(document.WriteObject("o", NestedChainWriter(1, &deepest))) << "mode " << mode << ": the chain is too deep";
        const std::string text = SavedText(document);
        CXmlDataObject loaded("Root", mode);
        // A refused write may leave part of the chain behind, but the document must still save to
        // text that loads.
        ASSERT_TRUE(loaded.LoadFromText(text.c_str(), static_cast<std::size_t>(-1))) << "mode " << mode << ": what was written loads";

        // Every level that was written reads back, down to the last one the writer accepted.
        int levels = 0;
        // Held in a std::function because the lambda needs a name by which to pass itself on. It
        // captures descend by reference, so the variable must stay alive until the whole descent
        // is over.
        std::function<bool(const IReadDataStream&)> descend = [&](const IReadDataStream& level) {
            int value = 0;
            // Levels are numbered from 1, so with 4 levels already counted the next one must hold
            // 5. A gap or a repeated level ends the count.
            if (!level.ReadInt32("v", &value) || value != levels + 1) {
                return false;
            }
            ++levels;
            FnReader next(descend);
            // The result is ignored on purpose: the innermost level has no readable object below
            // it, and that is the normal end of the descent.
            level.ReadObject("o", next);
            return true;
        };
        FnReader first(descend);
        ASSERT_TRUE(loaded.ReadObject("o", first));
        // The deepest level entered may itself have been refused, so one less is allowed: if the
        // writer got to 120, reading back 119 levels is enough.
        EXPECT_GE(levels, deepest - 1) << "mode " << mode;
        EXPECT_GT(levels, 90) << "mode " << mode << ": the limit is the parser's, not a smaller one";

        // The writer went to the edge: one element with content beside the innermost object
        // does not load.
        const std::string closings = mode == CXmlBaseDataObject::TypedElements ? "</OBJECT></OBJECT>" : "</o></o>";
        std::string tooDeep = text;
        // Two object end tags first meet at the bottom of the chain, so the first match is the
        // deepest one. Typed elements mode uses OBJECT as the tag, while the other modes use the
        // entry name o.
        const std::size_t innermost = tooDeep.find(closings);
        ASSERT_NE(innermost, std::string::npos);
        // One x inside another adds two levels at this point, which is enough to cross the limit.
        tooDeep.insert(innermost, "<x><x></x></x>");
        EXPECT_FALSE(loaded.LoadFromText(tooDeep.c_str(), static_cast<std::size_t>(-1))) << "mode " << mode;
    }
}

TEST(StoredValuesRoundTrip, MalformedTextsAreRefused)
{
    // Each text breaks one rule and must make the load return false. The last Unicode character is
    // 0x10FFFF, so 0x200000 lies beyond it, and 99999999999 does not even fit in 32 bits, whose
    // largest value is 4294967295.
    const struct {
        const char* text;
        const char* shows;
    } rows[] = {
        {"<r/>b</q>", "text and a stray end tag after the root"},
        {"<r/></q><s/>", "a stray end tag hiding what follows"},
        {"<r/>b", "text after the root"},
        {"x<r/>", "text before the root"},
        {"<r/><s/>", "two roots"},
        {"</q><r/>", "an end tag before the root"},
        {"<r/><!-- unclosed", "an unclosed comment"},
        {"<r><a></r>", "mismatched end tag"},
        {"<r>&#;xyz</r>", "a character reference without digits"},
        {"<r a=\"x&#0;y\"/>", "a reference to character 0"},
        {"<r>a&#x;b</r>", "a hexadecimal reference without digits"},
        {"<r>&#x200000;b</r>", "a reference beyond the last character"},
        {"<r>&#99999999999;b</r>", "a reference too large to read"},
    };
    for (const auto& row : rows) {
        CXmlDataObject document("Root", 0);
        EXPECT_FALSE(document.LoadFromText(row.text, static_cast<std::size_t>(-1))) << row.shows;
    }
    // These texts must load, and body is the part expected in the saved form. &#12a; stays plain
    // text, so its ampersand is escaped on saving, unlike &#; above, which is refused. 1114111
    // equals 0x10FFFF and becomes four UTF-8 bytes. A carriage return must be saved as &#13;
    // again, because an XML parser turns a raw one into a line feed.
    const struct {
        const char* text;
        const char* body;
    } accepted[] = {
        {"<?xml version=\"1.0\"?>\n<r a=\"1\"/>\n", "<r a=\"1\"/>"},
        {"<!-- before --><r/><!-- after -->", "<r/>"},
        {"<!DOCTYPE r><r/>", "<r/>"},
        {"  <r>&#13;</r>  ", "<r>&#13;</r>"},
        {"<r>&#12a;&#x41;&#1114111;</r>", "<r>&amp;#12a;A\xf4\x8f\xbf\xbf</r>"},
        {"<r><!-- &#; --><![CDATA[&#0;]]></r>", "<!-- &#; --><![CDATA[&#0;]]>"},
    };
    for (const auto& row : accepted) {
        CXmlDataObject document("Root", 0);
        ASSERT_TRUE(document.LoadFromText(row.text, static_cast<std::size_t>(-1))) << row.text;
        const std::string saved = SavedText(document);
        // Only the body is searched for, so the saved text may have other content around it, such
        // as a declaration.
        EXPECT_NE(saved.find(row.body), std::string::npos) << saved;
        CXmlDataObject again("Root", 0);
        EXPECT_TRUE(again.LoadFromText(saved.c_str(), static_cast<std::size_t>(-1))) << saved;
    }
}

// Asks for the size of blocks without content in three ways: with a null buffer, with a real
// buffer and through the allocating read. All must succeed and overwrite the starting size with 0.
TEST(StoredValuesRoundTrip, BlockSizesAreAlwaysReported)
{
    // An element without text, a malformed text and an empty attribute all read as an empty block.
    for (int mode : kXmlModes) {
        CXmlDataObject document("State", mode);
        ASSERT_TRUE(document.WriteData("empty", nullptr, 0));
        // Stored as a string but read as a block below. The text does not form a valid block, and
        // the reads still succeed with size 0.
        ASSERT_TRUE(document.WriteString("bad", "Y!=="));
        for (const char* name : {"empty", "bad"}) {
            std::size_t size = 99;
            EXPECT_TRUE(document.ReadDataTo(name, nullptr, &size)) << mode << name;
            EXPECT_EQ(size, 0u) << "mode " << mode << ", " << name << ": null buffer";
            char buffer[4];
            // With a real buffer, size goes in as the room available and comes out as the number
            // of bytes, so it has to be set again before the call.
            size = sizeof buffer;
            EXPECT_TRUE(document.ReadDataTo(name, buffer, &size));
            EXPECT_EQ(size, 0u) << "mode " << mode << ", " << name << ": buffer";
            void* data = nullptr;
            size = 99;
            EXPECT_TRUE(document.ReadData(name, &data, &size));
            // The block belongs to the caller; deleting null is allowed, so an empty result needs
            // no test.
            delete[] static_cast<unsigned char*>(data);
            EXPECT_EQ(size, 0u) << "mode " << mode << ", " << name << ": size-returning read";
        }
    }
    CMemDataObject memory;
    memory.WriteData("empty", nullptr, 0);
    std::size_t size = 99;
    EXPECT_TRUE(memory.ReadDataTo("empty", nullptr, &size));
    EXPECT_EQ(size, 0u);
}
