/*
 * Checks how the factory loads a skin in two passes: a pre-parse that collects the names the skin
 * uses, then a main pass that builds widgets. Loading runs the pre-parse itself unless the caller
 * already did, and Reset comes between loads on the same factory. The tests observe the passes
 * mainly through the message log, whose lines are compared as severity and text, and through the
 * model in the host's skin data.
 */
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/CSkinUIFactory.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/CTestSkinWidget.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CSkinUIFactoryTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the skin data is cleared while the
    // factory, parser and log still exist.
    ~CSkinUIFactoryTest() override { host.skinData.Clear(); }

    // "severity:text" of every message from the index on.
    std::vector<std::string> Messages(int from = 0) const
    {
        std::vector<std::string> messages;
        // The loop ends at the null that GetMessageAt gives past the last message, so no count is
        // needed.
        for (int i = from; const auto* message = log.GetMessageAt(i); ++i)
            messages.push_back(std::to_string(message->severity) + ":" + message->text.GetString());
        return messages;
    }
    // The whole line must match, severity included: the same text logged at 1 is not counted under
    // a "2:" prefix.
    int CountOf(const std::string& line) const
    {
        int count = 0;
        for (const std::string& message : Messages())
            count += message == line ? 1 : 0;
        return count;
    }

    Platform::Headless::CHeadlessDriver driver;
    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AppEngine::CSkinParser parser{&log};
    CTestSkinWidget host;
    // Declared last because it is built from the log, the parser and the host above; it is
    // therefore also destroyed first.
    Zorvik::AppEngine::CSkinUIFactory factory{log, parser, host.skinData, &host};
};

TEST_F(CSkinUIFactoryTest, AParserThatOutlivesItsFactoryParsesWithoutIt)
{
    Zorvik::AppEngine::CSkinParser shared{&log};
    CTestSkinWidget other;
    auto gone = std::make_unique<Zorvik::AppEngine::CSkinUIFactory>(log, shared, other.skinData, &other);
    ASSERT_TRUE(gone->PreParseString("<SKIN><WIDGET width=\"10\" height=\"10\"/></SKIN>"));
    gone.reset();
    // The count is taken after the pre-parse, so anything that pass logged about WIDGET does not
    // affect the comparison.
    const int skippedBefore = CountOf("2:Skipping 'WIDGET': unknown tag");
    EXPECT_TRUE(shared.ParseText("<SKIN><WIDGET width=\"10\" height=\"10\"/></SKIN>"));
    // SKIN is reported only once the factory is gone: its pre-parse knew the tag, while the bare
    // parser skips it and still succeeds.
    EXPECT_EQ(CountOf("2:Skipping 'SKIN': unknown tag"), 1);
    EXPECT_EQ(CountOf("2:Skipping 'WIDGET': unknown tag"), skippedBefore + 1);
    // The fixture's destructor clears only its own host, so this second one is cleared here.
    other.skinData.Clear();
}

// The pre-parse knows only the elements that name model objects, so the main pass alone
// reports an element nothing builds, as a warning for the skin's author.
TEST_F(CSkinUIFactoryTest, BothPassesReportInOrderAndSkipUnknownElements)
{
    // FOO appears once in the log although both passes meet it, and the id "s" becomes the model's
    // name.
    ASSERT_TRUE(factory.LoadFromString("<SKIN id=\"s\"><FOO/></SKIN>", nullptr));
    // Between the passes' messages and the widgets' lie the model's build passes.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"2:Pre-Parsing the skin...",
                                                    "2:Parsing the string...",
                                                    "1:Skipping 'FOO': unknown tag",
                                                    "2:Pre-Linking objects (managing dynamic collections)...",
                                                    "2:Pre-Compiling Collections...",
                                                    "2:Storing objects information...",
                                                    "2:Setting up collections count...",
                                                    "2:Linking objects...",
                                                    "2:Executing Post Build Commands",
                                                    "2:Cleaning...",
                                                    "2:Executing Post Open Commands",
                                                    "2:Building widgets..."}));
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageError), 0);
    EXPECT_STREQ(host.skinData.GetModel().GetName(), "s");
}

TEST_F(CSkinUIFactoryTest, AFailedPassEndsTheLoadWithTheFatalError)
{
    // The unclosed tag makes the text malformed, so the load stops before the main pass logs its
    // first line.
    EXPECT_FALSE(factory.LoadFromString("<SKIN><unclosed></SKIN>", nullptr));
    EXPECT_EQ(Messages().back(), "0:Fatal error: skin loading failed");
    EXPECT_EQ(CountOf("2:Parsing the string..."), 0) << "the pre-parse failed first";
    EXPECT_FALSE(factory.IsPreParsed());
}

// The variable reaches every attribute of the pass, a name the skin uses included.
TEST_F(CSkinUIFactoryTest, ThePixelScaleFactorIsTheSkinsScaleWrittenAsShortAsItIs)
{
    struct Row {
        double scale;
        const char* name;
    };
    // The number is written without needless decimals: 1.0 turns "k$PIXEL_SCALE_FACTOR$" into
    // "k1", not "k1.0", and 1.25 gives "k1.25".
    for (const Row& row : {Row{1.0, "k1"}, Row{1.5, "k1.5"}, Row{1.25, "k1.25"}}) {
        // The scale must be set before the pre-parse, which is when the variable is replaced in
        // the names it collects.
        host.skinData.SetScale(row.scale);
        ASSERT_TRUE(factory.PreParseString("<SKIN><IMAGE_PARAM_KNOB param_id=\"k$PIXEL_SCALE_FACTOR$\"/></SKIN>"));
        EXPECT_TRUE(host.skinData.GetModel().GetUsedNames()->HasName(row.name)) << row.name;
        // Without the reset the factory would still count as pre-parsed when the next row begins.
        factory.Reset();
    }
}

