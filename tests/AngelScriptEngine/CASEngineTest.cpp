/*
 * Runs small scripts through CASEngine and checks what they leave behind in host variables and in
 * the message log. Most tests share a fixture whose members are registered as script globals, so a
 * script reports its outcome by assigning to g_result, g_ok or g_null. Whole modules go through
 * AddScriptSection or AddScriptFile, then Build, and are then called by snippets or by MakeCall.
 * Tests that need a clean module, a seed, a memory limit or an engine without Init make engines of
 * their own.
 */
#include "Zorvik/AngelScriptEngine/CASCommand.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include "RunTestBounded.h"
#include "TempFolder.h"

#include <angelscript/scriptarray.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::AngelScriptEngine;
using AngelScript::asTYPEID_DOUBLE;
using AngelScript::asTYPEID_INT32;

namespace {

// An initialised engine with a few host variables that the scripts of a test write.
class CASEngineFixture : public ::testing::Test {
protected:
    // The properties are registered by address: scripts write straight into the fixture's members,
    // and a test can change an input such as code between two runs without registering it again.
    void SetUp() override
    {
        ASSERT_TRUE(engine.Init(&log));
        ASSERT_TRUE(engine.RegisterGlobalProperty("int64 g_result", &result, &log));
        ASSERT_TRUE(engine.RegisterGlobalProperty("bool g_null", &isNull, &log));
        ASSERT_TRUE(engine.RegisterGlobalProperty("bool g_ok", &ok, &log));
        ASSERT_TRUE(engine.RegisterGlobalProperty("string g_code", &code, &log));
    }

    // Gives an empty text when nothing was logged, so a failed expectation can print it without a
    // check. The result is a copy and stays valid after log.Clear().
    std::string LastMessage() const
    {
        const int count = log.GetMessageCount();
        return count > 0 ? log.GetMessageAt(count - 1)->text.GetString() : "";
    }

