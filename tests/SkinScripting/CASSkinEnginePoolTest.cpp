#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/CASSkinEnginePool.h"
#include "Zorvik/AppEngineAngelScript/RegisterGraphics.h"

#include "SkinScripting/SkinScriptLoad.h"

#include <thread>

using namespace Zorvik;

namespace {

using AppEngineAngelScript::CASSkinEnginePool;
using ZorvikTests::CSkin;
using ZorvikTests::kCount;
using ZorvikTests::kCounter;

constexpr double kExtensionValue = 2.0;

// Engines other tests left idle are dropped, so that a count shows what this test gave back.
void EmptyThePool()
{
    while (CASSkinEnginePool::CountIdle() > 0)
        CASSkinEnginePool::Take();
}

// The engine goes back to the pool, and the next skin on it starts with the initial values of
// the same script's globals, bound to its own objects.
TEST(CASSkinEnginePoolTest, AReopenedSkinStartsWithFreshGlobalsOnTheEngineGivenBack)
{
    EmptyThePool();
    CSkin skin;
    skin.AddParam("gain");
    ASSERT_TRUE(skin.Load(kCounter, {kCount})) << skin.AllMessages();
    ASSERT_TRUE(skin.commands[0]->Execute());
    ASSERT_TRUE(skin.commands[0]->Execute());
    EXPECT_EQ(skin.ValueOf("gain"), 2.0);

    skin.Reopen();
    EXPECT_EQ(CASSkinEnginePool::CountIdle(), 0u) << "the reopened skin took the engine given back";
    ASSERT_TRUE(skin.Load(kCounter, {kCount})) << skin.AllMessages();
    ASSERT_TRUE(skin.commands[0]->Execute());
    EXPECT_EQ(skin.ValueOf("gain"), 1.0);

    skin.engine.Disconnect();
    EXPECT_EQ(CASSkinEnginePool::CountIdle(), 1u);
}

TEST(CASSkinEnginePoolTest, SkinsOfTheSameScriptKeepTheirOwnValues)
{
    CSkin first;
    CSkin second;
    first.AddParam("gain");
    second.AddParam("gain");
    ASSERT_TRUE(first.Load(kCounter, {kCount})) << first.AllMessages();
    ASSERT_TRUE(second.Load(kCounter, {kCount})) << second.AllMessages();
    for (int run = 0; run < 3; ++run)
        ASSERT_TRUE(first.commands[0]->Execute());
    ASSERT_TRUE(second.commands[0]->Execute());
    EXPECT_EQ(first.ValueOf("gain"), 3.0);
    EXPECT_EQ(second.ValueOf("gain"), 1.0);

    // A third skin on the engine the first gives back changes its own objects only.
    first.engine.Disconnect();
    CSkin third;
    third.AddParam("gain");
    ASSERT_TRUE(third.Load(kCounter, {kCount})) << third.AllMessages();
    ASSERT_TRUE(third.commands[0]->Execute());
    EXPECT_EQ(third.ValueOf("gain"), 1.0);
    EXPECT_EQ(first.ValueOf("gain"), 3.0);
    ASSERT_TRUE(second.commands[0]->Execute());
    EXPECT_EQ(second.ValueOf("gain"), 2.0);
}

// Nothing a skin declared or registered is seen by the next skin on its engine: neither its
// script's globals and functions, nor its view's objects and classes, nor an extension.
TEST(CASSkinEnginePoolTest, NothingOfASkinIsSeenByTheNextOnItsEngine)
{
    EmptyThePool();
    const AngelScriptEngine::TScriptBindingRegistration previous =
        AngelScriptEngine::GetOptionalScriptBinding("OpenGL");
    AngelScriptEngine::SetOptionalScriptBinding("OpenGL", [](AngelScript::asIScriptEngine* engine) {
        engine->RegisterGlobalProperty("const double extension", const_cast<double*>(&kExtensionValue));
    });
    {
        CSkin skin;
        skin.AddParam("knob.value");
        skin.AddParam("only_here");
        ASSERT_TRUE(skin.engine.DeclareObjectClass("knob", "Knob"));
        ASSERT_TRUE(skin.engine.EnableExtension("OpenGL"));
        ASSERT_TRUE(skin.Load("int kept = 5; void helper() {}",
                              {"Knob@ k = knob; k.value = extension + kept; helper(); only_here = 1;"}))
            << skin.AllMessages();
        ASSERT_TRUE(skin.commands[0]->Execute());
        EXPECT_EQ(skin.ValueOf("knob.value"), 7.0);
    }
    ASSERT_EQ(CASSkinEnginePool::CountIdle(), 1u);

    CSkin next;
    next.AddParam("gain");
    // The same class name, now of another layout.
    next.AddParam("knob.angle");
    ASSERT_TRUE(next.engine.DeclareObjectClass("knob", "Knob"));
    ASSERT_TRUE(next.Load(nullptr, {"Knob@ k = knob; k.angle = 1;"})) << next.AllMessages();
    EXPECT_EQ(next.AllMessages().find("incompatible"), std::string::npos) << next.AllMessages();
    for (const char* leftOver : {"kept = 1;", "helper();", "only_here = 1;", "double e = extension;"}) {
        CoreUtilities::CMemMessageLog log;
        next.commands.emplace_back(next.engine.CreateScriptCommand(leftOver, nullptr, SourceAt("skin.xml")));
        EXPECT_FALSE(next.engine.CompileScripts(&log)) << leftOver;
        EXPECT_FALSE(next.commands.back()->Execute()) << leftOver;
        next.commands.pop_back();
    }
    AngelScriptEngine::SetOptionalScriptBinding("OpenGL", previous);
}

// The drawing binding's types, and an array of them a script kept, go with the skin that asked
// for the binding: its engine serves the next skin, which does not see them.
TEST(CASSkinEnginePoolTest, AnEngineThatDrewServesTheNextSkinWithoutItsBinding)
{
    EmptyThePool();
    const AngelScriptEngine::TScriptBindingRegistration previous =
        AngelScriptEngine::GetOptionalScriptBinding("Zv::Graphics");
    AngelScriptEngine::SetOptionalScriptBinding("Zv::Graphics", &AppEngineAngelScript::RegisterGraphics);
    const char drawing[] = "array<Zv::Graphics::Context@> contexts(2);";
    {
        CSkin skin;
        skin.AddParam("gain");
        ASSERT_TRUE(skin.engine.EnableExtension("Zv::Graphics"));
        const char keep[] = "contexts.insertLast(Zv::Graphics::GetCurrentContext()); gain = contexts.length();";
        ASSERT_TRUE(skin.Load(drawing, {keep})) << skin.AllMessages();
        ASSERT_TRUE(skin.commands[0]->Execute());
        EXPECT_EQ(skin.ValueOf("gain"), 3.0);
    }
    EXPECT_EQ(CASSkinEnginePool::CountIdle(), 1u);

    CSkin next;
    next.AddParam("gain");
    EXPECT_FALSE(next.Load(drawing, {}));
    EXPECT_NE(next.AllMessages().find("Zv::Graphics"), std::string::npos) << next.AllMessages();
    AngelScriptEngine::SetOptionalScriptBinding("Zv::Graphics", previous);
}

// A section that does not compile is told at each load, as at the first; the engine it broke
// serves the next skin as well as a new one.
TEST(CASSkinEnginePoolTest, ABrokenScriptIsToldAtEveryLoad)
{
    CSkin skin;
    skin.AddParam("gain");
    std::string firstMessages;
    for (int load = 0; load < 3; ++load) {
        EXPECT_FALSE(skin.Load("void broken( {", {"gain = 1;"}));
        if (load == 0)
            firstMessages = skin.AllMessages();
        EXPECT_NE(skin.AllMessages().find("Error: "), std::string::npos) << "load " << load;
        EXPECT_EQ(skin.AllMessages(), firstMessages) << "load " << load;
        skin.Reopen();
    }
    ASSERT_TRUE(skin.Load(kCounter, {kCount})) << skin.AllMessages();
    ASSERT_TRUE(skin.commands[0]->Execute());
    EXPECT_EQ(skin.ValueOf("gain"), 1.0);
}

// One engine is made ahead, not more; the first skin takes it, or waits for it while it is
// being made.
TEST(CASSkinEnginePoolTest, AnEngineMadeAheadServesTheFirstSkin)
{
    EmptyThePool();
    std::thread(&CASSkinEnginePool::PrepareAhead).join();
    CASSkinEnginePool::PrepareAhead();
    EXPECT_EQ(CASSkinEnginePool::CountIdle(), 1u);
    {
        CSkin skin;
        EXPECT_EQ(CASSkinEnginePool::CountIdle(), 0u);
    }

    EmptyThePool();
    std::thread ahead(&CASSkinEnginePool::PrepareAhead);
    CSkin skin;
    skin.AddParam("gain");
    ASSERT_TRUE(skin.Load(kCounter, {kCount})) << skin.AllMessages();
    ASSERT_TRUE(skin.commands[0]->Execute());
    EXPECT_EQ(skin.ValueOf("gain"), 1.0);
    ahead.join();
    EXPECT_LE(CASSkinEnginePool::CountIdle(), 1u);
}

// Editors of several instances load and run their skins on their own threads, each engine
// handed between them through the pool.
TEST(CASSkinEnginePoolTest, SkinsLoadAndRunOnSeveralThreadsAtOnce)
{
    std::vector<std::thread> editors;
    std::vector<int> counted(4, 0);
    for (int& result : counted) {
        editors.emplace_back([&result] {
            for (int load = 0; load < 5; ++load) {
                CSkin skin;
                skin.AddParam("gain");
                if (!skin.Load(kCounter, {kCount}))
                    return;
                for (int run = 0; run <= load; ++run)
                    skin.commands[0]->Execute();
                result += skin.ValueOf("gain") == load + 1 ? 1 : 0;
            }
        });
    }
    for (std::thread& editor : editors)
        editor.join();
    EXPECT_EQ(counted, std::vector<int>(4, 5));
}

} // namespace
