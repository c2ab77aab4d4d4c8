/*
 * Checks CXmlDataObject as a stream of named values kept in an XML tree, in three layouts: mode 0
 * stores values as attributes, mode 1 as child elements, mode 2 as elements named after the type
 * with the value's name in an attribute. Tests typically write or load a document, print it
 * through Text or Body and compare the exact result. Those that touch files work inside their own
 * TempFolder. After a failed load a document refuses writes until a later load succeeds.
 */
#include "Zorvik/Serialization/CDataBuffer.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "Serialization/StreamFixtures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;
using Zorvik::Tests::TempFolder;

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The string is built from the array before owned goes out of scope and frees it. A document whose
// load failed also comes through here: SaveToText still succeeds and yields an empty text.
std::string Text(const CXmlDataObject& document)
{
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToText(&text));
    std::unique_ptr<char[]> owned(text);
    return text;
}

// The printed document after its declaration, if it has one.
std::string Body(const CXmlDataObject& document)
{
    const std::string text = Text(document);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return text.rfind(kDeclaration, 0) == 0 ? text.substr(std::strlen(kDeclaration)) : text;
}

// The name "Root" is only a starting value, as loading takes over the root element of the text.
// The mode is not stored in the text, so the caller must pass the one that suits the layout.
CXmlDataObject Loaded(const std::string& text, int mode = 0)
{
    CXmlDataObject document("Root", mode);
    EXPECT_TRUE(document.LoadFromText(text.c_str(), text.size())) << text;
    return document;
}

// The writes of the preset example: three values and an object holding a boolean.
void WritePreset(IWriteDataStream& stream)
{
    stream.WriteInt32("level", 4);
    stream.WriteString("label", "Gain");
    stream.WriteDouble("gain", 0.5);
    stream.WriteObject("part", FnWriter([](IWriteDataStream& s) { return s.WriteBool("active", true); }));
}

std::string FileText(const std::filesystem::path& path)
{
    return Zorvik::Tests::ReadFile(path.string());
}

std::size_t CountFiles(const TempFolder& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.GetPath()),
                                                  std::filesystem::directory_iterator()));
}

} // namespace

TEST(CXmlDataObject, ExactTextsInEveryMode)
{
    struct Row { const char* what; int mode; const char* body; };
    const Row rows[] = {
        {"attributes", 0, "<Preset level=\"4\" label=\"Gain\" gain=\"0.5\"><part active=\"1\"/></Preset>"},
        {"elements", 1, "<Preset><level>4</level><label>Gain</label><gain>0.5</gain><part><active>1</active></part></Preset>"},
        {"typed elements", 2,
         "<Preset><INTEGER name=\"level\">4</INTEGER><STRING name=\"label\">Gain</STRING><DOUBLE name=\"gain\">0.5</DOUBLE>"
         "<OBJECT name=\"part\"><BOOL name=\"active\">1</BOOL></OBJECT></Preset>"},
    };
    for (const Row& row : rows) {
        CXmlDataObject document("Preset", row.mode);
        WritePreset(document);
        EXPECT_EQ(Body(document), row.body) << row.what;

        // The part reader below is called with the stream of the child object and sets active
        // through its captured reference.
        CXmlDataObject reread = Loaded(Text(document), row.mode);
        int level = 0;
        double gain = 0;
        bool active = false;
        FnReader part([&](const IReadDataStream& s) { return s.ReadBool("active", &active); });
        EXPECT_TRUE(reread.ReadInt32("level", &level) && reread.ReadDouble("gain", &gain) && reread.ReadObject("part", part)) << row.what;
        EXPECT_EQ(ReadText(reread, "label"), "Gain") << row.what;
        EXPECT_EQ(level, 4);
        EXPECT_EQ(gain, 0.5);
        EXPECT_TRUE(active);
    }
    EXPECT_EQ(Text(CXmlDataObject("ClipboardData", 0)), std::string(kDeclaration) + "<ClipboardData/>");
}