    // Declared before the engine, so the log that Init received is destroyed after it.
    CoreUtilities::CMemMessageLog log;
    CASEngine engine;
    std::int64_t result = -1;
    bool isNull = false;
    bool ok = false;
    std::string code;
};

// What "eval" gives a script for a code text: null, or an any holding the number.
struct CEvalCase {
    const char* code;
    bool yieldsNull;
    // Not looked at when yieldsNull is set.
    std::int64_t value;
    const char* shows;
};

// The third and fourth rows belong together: both contain the letters "return", but only the whole
// word keeps a text from being wrapped.
const CEvalCase kEvalCases[] = {
    {"1+2", false, 3, "an expression becomes the value of an any"},
    {"1+2;", false, 3, "one final semicolon is dropped"},
    {"return any(5);", false, 5, "a text holding return is compiled as written"},
    {"int returned = 4", true, 0, "return inside an identifier is not wrapped and does not compile"},
    {"1 +", true, 0, "a text that does not compile yields null"},
};

// The script starts v at -1 and overwrites it only when eval gave an object, so a row that yields
// null must leave -1 in result, whatever its value column says.
TEST_F(CASEngineFixture, EvalOfTextWrapsExpressionsInAny)
{
    for (const CEvalCase& row : kEvalCases)
    {
        code = row.code;
        result = -1;
        const bool ran = engine.Execute("any@ a = eval(g_code); g_null = a is null; int64 v = -1; "
                                        "if (a !is null) a.retrieve(v); g_result = v;",
                                        nullptr);
        ASSERT_TRUE(ran) << row.shows;
        EXPECT_EQ(row.yieldsNull, isNull) << row.shows;
        EXPECT_EQ(row.yieldsNull ? -1 : row.value, result) << row.shows;
    }
}

TEST_F(CASEngineFixture, CompiledBytecodeRunsEachTimeAndDoesNotEvaluate)
{
    // Counts the runs by adding 5 each time: two exec calls make 10, and the eval call adds the
    // last 5.
    ASSERT_TRUE(engine.Execute("g_result = 0; bytecode@ b = compile(\"g_result += 5;\"); "
                               "g_ok = exec(b) && exec(b); g_null = eval(b) is null;",
                               nullptr));
    EXPECT_TRUE(ok);
    // The third run comes from eval: it runs, but its function returns nothing, not "any@".
    EXPECT_EQ(15, result);
    EXPECT_TRUE(isNull);

    // Builds on the 15 left by the script above: 15 * 2 = 30. The value comes back through the
    // any, and g_result is assigned only after it was read.
    ASSERT_TRUE(engine.Execute("bytecode@ e = compileEval(\"g_result * 2\"); any@ a = eval(e); "
                               "int64 v = 0; g_ok = a !is null && a.retrieve(v); g_result = v;",
                               nullptr));
    EXPECT_TRUE(ok);
    EXPECT_EQ(30, result);

    ASSERT_TRUE(engine.Execute("g_null = compile(\"not code\") is null;", nullptr));
    EXPECT_TRUE(isNull);
}

TEST_F(CASEngineFixture, NestedExecRestoresTheRunningScript)
{
    // The local variable has to survive the nested run for the sum to come out as 9 + 4 = 13.
    ASSERT_TRUE(engine.Execute("int before = 4; g_ok = exec(\"g_result = 9;\"); g_result += before;", nullptr));
    EXPECT_TRUE(ok);
    EXPECT_EQ(13, result);

    // A nested exception fails the nested call only.
    ASSERT_TRUE(engine.Execute("int z = 0; g_ok = exec(\"int z = 0; g_result = 1 / z;\"); g_result = 1;", nullptr));
    // The outer script went on after the failed call: exec returned false, and the assignment
    // behind it still ran.
    EXPECT_FALSE(ok);
    EXPECT_EQ(1, result);
}

TEST_F(CASEngineFixture, GlobalsInitialiseInTheEnginesContext)
{
    // The division stands on the section's second line, which is why the message is expected to
    // start its place with "G(2:".
    ASSERT_TRUE(engine.AddScriptSection("G", "int zero = 0;\nint broken = 1 / zero;", &log, 0));
    log.Clear();
    EXPECT_FALSE(engine.Build(&log)) << "an initialiser that throws fails the build";
    // The whole log is searched, so the exception line may stand anywhere among the messages of
    // the build.
    bool reported = false;
    for (int i = 0; i < log.GetMessageCount(); ++i)
        reported = reported || std::string(log.GetMessageAt(i)->text.GetString()).find("Exception: Divide by zero in G(2:") == 0;
    EXPECT_TRUE(reported) << LastMessage();

    // The context an initialiser runs in is the one a watchdog aborts.
    CASEngine other;
    ASSERT_TRUE(other.Init(&log));
    ASSERT_TRUE(other.AddScriptSection("L", "int f() { while (true) {} return 0; }\nint x = f();", &log, 0));
    // A static member function has a plain function address, which the cdecl callback registration
    // needs. It aborts at the first line callback, long before the endless loop could matter.
    struct CAbortOnLine {
        static void Callback(AngelScript::asIScriptContext* context, void*) { context->Abort(); }
    };
    // Has to be set before Build, since the initialisers run inside that call.
    other.GetContext()->SetLineCallback(AngelScript::asFunctionPtr(CAbortOnLine::Callback), nullptr, AngelScript::asCALL_CDECL);
    EXPECT_FALSE(other.Build(&log)) << "aborted initialisers fail the build instead of running for ever";
}

TEST_F(CASEngineFixture, MessagesAndExceptionsBecomeLogLines)
{
    log.Clear();
    std::unique_ptr<IASScript> script(engine.CompileScript("int x = ;", &log, "S", 10));
    EXPECT_EQ(nullptr, script);
    ASSERT_GT(log.GetMessageCount(0), 0);
    const std::string error = log.GetMessageAt(log.GetMessageCount() - 1)->text.GetString();
    EXPECT_EQ(0u, error.find("Error: ")) << error;
    EXPECT_NE(std::string::npos, error.find(" in S(11:")) << error;

    log.Clear();
    EXPECT_FALSE(engine.Execute("int a = 0;\nint b = 1 / a;", &log));
    // Lines are counted from the snippet's own first line, so the division on the second one is
    // reported as 2, under the section name that Execute gives to its text.
    EXPECT_EQ(0u, LastMessage().find("Exception: Divide by zero in _LocalScript_(2:")) << LastMessage();
    EXPECT_EQ(0, log.GetMessageAt(log.GetMessageCount() - 1)->severity);

    log.Clear();
    // Literals and temporaries live in the script's own stack frames, not always 8-byte aligned.
    EXPECT_TRUE(engine.Execute("print(\"hello\"); string s = \"hel\"; print(s + \"p\");", &log));
    ASSERT_EQ(2, log.GetMessageCount());
    EXPECT_EQ("hello", std::string(log.GetMessageAt(0)->text.GetString()));
    EXPECT_EQ("help", LastMessage());
    // Printed text is logged with severity 2, while the exception above had severity 0.
    EXPECT_EQ(2, log.GetMessageAt(0)->severity);
}

// The scripting guide tells script authors which math functions are missing and what to write
// instead: each missing one fails to compile, and each substitute gives the function's value,
// computed in float as the guide says (its result is a float's).
TEST_F(CASEngineFixture, TheMathTheGuideCallsMissingIsMissingAndItsSubstitutesHold)
{
    // Apart from the unknown function each line is valid, and the message text is checked too, so
    // a failure to compile for another reason does not count.
    for (const char* call : {"exp(1.0)", "exp2(1.0)", "log2(1.0)", "min(1.0, 2.0)", "max(1.0, 2.0)",
                             "clamp(1.0, 0.0, 2.0)", "round(1.0)", "fmod(1.0, 2.0)", "hypot(1.0, 2.0)", "cbrt(1.0)"}) {
        log.Clear();
        std::unique_ptr<IASScript> script(engine.CompileScript((std::string("double y = ") + call + ";").c_str(), &log,
                                                               "S", 0));
        EXPECT_EQ(nullptr, script) << call;
        bool told = false;
        // The loop ends at the null that GetMessageAt gives for the first index past the last
        // message.
        for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
            told = told || std::string(message->text.GetString()).find("No matching symbol") != std::string::npos;
        EXPECT_TRUE(told) << call << ": " << LastMessage();
    }
    // The remainder row rounds down: floor(-7 / 3) is -3, and -7 + 9 = 2, so the result takes the
    // sign of the divisor, where std::fmod would give -1.
    const struct {
        const char* expression;
        double value;
    } substitutes[] = {
        {"pow(2.718281828459045, 1.5)", std::exp(1.5)},
        {"pow(2.0, 1.5)", std::exp2(1.5)},
        {"log(8.0) / log(2.0)", 3.0},
        {"pow(10, -6.0 / 20)", std::pow(10.0, -0.3)},
        {"floor(2.5 + 0.5)", 3.0},
        {"-7.0 - 3.0 * floor(-7.0 / 3.0)", 2.0},
        {"sqrt(3.0 * 3.0 + 4.0 * 4.0)", 5.0},
        {"pow(27.0, 1.0 / 3)", 3.0},
        {"tanh(0.5)", std::tanh(0.5)},
    };
    for (const auto& row : substitutes) {
        double value = 0.0;
        ASSERT_TRUE(engine.Evaluate((std::string("return ") + row.expression + ";").c_str(), &value, asTYPEID_DOUBLE,
                                    &log))
            << row.expression << ": " << LastMessage();
        // The tolerance is relative, since the expected values differ in size. Rounding to float
        // costs about 6e-8 of a value, which leaves room for several such steps.
        EXPECT_NEAR(row.value, value, 1e-6 * std::fabs(row.value)) << row.expression;
        // A value that survives the trip through float unchanged carries no more than float
        // precision.
        EXPECT_EQ(static_cast<double>(static_cast<float>(value)), value) << row.expression;
    }
}

TEST_F(CASEngineFixture, ModuleSectionsAreSeenBySnippets)
{
    ASSERT_TRUE(engine.AddScriptSection("lib", "int twice(int x) { return 2 * x; }", &log, 0));
    // The repeated name is reported as success but its text is dropped; had it been added, the
    // Build below would fail on it.
    EXPECT_TRUE(engine.AddScriptSection("lib", "this is ignored", &log, 0)) << "a section name counts once";
    ASSERT_TRUE(engine.Build(&log)) << LastMessage();

    int value = 0;
    EXPECT_TRUE(engine.Evaluate("return twice(21);", &value, asTYPEID_INT32, &log));
    EXPECT_EQ(42, value);

    std::unique_ptr<IASScript> expression(engine.CompileExpression("return twice(4);", asTYPEID_INT32, &log));
    ASSERT_NE(nullptr, expression);
    value = 0;
    // The expression was compiled for an int, and a double is wider than the variable passed here,
    // so the refusal has to come before anything is written.
    EXPECT_FALSE(expression->Evaluate(&value, asTYPEID_DOUBLE, &log)) << "another return type";
    EXPECT_EQ(0, value);
    EXPECT_TRUE(expression->Evaluate(&value, asTYPEID_INT32, &log));
    EXPECT_EQ(8, value);
}

// The engine outlives its modules: the next module is built on the same registrations, sees
// nothing of a discarded one (its functions, its globals, their values), may declare the same
// names and shared types anew, and a module that did not build leaves nothing behind either.
TEST_F(CASEngineFixture, ADiscardedModuleLeavesOnlyTheRegistrationsToTheNext)
{
    // Node can point to itself: link() leaves an object whose own handle keeps it alive, which
    // only the garbage collector can free. The shared class and its global instance put a shared
    // type into the module as well.
    ASSERT_TRUE(engine.AddScriptSection("first",
                                        "shared class Kept { int a; }\n"
                                        "Kept@ kept = Kept();\n"
                                        "class Node { Node@ next; }\n"
                                        "void link() { Node n; @n.next = n; }\n"
                                        "int counter = 5;\n"
                                        "void bump() { counter += 1; g_result = counter; }",
                                        &log, 0));
    ASSERT_TRUE(engine.Build(&log)) << LastMessage();
    std::unique_ptr<IASScript> bump(engine.MakeCall(engine.GetModule()->GetFunctionByDecl("void bump()"), nullptr));
    ASSERT_NE(nullptr, bump);
    ASSERT_TRUE(bump->Execute(&log));
    // The initial 5 plus one bump.
    EXPECT_EQ(6, result);
    // The call refers to a function of the module, so it is let go before the module is discarded.
    bump.reset();
    ASSERT_TRUE(engine.Execute("link();", &log));
    engine.DiscardModule();
    EXPECT_EQ(nullptr, engine.GetModule());
    // Starts at 1, so that the expected 0 can only come from the statistics call.
    AngelScript::asUINT collectable = 1;
    engine.GetEngine()->GetGCStatistics(&collectable);
    EXPECT_EQ(0u, collectable) << "the discarded module's garbage does not pile up in the engine";

    // The first two texts use a global and a function of the discarded module, the third is a
    // syntax error. Each failed build is discarded, which frees the section name for the next
    // round.
    for (const char* unseen : {"int x = counter;", "void f() { bump(); }", "int y = 1 +;"})
    {
        ASSERT_TRUE(engine.AddScriptSection("unseen", unseen, &log, 0));
        EXPECT_FALSE(engine.Build(&log)) << unseen;
        engine.DiscardModule();
    }

    // Kept returns with a different member, which works only if the engine no longer holds the
    // earlier shared type.
    ASSERT_TRUE(engine.AddScriptSection("first",
                                        "shared class Kept { double b; }\n"
                                        "int counter;\n"
                                        "void read() { Kept k; k.b = 2; g_result = counter + int(k.b); }",
                                        &log, 0))
        << "a section name of a discarded module is free again";
    ASSERT_TRUE(engine.Build(&log)) << LastMessage();
    std::unique_ptr<IASScript> read(engine.MakeCall(engine.GetModule()->GetFunctionByDecl("void read()"), nullptr));
    ASSERT_NE(nullptr, read);
    ASSERT_TRUE(read->Execute(&log));
    // The new counter is 0, and 0 + 2 = 2; the old one, left at 6, would have given 8.
    EXPECT_EQ(2, result) << "the new module's counter starts from its own initialiser";
}

// A call takes the object its slot holds when it runs, by reference or by handle (whose
// reference it keeps balanced); functions with other parameters are refused.
TEST_F(CASEngineFixture, AFunctionCallTakesItsArgumentFromItsSlotAtEachRun)
{
    // The first three functions can be called through MakeCall. The last two exist to be refused:
    // one takes its argument by value, the other takes two.
    ASSERT_TRUE(engine.AddScriptSection("calls",
                                        "void count(array<int>& a) { g_result = a.length(); }\n"
                                        "void handle(const array<int>@ a) { g_null = a is null; }\n"
                                        "int answer() { return 42; }\n"
                                        "void byValue(int a) {}\n"
                                        "void two(array<int>& a, array<int>& b) {}",
                                        &log, 0));
    ASSERT_TRUE(engine.Build(&log)) << LastMessage();
    AngelScript::asIScriptModule* module = engine.GetModule();
    AngelScript::asITypeInfo* type = engine.GetEngine()->GetTypeInfoByDecl("array<int>");
    // Create returns an array with one reference that belongs to the test; both are released at
    // its end.
    AngelScript::CScriptArray* three = AngelScript::CScriptArray::Create(type, 3);
    AngelScript::CScriptArray* five = AngelScript::CScriptArray::Create(type, 5);
    void* slot = three;

    // The call is given the address of the slot, not the array, so the assignment to slot below
    // redirects the same call object from three elements to five.
    std::unique_ptr<IASScript> count(engine.MakeCall(module->GetFunctionByDecl("void count(array<int>&)"), &slot));
    ASSERT_NE(nullptr, count);
    ASSERT_TRUE(count->Execute(&log));
    EXPECT_EQ(3, result);
    slot = five;
    ASSERT_TRUE(count->Execute(&log));
    EXPECT_EQ(5, result);

    std::unique_ptr<IASScript> handle(engine.MakeCall(module->GetFunctionByDecl("void handle(const array<int>@)"), &slot));
    ASSERT_NE(nullptr, handle);
    // Repeated so that a reference lost or gained on each run adds up.
    for (int run = 0; run < 3; ++run)
        ASSERT_TRUE(handle->Execute(&log));
    EXPECT_FALSE(isNull);
    // An empty slot reaches a handle parameter as a null handle, and the call still succeeds.
    slot = nullptr;
    ASSERT_TRUE(handle->Execute(&log));
    EXPECT_TRUE(isNull);

    std::unique_ptr<IASScript> answer(engine.MakeCall(module->GetFunctionByDecl("int answer()"), nullptr));
    int value = 0;
    ASSERT_NE(nullptr, answer);
    EXPECT_TRUE(answer->Evaluate(&value, asTYPEID_INT32, &log));
    EXPECT_EQ(42, value);

    // Refused in turn: a value parameter, two parameters, a parameter without a slot, a slot
    // without a parameter, and no function at all.
    EXPECT_EQ(nullptr, engine.MakeCall(module->GetFunctionByDecl("void byValue(int)"), &slot));
    EXPECT_EQ(nullptr, engine.MakeCall(module->GetFunctionByDecl("void two(array<int>&, array<int>&)"), &slot));
    EXPECT_EQ(nullptr, engine.MakeCall(module->GetFunctionByDecl("void count(array<int>&)"), nullptr));
    EXPECT_EQ(nullptr, engine.MakeCall(module->GetFunctionByDecl("int answer()"), &slot));
    EXPECT_EQ(nullptr, engine.MakeCall(nullptr, nullptr));
    // The calls go first, so that the references released below are the test's own.
    count.reset();
    handle.reset();
    // An unbalanced handle would free the array early (a use after free here) or leak it.
    EXPECT_EQ(3u, three->GetSize());
    three->Release();
    five->Release();
}

// A script file's includes are resolved against the including file's folder, each file is added
// once under its full path, and the module sees the functions of them all.
TEST_F(CASEngineFixture, ScriptFilesAndTheirIncludesAreResolvedHere)
{
    Tests::TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("lib/deep"));
    // This file is reached twice, by a relative path from c.cxx and by its full path from a.cxx.
    // Added twice, it would define b() twice and break the build.
    const std::string b = folder.WriteFile("b.cxx", "int b() { return 2; }");
    folder.WriteFile("lib/deep/c.cxx", "#include \"../../b.cxx\"\nint c() { return 3; }");
    const std::string a = folder.WriteFile("lib/a.cxx", "#include 'deep/c.cxx'\n#include \"" + b + "\"\nint a() { return 1; }");
    // The "." in the path has to be resolved away for the section list to match, and the include
    // of itself must not start a loop.
    const std::string main = folder.WriteFile("main.cxx", "#include \"lib/./a.cxx\"\n#include \"main.cxx\"\n");
    ASSERT_TRUE(engine.AddScriptFile(main.c_str(), &log)) << LastMessage();
    ASSERT_TRUE(engine.Build(&log)) << LastMessage();
    // Each function fills one decimal digit, 1 * 100 + 2 * 10 + 3, so a missing or mixed-up file
    // shows in the number.
    EXPECT_TRUE(engine.Execute("g_result = a() * 100 + b() * 10 + c();", &log));
    EXPECT_EQ(result, 123);
    std::vector<std::string> sections = engine.ListSections();
    // Sorted to make the comparison independent of the order in which files were added; the
    // expected list is written in sorted order.
    std::sort(sections.begin(), sections.end());
    EXPECT_EQ(sections, (std::vector<std::string>{b, a, folder.PathOf("lib/deep/c.cxx"), main}))
        << "full paths, each file once, an include of itself too";
}

