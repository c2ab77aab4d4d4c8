// Hostile skins end: every bound logs one error, makes the parse false and stops what it bounds.
#include "SkinParserTestSupport.h"

#include "Zorvik/Core/IMessageLog.h"

#include <gtest/gtest.h>

using namespace Zorvik;
using Zorvik::Tests::MessagesOf;

namespace {

using Events = std::vector<std::string>;
using Messages = std::vector<std::string>;

// A fixture on both gtest's Test and the parser fixture, so every test gets its own parser, memory
// log, recorder and temporary folder. Tests that need a second parse with a fresh state make
// another CSkinParserFixture as a local.
class SkinParserLimits : public ::testing::Test, public Tests::CSkinParserFixture {
protected:
    // Only E gets commands here, so the event lists show E elements alone; S, A, B and F pass
    // without a trace. Whatever number of events a test expects therefore counts E starts and
    // ends.
    SkinParserLimits() { recorder.Register(parser, "E"); }
};

TEST_F(SkinParserLimits, IncludeLoopsAreRefused)
{
    // The second opening of self.xml is refused while the first is still being read. The refusal
    // costs only that INCLUDE: the E after it is played once, by the outer reading.
    const std::string self = Write("self.xml", "<S><INCLUDE file=\"self.xml\"/><E/></S>");
    EXPECT_FALSE(parser.ParseFile(self.c_str()));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{self + ": file is already being read (include loop)"}));
    EXPECT_EQ(recorder.events, (Events{"+E", "-E"}));

    // The loop can also span two files: a.xml reads b.xml, which asks for a.xml while that is
    // still open. The error names the file refused, a.xml, not the one that holds the INCLUDE.
    Tests::CSkinParserFixture pair;
    const std::string a = pair.Write("a.xml", "<A><INCLUDE file=\"b.xml\"/></A>");
    const std::string b = pair.Write("b.xml", "<B><INCLUDE file=\"a.xml\"/></B>");
    EXPECT_FALSE(pair.parser.ParseFile(a.c_str()));
    EXPECT_EQ(MessagesOf(pair.log, Core::kMessageError), (Messages{a + ": file is already being read (include loop)"}));
}

TEST_F(SkinParserLimits, IncludesNestAt64Files)
{
    const auto fileName = [](int i) { return std::string("f").append(std::to_string(i)).append(".xml"); };
    // Each of f0 to f69 includes the next, so no file is read twice and the loop check stays out
    // of the way. f0 to f63 are the 64 files allowed, and f64 is the first one refused.
    for (int i = 0; i < 70; ++i)
        Write(fileName(i), "<F><INCLUDE file=\"" + fileName(i + 1) + "\"/></F>");
    // The only E lies at the far end of the chain, so an empty event list shows that nothing past
    // the refused file was read.
    Write("f70.xml", "<E/>");
    EXPECT_FALSE(parser.ParseFile(folder.PathOf("f0.xml").c_str()));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{folder.PathOf("f64.xml") + ": includes nested deeper than 64 files"}));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(SkinParserLimits, ElementsNestAt256Levels)
{
    std::string text;
    // The text is well formed, with 300 starts and 300 ends, so depth is the only thing wrong with
    // it. The first 256 starts reach the recorder and the next one stops the parse, before the
    // first end tag is read.
    for (int i = 0; i < 300; ++i)
        text += "<E>";
    for (int i = 0; i < 300; ++i)
        text += "</E>";
    EXPECT_FALSE(parser.ParseText(text.c_str()));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{"Parsing stopped: elements nested deeper than 256 levels"}));
    EXPECT_EQ(recorder.events.size(), 256u) << "the starts before the bound, no end: the parse stopped";
}

