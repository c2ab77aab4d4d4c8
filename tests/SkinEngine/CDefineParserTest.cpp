/*
 * Checks skin elements that are defined on top of others. Each test parses a short skin and
 * compares the events recorded for the one registered element, KNOB, whose attributes show which
 * defaults were merged in on the way from the defined name to its base. Refused definitions are
 * judged by the logged messages and by the absence of events.
 */
#include "SkinParserTestSupport.h"

#include "Zorvik/Core/IMessageLog.h"

#include <gtest/gtest.h>

using namespace Zorvik;
using Zorvik::Tests::MessagesOf;

namespace {

class SkinDefinitions : public ::testing::Test, public Tests::CSkinParserFixture {
protected:
    // Only KNOB is recorded, so a defined element leaves an event only if its chain ends there.
    SkinDefinitions() { recorder.Register(parser, "KNOB"); }
};

using Events = std::vector<std::string>;
using Messages = std::vector<std::string>;

TEST_F(SkinDefinitions, DefinedElementsReachTheirBaseWithDefaults)
{
    EXPECT_TRUE(parser.ParseText("<S><DEFINE><MY_KNOB base_type=\"KNOB\" image=\"k.png\" size=\"$s$\"/></DEFINE>"
                                 "<VARIABLE id=\"s\" value=\"late\"/>"
                                 "<MY_KNOB param_id=\"x\"/><MY_KNOB image=\"other.png\"/></S>"));
    EXPECT_EQ(recorder.events, (Events{"+KNOB base_type=KNOB image=k.png param_id=x size=late", "-KNOB",
                                       "+KNOB base_type=KNOB image=other.png size=late", "-KNOB"}))
        << "the element's own values win; variables are substituted where the element is used";
}

TEST_F(SkinDefinitions, ChainsCollectEveryDefaultNearestFirst)
{
    EXPECT_TRUE(parser.ParseText("<S><DEFINE><A base_type=\"KNOB\" a=\"A\" both=\"A\"/><B base_type=\"A\" b=\"B\" both=\"B\"/></DEFINE>"
                                 "<B/></S>"));
    // B is the nearest definition, so its values win: "both" is B, and base_type is A, not the
    // KNOB that A itself names.
    EXPECT_EQ(recorder.events, (Events{"+KNOB a=A b=B base_type=A both=B", "-KNOB"}));
}

TEST_F(SkinDefinitions, RefusedDefinitions)
{
    // The second A lacks base_type, yet it still overrides the first, which gives both a warning
    // and an error and leaves A without a definition.
    EXPECT_FALSE(parser.ParseText("<S><DEFINE><A base_type=\"KNOB\"/><A x=\"1\"/><SELF base_type=\"SELF\"/><VARIABLE base_type=\"KNOB\"/>"
                                  "</DEFINE><A/><SELF/></S>"));
    EXPECT_TRUE(recorder.events.empty()) << "A and SELF stay undefined";
    EXPECT_EQ(MessagesOf(log, Core::kMessageError),
              (Messages{"A: invalid definition, the mandatory 'base_type' attribute is not defined",
                        "SELF: base_type cannot be the same as the defined element name.",
                        "VARIABLE: you cannot redefine reserved elements. Please choose another name for your definition"}));
    EXPECT_EQ(MessagesOf(log, Core::kMessageWarning),
              (Messages{"A: this element has already been defined. The new definition overrides the previous one."}));
}

TEST_F(SkinDefinitions, UndefineAndEndOfParseForget)
{
    // Undefining a name that was never defined is no error, and neither is using an undefined
    // element. Of the three uses of A, only the one before UNDEFINE reaches KNOB.
    EXPECT_TRUE(parser.ParseText("<S><DEFINE><A base_type=\"KNOB\"/></DEFINE><A/><UNDEFINE><A/><NEVER/></UNDEFINE><A/></S>"));
    EXPECT_TRUE(parser.ParseText("<A/>"));
    EXPECT_EQ(recorder.events, (Events{"+KNOB base_type=KNOB", "-KNOB"}));
}

// A chain that comes back to itself would make the ladders call each other without end.
TEST_F(SkinDefinitions, CyclicChainsStop)
{
    // A leads to B and B back to A, so only the depth limit ends the chain. It costs one error and
    // a false result, and the KNOB that follows is still handled.
    EXPECT_FALSE(parser.ParseText("<S><DEFINE><A base_type=\"B\"/><B base_type=\"A\"/></DEFINE><A/><KNOB/></S>"));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Messages{"A: definition chain deeper than 64 levels"}));
    EXPECT_EQ(recorder.events, (Events{"+KNOB", "-KNOB"})) << "the parse goes on";
}

} // namespace