TEST(CXmlDataObject, FilesAreIndentedByFourSpacesWithoutByteOrderMark)
{
    TempFolder folder;
    CXmlDataObject document("Preset", 0);
    WritePreset(document);
    document.WriteObject("deeper", FnWriter([](IWriteDataStream& s) {
        return s.WriteObject("inner", FnWriter([](IWriteDataStream& i) { return i.WriteInt32("x", 1); }));
    }));
    ASSERT_TRUE(document.SaveToFile((folder.GetPath() / "state.xml").c_str()));
    EXPECT_EQ(FileText(folder.GetPath() / "state.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Preset level=\"4\" label=\"Gain\" gain=\"0.5\">\n"
              "    <part active=\"1\"/>\n"
              "    <deeper>\n"
              "        <inner x=\"1\"/>\n"
              "    </deeper>\n"
              "</Preset>\n");

    CXmlDataObject loaded("Other", 0);
    ASSERT_TRUE(loaded.LoadFromFile((folder.GetPath() / "state.xml").c_str()));
    // SaveToText prints on one line, so the two texts can only match if loading drops the file's
    // indentation and replaces the root name Other with Preset.
    EXPECT_EQ(Text(loaded), Text(document));
}

TEST(CXmlDataObject, AByteOrderMarkReadIsNotWrittenBack)
{
    TempFolder folder;
    const auto path = folder.GetPath() / "marked.xml";
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF<Preset a=\"1\"/>";
    CXmlDataObject fromFile("Root", 0);
    ASSERT_TRUE(fromFile.LoadFromFile(path.c_str()));
    ASSERT_TRUE(fromFile.SaveToFile(path.c_str()));
    // The source had no declaration, so none is added on saving, whereas a document made by the
    // constructor starts out with one.
    EXPECT_EQ(FileText(path), "<Preset a=\"1\"/>\n");

    const CXmlDataObject fromText = Loaded("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Preset/>");
    EXPECT_EQ(Text(fromText), std::string(kDeclaration) + "<Preset/>");
}

TEST(CXmlDataObject, RewritingMovesTheValueToTheEnd)
{
    CXmlDataObject document("Preset", 0);
    document.WriteInt32("level", 4);
    document.WriteString("label", "Gain");
    document.WriteInt32("level", 5);
    EXPECT_EQ(Body(document), "<Preset label=\"Gain\" level=\"5\"/>");

    // In mode 2 the old element is found by its name attribute, so the INTEGER gives way to the
    // DOUBLE although the element names differ. Otherwise level would exist twice.
    CXmlDataObject typed("Preset", 2);
    typed.WriteInt32("level", 4);
    typed.WriteString("label", "Gain");
    typed.WriteDouble("level", 1.5);
    EXPECT_EQ(Body(typed), "<Preset><STRING name=\"label\">Gain</STRING><DOUBLE name=\"level\">1.5</DOUBLE></Preset>");

    CXmlDataObject objectOverValue("Preset", 0);
    objectOverValue.WriteInt32("part", 1);
    // The old value is an attribute and the new one an element, so the removal has to look beyond
    // the place the new value goes to.
    objectOverValue.WriteObject("part", FnWriter([](IWriteDataStream&) { return true; }));
    EXPECT_EQ(Body(objectOverValue), "<Preset><part/></Preset>") << "a name never holds two values";
}

TEST(CXmlDataObject, ValuesAreTextsReadAsTheCallerAsks)
{
    // Attributes carry no types, so the read method decides how the characters are parsed. For
    // half, "1.5", the integer read takes 1 and ignores the rest. For big, -9000000000 lies below
    // the 32-bit minimum of -2147483648 but fits a double and an Int64.
    CXmlDataObject document = Loaded(
        "<State half=\"1.5\" seven=\"7\" word=\"abc\" one=\"1\" two=\"2\" inf=\"inf\" big=\"-9000000000\" spaced=\" 12\">"
        "<child/></State>");
    struct Row { const char* what; const char* name; bool intOk; int asInt; bool doubleOk; double asDouble; };
    const Row rows[] = {
        {"integer read stops at the full stop", "half", true, 1, true, 1.5},
        {"an integer reads as a double", "seven", true, 7, true, 7},
        {"text that is not a number fails", "word", false, -1, false, -1},
        {"infinity reads back", "inf", false, -1, true, std::numeric_limits<double>::infinity()},
        {"integer out of range fails", "big", false, -1, true, -9e9},
        {"leading white space", "spaced", true, 12, true, 12},
        {"missing name", "absent", false, -1, false, -1},
        {"a child element is not a number", "child", false, -1, false, -1},
    };
    for (const Row& row : rows) {
        // The -1 start values are also the expected results of failed reads, which shows that a
        // failed read leaves the caller's variable alone.
        int i = -1;
        double d = -1;
        EXPECT_EQ(document.ReadInt32(row.name, &i), row.intOk) << row.what;
        EXPECT_EQ(document.ReadDouble(row.name, &d), row.doubleOk) << row.what;
        EXPECT_EQ(i, row.asInt) << row.what;
        EXPECT_EQ(d, row.asDouble) << row.what;
    }
    bool b = false;
    EXPECT_TRUE(document.ReadBool("one", &b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(document.ReadBool("two", &b));
    std::int64_t big = 0;
    EXPECT_TRUE(document.ReadInt64("big", &big));
    EXPECT_EQ(big, -9000000000);
    EXPECT_EQ(ReadText(document, "child"), "") << "a string read of an object's name is empty";
    EXPECT_EQ(ReadText(document, "absent"), "<absent>");
}

TEST(CXmlDataObject, NumbersIgnoreTheHostLocale)
{
    // A later setlocale call may overwrite the string returned here, so the name is copied before
    // the locale changes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    // German formatting uses a decimal comma. Both directions run while that locale is active:
    // writing 1234.5 and parsing it back.
    CXmlDataObject document("State", 0);
    document.WriteDouble("gain", 1234.5);
    document.WriteFloat("q", 0.25f);
    const std::string body = Body(document);
    double gain = 0;
    float q = 0;
    const bool read = document.ReadDouble("gain", &gain) && document.ReadFloat("q", &q);
    // Restored before the checks, because the locale is shared by the whole process and would
    // otherwise leak into later tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(body, "<State gain=\"1234.5\" q=\"0.25\"/>");
    EXPECT_TRUE(read);
    EXPECT_EQ(gain, 1234.5);
    EXPECT_EQ(q, 0.25f);
}

TEST(CXmlDataObject, LookupsPerMode)
{
    // Two elements compete for x: the FLOAT whose name attribute is x, and the element that is
    // itself called x. A result of 2, cut from 2.5, proves the first was taken; 3 would mean the
    // lookup went by element name.
    CXmlDataObject typed = Loaded("<Root><FLOAT name=\"x\">2.5</FLOAT><x name=\"y\">3</x></Root>", 2);
    int x = 0;
    EXPECT_TRUE(typed.ReadInt32("x", &x)) << "mode 2 finds the name attribute, whatever the element";
    EXPECT_EQ(x, 2);
    EXPECT_TRUE(typed.HasValue("y"));

    // The attribute a is a decoy: mode 1 neither reads nor removes it, so a gives 1, then 2 once
    // the first element is gone.
    CXmlDataObject elements = Loaded("<Root a=\"9\"><a>1</a><a>2</a><!-- note --><b> 3 </b></Root>", 1);
    int a = 0;
    EXPECT_TRUE(elements.ReadInt32("a", &a));
    EXPECT_EQ(a, 1) << "the first of two elements of one name";
    EXPECT_EQ(ReadText(elements, "b"), " 3 ") << "white space inside texts is kept";
    elements.RemoveValue("a");
    EXPECT_TRUE(elements.ReadInt32("a", &a));
    EXPECT_EQ(a, 2) << "RemoveValue removes the first";
    EXPECT_EQ(Body(elements), "<Root a=\"9\"><a>2</a><!-- note --><b> 3 </b></Root>") << "mode 1 leaves attributes alone";

    CXmlDataObject attributes = Loaded("<Root A=\"1\"/>");
    EXPECT_FALSE(attributes.HasValue("a")) << "names are case-sensitive";
    attributes.RemoveAllValues();
    EXPECT_EQ(Body(attributes), "<Root/>");
}

TEST(CXmlDataObject, UnknownNodesAndAnyRootAreKept)
{
    CXmlDataObject document = Loaded("<Preset version=\"3\" extra=\"x\"><!--c--><future a=\"1\"/>text</Preset>");
    int version = 0;
    EXPECT_TRUE(document.ReadInt32("version", &version));
    EXPECT_EQ(version, 3);
    document.WriteInt32("version", 4);
    EXPECT_EQ(Body(document), "<Preset extra=\"x\" version=\"4\"><!--c--><future a=\"1\"/>text</Preset>");
}

TEST(CXmlDataObject, InvalidNamesFailAndChangeNothing)
{
    for (int mode : {0, 1}) {
        CXmlDataObject document("State", mode);
        // In modes 0 and 1 the name becomes an attribute or element name, so it must obey XML
        // naming: not empty, no leading digit, no space, angle bracket or quote. A refused write
        // must also leave the tree as it was, hence the bare State element at the end.
        for (const char* name : {"", "1a", "a b", "a<b", "a\"b"}) {
            EXPECT_FALSE(document.WriteInt32(name, 1)) << mode << " '" << name << "'";
            EXPECT_FALSE(document.WriteString(name, "x")) << mode << " '" << name << "'";
            EXPECT_FALSE(document.WriteObject(name, FnWriter([](IWriteDataStream&) { return true; }))) << mode << " '" << name << "'";
        }
        EXPECT_FALSE(document.WriteInt32(nullptr, 1));
        EXPECT_EQ(Body(document), "<State/>") << mode;
    }
    for (int mode : {0, 1, 2}) {
        // "\xae" passes as a name character byte by byte, but is no UTF-8.
        CXmlDataObject document("State", mode);
        // Three kinds of broken UTF-8: a continuation byte without a lead, a lead byte with
        // nothing after it, and a three-byte lead followed by a plain letter. Mode 2 is included
        // because its name attribute must be valid UTF-8 as well.
        for (const char* name : {"a\xae", "\xc3", "b\xe9t\xe9"}) {
            EXPECT_FALSE(document.WriteInt32(name, 1)) << mode << " '" << name << "'";
            EXPECT_FALSE(document.WriteObject(name, FnWriter([](IWriteDataStream&) { return true; }))) << mode << " '" << name << "'";
        }
        EXPECT_TRUE(document.WriteInt32("\xc3\xa9t\xc3\xa9", 1)) << mode << ": UTF-8 names are names";
    }
    CMemDataObject named;
    named.WriteDouble("\xae", 1.0);
    for (int mode : {0, 1, 2}) {
        CXmlDataObject document("State", mode);
        // The refused inner write must surface as the result of the whole SerializeTo, or the
        // caller would take an incomplete document for a full one.
        EXPECT_FALSE(named.SerializeTo(document)) << mode << ": a value that would not load again is not stored";
    }
    CXmlDataObject typed("State", 2);
    EXPECT_TRUE(typed.WriteInt32("a <b>", 1)) << "mode 2 keeps names in an attribute";
    CXmlDataObject reread = Loaded(Text(typed), 2);
    int value = 0;
    EXPECT_TRUE(reread.ReadInt32("a <b>", &value));
    EXPECT_EQ(value, 1);
}

TEST(CXmlDataObject, BadDocumentsFailCleanly)
{
    struct Row { const char* what; const char* text; };
    const Row rows[] = {
        {"malformed", "<Root><a></Root>"},
        {"truncated", "<?xml version=\"1.0\"?><Root a=\"1\"><b"},
        {"empty", ""},
        {"not XML", "just some words"},
        {"declaration only", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"duplicate attribute", "<Root a=\"1\" a=\"2\"/>"},
    };
    TempFolder folder;
    std::ofstream(folder.GetPath() / "kept.xml") << "<Kept/>";
    for (const Row& row : rows) {
        CXmlDataObject document("Root", 0);
        document.WriteInt32("before", 1);
        // A failed load also discards what the document held: the earlier value is gone, reads
        // leave their target at 7, and writes are refused rather than starting a new tree.
        EXPECT_FALSE(document.LoadFromText(row.text, std::string(row.text).size())) << row.what;
        int value = 7;
        EXPECT_FALSE(document.ReadInt32("before", &value)) << row.what;
        EXPECT_EQ(value, 7) << row.what;
        EXPECT_FALSE(document.HasValue("before")) << row.what;
        EXPECT_FALSE(document.WriteInt32("after", 2)) << row.what;
        EXPECT_FALSE(document.WriteObject("after", FnWriter([](IWriteDataStream&) { return true; }))) << row.what;
        document.RemoveAllValues();
        EXPECT_EQ(Text(document), "") << row.what;
        EXPECT_FALSE(document.SaveToFile((folder.GetPath() / "kept.xml").c_str())) << row.what << ": an empty document is not saved";
        EXPECT_EQ(FileText(folder.GetPath() / "kept.xml"), "<Kept/>") << row.what;
        // With the largest size_t value as length, the load runs up to the terminating zero.
        EXPECT_TRUE(document.LoadFromText("<Again/>", static_cast<std::size_t>(-1))) << row.what << ": a later load works";
    }
    CXmlDataObject document("Root", 0);
    EXPECT_FALSE(document.LoadFromText(nullptr, 0));
    EXPECT_FALSE(document.LoadFromFile((folder.GetPath() / "missing.xml").c_str()));
    EXPECT_FALSE(document.LoadFromFile(nullptr));
}

TEST(CXmlDataObject, LoadTakesTheTextsLengthAndAnyRoot)
{
    CXmlDataObject document("Root", 0);
    const char text[] = "<Preset a=\"1\"/>garbage after the length";
    // Only the first 15 characters are handed over. With the rest included the text would not be
    // well-formed, as XML allows no loose text after the root element.
    EXPECT_TRUE(document.LoadFromText(text, std::strlen("<Preset a=\"1\"/>")));
    EXPECT_EQ(Body(document), "<Preset a=\"1\"/>");
}

TEST(CXmlDataObject, SavingReplacesTheFileWholeOrNotAtAll)
{
    TempFolder folder;
    const auto path = folder.GetPath() / "settings.xml";
    std::ofstream(path) << "<Old/>";
    // Owner-only permissions usually differ from those of a newly created file, so finding them
    // again after the save shows that they were carried over.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    CXmlDataObject document("GlobalSettings", 0);
    document.WriteInt32("zoom", 2);
    ASSERT_TRUE(document.SaveToFile(path.c_str()));
    EXPECT_EQ(FileText(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GlobalSettings zoom=\"2\"/>\n");
    // Must be counted before the link below is created, which adds a second entry.
    EXPECT_EQ(CountFiles(folder), 1u) << "no temporary file is left behind";
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto link = folder.GetPath() / "link.xml";
    std::filesystem::create_symlink(path, link);
    document.WriteInt32("zoom", 3);
    ASSERT_TRUE(document.SaveToFile(link.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "saving through a link writes its target";
    // Reading path rather than link shows that the target got the new text; had a file taken the
    // link's place, this would still say zoom 2.
    EXPECT_EQ(FileText(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GlobalSettings zoom=\"3\"/>\n");

    EXPECT_FALSE(document.SaveToFile((folder.GetPath() / "no such folder" / "x.xml").c_str()));
    EXPECT_FALSE(document.SaveToFile(nullptr));
}

TEST(CXmlDataObject, AReadOnlyFileIsNotReplaced)
{
    TempFolder folder;
    const auto path = folder.GetPath() / "factory.xml";
    std::ofstream(path) << "<Old/>";
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // Some users, such as root, may write despite the mode bits, and then there is nothing to
    // test. Opening with r+ finds this out without truncating the file.
    if (std::FILE* file = std::fopen(path.c_str(), "r+")) {
        std::fclose(file);
        GTEST_SKIP() << "this user may write read-only files";
    }
    CXmlDataObject document("Preset", 0);
    // On POSIX systems, replacing a file by renaming needs write permission on the folder, not on
    // the file, so the refusal has to come from the file's own permissions.
    EXPECT_FALSE(document.SaveToFile(path.c_str()));
    EXPECT_EQ(FileText(path), "<Old/>");
    EXPECT_EQ(CountFiles(folder), 1u);
}

TEST(CXmlDataObject, StringsAndBlocks)
{
    CXmlDataObject document("State", 0);
    // XML parsers turn a raw line break in an attribute into a space, so it has to be escaped on
    // output along with the markup characters.
    document.WriteString("markup", "a<b>&\"c'\n");
    document.WriteString("accents", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
    // The byte E9 followed by z is no UTF-8 sequence. It becomes U+FFFD, in UTF-8 the bytes EF BF
    // BD: unlike a bad name, a bad text is repaired instead of refused.
    document.WriteString("broken", "a\xe9z");
    document.WriteData("blob", "\0\1\2\3", 4);
    document.WriteData("empty", nullptr, 0);
    CXmlDataObject reread = Loaded(Text(document));
    EXPECT_EQ(ReadText(reread, "markup"), "a<b>&\"c'\n");
    EXPECT_EQ(ReadText(reread, "accents"), "\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(ReadText(reread, "broken"), "a\xef\xbf\xbdz") << "invalid UTF-8 is replaced, the document stays valid";

    void* data = nullptr;
    std::size_t size = 0;
    EXPECT_TRUE(reread.ReadData("blob", &data, &size));
    // ReadData allocates an unsigned char array that the caller must delete. Once block owns it,
    // data can be reused for the empty block below.
    std::unique_ptr<unsigned char[]> block(static_cast<unsigned char*>(data));
    EXPECT_EQ(std::string(static_cast<char*>(data), size), std::string("\0\1\2\3", 4));

    char buffer[8];
    // size is the buffer's capacity going in and the block's length coming out, even on failure: 2
    // is too small and becomes 4, which tells the caller how much room is needed. A capacity of 8
    // also becomes 4.
    size = 2;
    EXPECT_FALSE(reread.ReadDataTo("blob", buffer, &size));
    EXPECT_EQ(size, 4u);
    size = sizeof buffer;
    EXPECT_TRUE(reread.ReadDataTo("blob", buffer, &size));
    EXPECT_EQ(size, 4u);
    int intSize = -1;
    EXPECT_TRUE(reread.ReadData("empty", &data, &intSize));
    delete[] static_cast<unsigned char*>(data);
    EXPECT_EQ(intSize, 0);
}

TEST(CXmlDataObject, InvalidBase64ReadsAsNoBlock)
{
    // YQ= has three characters, not a multiple of four, and ! lies outside the Base64 alphabet.
    // Both names exist, so the read itself succeeds, and the missing block shows only as a null
    // pointer with size 0.
    CXmlDataObject document = Loaded("<State odd=\"YQ=\" bad=\"Y!==\"/>");
    for (const char* name : {"odd", "bad"}) {
        void* data = reinterpret_cast<void*>(1);
        std::size_t size = 9;
        EXPECT_TRUE(document.ReadData(name, &data, &size)) << name;
        EXPECT_EQ(data, nullptr) << name;
        EXPECT_EQ(size, 0u) << name << ": no block has size 0";
        int intSize = 9;
        EXPECT_TRUE(document.ReadData(name, &data, &intSize)) << name;
        EXPECT_EQ(intSize, 0) << name;
        // The first read left size at 0, so this passes a null buffer without capacity, which is
        // accepted as there is nothing to copy.
        EXPECT_TRUE(document.ReadDataTo(name, nullptr, &size)) << name;
        EXPECT_EQ(size, 0u) << name;
    }
    void* data = nullptr;
    std::size_t size = 0;
    EXPECT_FALSE(document.ReadData("absent", &data, &size));
}

TEST(CXmlDataObject, CopyHasTheSameRootContentAndMode)
{
    int context = 0;
    CXmlDataObject source("Export", 2);
    // The context is carried over as the same pointer, whereas the tree is duplicated: b, added to
    // the copy, does not show up in source. That b is written as an INTEGER element proves the
    // copy kept mode 2.
    source.SetContext(&context);
    source.WriteInt32("a", 1);
    CXmlDataObject copy(source);
    EXPECT_EQ(Text(copy), Text(source));
    EXPECT_EQ(copy.GetContext(), &context);
    copy.WriteInt32("b", 2);
    EXPECT_EQ(Body(copy), "<Export><INTEGER name=\"a\">1</INTEGER><INTEGER name=\"b\">2</INTEGER></Export>");
    EXPECT_FALSE(source.HasValue("b"));
}

TEST(CXmlDataObject, MemoryDataObjectAsAnObjectValue)
{
    CMemDataObject state;
    state.WriteInt32("a", 1);
    state.WriteString("b", "x");
    CXmlDataObject document("Root", 0);
    EXPECT_TRUE(document.WriteObject("state", state));
    const std::string body = Body(document);
    const std::string ids = "<Root><state><ids idCount=\"2\" id0=\"a\" id1=\"b\"/><data>";
    EXPECT_EQ(body.substr(0, ids.size()), ids);
    const std::string a = "<a type=\"Int32\" value=\"1\"/>";
    const std::string b = "<b type=\"String\" value=\"x\"/>";
    // The ids element lists the names in the order written, but the elements under data may come
    // in either order, so both are accepted.
    EXPECT_TRUE(body.substr(ids.size()) == a + b + "</data></state></Root>" || body.substr(ids.size()) == b + a + "</data></state></Root>") << body;

    CMemDataObject back;
    // The loaded document is a temporary that ends with this statement, so the reads below depend
    // on back holding its own values.
    EXPECT_TRUE(Loaded(Text(document)).ReadObject("state", back));
    int value = 0;
    EXPECT_TRUE(back.ReadInt32("a", &value)) << "the kind comes back from the type name";
    EXPECT_EQ(value, 1);
    EXPECT_EQ(ReadText(back, "b"), "x");
}