// A path above the root names no file: the add-on's own resolving of it never ended. It is refused
// at the directive that names it, and the build ends in bounded time.
TEST_F(CASEngineFixture, ScriptPathsAboveTheRootAreRefusedAtTheirDirective)
{
    if (Tests::RanCurrentTestBounded(60))
        return;
    Tests::TempFolder folder;
    // Fourteen steps up must be more than the temporary folder is deep, or the path would stay
    // below the root and the row would not test the refusal.
    std::string up;
    for (int i = 0; i < 14; ++i)
        up += "../";
    // 100000 times three characters make 300000 bytes, far over the limit of 4096.
    std::string longUp;
    for (int i = 0; i < 100000; ++i)
        longUp += "../";
    const std::string aboveTheRoot = "': the path goes above the root in ";
    const std::string tooLong = "Error: Refused script file: the path is longer than 4096 bytes in ";
    const struct {
        const char* what;
        std::string include;
        std::string refusal; // before the place
    } rows[] = {
        {"the parent of the root", "/../x.cxx", "Error: Refused script file '/../x.cxx" + aboveTheRoot},
        {"fourteen parents up from a folder", up + "etc/passwd", "Error: Refused script file '" + up + "etc/passwd" + aboveTheRoot},
        // Refused before it is resolved, and not repeated whole in the message.
        {"a hundred thousand parents up", longUp + "x.cxx", tooLong},
        {"a path longer than the system takes", std::string(5000, 'a'), tooLong},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string main = folder.WriteFile("main.cxx", "int x;\n  #include \"" + row.include + "\"\n");
        // Each row rewrites main.cxx under the same path, and a section name counts once per
        // module, so every row gets a new engine.
        CASEngine own;
        ASSERT_TRUE(own.Init(&log));
        log.Clear();
        EXPECT_FALSE(own.AddScriptFile(main.c_str(), &log));
        EXPECT_EQ(LastMessage(), row.refusal + main + "(2:3)");
    }
    log.Clear();
    EXPECT_FALSE(engine.AddScriptSection("S", "\n#include '/../y.cxx'", &log, 10));
    EXPECT_EQ(LastMessage(), "Error: Refused script file '/../y.cxx': the path goes above the root in S(12:1)")
        << "a section's directive where its line offset puts it";
    log.Clear();
    // One folder down and two up: the second ".." is the one that leaves the root.
    EXPECT_FALSE(engine.AddScriptFile("/a/../../x.cxx", &log));
    EXPECT_EQ(LastMessage(), "Error: Refused script file '/a/../../x.cxx': the path goes above the root")
        << "a file named by the caller has no place of its own in it";
}