// A template that calls itself twice would play 2^128 elements.
TEST_F(SkinParserLimits, ElementStartsStopAtAHundredThousand)
{
    // The E stands after the template call, outside the recursion. No event for it shows that the
    // bound ends the whole parse and not just the template.
    EXPECT_FALSE(parser.ParseText("<S><TEMPLATE id=\"T\"><T/><T/></TEMPLATE><T/><E/></S>"));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{"Parsing stopped: more than 100000 elements"}));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(SkinParserLimits, RepeatPlaysAreBounded)
{
    // Three counts that are refused: 65537 is one above the bound, 0/0 has no value, and the
    // product of 10^12 is reported as an invalid formula and not as too many plays. Each REPEAT is
    // skipped with its own E, and the parse goes on to the last E, which gives the only two
    // events.
    EXPECT_FALSE(parser.ParseText("<S><REPEAT count=\"65537\"><E/></REPEAT><REPEAT count=\"0/0\"><E/></REPEAT>"
                                  "<REPEAT count=\"1000000*1000000\"><E/></REPEAT><E/></S>"));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError),
              (Messages{"REPEAT: more than 65536 plays", "Line 1:'0/0' is an invalid formula.",
                        "Line 1:'1000000*1000000' is an invalid formula."}));
    EXPECT_EQ(recorder.events, (Events{"+E", "-E"}));

    Tests::CSkinParserFixture empty;
    // The bound is lowered to 10000 so that 20000 plays, a count REPEAT itself accepts, run into
    // the element bound instead.
    empty.parser.SetMaxElementStarts(10000);
    EXPECT_FALSE(empty.parser.ParseText("<S><REPEAT count=\"20000\"></REPEAT></S>"));
    EXPECT_EQ(MessagesOf(empty.log, Core::kMessageError), (Messages{"Parsing stopped: more than 10000 elements"}))
        << "each play of a body counts, even an empty one";

    Tests::CSkinParserFixture nested;
    nested.recorder.Register(nested.parser, "E");
    // The first pair plays 128 * 128 = 16384 times, under 65536; the second would play 65536 * 2 =
    // 131072 times, though each count is allowed on its own.
    EXPECT_FALSE(nested.parser.ParseText("<S><REPEAT count=\"128\"><REPEAT count=\"128\"><E/></REPEAT></REPEAT>"
                                         "<REPEAT count=\"65536\"><REPEAT count=\"2\"><E/></REPEAT></REPEAT><E/></S>"));
    EXPECT_EQ(MessagesOf(nested.log, Core::kMessageError),
              (Messages{"Parsing stopped: nested REPEATs play more than 65536 times"}));
    // Each of the 16384 plays writes a start and an end, 32768 events in all. The exact number
    // also shows that neither the second pair nor the E after it played anything.
    EXPECT_EQ(nested.recorder.events.size(), 2u * 128 * 128) << "128 times 128 plays are allowed, 65536 times 2 not";
}

