#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"

#include "SkinScripting/ScriptEngineFixture.h"
#include "ThreadWakeUps.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace Zorvik;
using namespace std::chrono_literals;

namespace {

using CASAppScriptEngineTest = ZorvikTests::CScriptEngineFixture;

TEST_F(CASAppScriptEngineTest, CommandsRunOnceCompiledAndNotBefore)
{
    AddParam("gain");
    BuildView();
    Core::ICommand* command = AddCommand("this = 0.25;", "gain");
    EXPECT_FALSE(command->Execute());
    EXPECT_EQ(ValueOf("gain"), 0.0);
    EXPECT_EQ(log.GetMessageCount(), 0);

    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(ValueOf("gain"), 0.25);
}

// The module is built once: its globals keep their values, and a later compilation only
// compiles the commands made since, in the module's scope.
TEST_F(CASAppScriptEngineTest, ASecondCompilationCompilesOnlyNewCommands)
{
    AddParam("gain");
    BuildView();
    ASSERT_TRUE(engine.LoadScriptText("skin.xml#1", "int counter = 0;", &log, SourceAt("skin.xml")));
    Core::ICommand* first = AddCommand("counter++; gain = counter / 10.0;");
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    ASSERT_TRUE(first->Execute());

    Core::ICommand* second = AddCommand("gain = counter / 10.0 + 0.5;");
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    ASSERT_TRUE(second->Execute());
    EXPECT_DOUBLE_EQ(ValueOf("gain"), 0.6);
    ASSERT_TRUE(first->Execute());
    EXPECT_DOUBLE_EQ(ValueOf("gain"), 0.2);
}

int g_bindingRegistrations = 0;

void CountRegistration(AngelScript::asIScriptEngine*)
{
    ++g_bindingRegistrations;
}

TEST_F(CASAppScriptEngineTest, ExtensionsRegisterOnceByTheirExactName)
{
    const AngelScriptEngine::TScriptBindingRegistration previous =
        AngelScriptEngine::GetOptionalScriptBinding("OpenGL");
    AngelScriptEngine::SetOptionalScriptBinding("OpenGL", CountRegistration);
    g_bindingRegistrations = 0;
    EXPECT_TRUE(engine.EnableExtension("OpenGL"));
    EXPECT_TRUE(engine.EnableExtension("OpenGL"));
    EXPECT_EQ(g_bindingRegistrations, 1);
    EXPECT_FALSE(engine.EnableExtension("opengl"));
    EXPECT_FALSE(engine.EnableExtension(nullptr));
    AngelScriptEngine::SetOptionalScriptBinding("OpenGL", previous);
}

TEST_F(CASAppScriptEngineTest, AFileLoadedTwiceIsAddedOnce)
{
    const std::string path = ::testing::TempDir() + "skin-script-twice.as";
    std::ofstream(path) << "int twice = 1;\n";
    EXPECT_TRUE(engine.LoadScriptFile(path.c_str(), &log));
    EXPECT_TRUE(engine.LoadScriptFile(path.c_str(), &log));
    EXPECT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    std::remove(path.c_str());
}

TEST_F(CASAppScriptEngineTest, CommandsHandedOutStayInertAfterTheReset)
{
    AddParam("gain");
    BuildView();
    Core::ICommand* command = AddCommand("gain = 1;");
    ASSERT_TRUE(engine.CompileScripts(&log));
    engine.Disconnect();
    EXPECT_FALSE(command->Execute());
    EXPECT_EQ(ValueOf("gain"), 0.0);
}

// A broken section leaves the module unbuilt: the commands that need nothing of it still run,
// those that call into it fail with their own messages.
TEST_F(CASAppScriptEngineTest, ABrokenSectionStopsOnlyTheScriptsThatNeedIt)
{
    AddParam("gain");
    BuildView();
    ASSERT_TRUE(engine.LoadScriptText("skin.xml#1", "void setGain() { gain = 0.5; }", &log, SourceAt("skin.xml")));
    ASSERT_TRUE(engine.LoadScriptText("skin.xml#2", "\nvoid broken( {", &log, SourceAt("skin.xml", 40)));
    Core::ICommand* alone = AddCommand("gain = 0.75;", nullptr, "skin.xml", 10);
    Core::ICommand* needsModule = AddCommand("setGain();", nullptr, "skin.xml", 20);
    EXPECT_FALSE(engine.CompileScripts(&log));
    EXPECT_GE(CountMessages(log, "in skin.xml#2(42:"), 1) << AllMessages();
    EXPECT_GE(CountMessages(log, "in skin.xml(21:"), 1) << AllMessages();
    EXPECT_TRUE(alone->Execute());
    EXPECT_NEAR(ValueOf("gain"), 0.75, 1e-9);
    EXPECT_FALSE(needsModule->Execute());
}

// A script that never ends is stopped at the time limit and stays inert; the next one runs.
TEST_F(CASAppScriptEngineTest, ARunawayScriptIsStoppedAndStaysInert)
{
    ASSERT_TRUE(engine.Init(100ms));
    AddParam("gain");
    BuildView();
    Core::ICommand* endless = AddCommand("while (true) {}", nullptr, "skin.xml", 6);
    Core::ICommand* next = AddCommand("gain = 0.5;");
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();

    EXPECT_FALSE(endless->Execute());
    ASSERT_EQ(engine.GetRunLog().GetMessageCount(), 1);
    EXPECT_EQ(CountMessages(engine.GetRunLog(), "in skin.xml(7:0)"), 1);
    EXPECT_TRUE(next->Execute());
    EXPECT_EQ(ValueOf("gain"), 0.5);

    // Inert, it does not run again: a run would be stopped again, and every stop is told.
    EXPECT_FALSE(endless->Execute());
    EXPECT_EQ(engine.GetRunLog().GetMessageCount(), 1);
}

// A still editor runs no script: the watchdog sleeps through many of its look periods without
// waking, and a runaway script after that rest is stopped all the same.
TEST_F(CASAppScriptEngineTest, TheWatchdogRestsWhileNoScriptRuns)
{
    ASSERT_TRUE(engine.Init(40ms));
    AddParam("gain");
    BuildView();
    Core::ICommand* endless = AddCommand("while (true) {}");
    Core::ICommand* quick = AddCommand("gain = 0.5;");
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    EXPECT_TRUE(quick->Execute());

    const long before = ZorvikTests::CountThreadWakeUps("skin watchdog");
    // Twenty looks of a watchdog that ticks while idle.
    std::this_thread::sleep_for(200ms);
    EXPECT_LE(ZorvikTests::CountThreadWakeUps("skin watchdog") - before, 2);

    EXPECT_FALSE(endless->Execute());
    EXPECT_EQ(engine.GetRunLog().GetMessageCount(), 1);
}

// One thread watches the scripts of every skin: a skin's runaway script is stopped at its own
// limit while another skin with a long limit is watched too.
TEST_F(CASAppScriptEngineTest, OneThreadWatchesTheScriptsOfEverySkin)
{
    AppEngineAngelScript::CASAppScriptEngine patient;
    ASSERT_TRUE(patient.Init(60s));
    ASSERT_TRUE(engine.Init(40ms));
    AddParam("gain");
    BuildView();
    ASSERT_TRUE(patient.PreCompile(objects, &log));
    ASSERT_TRUE(patient.Build(objects, 0));
    const std::unique_ptr<Core::ICommand> quick(patient.CreateScriptCommand("gain = 0.25;", nullptr, SourceAt("other.xml")));
    ASSERT_TRUE(patient.CompileScripts(&log)) << AllMessages();
    EXPECT_TRUE(quick->Execute());
    Core::ICommand* endless = AddCommand("while (true) {}");
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(endless->Execute());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << "stopped at its own limit";
    EXPECT_EQ(ZorvikTests::CountThreadsNamed("skin watchdog"), 1);
    patient.Disconnect();
}

// A script that throws tells why once, in the run log and on standard error, where its author
// sees it; it keeps running, and the same failure is not told again at each run.
TEST_F(CASAppScriptEngineTest, AScriptExceptionIsToldOnceWithItsPlace)
{
    AddParam("gain");
    BuildView();
    Core::ICommand* failing = AddCommand("array<int> values; values[3] = 1;", nullptr, "skin.xml", 6);
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(failing->Execute());
    EXPECT_FALSE(failing->Execute());
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_EQ(engine.GetRunLog().GetMessageCount(), 1);
    const std::string message = engine.GetRunLog().GetMessageAt(0)->text.GetString();
    EXPECT_EQ(message.rfind("Exception: Index out of bounds in skin.xml(7:", 0), 0u) << message;
    EXPECT_EQ(told, "Skin script: " + message + "\n");
}

// A run that calls a stopped script goes on after it, and is itself stopped in turn.
TEST_F(CASAppScriptEngineTest, ARunawayScriptCallingAnotherIsStoppedToo)
{
    ASSERT_TRUE(engine.Init(100ms));
    ASSERT_TRUE(engine.LoadScriptText("skin.xml#1", "void spin() { while (true) {} }", &log, SourceAt("skin.xml")));
    Core::ICommand* outer = AddCommand("while (true) { exec(\"spin();\"); }");
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    EXPECT_FALSE(outer->Execute());
    EXPECT_EQ(engine.GetRunLog().GetMessageCount(), 1);
}

TEST_F(CASAppScriptEngineTest, GlobalsThatNeverFinishInitialisingAreStopped)
{
    ASSERT_TRUE(engine.Init(100ms));
    AddParam("gain");
    BuildView();
    ASSERT_TRUE(engine.LoadScriptText("skin.xml#1", "int spin() { while (true) {} return 0; }\nint x = spin();",
                                      &log, SourceAt("skin.xml")));
    Core::ICommand* command = AddCommand("gain = 0.5;");
    EXPECT_FALSE(engine.CompileScripts(&log));
    EXPECT_EQ(CountMessages(log, "global variables"), 1) << AllMessages();
    EXPECT_TRUE(command->Execute());
}

TEST_F(CASAppScriptEngineTest, ScriptArraysAreBounded)
{
    Core::ICommand* command = AddCommand("array<double> a; a.resize(100000000);");
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    EXPECT_FALSE(command->Execute());
}

} // namespace