// Only regular files are read: a FIFO would wait for a writer for ever, a device would never end.
TEST_F(CASEngineFixture, ScriptFilesThatAreNotRegularFilesAreRefused)
{
    if (Tests::RanCurrentTestBounded(60))
        return;
    Tests::TempFolder folder;
    const std::string fifo = folder.PathOf("fifo.cxx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(engine.AddScriptFile(fifo.c_str(), &log));
    EXPECT_EQ(LastMessage(), "Error: Failed to open script file '" + fifo + "': not a regular file");
    // One file is named relative to the script's folder, the other by an absolute path.
    for (const char* include : {"fifo.cxx", "/dev/zero"}) {
        SCOPED_TRACE(include);
        const std::string main = folder.WriteFile("main.cxx", std::string("#include \"") + include + "\"\n");
        CASEngine own;
        ASSERT_TRUE(own.Init(&log));
        log.Clear();
        EXPECT_FALSE(own.AddScriptFile(main.c_str(), &log));
        // The message names the resolved path: an absolute include as it stands, a relative one
        // joined to the folder of main.cxx.
        const std::string path = include[0] == '/' ? include : folder.PathOf(include);
        EXPECT_EQ(LastMessage(), "Error: Failed to open script file '" + path + "': not a regular file in " + main + "(1:1)");
    }
}

TEST_F(CASEngineFixture, CommandRunsItsSnippet)
{
    // A command without a script can be made, but it fails when run.
    CASCommand empty(nullptr, true, &log);
    EXPECT_FALSE(empty.Execute());

    CASCommand command(engine.CompileScript("g_result = 77;", &log, nullptr, 0), true, &log);
    // Shows that the snippet compiled, so a failing Execute below would be the command's doing.
    ASSERT_NE(nullptr, command.GetScript());
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(77, result);
}

TEST(CASEngineRandom, FollowsTheClockSeededGenerator)
{
    // Retried when the second changes between the two clock readings.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        const std::int64_t before = std::time(nullptr);
        CASEngine first;
        CASEngine second;
        // Both engines were constructed between the two clock readings, so equal readings fix the
        // second they were made in. Init runs only later, so the comparison relies on the seed
        // being taken at construction.
        if (std::time(nullptr) != before)
            continue;
        ASSERT_TRUE(first.Init(nullptr));
        ASSERT_TRUE(second.Init(nullptr));
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;
        ASSERT_TRUE(first.Evaluate("return rand();", &a, asTYPEID_DOUBLE, nullptr));
        ASSERT_TRUE(second.Evaluate("return rand();", &b, asTYPEID_DOUBLE, nullptr));
        EXPECT_EQ(a, b) << "engines made in the same second share the sequence";

        // The remainder by 2^32 fits the seconds into the generator's 32-bit seed.
        std::mt19937 reference(static_cast<std::uint32_t>(before % 4294967295LL));
        // Dividing by the largest output, 4294967295, makes 1.0 itself a possible result.
        EXPECT_EQ(static_cast<double>(reference()) / 4294967295.0, a);
        ASSERT_TRUE(first.Evaluate("return rand(-2, 6);", &c, asTYPEID_DOUBLE, nullptr));
        // The second number of the sequence, stretched over the range: its width is 6 - -2 = 8,
        // starting at -2. The reference has to be drawn once per rand call to stay in step.
        EXPECT_EQ(-2.0 + 8.0 * static_cast<double>(reference()) / 4294967295.0, c);
        ASSERT_TRUE(first.Evaluate("return rand(5, 5);", &c, asTYPEID_DOUBLE, nullptr));
        // An empty range gives its one value: 5 + 0 * x.
        EXPECT_EQ(5.0, c);
        // One attempt within a single second is enough; only five failed attempts reach the FAIL
        // below.
        return;
    }
    FAIL() << "the clock kept changing seconds";
}