// A REPEAT whose count cannot be read fails once, skipped with its content, however many plays
// around it would meet it again; one whose count reads as a number nothing plays, negative or
// empty, counts as one play for the nested bound, and the element bound ends the plays around it.
TEST_F(SkinParserLimits, MalformedRepeatCountsFailOnce)
{
    // Each row gives the attributes of the innermost REPEAT and the complete list of errors, so a
    // message repeated by the plays around it would fail the row.
    const struct {
        const char* attributes;
        Messages errors;
    } rows[] = {
        {"count=\"65536:\"", {"Line 1:'65536:' is an invalid formula."}},
        {"count=\"12 plays\"", {"Line 1:'12 plays' is an invalid formula."}},
        {"count=\"1e9\"", {"Line 1:'1e9' is an invalid formula."}},
        {"count=\"1000000000\"", {"REPEAT: more than 65536 plays"}},
        {"count=\"2\" start=\"1x\"", {"Line 1:'1x' is an invalid formula."}},
        {"index_list=\"$big$\"", {"REPEAT: more than 65536 plays"}},
        {"count=\"-5\"", {"Parsing stopped: more than 20000 elements"}},
        {"count=\"\"", {"Parsing stopped: more than 20000 elements"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attributes);
        Tests::CSkinParserFixture fixture;
        fixture.recorder.Register(fixture.parser, "E");
        fixture.parser.SetMaxElementStarts(20000);
        // The list runs from 0 to 65536, which is 65537 entries, one more than a REPEAT may play.
        // It is used by the index_list row.
        std::string big = "0";
        for (int i = 1; i <= 65536; ++i)
            big += ";" + std::to_string(i);
        // The two outer REPEATs make 256 * 256 = 65536 plays, exactly the nested bound. An inner
        // count taken as one play keeps the product there, so the rows with -5 and an empty count
        // get past that bound and run until 20000 elements.
        const std::string text = "<S><VARIABLE id=\"big\" value=\"" + big + "\"/><REPEAT count=\"256\"><REPEAT count=\"256\">"
                                 "<E i=\"$index$\"/><REPEAT " + row.attributes + "><E/></REPEAT></REPEAT></REPEAT><E/></S>";
        EXPECT_FALSE(fixture.parser.ParseText(text.c_str()));
        EXPECT_EQ(MessagesOf(fixture.log, Core::kMessageError), row.errors);
        // For a refused count the outer REPEATs do not go on to their second play: E with index 0
        // appears once, then the E behind them all. The rows stopped by the element bound are
        // checked by their error alone.
        if (row.errors.front().find("Parsing stopped") == std::string::npos) {
            EXPECT_EQ(fixture.recorder.events, (Events{"+E i=0", "-E", "+E", "-E"}))
                << "one play of each REPEAT around the refused one, then the rest of the skin";
        }
    }
}

// Values longer than 1 MB, read or made by substitution, stop the parse before any command sees
// them; so do files over 16 MB and more than 64 MB of files in one parse.
TEST_F(SkinParserLimits, SizesAreBounded)
{
    // Exactly 1048576 bytes, the longest value allowed; the first row adds one more x to pass the
    // bound.
    const std::string megabyte(std::size_t{1} << 20, 'x');
    // The value starts at 8 bytes and doubles with each VARIABLE. After 17 doublings it has 8 *
    // 2^17 = 1048576 bytes, still allowed; the 18th makes 2 MB and stops the parse there, which is
    // why the error names VARIABLE and not E.
    std::string doubling = "<S><VARIABLE id=\"v\" value=\"xxxxxxxx\"/>";
    for (int i = 0; i < 20; ++i)
        doubling += "<VARIABLE id=\"v\" value=\"$v$$v$\"/>";
    // The value alone has 16 MB, so the markup around it takes the file over the bound.
    const std::string big = Write("big.xml", "<S v=\"" + std::string(std::size_t{16} << 20, 'x') + "\"/>");
    // The bulk is in a comment, so no attribute bound applies and the file is small enough by
    // itself. Four readings make about 60 MB; the fifth would make 75 MB and is refused.
    const std::string fifteen = Write("fifteen.xml", "<S><!--" + std::string(std::size_t{15} << 20, 'x') + "--></S>");
    const struct {
        std::string text;
        std::string error;
    } rows[] = {
        {"<S><E v=\"" + megabyte + "x\"/></S>", "Parsing stopped: attribute 'v' of 'E' longer than 1048576 bytes"},
        {doubling + "<E v=\"$v$\"/></S>", "Parsing stopped: attribute 'value' of 'VARIABLE' longer than 1048576 bytes"},
        {"<S><TEMPLATE id=\"T\" p=\"\"><E v=\"$p$$p$\"/></TEMPLATE><T p=\"" + megabyte.substr(1) + "\"/></S>",
         "Parsing stopped: attribute 'v' of 'E' longer than 1048576 bytes"},
        {"<S><INCLUDE file=\"big.xml\"/><E/></S>", big + ": file larger than 16777216 bytes"},
        {"<S><REPEAT count=\"5\"><INCLUDE file=\"fifteen.xml\"/></REPEAT><E/></S>",
         fifteen + ": more than 67108864 bytes of skin files read"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        log.Clear();
        recorder.events.clear();
        // The skin is written beside big.xml and fifteen.xml, so its INCLUDEs can name them
        // without a path.
        const std::string path = Write("skin.xml", row.text);
        EXPECT_FALSE(parser.ParseFile(path.c_str()));
        const Messages errors = MessagesOf(log, Core::kMessageError);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), row.error);
        EXPECT_EQ(errors.size(), 1u) << errors.back();
        // Both sides are yes or no and must agree: a row whose error is about an attribute expects
        // no event at all, a row about a file expects the E behind the INCLUDE.
        EXPECT_EQ(recorder.events.empty(), row.error.find("attribute") != std::string::npos)
            << "a value too long reaches no command; a file refused leaves the rest to read";
    }
}

// What a parse cut short leaves (a paused template call, local variables, a recording) is
// gone when the next parse begins.
TEST_F(SkinParserLimits, LeftoversOfAParseCutShortAreEmptied)
{
    recorder.Register(parser, "P");
    // The text ends with both E elements, P, T and S open, which fails the parse while the
    // template waits at its inner content and l is still defined.
    EXPECT_FALSE(parser.ParseText("<S><TEMPLATE id=\"T\"><P><TEMPLATE_INNER_CONTENT/></P></TEMPLATE>"
                                  "<E><LOCAL_VARIABLE id=\"l\" value=\"1\"/><T><E>"));
    recorder.events.clear();
    EXPECT_TRUE(parser.ParseText("<S><E v=\"[$l$]\"/></S>"));
    // With l gone, $l$ has no value and stays as written; a variable left over from the first
    // parse would give v=[1].
    EXPECT_EQ(recorder.events, (Events{"+E v=[$l$]", "-E"}));
}

} // namespace
