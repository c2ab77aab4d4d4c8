#include "RunTestBounded.h"
#include "SkinParserTestSupport.h"
#include "SkinPlaces.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/XercesLibrary.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <clocale>
#include <filesystem>
#include <cstdlib>
#include <locale.h>
#include <sys/stat.h>
#include <thread>

using namespace Zorvik;
using Zorvik::Tests::MessagesOf;

namespace {

class SkinParser : public ::testing::Test, public Tests::CSkinParserFixture {};

using Events = std::vector<std::string>;
using Messages = std::vector<std::string>;

TEST_F(SkinParser, UnknownElementsAreSkippedWithOneInformationEach)
{
    recorder.Register(parser, "KNOWN");
    EXPECT_TRUE(parser.ParseText("<SKIN><KNOWN a=\"1\"/><OTHER/></SKIN>"));
    EXPECT_EQ(recorder.events, (Events{"+KNOWN a=1", "-KNOWN"}));
    EXPECT_EQ(MessagesOf(log), (Messages{"2:Skipping 'SKIN': unknown tag", "2:Skipping 'OTHER': unknown tag"}));

    // A pass that knows only some elements skips the others quietly, until the next Reset.
    log.Clear();
    parser.SetUnknownElementsReported(false);
    EXPECT_TRUE(parser.ParseText("<SKIN><KNOWN/><OTHER/></SKIN>"));
    EXPECT_EQ(MessagesOf(log), Messages{});
    EXPECT_EQ(recorder.events.size(), 4u) << "the known element is still handled";
    parser.Reset();
    EXPECT_TRUE(parser.ParseText("<SKIN><OTHER/></SKIN>"));
    EXPECT_EQ(MessagesOf(log), (Messages{"2:Skipping 'SKIN': unknown tag", "2:Skipping 'OTHER': unknown tag"}));
}

TEST_F(SkinParser, AFailingCommandFailsTheParseWhichGoesOn)
{
    recorder.Register(parser, "BAD", false);
    recorder.Register(parser, "GOOD");
    EXPECT_FALSE(parser.ParseText("<SKIN><BAD/><GOOD/></SKIN>"));
    EXPECT_EQ(recorder.events, (Events{"+BAD", "-BAD", "+GOOD", "-GOOD"}));
}

TEST_F(SkinParser, RootElementChecks)
{
    struct Row {
        const char* what;
        const char* root;
        const char* text;
        bool result;
        Messages errors;
        Events events;
    };
    const Row rows[] = {
        {"wrong root", "MODEL", "<SKIN><X/></SKIN>", false, {"Invalid file: root element must be 'MODEL'"}, {"+X", "-X"}},
        {"nested root: refused, its end still reaches its end command", "MODEL", "<MODEL><MODEL/><X/></MODEL>", false,
         {"Invalid file: 'MODEL' is reserved for root element"}, {"+MODEL", "-MODEL", "+X", "-X", "-MODEL"}},
        {"no root name: anything goes", "", "<X><X/></X>", true, {}, {"+X", "+X", "-X", "-X"}},
    };
    for (const Row& row : rows) {
        Tests::CSkinParserFixture fixture;
        fixture.recorder.Register(fixture.parser, "MODEL");
        fixture.recorder.Register(fixture.parser, "X");
        fixture.parser.SetRootElementName(row.root);
        EXPECT_EQ(fixture.parser.ParseText(row.text), row.result) << row.what;
        EXPECT_EQ(MessagesOf(fixture.log, Core::kMessageError), row.errors) << row.what;
        EXPECT_EQ(fixture.recorder.events, row.events) << row.what;
    }
}

TEST_F(SkinParser, RegisteringAPreprocessorNameReplacesItUntilReset)
{
    recorder.Register(parser, "INCLUDE");
    EXPECT_TRUE(parser.ParseText("<S><INCLUDE file=\"missing.xml\"/></S>"));
    EXPECT_EQ(recorder.events, (Events{"+INCLUDE file=missing.xml", "-INCLUDE"}));
    parser.Reset();
    EXPECT_FALSE(parser.ParseText("<S><INCLUDE file=\"/nowhere/missing.xml\"/></S>"));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{"/nowhere/missing.xml: file does not exist"}));
    EXPECT_FALSE(parser.RegisterStartElementCommand(nullptr, nullptr));
}