TEST(CASEngineRandom, GeneratorIsTheStandardTwister)
{
    // The published first output of the generator seeded with 5489.
    std::mt19937 generator(5489u);
    EXPECT_EQ(3499211612u, generator());
}

// Global because the binding is a plain function pointer and has no object to count in.
int g_bindingRegistrations = 0;
void CountBindingRegistration(AngelScript::asIScriptEngine*)
{
    ++g_bindingRegistrations;
}

TEST(CASEngineOptionalAPI, RegistersABindingOncePerEngine)
{
    CASEngine engine;
    ASSERT_TRUE(engine.Init(nullptr));
    // The binding is kept outside the engine and is shared by others, so the earlier one is saved
    // here and put back at the end.
    const TScriptBindingRegistration saved = GetOptionalScriptBinding("OpenGL");
    ASSERT_TRUE(SetOptionalScriptBinding("OpenGL", nullptr));
    EXPECT_FALSE(engine.RegisterOptionalAPI("OpenGL")) << "no binding available";

    ASSERT_TRUE(SetOptionalScriptBinding("OpenGL", &CountBindingRegistration));
    g_bindingRegistrations = 0;
    EXPECT_TRUE(engine.RegisterOptionalAPI("OpenGL"));
    // The second request succeeds without calling the binding again, so the count stays at 1.
    EXPECT_TRUE(engine.RegisterOptionalAPI("OpenGL"));
    EXPECT_EQ(1, g_bindingRegistrations);
    // Names must match as a whole: one character more or less is refused, and so is null.
    EXPECT_FALSE(engine.RegisterOptionalAPI("OpenGL2"));
    EXPECT_FALSE(engine.RegisterOptionalAPI("OpenG"));
    EXPECT_FALSE(engine.RegisterOptionalAPI(nullptr));
    EXPECT_FALSE(SetOptionalScriptBinding("Other", &CountBindingRegistration));
    SetOptionalScriptBinding("OpenGL", saved);
}