TEST_F(CSkinUIFactoryTest, EachLoadPreParsesUnlessTheCallerDid)
{
    const char* skin = "<SKIN><IMAGE_PARAM_KNOB param_id=\"gain\"/></SKIN>";
    // The skin refers to "gain" but does not define it, so the parameter is put into the model
    // first.
    host.skinData.GetModel().AddCaptureParam("gain", new Zorvik::DataModel::Objects::CCaptureParam, nullptr, true);
    ASSERT_TRUE(factory.LoadFromString(skin, nullptr));
    EXPECT_TRUE(host.skinData.GetModel().GetUsedNames()->HasName("gain"));
    // A finished load uses up the pre-parse, so the flag is false again.
    EXPECT_FALSE(factory.IsPreParsed());
    factory.Reset();
    ASSERT_TRUE(factory.LoadFromString(skin, nullptr));
    EXPECT_EQ(CountOf("2:Pre-Parsing the skin..."), 2);

    factory.Reset();
    ASSERT_TRUE(factory.PreParseString(skin));
    EXPECT_TRUE(factory.IsPreParsed());
    ASSERT_TRUE(factory.LoadFromString(skin, nullptr));
    // Two loads that pre-parsed by themselves and one explicit pre-parse make 3; a repeat inside
    // the last load would make 4.
    EXPECT_EQ(CountOf("2:Pre-Parsing the skin..."), 3) << "the explicit pre-parse is not repeated";
    EXPECT_EQ(CountOf("2:Parsing the string..."), 3);
    EXPECT_FALSE(factory.IsPreParsed());
}

TEST_F(CSkinUIFactoryTest, AFileIsPreParsedAsAModelAndParsedAsASkin)
{
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.WriteFile("skin.xml", "<SKIN id=\"f\"/>");
    ASSERT_TRUE(factory.LoadFromFile(path.c_str(), nullptr));
    const std::vector<std::string> messages = Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "2:Pre-Parsing the model...");
    EXPECT_EQ(messages[1], "2:Parsing the skin...");
    EXPECT_FALSE(factory.IsPreParsed());
    // The model factory's user data is expected to be null again once the load is over.
    EXPECT_EQ(factory.GetHandler().GetModelFactory().GetUserData(), nullptr);

    factory.Reset();
    EXPECT_FALSE(factory.LoadFromFile(folder.PathOf("missing.xml").c_str(), nullptr));
    EXPECT_EQ(Messages().back(), "0:Fatal error: skin loading failed");
}

// The main pass plays the files as the pre-parse read them, each message still naming its
// place; the next load reads them anew.
TEST_F(CSkinUIFactoryTest, ThePassesReadEachFileOnce)
{
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.WriteFile("skin.xml", "<SKIN id=\"f\">\n  <INCLUDE file=\"part.xml\"/>\n</SKIN>");
    folder.WriteFile("part.xml", "<LAYER_STACK>\n   <FOO/>\n</LAYER_STACK>");
    ASSERT_TRUE(factory.PreParseFile(path.c_str()));
    // The included file changes between the passes. If the main pass opened it again, BAR would be
    // reported in place of FOO.
    folder.WriteFile("part.xml", "<LAYER_STACK><BAR/></LAYER_STACK>");
    ASSERT_TRUE(factory.LoadFromFile(path.c_str(), nullptr));
    EXPECT_EQ(CountOf("1:Skipping 'FOO': unknown tag"), 1);
    EXPECT_EQ(CountOf("1:Skipping 'BAR': unknown tag"), 0);
    const Zorvik::CoreUtilities::CMemMessageLog::CMessage* skipped = nullptr;
    // The loop keeps the last match, which is the only one, as the count of 1 above has shown.
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
        if (message->text == "Skipping 'FOO': unknown tag")
            skipped = message;
    ASSERT_NE(skipped, nullptr);
    EXPECT_STREQ(skipped->location.GetString(), "part.xml(2:10)");

    // Resetting drops the files kept from the pre-parse, so this load sees the rewritten part with
    // BAR.
    factory.Reset();
    ASSERT_TRUE(factory.LoadFromFile(path.c_str(), nullptr));
    EXPECT_EQ(CountOf("1:Skipping 'BAR': unknown tag"), 1);
}

// The pre-parse knows only elements that name model objects; the main pass builds the rest.
TEST_F(CSkinUIFactoryTest, TheMainPassBuildsTheUserInterfaceElements)
{
    // ROW is accepted, but a TABLE_ROW directly inside it has no TABLE around it, and that error
    // fails the whole load.
    EXPECT_FALSE(factory.LoadFromString("<SKIN><ROW><TABLE_ROW/><WIDGET width=\"4\" height=\"4\"/></ROW></SKIN>", nullptr));
    EXPECT_EQ(CountOf("2:Skipping 'ROW': unknown tag"), 0) << "the pre-parse reports no element it does not know";
    EXPECT_EQ(CountOf("0:Cannot TABLE_ROW element outside a TABLE element."), 1);
    EXPECT_EQ(Messages().back(), "0:Fatal error: skin loading failed");
}

} // namespace
