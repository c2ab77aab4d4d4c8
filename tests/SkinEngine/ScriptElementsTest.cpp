#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include "RunTestBounded.h"
#include "SkinEngine/ElementFixtures.h"
#include "SkinEngine/ModelElementFixture.h"
#include "SkinPlaces.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Zorvik;
using Texts = std::vector<std::string>;

namespace {

// Records every call it gets, each as one text.
class CCallRecordingEngine : public AppEngine::IAppScriptEngine {
public:
    explicit CCallRecordingEngine(Texts& calls) : m_calls(calls) {}
    bool CompileScripts(Core::IMessageLog*) override { return Record("compile"); }
    Core::ICommand* CreateScriptCommand(const char*, const char*, const AppEngine::CTextSource&) override { return nullptr; }
    bool LoadScriptText(const char* section, const char* script, Core::IMessageLog*, const AppEngine::CTextSource& source) override
    {
        const std::uint64_t firstLine = source.line > 0 ? source.line - 1 : 0;
        return Record("text " + std::string(section) + " @" + std::to_string(firstLine) + ": " + script);
    }
    bool LoadScriptFile(const char* path, Core::IMessageLog*) override { return Record("file " + std::string(path)); }
    bool EnableExtension(const char*) override { return false; }
    bool PreCompile(const Runtime::IConstDynamicObjectsDictionary&, Core::IMessageLog*) override { return Record("precompile"); }
    bool Build(const Runtime::IConstDynamicObjectsDictionary&, int) override { return Record("build"); }
    bool DeclareObjectClass(const char* objectId, const char* className) override
    {
        return Record("class " + std::string(objectId) + " " + className);
    }
    void Disconnect() override { Record("disconnect"); }

private:
    bool Record(const std::string& call)
    {
        m_calls.push_back(call);
        return true;
    }
    Texts& m_calls;
};

class ScriptElements : public ZorvikTest::CModelElementFixture {
protected:
    // The engine records into this fixture's list until the model destroys it.
    ~ScriptElements() override { model.Clear(); }
    AppEngine::IAppScriptEngine* CreateScriptEngine() override { return new CCallRecordingEngine(calls); }
    // The calls of the load alone, without those of the build.
    Texts LoadCalls(const std::string& content)
    {
        model.SetScriptEngineFactory(this);
        path = Write("model.model", "<MODEL id=\"m\">" + content + "</MODEL>");
        factory.LoadModel(path.c_str(), true);
        Texts loads;
        for (const std::string& call : calls) {
            if (call.rfind("text ", 0) == 0 || call.rfind("file ", 0) == 0 || call.rfind("class ", 0) == 0)
                loads.push_back(call);
        }
        return loads;
    }
    std::string Folder() const { return path.substr(0, path.rfind('/') + 1); }

