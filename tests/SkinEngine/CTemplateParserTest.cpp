#include "SkinParserTestSupport.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"

#include <gtest/gtest.h>

using namespace Zorvik;
using Zorvik::Tests::MessagesOf;

namespace {

using Events = std::vector<std::string>;
using Messages = std::vector<std::string>;

class SkinTemplates : public ::testing::Test, public Tests::CSkinParserFixture {
protected:
    SkinTemplates()
    {
        for (const char* name : {"P", "Q", "R", "KNOB", "TEMPLATE_INNER_CONTENT"})
            recorder.Register(parser, name);
    }
};

TEST_F(SkinTemplates, CallsPlayTheirContentAroundTheirChildren)
{
    struct Row {
        const char* what;
        const char* body;
        const char* call;
        Events events;
    };
    const Row rows[] = {
        {"children at the mark", "<P><TEMPLATE_INNER_CONTENT/><Q/></P>", "<T><R/></T>",
         {"+P", "+R", "-R", "+Q", "-Q", "-P"}},
        {"no children", "<P><TEMPLATE_INNER_CONTENT/><Q/></P>", "<T/>", {"+P", "+Q", "-Q", "-P"}},
        {"no mark: children after the content", "<P><Q/></P>", "<T><R/></T>", {"+P", "+Q", "-Q", "-P", "+R", "-R"}},
        {"parameters and defaults", "<P size=\"$size$\" w=\"$w$\"/>", "<T size=\"20\"/><T/>",
         {"+P size=20 w=10", "-P", "+P size=10 w=10", "-P"}},
    };
    for (const Row& row : rows) {
        Tests::CSkinParserFixture fixture;
        for (const char* name : {"P", "Q", "R"})
            fixture.recorder.Register(fixture.parser, name);
        const std::string text = std::string("<S><TEMPLATE id=\"T\" size=\"10\" w=\"10\">") + row.body + "</TEMPLATE>" + row.call + "</S>";
        EXPECT_TRUE(fixture.parser.ParseText(text.c_str())) << row.what;
        EXPECT_EQ(fixture.recorder.events, row.events) << row.what;
    }
}

TEST_F(SkinTemplates, ATemplateNamedLikeAnElementIsPlayedInstead)
{
    EXPECT_TRUE(parser.ParseText("<S><TEMPLATE id=\"KNOB\"><P/></TEMPLATE><KNOB/></S>"));
    EXPECT_EQ(recorder.events, (Events{"+P", "-P"}));
}

TEST_F(SkinTemplates, ASecondMarkIsAnOrdinaryElement)
{
    EXPECT_TRUE(parser.ParseText("<S><TEMPLATE id=\"T\"><TEMPLATE_INNER_CONTENT/><TEMPLATE_INNER_CONTENT/></TEMPLATE>"
                                 "<T><R/></T></S>"));
    EXPECT_EQ(recorder.events, (Events{"+R", "-R", "+TEMPLATE_INNER_CONTENT", "-TEMPLATE_INNER_CONTENT"}));
    EXPECT_EQ(MessagesOf(log, Core::kMessageWarning),
              (Messages{"TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE"}));
}

// A refused TEMPLATE swallows its body, ends included: they never reach the commands.
TEST_F(SkinTemplates, RefusedTemplatesSwallowTheirBody)
{
    EXPECT_FALSE(parser.ParseText("<S><TEMPLATE><P><Q/></P></TEMPLATE><TEMPLATE id=\"T\"/><TEMPLATE id=\"T\"><P/></TEMPLATE>"
                                  "<T/><KNOB/></S>"));
    EXPECT_EQ(recorder.events, (Events{"+KNOB", "-KNOB"}));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError),
              (Messages{"id attribute missing in template definition.", "'T': template already defined."}));
}

TEST_F(SkinTemplates, SelfCallsStopAfter128Instances)
{
    EXPECT_FALSE(parser.ParseText("<S><TEMPLATE id=\"T\"><T/></TEMPLATE><T/><KNOB/></S>"));
    EXPECT_EQ(MessagesOf(log, Core::kMessageWarning),
              (Messages{"Recursion detected: 'T has been recursively instantiated more than 128 times."}));
    EXPECT_EQ(recorder.events, (Events{"+KNOB", "-KNOB"}));
}

