#include "SkinParserTestSupport.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParserToXmlString.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"

#include <gtest/gtest.h>

using namespace Zorvik;

namespace {

// Plays one element tree into a text writer, as a recorded picture is written out.
std::string WrittenAsXml(const std::string& content, int* informationCount = nullptr)
{
    Tests::CSkinParserFixture fixture;
    struct CKeep : AppEngine::CSkinParser::IStartElementCommand {
        explicit CKeep(AppEngine::CSkinParser& parser) : parser(parser) {}
        bool Execute(const Containers::IConstNamedAttributes&) override
        {
            parser.StartRecording(nullptr);
            return true;
        }
        AppEngine::CSkinParser& parser;
    };
    struct CStop : AppEngine::CSkinParser::IEndElementCommand {
        explicit CStop(AppEngine::CSkinParser& parser) : parser(parser) {}
        bool Execute() override
        {
            recorded.reset(parser.StopRecording(nullptr));
            return true;
        }
        AppEngine::CSkinParser& parser;
        std::unique_ptr<AppEngine::IParsedTemplate> recorded;
    };
    auto* stop = new CStop(fixture.parser);
    fixture.parser.RegisterStartElementCommand("PICTURE", new CKeep(fixture.parser));
    fixture.parser.RegisterEndElementCommand("PICTURE", stop);
    EXPECT_TRUE(fixture.parser.ParseText(("<PICTURE>" + content + "</PICTURE>").c_str()));
    if (stop->recorded == nullptr)
        return "(nothing recorded)";
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParserToXmlString writer(&log);
    std::unique_ptr<AppEngine::IParsedTemplateInstance> instance(
        stop->recorded->CreateInstance(Containers::CNamedAttributes(), &writer));
    EXPECT_TRUE(instance->Play());
    if (informationCount != nullptr)
        *informationCount = log.GetMessageCount(Core::kMessageInformation);
    return writer.GetText();
}

TEST(SkinParserToXmlString, WritesEachElementAsTwoTags)
{
    int informations = 0;
    EXPECT_EQ(WrittenAsXml("<svg width=\"10\"><rect x=\"1\">text is not kept</rect></svg>", &informations),
              "<svg width=\"10\">\n<rect x=\"1\">\n</rect>\n</svg>\n");
    EXPECT_EQ(informations, 2);
    EXPECT_EQ(WrittenAsXml("<t v=\"a&lt;b\"/>"), "<t v=\"a&lt;b\">\n</t>\n");
}

TEST(SkinParserToXmlString, ThePreprocessorRunsWhileItPlays)
{
    EXPECT_EQ(WrittenAsXml("<REPEAT count=\"2\"><circle r=\"$index$\"/></REPEAT>"),
              "<circle r=\"0\">\n</circle>\n<circle r=\"1\">\n</circle>\n");
}

} // namespace