// This program uses the XML library itself, as a host may: its use of the library's default
// memory manager makes that variable a copy of the program's own, which the name the library
// exports no longer reaches. The parser's readers and inputs still read skins and report the
// lines of their errors.
TEST_F(SkinParser, AProgramThatUsesTheXmlLibraryItselfReadsSkinsToo)
{
    ASSERT_TRUE(AppEngine::InitializeXercesLibrary());
    EXPECT_NE(nullptr, XERCES_CPP_NAMESPACE::XMLPlatformUtils::fgMemoryManager);
    recorder.Register(parser, "A");
    EXPECT_TRUE(parser.ParseText("<SKIN>\n<A/>\n</SKIN>"));
    EXPECT_EQ(recorder.events, (Events{"+A", "-A"}));
    EXPECT_FALSE(parser.ParseText("<SKIN>\n<A>\n</SKIN>"));
    ASSERT_EQ(log.GetMessageCount(Core::kMessageError), 1);
    EXPECT_EQ(std::string(Tests::FirstMessageOf(log, Core::kMessageError)->location.GetString()).rfind("skin text(3:", 0), 0u);
}

// The place of a document's fault, in the form of every skin message: the file relative to the
// root's folder, the line and the column where the reader found it.
TEST_F(SkinParser, XmlErrorsNameTheFileLineAndColumnOfTheirCharacter)
{
    const struct {
        const char* what;
        std::string text;
        // What the named place holds.
        const char* at;
    } rows[] = {
        {"an end tag of another element", "<SKIN>\n<A/>\n  <B></C>\n</SKIN>\n", "C>"},
        {"an attribute without white space before it", "<SKIN>\n<A x=\"1\"y=\"2\"/>\n</SKIN>\n", "y="},
        {"a raw < in a value over several lines, told at its tag's end",
         "<SKIN>\n<A script=\"a\n  b < c\n  d\"\n   y=\"2\"/>\n</SKIN>\n", "< c"},
        {"a raw < in a value after markup that may hold quotes and <",
         "<!-- \"<\" --><SKIN><![CDATA[ ' < ]]>\n<A x='1' y='2 < 3'/>\n</SKIN>\n", "< 3"},
    };
    Write("skins/main.xml", "<SKIN><INCLUDE file=\"a/b.xml\"/></SKIN>");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        log.Clear();
        Write("skins/a/b.xml", row.text);
        EXPECT_FALSE(parser.ParseFile(folder.PathOf("skins/main.xml").c_str()));
        ASSERT_EQ(log.GetMessageCount(Core::kMessageError), 1);
        const auto* error = Tests::FirstMessageOf(log, Core::kMessageError);
        const std::string place = error->location.GetString();
        EXPECT_EQ(place.rfind("a/b.xml(", 0), 0u) << place;
        EXPECT_EQ(std::string(error->text.GetString()).rfind("XML: ", 0), 0u) << error->text.GetString();
        EXPECT_EQ(Tests::TextAtPlace(row.text, place).rfind(row.at, 0), 0u) << place << ": " << error->text.GetString();
    }
}

TEST_F(SkinParser, MissingFileGivesOneErrorAndKeepsTheLocale)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const std::string path = folder.PathOf("none.xml");
    EXPECT_FALSE(parser.ParseFile(path.c_str()));
    EXPECT_EQ(MessagesOf(log), (Messages{"0:" + path + ": file does not exist"}));
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    EXPECT_FALSE(parser.ParseFile(folder.GetPath().c_str())) << "a folder is not a file";
}

// Text parses set neither the file nor the folder variables; files set both, and an included
// file's folder is the included file's.
TEST_F(SkinParser, FileVariables)
{
    recorder.Register(parser, "X");
    EXPECT_FALSE(parser.ParseText(nullptr));
    EXPECT_TRUE(parser.ParseText("<X f=\"$_FILE_$\" d=\"$_DIR_$\" s=\"$_SYSTEM_TYPE_$ $_PROCESSOR_ARCHITECTURE_$\"/>"));
    Write("skins/sub/inc.xml", "<X f=\"$_FILE_$\" d=\"$_DIR_$\"/>");
    const std::string main = Write("skins/main.xml", "<S><INCLUDE file=\"sub/inc.xml\"/><X f=\"$_FILE_$\"/></S>");
    EXPECT_TRUE(parser.ParseFile(main.c_str()));
    const std::string skins = folder.PathOf("skins");
    EXPECT_EQ(recorder.events,
              (Events{"+X d=$_DIR_$ f=$_FILE_$ s=Linux x64", "-X", "+X d=" + skins + "/sub/ f=" + skins + "/sub/inc.xml",
                      "-X", "+X f=" + main, "-X"}));
}

