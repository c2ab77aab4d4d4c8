/*
 * Saves what a parser has learnt, namely paths, definitions, templates and variables, and loads it
 * into another parser. Flags given to CreatePublicState choose the parts, and the resulting object
 * writes them to a data stream or reads them back into the parser it was made from. The tests
 * check which parts are written, that a second parser can use them, and what a record with missing
 * parts does.
 */
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/SkinEngine/CSkinParserPublicState.h"

#include "Serialization/StreamFixtures.h"
#include "SkinEngine/SkinParserTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zorvik;
using AppEngine::CSkinParser;
using Serialization::CMemDataObject;
using Serialization::CXmlDataObject;

namespace {

using Events = std::vector<std::string>;
using PublicState = CSkinParser::CPublicState;

// The keys of the document's root, in order.
std::vector<std::string> TopKeys(const CXmlDataObject& document)
{
    // SaveToText hands over an array that is freed here. The keys are copied into strings because
    // the parsed document goes at the end of the function.
    char* text = nullptr;
    document.SaveToText(&text);
    const std::unique_ptr<char[]> owned(text);
    tinyxml2::XMLDocument parsed;
    parsed.Parse(text);
    std::vector<std::string> keys;
    for (const tinyxml2::XMLElement* child = parsed.RootElement()->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        keys.push_back(child->Name());
    return keys;
}

} // namespace

TEST(CSkinParserPublicState, TheFlagsChooseTheParts)
{
    Tests::CSkinParserFixture fixture;
    fixture.parser.SetRootFilePath("/skins/root");
    struct Case {
        int flags;
        std::vector<std::string> keys;
    };
    // Parts are written in a fixed order, whatever the order of the flags: the last case names the
    // variables first, yet "defines" comes first in the document.
    const Case cases[] = {
        {PublicState::RootAndCurrentFile, {"rootFilePath", "currentFile"}},
        {PublicState::AllParts, {"rootFilePath", "currentFile", "defines", "templates", "variables"}},
        {PublicState::Variables | PublicState::Definitions, {"defines", "variables"}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Serialization::ISerializable> state(fixture.parser.CreatePublicState(c.flags));
        CXmlDataObject document("State", 1);
        EXPECT_TRUE(state->SerializeTo(document)) << c.flags;
        EXPECT_EQ(c.keys, TopKeys(document)) << c.flags;
    }
}

TEST(CSkinParserPublicState, ANewParserSeesWhatTheFirstLearnt)
{
    Tests::CSkinParserFixture first;
    first.recorder.Register(first.parser, "S");
    first.parser.SetRootFilePath("/skins/root");
    // The state is taken while the content is recorded: inside the parse.
    CMemDataObject record;
    // Runs as an ordinary element command, at a moment when the variables set by the skin are
    // still defined. It holds references only, so the parser and the record must exist for the
    // whole parse.
    struct CTake : CSkinParser::IStartElementCommand {
        CSkinParser& parser;
        CMemDataObject& record;
        CTake(CSkinParser& parser, CMemDataObject& record) : parser(parser), record(record) {}
        bool Execute(const Containers::IConstNamedAttributes&) override
        {
            const std::unique_ptr<Serialization::ISerializable> state(parser.CreatePublicState(PublicState::AllParts));
            return state->SerializeTo(record);
        }
    };
    first.parser.RegisterStartElementCommand("TAKE", new CTake(first.parser, record));
    // TAKE stands last because the state holds only what came before it: the definition, the
    // template and both variables.
    ASSERT_TRUE(first.parser.ParseText("<S><DEFINE><MY_KNOB base_type=\"KNOB\" size=\"2\"/></DEFINE>"
                                       "<TEMPLATE id=\"T\" w=\"1\"><P w=\"$w$\"><TEMPLATE_INNER_CONTENT/><Q/></P></TEMPLATE>"
                                       "<VARIABLE id=\"x\" value=\"2\"/><VARIABLE id=\"a\" value=\"1\"/><TAKE/></S>"));

    Tests::CSkinParserFixture second;
    for (const char* name : {"S", "P", "Q", "R", "KNOB", "TEMPLATE_INNER_CONTENT"})
        second.recorder.Register(second.parser, name);
    // A definition the new parser holds already stays.
    Containers::CNamedAttributes own;
    own.SetAttribute("base_type", "KNOB");
    own.SetAttribute("size", "9");
    // The size differs from the recorded 2, so the events below tell which of the two definitions
    // was used.
    second.parser.GetDefinitions().AddDefinition("MY_KNOB", own);
    const std::unique_ptr<Serialization::ISerializable> state(second.parser.CreatePublicState(PublicState::AllParts));
    ASSERT_TRUE(state->DeSerializeFrom(record));
    EXPECT_STREQ("/skins/root", second.parser.GetRootFilePath());
    // T and the variables are unknown to this parser except through the loaded state. The call's
    // w="3" replaces the template's 1, and "$x$$a$" becomes 21 from x=2 and a=1.
    ASSERT_TRUE(second.parser.ParseText("<S><MY_KNOB/><T w=\"3\"><R v=\"$x$$a$\"/></T></S>"));
    // The mark plays as an element; the call's children follow the template's content.
    EXPECT_EQ((Events{"+S", "+KNOB base_type=KNOB size=9", "-KNOB", "+P w=3", "+TEMPLATE_INNER_CONTENT",
                      "-TEMPLATE_INNER_CONTENT", "+Q", "-Q", "-P", "+R v=21", "-R", "-S"}),
              second.recorder.events);
}

TEST(CSkinParserPublicState, AMissingPartFailsACompleteReadAfterTheEarlierParts)
{
    CMemDataObject record;
    record.WriteString("rootFilePath", "/skins/other");
    record.WriteString("currentFile", "/skins/other/a.xml");
    // An empty but complete list of definitions, so this part reads well and the failure comes
    // from what follows it: the record has neither templates nor variables.
    record.WriteObject("defines", ZorvikTest::FnWriter([](Serialization::IWriteDataStream& s) { return s.WriteInt32("itemsCount", 0); }));
    Tests::CSkinParserFixture fixture;
    const std::unique_ptr<Serialization::ISerializable> state(fixture.parser.CreatePublicState(PublicState::AllParts));
    EXPECT_FALSE(state->DeSerializeFrom(record));
    // A failed read is not undone: the root path was read before the missing part and stays
    // changed.
    EXPECT_STREQ("/skins/other", fixture.parser.GetRootFilePath());
    // The same record passes when it is presented as incremental, because a missing part then
    // means unchanged.
    EXPECT_TRUE(state->DeSerializeFrom(ZorvikTest::IncrementalView(record)));
}