    Texts calls;
    std::string path;
};

TEST_F(ScriptElements, InlineScriptsAreNumberedSectionsOfTheirFile)
{
    const Texts loads = LoadCalls("<SCRIPT script=\"a = 1;\" requires=\"gain;mix\"/>\n<SCRIPT script=\"b = 2;\"/>"
                                  "<SCRIPT src=\"lib.script\"/><SCRIPT_OBJECT_CLASS object_id=\"gain\" class_name=\"Knob\"/>");
    EXPECT_EQ((Texts{"text " + path + "#1 @0: a = 1;", "text " + path + "#2 @1: b = 2;", "file " + Folder() + "lib.script",
                     "class gain Knob"}),
              loads);
    EXPECT_TRUE(model.GetScriptNames()->HasName("mix"));
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ScriptElements, APreprocessedScriptSeesTheTemplatesParametersAndTheVariables)
{
    Write("voice.script", "play($who$, $level$);");
    const Texts loads = LoadCalls("<VARIABLE id=\"level\" value=\"7\"/>"
                                  "<TEMPLATE id=\"VOICE\" who=\"nobody\"><SCRIPT src=\"voice.script\" preprocess=\"true\"/></TEMPLATE>"
                                  "<VOICE who=\"me\"/><VOICE/>");
    EXPECT_EQ((Texts{"text " + Folder() + "voice.script#1 @0: play(me, 7);",
                     "text " + Folder() + "voice.script#2 @0: play(nobody, 7);"}),
              loads);
}

// A missing preprocessed file is reported but counts as handled; the other refusals are errors.
TEST_F(ScriptElements, RefusalsAndTheirMessages)
{
    EXPECT_TRUE(LoadCalls("<SCRIPT src=\"none.script\" preprocess=\"true\"/>").empty());
    EXPECT_EQ((Texts{"Failed to open file '" + Folder() + "none.script'"}), Errors());
    log.Clear();
    EXPECT_FALSE(factory.LoadScript(ZorvikTest::Attributes({{"preprocess", "true"}})));
    EXPECT_EQ((Texts{"SCRIPT: missing mandatory src attribute."}), Errors());
    log.Clear();
    EXPECT_TRUE(factory.LoadScript(ZorvikTest::Attributes({{"src", ""}}))) << "nothing to load";

    // A collection item's model has no scripts of its own.
    AppEngine::CSkinModel item(nullptr, nullptr, nullptr, &log);
    AppEngine::CSkinModelFactory itemFactory(&log, &parser, &item, &model);
    EXPECT_FALSE(itemFactory.LoadScript(ZorvikTest::Attributes({{"script", "x = 1;"}})));
    EXPECT_EQ((Texts{"cannot use SCRIPT tag inside of a collection - tag is ignored."}), Errors());
}

// A path above the root names no file: it is refused at its element, before any engine sees it.
TEST_F(ScriptElements, SourcesAboveTheRootAreRefusedAtTheirElement)
{
    std::string up;
    for (int i = 0; i < 16; ++i)
        up += "../";
    const std::string source = up + "etc/passwd";
    EXPECT_TRUE(LoadCalls("\n<SCRIPT src=\"" + source + "\"/>\n<SCRIPT src=\"" + source + "\" preprocess=\"true\"/>").empty());
    const std::string refusal = "SCRIPT: src '" + source + "' goes above the root";
    EXPECT_EQ((Texts{refusal, refusal, "Fatal error: model parsing failed"}), Errors());
    const auto* error = Tests::FirstMessageOf(log, Core::kMessageError);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error->location.GetString()).rfind("model.model(2:", 0), 0u) << error->location.GetString();
}

// A src longer than a path can be names no file: it is refused at its element before anything
// resolves it (a hundred thousand parents took seconds to resolve).
TEST_F(ScriptElements, SourcesLongerThanAPathAreRefusedAtTheirElement)
{
    std::string up;
    for (int i = 0; i < 100000; ++i)
        up += "../";
    EXPECT_TRUE(LoadCalls("\n\n<SCRIPT src=\"" + up + "x.script\" preprocess=\"true\"/>").empty());
    EXPECT_EQ((Texts{"SCRIPT: src is longer than 4096 bytes", "Fatal error: model parsing failed"}), Errors());
    const auto* error = Tests::FirstMessageOf(log, Core::kMessageError);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error->location.GetString()).rfind("model.model(3:", 0), 0u) << error->location.GetString();
}

// A FIFO would hold the editor's opening for as long as nobody writes to it.
TEST_F(ScriptElements, APreprocessedSourceThatIsNoRegularFileIsRefused)
{
    if (Tests::RanCurrentTestBounded(60))
        return;
    const std::string fifo = Write("fifo.script", "");
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(LoadCalls("<SCRIPT src=\"fifo.script\" preprocess=\"true\"/>").empty());
    EXPECT_EQ((Texts{"Failed to load file '" + fifo + "': not a regular file"}), Errors());
}

// Without script engine neither element has anything to talk to: a warning, no call.
TEST(ScriptElementsWithoutEngine, BothElementsWarnAndFail)
{
    Tests::CSkinModelFactoryFixture f;
    EXPECT_FALSE(f.factory.LoadScript(ZorvikTest::Attributes({{"script", "x = 1;"}})));
    EXPECT_FALSE(f.factory.DeclareScriptObjectClass(ZorvikTest::Attributes({{"object_id", "a"}, {"class_name", "K"}})));
    EXPECT_EQ((Texts{"SCRIPT: current engine does not supports scripts.",
                     "SCRIPT_OBJECT_CLASS: current engine does not supports scripts."}),
              Tests::MessagesOf(f.log, Core::kMessageWarning));
}

} // namespace