TEST_F(SkinParser, BuiltInFoldersComeFromTheUserFolders)
{
    recorder.Register(parser, "X");
    EXPECT_TRUE(parser.ParseText("<X d=\"$_USER_DOCUMENTS_PATH_$\" p=\"$_PROGRAM_FILES_PATH_$\" "
                                 "p86=\"$_PROGRAM_FILES_PATH_X86_$\" p64=\"$_PROGRAM_FILES_PATH_X64_$\"/>"));
    const std::string programs = Platform::GetProgramFilesFolder();
    EXPECT_EQ(recorder.events.at(0), "+X d=" + Platform::GetDocumentsFolder() + " p=" + programs + " p64=" + programs +
                                         " p86=" + programs);
}

class CLocaleReader : public AppEngine::CSkinParser::IStartElementCommand {
public:
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        read = std::strtod(attributes.GetAttribute("v"), nullptr);
        return true;
    }
    double read = 0.0;
};

// The parse reads numbers with a decimal point on its own thread only.
TEST_F(SkinParser, NumbersReadInTheClassicLocaleOnTheParsingThreadOnly)
{
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (german == static_cast<locale_t>(0))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const locale_t previous = uselocale(german);
    auto* reader = new CLocaleReader;
    parser.RegisterStartElementCommand("N", reader);
    std::string otherThreadDecimal;
    EXPECT_TRUE(parser.ParseText("<N v=\"2.5\"/>"));
    std::thread other([&] { otherThreadDecimal = localeconv()->decimal_point; });
    other.join();
    EXPECT_EQ(reader->read, 2.5);
    EXPECT_STREQ(localeconv()->decimal_point, ",") << "the thread's own locale is back";
    EXPECT_EQ(otherThreadDecimal, ".") << "other threads keep theirs";
    uselocale(previous);
    freelocale(german);
}

TEST_F(SkinParser, FileExistenceIsCached)
{
    const std::string path = folder.PathOf("late.xml");
    EXPECT_FALSE(parser.FileExists(path.c_str()));
    Write("late.xml", "<X/>");
    EXPECT_FALSE(parser.FileExists(path.c_str())) << "a file missing once stays missing for the parser";
    EXPECT_FALSE(parser.FileExists(""));
    EXPECT_FALSE(parser.FileExists(nullptr));
    EXPECT_FALSE(parser.FileExists(folder.GetPath().c_str()));
}

// Folders are listed to answer for names that are not there; a name that is listed is still
// asked of the file system, so links count as their targets.
TEST_F(SkinParser, FileExistenceAnswersAsTheFileSystemDoes)
{
    Write("skin/knob.png", "png");
    std::filesystem::create_directories(folder.PathOf("skin/states"));
    std::filesystem::create_symlink(folder.PathOf("skin/knob.png"), folder.PathOf("skin/linked.png"));
    std::filesystem::create_symlink(folder.PathOf("skin/gone.png"), folder.PathOf("skin/dangling.png"));
    struct Row {
        const char* name;
        bool exists;
    };
    for (const Row& row : {Row{"skin/knob.png", true}, Row{"skin/knob_hover.png", false}, Row{"skin/states", false},
                           Row{"skin/linked.png", true}, Row{"skin/dangling.png", false},
                           Row{"nowhere/knob.png", false}})
        EXPECT_EQ(parser.FileExists(folder.PathOf(row.name).c_str()), row.exists) << row.name;

    EXPECT_TRUE(parser.ParseText("<X/>"));
    Write("skin/knob_pushed.png", "png");
    EXPECT_TRUE(parser.FileExists(folder.PathOf("skin/knob_pushed.png").c_str())) << "written after the folder was listed";
}