TEST_F(SkinTemplates, PreprocessTextUsesTheRunningCallsParameters)
{
    struct CPreprocess : AppEngine::CSkinParser::IStartElementCommand {
        explicit CPreprocess(AppEngine::CSkinParser& parser) : parser(parser) {}
        bool Execute(const Containers::IConstNamedAttributes&) override
        {
            char* text = nullptr;
            parser.PreprocessText("$p$ $index$ $v$ $outer$", text);
            seen.push_back(text);
            delete[] text;
            return true;
        }
        AppEngine::CSkinParser& parser;
        std::vector<std::string> seen;
    };
    auto* command = new CPreprocess(parser);
    parser.RegisterStartElementCommand("SCRIPT", command);
    EXPECT_TRUE(parser.ParseText("<S><VARIABLE id=\"v\" value=\"V\"/>"
                                 "<TEMPLATE id=\"I\"><SCRIPT/></TEMPLATE>"
                                 "<TEMPLATE id=\"T\"><REPEAT count=\"1\"><SCRIPT/><I/></REPEAT></TEMPLATE>"
                                 "<T p=\"P\" outer=\"O\"/></S>"));
    EXPECT_EQ(command->seen, (Events{"P 0 V O", "$p$ $index$ V $outer$"}))
        << "an inner call sees its own parameters only";
}

// Records the content of REC elements and plays it into its own events at the element's end.
class CRecordingCommands : public AppEngine::IParserElementHandler {
public:
    explicit CRecordingCommands(AppEngine::CSkinParser& parser) : m_parser(parser)
    {
        parser.RegisterStartElementCommand("REC", new TStart(this, &CRecordingCommands::Start));
        parser.RegisterEndElementCommand("REC", new TEnd(this, &CRecordingCommands::End));
    }
    bool HandleStartElement(const char* name, Containers::INamedAttributes& attributes) override
    {
        events.push_back(std::string("+").append(Tests::DescribeElement(name, attributes)));
        return true;
    }
    bool HandleEndElement(const char* name) override
    {
        events.push_back(std::string("-") + name);
        return true;
    }

    Events events;
    void* user = nullptr;

private:
    using TStart = Core::TArgReturnCommand<CRecordingCommands, bool, const Containers::IConstNamedAttributes&>;
    using TEnd = Core::TReturnCommand<CRecordingCommands, bool>;
    bool Start(const Containers::IConstNamedAttributes&)
    {
        m_parser.StartRecording(this);
        m_parser.StartRecording(nullptr);
        return true;
    }
    bool End()
    {
        std::unique_ptr<AppEngine::IParsedTemplate> recorded(m_parser.StopRecording(&user));
        if (recorded == nullptr)
            return false;
        Containers::CNamedAttributes parameters;
        parameters.SetAttribute("n", "played");
        std::unique_ptr<AppEngine::IParsedTemplateInstance> instance(recorded->CreateInstance(parameters, this));
        return instance->Play();
    }
    AppEngine::CSkinParser& m_parser;
};

TEST_F(SkinTemplates, RecordingsKeepContentAfterThePreprocessor)
{
    CRecordingCommands recording(parser);
    EXPECT_TRUE(parser.ParseText("<S><VARIABLE id=\"v\" value=\"V\"/>"
                                 "<TEMPLATE id=\"T\"><P a=\"$a$\"><TEMPLATE_INNER_CONTENT/><Q/></P></TEMPLATE>"
                                 "<REC><T a=\"1\"><R v=\"$v$\" n=\"$n$\"/></T><P/></REC><KNOB/></S>"));
    EXPECT_EQ(recording.events, (Events{"+P a=1", "+R n=played v=V", "-R", "+Q", "-Q", "-P", "+P", "-P"}));
    EXPECT_EQ(recorder.events, (Events{"+KNOB", "-KNOB"})) << "recorded elements reach no command";
    EXPECT_EQ(recording.user, &recording) << "a second StartRecording is ignored";
    void* user = &recording;
    EXPECT_EQ(parser.StopRecording(&user), nullptr);
    EXPECT_EQ(user, nullptr);
}

} // namespace
