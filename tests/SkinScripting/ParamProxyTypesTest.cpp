/*
 * Scripts read, write, cast and keep proxies of a single C++ parameter, which records the values
 * it is given. The writable "p" and the read-only "c" stand for the same parameter, so both see
 * the same stored value. Snippets compile and run against these names, and the tests compare the
 * recorded writes, the result variable or the logged messages. The later tests disconnect the
 * proxy tree first and expect exceptions in place of reads and writes.
 */
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"

#include "AllocationCounter.h"
#include "NotificationCounter.h"
#include "SkinScripting/ProxyScriptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::AppEngineAngelScript;
using namespace AngelScript;
using Zorvik::DataModel::Objects::ICaptureParam;
using Zorvik::DataModel::Objects::IConstCaptureParam;

namespace {

// A parameter that keeps every value given to SetValue, unclamped.
class CRecordingParam : public DataModel::Objects::CCaptureParam {
public:
    std::vector<double> written;

protected:
    void StoreValue(double value) override
    {
        // The value must also be stored after it is recorded, because compound assignments and
        // increments read the parameter back before their next write.
        written.push_back(value);
        WriteValue(value);
    }
};

class ParamProxyTypes : public ZorvikTests::CProxyScriptFixture {
protected:
    void SetUp() override
    {
        CProxyScriptFixture::SetUp();
        // The counter hears the start of a capture gesture, so a count of zero proves that script
        // writes do not open one.
        param.GetBeginCaptureEvent()->Connect(&gestures);
        proxy = AddProxy<CASCaptureParamProxy>(static_cast<ICaptureParam*>(&param));
        constProxy = AddProxy<CASConstCaptureParamProxy>(static_cast<IConstCaptureParam*>(&param));
        Expose("Zv::Param p", proxy);
        Expose("Zv::ConstParam c", constProxy);
        Expose("double result", &result);
        Expose("bool same", &same);
    }

public:
    // Whether the handle a script passes is the writable parameter's proxy; releases it.
    bool IsParamProxy(CASProxyBase* handle)
    {
        // Only the address is compared, which shows identity rather than equal values. AngelScript
        // hands a native function its own reference with a handle argument, so it is given back
        // here, through the tree that counts references for its proxies.
        const bool isProxy = handle == proxy;
        if (handle != nullptr)
            handle->GetTree()->Release();
        return isProxy;
    }

protected:
    CRecordingParam param;
    CNotificationCounter gestures;
    CASCaptureParamProxy* proxy = nullptr;
    CASConstCaptureParamProxy* constProxy = nullptr;
    double result = -1.0;
    bool same = false;
};

struct CWriteCase {
    const char* code;
    double start;
    std::vector<double> written;
    const char* shows;
};

// The fourth statement of the compound row depends on the three before it: from 1, += 2.5 gives
// 3.5, -= 1 gives 2.5, *= 4 gives 10 and /= 2 gives 5.
const CWriteCase kWriteCases[] = {
    {"p = 0.3; p++;", 0.0, {0.3, 0.3 + 1.0}, "the increment writes the value read back plus one"},
    {"p--;", 5.0, {4.0}, "decrement"},
    {"p = true;", 0.0, {1.0}, "true writes exactly 1"},
    {"p = false;", 1.0, {0.0}, "false writes 0"},
    {"p += 2.5; p -= 1; p *= 4; p /= 2;", 1.0, {3.5, 2.5, 10.0, 5.0}, "compound assignments read then write"},
    {"p = 7; p = 7;", 0.0, {7.0, 7.0}, "each assignment is one SetValue, also of an equal value"},
};

TEST_F(ParamProxyTypes, AssignmentsWriteOnceEachWithoutAGesture)
{
    for (const CWriteCase& row : kWriteCases)
    {
        param.SetValue(row.start);
        // Setting the start value is recorded too, so the list is emptied before the script runs.
        param.written.clear();
        ASSERT_TRUE(Run(row.code)) << row.shows << AllMessages();
        // The sizes are asserted because the loop below indexes both lists by the expected length.
        ASSERT_EQ(param.written.size(), row.written.size()) << row.shows;
        for (std::size_t i = 0; i < row.written.size(); ++i)
            EXPECT_DOUBLE_EQ(param.written[i], row.written[i]) << row.shows;
    }
    EXPECT_EQ(gestures.count, 0) << "no capture begins around a script assignment";
}

struct CReadCase {
    const char* code;
    double value;
    double expected;
};

// The last row differs from C++: p++ on 2 yields 3, not the old value 2.
const CReadCase kReadCases[] = {
    {"result = p;", 0.25, 0.25},     {"result = c + 1;", 1.5, 2.5},   {"result = c - 1;", 1.5, 0.5},
    {"result = p * 3;", 1.5, 4.5},   {"result = c / 4;", 1.0, 0.25},  {"result = p++;", 2.0, 3.0},
};

TEST_F(ParamProxyTypes, ReadsUseTheStoredValue)
{
    for (const CReadCase& row : kReadCases)
    {
        param.SetValue(row.value);
        ASSERT_TRUE(Run(row.code)) << row.code << AllMessages();
        EXPECT_DOUBLE_EQ(result, row.expected) << row.code << ": a post-increment reads the new value";
    }
}

TEST_F(ParamProxyTypes, ScriptChangesAllocateNothing)
{
    param.GetWritableInfo().SetMax(1e9);
    param.SetValue(0.0);
    const std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> script(
        engine.CompileScript("for (int i = 0; i < 1000; ++i) { p += 1.0; p++; }", &log, nullptr, 0));
    ASSERT_NE(script, nullptr) << AllMessages();
    // This first run is a warm-up, so that one-time allocations of the script engine fall outside
    // the count.
    ASSERT_TRUE(script->Execute(&log)) << AllMessages();
    // The loop writes twice in each of 1000 rounds, and the recording list must have room for
    // those 2000 values, or its own growth would be counted.
    param.written.reserve(param.written.size() + 2000);
    Zorvik::Tests::AllocationCounter allocations;
    ASSERT_TRUE(script->Execute(&log));
    allocations.Stop();
    EXPECT_EQ(allocations.GetCount(), 0);
    // Each run adds 2000 to the initial 0, and the script has run twice.
    EXPECT_EQ(param.GetValue(), 4000.0);
}

TEST_F(ParamProxyTypes, DivisionByZeroIsPlainFloatingPoint)
{
    param.SetValue(1.0);
    // The run must succeed without an exception. It only reads, so the parameter is still 1 when
    // the next statement divides it.
    ASSERT_TRUE(Run("result = p / 0;")) << AllMessages();
    EXPECT_EQ(result, std::numeric_limits<double>::infinity());
    ASSERT_TRUE(Run("p /= 0;")) << AllMessages();
    EXPECT_EQ(param.GetValue(), std::numeric_limits<double>::infinity());
}

TEST_F(ParamProxyTypes, ReadOnlyParameterCannotBeAssigned)
{
    for (const char* code : {"c = 1.0;", "c += 1.0;", "c++;", "c = true;"})
    {
        // The log is emptied for each snippet, so an earlier error cannot make a later one pass.
        log.Clear();
        EXPECT_FALSE(Run(code)) << code;
        EXPECT_GT(CountMessages("Error"), 0) << code;
    }
}

TEST_F(ParamProxyTypes, CastsGiveTheSameProxyWithOneTreeReferenceEach)
{
    // The function must be registered before the script that calls it is built.
    engine.GetEngine()->RegisterGlobalFunction("bool isProxy(Zv::Object@)", asMETHOD(ParamProxyTypes, IsParamProxy),
                                               asCALL_THISCALL_ASGLOBAL, this);
    int before = 0;
    int afterConst = 0;
    int afterObject = 0;
    Expose("int before", &before);
    Expose("int afterConst", &afterConst);
    Expose("int afterObject", &afterObject);
    // The counts are taken inside the function, while its local handles are alive: the first cast
    // adds one reference, and the second adds another while the first is still held.
    ASSERT_TRUE(Build("void Cast() {\n"
                      "  before = treeReferences();\n"
                      "  Zv::ConstParam@ constView = p; afterConst = treeReferences();\n"
                      "  Zv::Object@ object = p; afterObject = treeReferences();\n"
                      "  same = isProxy(constView) && isProxy(object);\n"
                      "}\n"))
        << AllMessages();
    ASSERT_TRUE(Run("Cast();")) << AllMessages();
    EXPECT_EQ(afterConst, before + 1);
    EXPECT_EQ(afterObject, before + 2);
    EXPECT_TRUE(same) << "both handles are the parameter's own proxy";
    EXPECT_EQ(tree->GetRefCount(), 1) << "the handles went with the function";
}

TEST_F(ParamProxyTypes, DisconnectedParameterRaisesOnEveryUseAndWritesNothing)
{
    param.SetValue(2.0);
    param.written.clear();
    // The proxies and their script names stay in place, so the snippets still compile and fail
    // only when they run.
    tree->DisconnectAll();
    for (const char* code : {"result = p;", "result = c + 1;", "p = 1.0;", "p = true;", "p++;", "p /= 2;"})
    {
        log.Clear();
        EXPECT_FALSE(Run(code)) << code;
        // A read that writes raises for each missing side.
        EXPECT_GE(CountMessages("Exception: Dead object access"), 1) << code << AllMessages();
    }
    EXPECT_TRUE(param.written.empty());
    EXPECT_EQ(param.GetValue(), 2.0);
}

TEST_F(ParamProxyTypes, HandleKeptAfterTeardownRaisesAndHoldsTheTreeUntilItGoes)
{
    ASSERT_TRUE(Build("Zv::Param@ kept;")) << AllMessages();
    ASSERT_TRUE(Run("@kept = p;")) << AllMessages();
    CASProxyTree* engineTree = tree;
    // The test releases this reference itself, so the fixture must not keep a pointer to the tree.
    // From here on only the script's handle keeps it alive, and each use of that handle must raise
    // rather than touch freed memory.
    tree = nullptr;
    engineTree->DisconnectAll();
    engineTree->Release();
    for (const char* code : {"kept = 1.0;", "result = kept;", "result = kept + 1;", "kept++;"})
    {
        log.Clear();
        EXPECT_FALSE(Run(code)) << code;
        EXPECT_GE(CountMessages("Exception: Dead object access"), 1) << code << AllMessages();
    }
    // The last handle frees the tree, its proxies and blocks (AddressSanitizer sees either way).
    ASSERT_TRUE(Run("@kept = null;")) << AllMessages();
}

} // namespace