TEST_F(SkinParser, ElementCommandsSeeTheLineAndElementName)
{
    struct CProbe : AppEngine::CSkinParser::IStartElementCommand {
        explicit CProbe(AppEngine::CSkinParser& parser) : parser(parser) {}
        bool Execute(const Containers::IConstNamedAttributes&) override
        {
            seen.push_back(std::string(parser.GetCurrentElementName()) + "@" + std::to_string(parser.GetCurrentLineNumber()));
            return true;
        }
        AppEngine::CSkinParser& parser;
        std::vector<std::string> seen;
    };
    auto* probe = new CProbe(parser);
    parser.RegisterStartElementCommand("P", probe);
    EXPECT_TRUE(parser.ParseText("<S>\n\n<P/>\n</S>"));
    EXPECT_EQ(probe->seen, (Events{"P@3"}));
    EXPECT_EQ(parser.GetCurrentLineNumber(), 0u) << "no locator between parses";
}

// Documents reach nothing outside themselves: an external DTD that would add an attribute is
// not read. Entities expand within a bound.
TEST_F(SkinParser, DocumentsReadNothingOutsideThemselves)
{
    const std::string dtd = Write("ext.dtd", "<!ATTLIST X v CDATA \"SECRET\">");
    recorder.Register(parser, "X");
    const std::string text = "<!DOCTYPE X SYSTEM \"file://" + dtd + "\"><X/>";
    parser.ParseText(text.c_str());
    EXPECT_EQ(recorder.events, (Events{"+X", "-X"}));

    // Each entity refers ten times to the one before: a billion expansions unbounded.
    std::string laughs = "<!DOCTYPE X [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><X v=\"&l9;\"/>";
    EXPECT_FALSE(parser.ParseText(laughs.c_str()));
    EXPECT_FALSE(MessagesOf(log, Core::kMessageError).empty());
}

// An included file that is not XML fails the load like any other fault, at its place; the
// including document's reader carries on. A file that is no regular file is not read at all.
TEST_F(SkinParser, AnIncludedFileThatIsNotXmlFailsTheLoadAtItsPlace)
{
    std::string up;
    for (int i = 0; i < 16; ++i)
        up += "../";
    std::string longUp;
    for (int i = 0; i < 100000; ++i)
        longUp += "../";
    const struct {
        const char* what;
        std::string include;
        std::string contents;
        // The first error's text and place (a prefix of it).
        std::string error;
        std::string place;
    } rows[] = {
        {"an empty file", "a/b.xml", "", "XML: ", "a/b.xml(1:"},
        {"plain text", "a/b.xml", "just words\n", "XML: ", "a/b.xml(1:"},
        {"a file of the system above the root", up + "etc/passwd", "", "XML: ", "/etc/passwd(1:"},
        {"a device above the root", up + "dev/zero", "", "/dev/zero: not a regular file", "main.xml(2:"},
        // Refused before anything resolves it: a hundred thousand parents took seconds.
        {"a path longer than a path can be", longUp + "etc/passwd", "", "INCLUDE: file path longer than 4096 bytes",
         "main.xml(2:"},
    };
    recorder.Register(parser, "E");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        log.Clear();
        recorder.events.clear();
        Write("skins/a/b.xml", row.contents);
        Write("skins/main.xml", "<SKIN>\n  <INCLUDE file=\"" + row.include + "\"/><E/>\n</SKIN>");
        EXPECT_FALSE(parser.ParseFile(folder.PathOf("skins/main.xml").c_str()));
        const auto* error = Tests::FirstMessageOf(log, Core::kMessageError);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(std::string(error->text.GetString()).rfind(row.error, 0), 0u) << error->text.GetString();
        EXPECT_EQ(std::string(error->location.GetString()).rfind(row.place, 0), 0u) << error->location.GetString();
        EXPECT_EQ(MessagesOf(log, Core::kMessageError).size(), 1u) << "the reader's own fault only";
        EXPECT_EQ(recorder.events, (Events{"+E", "-E"})) << "the including document goes on";
    }
}

// A FIFO would wait for a writer as long as none comes, as the skin or as a file it includes.
TEST_F(SkinParser, AFifoIsNoSkinFile)
{
    if (Tests::RanCurrentTestBounded(60))
        return;
    const std::string fifo = folder.PathOf("fifo.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(parser.ParseFile(fifo.c_str()));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{fifo + ": not a regular file"}));

    log.Clear();
    const std::string main = Write("main.xml", "<SKIN><INCLUDE file=\"fifo.xml\"/></SKIN>");
    EXPECT_FALSE(parser.ParseFile(main.c_str()));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{fifo + ": not a regular file"}));
}

} // namespace
