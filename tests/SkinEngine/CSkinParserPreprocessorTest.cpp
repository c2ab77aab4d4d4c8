/*
 * Feeds small skins to the parser and checks how repeats, variables and includes are resolved
 * before elements reach their commands. A recorder registered for chosen element names turns what
 * is played into events, "+E" with its attributes at the start and "-E" at the end; elements that
 * are not registered, such as S, leave no trace. Tests then compare the event list, the parse
 * result and the logged messages. Table tests make a new fixture per row, so that events and
 * messages do not add up.
 */
#include "SkinParserTestSupport.h"

#include "Zorvik/Core/IMessageLog.h"

#include <gtest/gtest.h>

using namespace Zorvik;
using Zorvik::Tests::MessagesOf;

namespace {

class SkinPreprocessor : public ::testing::Test, public Tests::CSkinParserFixture {
protected:
    SkinPreprocessor() { recorder.Register(parser, "E"); }
};

using Events = std::vector<std::string>;
using Messages = std::vector<std::string>;

TEST_F(SkinPreprocessor, RepeatPlaysItsBodyPerIndex)
{
    struct Row {
        const char* repeat;
        Events events;
        Messages warnings;
        bool result;
    };
    // The count is a formula whose result is cut to a whole number, so "2*2" gives four passes and
    // "2.9" gives two. The index begins at start: three passes from -1 give -1, 0 and 1. In an
    // index list empty entries count, also after the last semicolon, so "a;" plays twice. An
    // invalid count plays nothing and fails the parse.
    const Row rows[] = {
        {"count=\"3\" start=\"-1\" index_name=\"k\"", {"+E i=-1", "-E", "+E i=0", "-E", "+E i=1", "-E"}, {}, true},
        {"count=\"0\"", {}, {}, true},
        {"count=\"2*2\" index_name=\"k\"", {"+E i=0", "-E", "+E i=1", "-E", "+E i=2", "-E", "+E i=3", "-E"}, {}, true},
        {"count=\"2.9\" index_name=\"k\"", {"+E i=0", "-E", "+E i=1", "-E"}, {}, true},
        {"index_list=\"a;;b\" count=\"5\" index_name=\"k\"", {"+E i=a", "-E", "+E i=", "-E", "+E i=b", "-E"},
         {"REPEAT: index_list attribute overrides count attribute"}, true},
        {"index_list=\"a;\" index_name=\"k\"", {"+E i=a", "-E", "+E i=", "-E"}, {}, true},
        {"count=\"(\" index_name=\"k\"", {}, {}, false},
    };
    for (const Row& row : rows) {
        Tests::CSkinParserFixture fixture;
        fixture.recorder.Register(fixture.parser, "E");
        const std::string text = std::string("<S><REPEAT ") + row.repeat + "><E i=\"$k$\"/></REPEAT></S>";
        EXPECT_EQ(fixture.parser.ParseText(text.c_str()), row.result) << row.repeat;
        EXPECT_EQ(fixture.recorder.events, row.events) << row.repeat;
        EXPECT_EQ(MessagesOf(fixture.log, Core::kMessageWarning), row.warnings) << row.repeat;
    }
}

TEST_F(SkinPreprocessor, NestedRepeatsGiveEveryPairInnerFastest)
{
    EXPECT_TRUE(parser.ParseText("<S><REPEAT count=\"2\" index_name=\"i\"><REPEAT count=\"2\" index_name=\"j\">"
                                 "<E v=\"$i$$j$\"/></REPEAT></REPEAT></S>"));
    EXPECT_EQ(recorder.events, (Events{"+E v=00", "-E", "+E v=01", "-E", "+E v=10", "-E", "+E v=11", "-E"}));
    // The recorder keeps adding to its list, so it is emptied before the second parse.
    recorder.events.clear();
    // Neither repeat names its index, so both use "index". The four passes show 0, 0, 1, 1, which
    // are the outer values.
    EXPECT_TRUE(parser.ParseText("<S><REPEAT count=\"2\"><REPEAT count=\"2\"><E v=\"$index$\"/></REPEAT></REPEAT></S>"));
    EXPECT_EQ(recorder.events, (Events{"+E v=0", "-E", "+E v=0", "-E", "+E v=1", "-E", "+E v=1", "-E"}))
        << "with one index name the outer value is used inside";
}

TEST_F(SkinPreprocessor, VariableFormulas)
{
    struct Row {
        const char* formula;
        const char* value; // of x afterwards
        bool result;
    };
    // Results are written without trailing zeros or an exponent. 0.1 shows the digits of the
    // nearest double and not the text that was typed. An invalid formula keeps the old value and
    // does not fall back to the value attribute.
    const Row rows[] = {
        {"1/4", "0.25", true},
        {"6/2", "3", true},
        {"0.1", "0.10000000000000000555", true},
        {"1000000*1000000", "1000000000000", true},
        {"(", "old", false},
    };
    for (const Row& row : rows) {
        Tests::CSkinParserFixture fixture;
        fixture.recorder.Register(fixture.parser, "E");
        const std::string text = std::string("<S><VARIABLE id=\"x\" value=\"old\"/><VARIABLE id=\"x\" override=\"true\" formula=\"") +
                                 row.formula + "\" value=\"ignored\"/><E x=\"$x$\"/></S>";
        EXPECT_EQ(fixture.parser.ParseText(text.c_str()), row.result) << row.formula;
        // The element is played even in the row that fails: an invalid formula makes the parse
        // return false but does not stop it.
        EXPECT_EQ(fixture.recorder.events.at(0), std::string("+E x=") + row.value) << row.formula;
        if (!row.result) {
            EXPECT_EQ(MessagesOf(fixture.log, Core::kMessageError),
                      (Messages{std::string("x:'") + row.formula + "' is an invalid formula."}));
        }
    }
}

TEST_F(SkinPreprocessor, VariableOverridesAndErrors)
{
    // Both redefinitions of "v" take effect, but only the exact text "true" silences the warning,
    // so "True" still warns. A variable without a value is empty, and the one without an id is the
    // error that makes the parse fail.
    EXPECT_FALSE(parser.ParseText("<S><VARIABLE id=\"v\" value=\"1\"/><VARIABLE id=\"v\" value=\"2\" override=\"true\"/>"
                                  "<VARIABLE id=\"v\" value=\"3\" override=\"True\"/><VARIABLE value=\"4\"/>"
                                  "<VARIABLE id=\"w\"/><E v=\"$v$\" w=\"[$w$]\"/></S>"));
    EXPECT_EQ(recorder.events.at(0), "+E v=3 w=[]");
    EXPECT_EQ(MessagesOf(log, Core::kMessageWarning), (Messages{"v variable already in use. New definition will overwrite previous one."}));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{"mandatory id for VARIABLE attribute empty or missing"}));
}

