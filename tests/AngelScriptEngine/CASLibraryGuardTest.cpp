#include "LibraryCheckScripts.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AngelScriptEngine/CASLibraryGuard.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

// <cassert> declares the C library's failure routine only where checks are on, and release builds
// run these tests too.
extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line,
                              const char* function) noexcept __attribute__((__noreturn__));

using namespace Zorvik;
using namespace Zorvik::AngelScriptEngine;

namespace {

bool Logged(const CoreUtilities::CMemMessageLog& log, const std::string& start)
{
    for (int i = 0; i < log.GetMessageCount(); ++i)
        if (std::string(log.GetMessageAt(i)->text.GetString()).rfind(start, 0) == 0)
            return true;
    return false;
}

void FailCheck(void* text)
{
    __assert_fail(static_cast<const char*>(text), "check.cpp", 12, "FailCheck");
}

void RunInnerFailing(void* inner)
{
    *static_cast<bool*>(inner) = CASLibraryGuard::Run(&FailCheck, const_cast<char*>("inner"));
}

} // namespace

TEST(CASLibraryGuard, StopsTheFailingCallAndKeepsTheOuterOneGuarded)
{
    EXPECT_FALSE(CASLibraryGuard::Run(&FailCheck, const_cast<char*>("x > 0")));
    EXPECT_STREQ("x > 0 in check.cpp:12", CASLibraryGuard::GetLastFailure());

    bool inner = true;
    EXPECT_TRUE(CASLibraryGuard::Run(&RunInnerFailing, &inner)) << "the inner failure ends the inner call only";
    EXPECT_FALSE(inner);
    EXPECT_FALSE(CASLibraryGuard::Run(&FailCheck, const_cast<char*>("outer"))) << "the outer guard is back in place";
    EXPECT_STREQ("outer in check.cpp:12", CASLibraryGuard::GetLastFailure());
}

// Outside any guarded call, the library's failed check still ends the process as it always did.
TEST(CASLibraryGuardDeathTest, AFailureOutsideAGuardStillAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            AngelScript::asIScriptEngine* engine = AngelScript::asCreateScriptEngine();
            AngelScript::asIScriptModule* module = engine->GetModule("m", AngelScript::asGM_ALWAYS_CREATE);
            module->AddScriptSection("s", Tests::kLibraryCheckScripts[0].script);
            module->Build();
        },
        "Assertion .* failed");
}

// The engine a stopped build left is forgotten: it builds nothing more, is never handed on, and
// its snippets run no more; the next Init makes a new engine that works.
TEST(CASEngineLibraryFailure, ABuildStoppedByTheLibraryFailsAndTheNextInitWorks)
{
    for (const Tests::SLibraryCheckScript& row : Tests::kLibraryCheckScripts)
    {
        CoreUtilities::CMemMessageLog log;
        CASEngine engine;
        ASSERT_TRUE(engine.Init(&log));
        std::unique_ptr<IASScript> earlier(engine.CompileScript("int a = 1;", &log, "s", 0));
        ASSERT_NE(nullptr, earlier);
        ASSERT_TRUE(engine.AddScriptSection("bad", row.script, &log, 0));
        EXPECT_FALSE(engine.Build(&log)) << row.script;
        EXPECT_TRUE(Logged(log, std::string(Tests::kLibraryCheckMessage) + "false in ")) << row.script;
        EXPECT_EQ(nullptr, engine.GetEngine());
        EXPECT_EQ(nullptr, engine.GetContext());
        EXPECT_FALSE(engine.StartOver()) << "an abandoned engine is never handed on";
        EXPECT_FALSE(engine.AddScriptSection("more", "int x;", &log, 0));
        EXPECT_FALSE(earlier->Execute(&log)) << "a snippet of the abandoned engine runs no more";
        earlier.reset();

        std::int64_t result = 0;
        ASSERT_TRUE(engine.Init(&log));
        ASSERT_TRUE(engine.RegisterGlobalProperty("int64 g_result", &result, &log));
        ASSERT_TRUE(engine.AddScriptSection("good", "int64 twice(int64 v) { return v * 2; }", &log, 0));
        ASSERT_TRUE(engine.Build(&log));
        ASSERT_TRUE(engine.Execute("g_result = twice(21);", &log));
        EXPECT_EQ(42, result);
    }
}

namespace {

// A template whose instances fail a check while the compiler makes them: no check of the
// library itself is known to be reachable from a function body, which is what snippets and
// "exec" compile.
bool FailWhileInstantiating(AngelScript::asITypeInfo*, bool&)
{
    __assert_fail("instance made", "template.cpp", 7, "FailWhileInstantiating");
}

class CFailingTemplateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.Init(&log));
        ASSERT_TRUE(engine.RegisterGlobalProperty("int64 g_result", &result, &log));
        AngelScript::asIScriptEngine* library = engine.GetEngine();
        ASSERT_GE(library->RegisterObjectType("Fail<class T>", 0,
                                              AngelScript::asOBJ_REF | AngelScript::asOBJ_NOCOUNT |
                                                  AngelScript::asOBJ_TEMPLATE),
                  0);
        ASSERT_GE(library->RegisterObjectBehaviour("Fail<T>", AngelScript::asBEHAVE_TEMPLATE_CALLBACK,
                                                   "bool f(int&in, bool&out)", asFUNCTION(FailWhileInstantiating),
                                                   AngelScript::asCALL_CDECL),
                  0);
    }

    CoreUtilities::CMemMessageLog log;
    CASEngine engine;
    std::int64_t result = 0;
};

} // namespace

TEST_F(CFailingTemplateFixture, ASnippetStoppedInItsCompilationIsNull)
{
    EXPECT_EQ(nullptr, engine.CompileScript("Fail<int>@ f;", &log, "s", 0));
    EXPECT_TRUE(Logged(log, std::string(Tests::kLibraryCheckMessage) + "instance made in template.cpp:7)"));
    EXPECT_EQ(nullptr, engine.GetEngine());
}

// "exec" compiles while a script of the engine runs: that script is stopped where the call
// returns into it, and its caller is told it did not finish.
TEST_F(CFailingTemplateFixture, ExecStoppedInItsCompilationEndsTheRunningScript)
{
    for (const char* code : {"exec(\"Fail<int>@ f;\"); g_result = 1;",
                             "g_result = exec(\"exec(\\\"Fail<int>@ f;\\\"); g_result = 2;\") ? 3 : 4;"})
    {
        SCOPED_TRACE(code);
        result = 0;
        EXPECT_FALSE(engine.Execute(code, &log));
        EXPECT_TRUE(Logged(log, Tests::kLibraryCheckMessage));
        EXPECT_EQ(0, result) << "nothing of the script runs after the stopped compilation";
        EXPECT_EQ(nullptr, engine.GetEngine());
        SetUp();
    }
}