TEST(CASEngineLifecycle, OperationsFailWithoutAnEngine)
{
    CASEngine engine;
    EXPECT_FALSE(engine.Execute("int a = 1;", nullptr));
    EXPECT_EQ(nullptr, engine.CompileScript("int a = 1;", nullptr, nullptr, 0));
    EXPECT_FALSE(engine.Build(nullptr));
    // Has nothing to collect before Init and must simply return.
    engine.GarbageCollectFull();
    ASSERT_TRUE(engine.Init(nullptr));
    EXPECT_TRUE(engine.Execute("int a = 1;", nullptr));
    // After Shutdown the object is back in the state it had before Init: no engine, and scripts
    // fail to run.
    engine.Shutdown();
    EXPECT_EQ(nullptr, engine.GetEngine());
    EXPECT_FALSE(engine.Execute("int a = 1;", nullptr));
}

} // namespace

// Past the engine's memory limit an array raises "Out of memory" in the script instead of
// growing; arrays that go away give their memory back, and an engine without a limit is not
// bounded by another engine's.
TEST(CASEngineMemory, ArraysStayWithinTheEnginesLimit)
{
    CoreUtilities::CMemMessageLog log;
    CASEngine bounded;
    ASSERT_TRUE(bounded.Init(&log));
    // 2^20 = 1048576 bytes, for this engine alone.
    bounded.SetMemoryLimit(std::size_t{1} << 20);
    std::int64_t length = 0;
    ASSERT_TRUE(bounded.RegisterGlobalProperty("int64 g_length", &length, &log));
    // The length is stored only after a resize has succeeded, so the variable ends up with the
    // last size that fitted.
    EXPECT_FALSE(bounded.Execute("array<double> a(1); while (true) { a.resize(a.length() * 2); g_length = a.length(); }",
                                 &log));
    // The lengths are powers of two. 65536 doubles take 524288 bytes and fit; the next step,
    // 131072, would need all 1048576 bytes for its elements alone.
    EXPECT_GE(length, 1 << 16);
    EXPECT_LT(length, 1 << 17) << "a million bytes hold no more than 131072 doubles";
    bool sawOutOfMemory = false;
    for (int i = 0; i < log.GetMessageCount(); ++i)
        sawOutOfMemory = sawOutOfMemory || std::string(log.GetMessageAt(i)->text.GetString()).find("Out of memory") !=
                                               std::string::npos;
    EXPECT_TRUE(sawOutOfMemory);
    // One array takes 800000 bytes, so two do not fit under the limit together: the second round
    // passes only if the first gave its memory back.
    for (int round = 0; round < 20; ++round)
        EXPECT_TRUE(bounded.Execute("array<double> a(100000);", &log)) << "round " << round;

    CASEngine unbounded;
    ASSERT_TRUE(unbounded.Init(&log));
    // 2^20 doubles are 8388608 bytes, eight times what the other engine allows.
    EXPECT_TRUE(unbounded.Execute("array<double> a(1 << 20);", &log));
}
