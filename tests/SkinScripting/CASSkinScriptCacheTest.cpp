#include "SkinScripting/SkinScriptLoad.h"

#include <fstream>

using namespace Zorvik;

namespace {

using ZorvikTests::CSkin;

// The text with a last line of its own, so that code kept by other tests, or by an earlier run
// of the same test, does not count.
std::string MakeFresh(const char* text)
{
    static int made = 0;
    return std::string(text) + "\n// " + std::to_string(++made);
}

// Code loaded again runs its initialisers again: every load, of a second instance or of a
// reopened editor, starts from the first values, and each keeps its own.
TEST(CASSkinScriptCacheTest, TheSameTextsCompileOnceAndEachLoadStartsFresh)
{
    const std::string text = MakeFresh("int counter = firstValue(); int firstValue() { return 10; }");
    const char* section = text.c_str();
    const char count[] = "counter++; gain = counter;";
    CSkin first;
    first.AddParam("gain");
    ASSERT_TRUE(first.Load(section, {count})) << first.AllMessages();
    EXPECT_FALSE(first.engine.WasCodeLoaded());
    ASSERT_TRUE(first.commands[0]->Execute());
    ASSERT_TRUE(first.commands[0]->Execute());
    EXPECT_EQ(first.ValueOf("gain"), 12.0);

    CSkin second;
    second.AddParam("gain");
    ASSERT_TRUE(second.Load(section, {count})) << second.AllMessages();
    EXPECT_TRUE(second.engine.WasCodeLoaded());
    ASSERT_TRUE(second.commands[0]->Execute());
    EXPECT_EQ(second.ValueOf("gain"), 11.0);
    ASSERT_TRUE(first.commands[0]->Execute());
    EXPECT_EQ(first.ValueOf("gain"), 13.0);

    first.Reopen();
    ASSERT_TRUE(first.Load(section, {count})) << first.AllMessages();
    EXPECT_TRUE(first.engine.WasCodeLoaded());
    ASSERT_TRUE(first.commands[0]->Execute());
    EXPECT_EQ(first.ValueOf("gain"), 11.0);
    EXPECT_EQ(first.log.GetMessageCount(), 0) << first.AllMessages();
}

// A run-time error in loaded code names the same place as in compiled code.
TEST(CASSkinScriptCacheTest, LoadedCodeTellsItsErrorsAtTheirPlace)
{
    const std::string section = MakeFresh("void fail()\n{\n    array<int> values;\n    values[3] = 1;\n}");
    std::vector<std::string> told;
    for (int load = 0; load < 2; ++load) {
        CSkin skin;
        ASSERT_TRUE(skin.Load(section.c_str(), {"fail();"})) << skin.AllMessages();
        EXPECT_EQ(skin.engine.WasCodeLoaded(), load > 0);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(skin.commands[0]->Execute());
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(skin.engine.GetRunLog().GetMessageCount(), 1);
        told.emplace_back(skin.engine.GetRunLog().GetMessageAt(0)->text.GetString());
    }
    EXPECT_EQ(told[0].rfind("Exception: Index out of bounds in skin.xml#1(4:", 0), 0u) << told[0];
    EXPECT_EQ(told[1], told[0]);
}

// A compilation that had something to say says it again at every load; and code is only loaded
// for exactly the inputs that compiled to it: here the same texts over another view.
TEST(CASSkinScriptCacheTest, CodeIsNotLoadedWhereACompilationWouldTellOrDiffer)
{
    const struct {
        const char* what;
        const char* section;
        std::vector<const char*> objectsAtFirst;
        std::vector<const char*> objectsThen;
        bool compilesThen;
        bool toldThen;
    } cases[] = {
        {"a broken section", "void broken( {", {"gain"}, {"gain"}, false, true},
        {"a warning", "void warn() { int truncated = 1.5; }", {"gain"}, {"gain"}, true, true},
        {"an object gone", "int goneValue = 1;", {"gain"}, {}, false, true},
        {"an object named as a global", "int clash = 1;", {"gain"}, {"gain", "clash"}, false, true},
        {"an object come", "int comeValue = 1;", {}, {"gain"}, true, false},
    };
    for (const auto& row : cases) {
        const std::string section = MakeFresh(row.section);
        std::string firstMessages;
        for (const auto* objects : {&row.objectsAtFirst, &row.objectsThen}) {
            CSkin skin;
            for (const char* id : *objects)
                skin.AddParam(id);
            const bool compiled = skin.Load(section.c_str(), {"gain = 1;"});
            if (objects == &row.objectsAtFirst) {
                firstMessages = skin.AllMessages();
                continue;
            }
            EXPECT_FALSE(skin.engine.WasCodeLoaded()) << row.what;
            EXPECT_EQ(compiled, row.compilesThen) << row.what << skin.AllMessages();
            EXPECT_EQ(skin.log.GetMessageCount() > 0, row.toldThen) << row.what << skin.AllMessages();
            if (row.objectsAtFirst == row.objectsThen) {
                EXPECT_EQ(skin.AllMessages(), firstMessages) << row.what;
            }
        }
    }
}

// An included file may change between loads: a text including one is compiled at each load.
TEST(CASSkinScriptCacheTest, ATextIncludingAFileIsCompiledAtEachLoad)
{
    const std::string path = ::testing::TempDir() + "skin-script-included.as";
    const std::string section = "#include \"" + path + "\"";
    for (const int value : {1, 2}) {
        std::ofstream(path, std::ios::trunc) << "int fromFile = " << value << ";\n";
        CSkin skin;
        skin.AddParam("gain");
        ASSERT_TRUE(skin.Load(section.c_str(), {"gain = fromFile;"})) << skin.AllMessages();
        EXPECT_FALSE(skin.engine.WasCodeLoaded());
        ASSERT_TRUE(skin.commands[0]->Execute());
        EXPECT_EQ(skin.ValueOf("gain"), value);
    }
    std::remove(path.c_str());
}

} // namespace