TEST_F(SkinPreprocessor, VariablesSetBeforeAParseLastOneParse)
{
    parser.SetVariable("pre", "P");
    EXPECT_TRUE(parser.ParseText("<E v=\"$pre$\"/>"));
    EXPECT_TRUE(parser.ParseText("<E v=\"$pre$\"/>"));
    // In the second parse the variable is unknown, and an unknown name stays in the text as
    // written, dollar signs included.
    EXPECT_EQ(recorder.events, (Events{"+E v=P", "-E", "+E v=$pre$", "-E"}));
}

TEST_F(SkinPreprocessor, LocalVariablesLiveUntilTheEnclosingElementEnds)
{
    // G is recorded as well, so the events show where the enclosing element ends.
    recorder.Register(parser, "G");
    EXPECT_TRUE(parser.ParseText("<S><VARIABLE id=\"g\" value=\"global\"/>"
                                 "<G><LOCAL_VARIABLE id=\"l\" value=\"local\"/><LOCAL_VARIABLE id=\"g\" value=\"changed\"/>"
                                 "<E v=\"$l$ $g$\"/></G><E v=\"$l$ $g$\"/></S>"));
    // "l" is gone after G, so its name stays unreplaced. "g" existed before as a global variable,
    // and the local definition changed that one, so "changed" remains after G.
    EXPECT_EQ(recorder.events, (Events{"+G", "+E v=local changed", "-E", "-G", "+E v=$l$ changed", "-E"}));
}

TEST_F(SkinPreprocessor, LocalVariableInARepeatBodyLivesOnePass)
{
    EXPECT_TRUE(parser.ParseText("<S><REPEAT count=\"2\"><E v=\"[$l$]\"/><LOCAL_VARIABLE id=\"l\" value=\"$index$\"/>"
                                 "<E v=\"[$l$]\"/></REPEAT></S>"));
    // At the start of the second pass "l" is unknown again rather than still 0. The check for
    // warnings confirms it, since defining a name that is still in use would log one.
    EXPECT_EQ(recorder.events, (Events{"+E v=[$l$]", "-E", "+E v=[0]", "-E", "+E v=[$l$]", "-E", "+E v=[1]", "-E"}));
    EXPECT_TRUE(MessagesOf(log, Core::kMessageWarning).empty());
}

TEST_F(SkinPreprocessor, IncludesResolveAgainstTheRootFolder)
{
    Write("skins/sub/a.xml", "<E f=\"a\"/>");
    // "sub/a.xml" is looked up from the folder of main.xml, although the file asking for it lies
    // in "inc".
    Write("skins/inc/b.xml", "<G><INCLUDE file=\"sub/a.xml\"/><INCLUDE_ONCE file=\"sub/a.xml\"/></G>");
    // The same file by another route: $_DIR_$ stands for the folder of this file, and the path
    // through ".." is recognised as the one already read.
    Write("skins/inc/c.xml", "<G><INCLUDE_ONCE file=\"$_DIR_$../sub/a.xml\"/><INCLUDE file=\"sub/a.xml\"/></G>");
    // The second include uses a backslash, which is accepted as a separator.
    const std::string main = Write("skins/main.xml", "<S><INCLUDE file=\"inc/b.xml\"/><INCLUDE file=\"inc\\c.xml\"/></S>");
    EXPECT_TRUE(parser.ParseFile(main.c_str()));
    // Two of the events come from b.xml and one from c.xml. The plain INCLUDE in b.xml does not
    // count as a reading for INCLUDE_ONCE, which therefore still plays there and is skipped in
    // c.xml.
    EXPECT_EQ(recorder.events, (Events{"+E f=a", "-E", "+E f=a", "-E", "+E f=a", "-E"}))
        << "INCLUDE_ONCE reads a path once whichever file asks; INCLUDE reads it again";
    EXPECT_TRUE(MessagesOf(log, Core::kMessageError).empty());
}

} // namespace
