#include "AllocationCounter.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"
#include "Zorvik/AngelScriptEngine/IASScript.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>

using namespace Zorvik;
using namespace Zorvik::AngelScriptEngine;

namespace {

struct CThreadRun {
    bool kept = false;
    bool ran = false;
    long long allocations = -1;
};

// Keeps the record of a new thread and runs the script there once, counting what the thread
// allocates from its first step; the thread ends (and frees its record) before this returns.
CThreadRun RunOnANewThread(IASScript& script)
{
    CThreadRun run;
    std::thread thread([&run, &script] {
        Zorvik::Tests::AllocationCounter allocations;
        run.kept = CASThreadRecords::KeepForCallingThread();
        run.ran = run.kept && script.Execute(nullptr);
        run.allocations = allocations.GetCount();
    });
    thread.join();
    return run;
}

TEST(CASThreadRecords, EachBlockPutAsideLetsOneNewThreadRunScriptsWithoutAllocating)
{
    CoreUtilities::CMemMessageLog log;
    CASEngine engine;
    ASSERT_TRUE(engine.Init(&log));
    std::int64_t result = 0;
    ASSERT_TRUE(engine.RegisterGlobalProperty("int64 g_result", &result, &log));
    std::unique_ptr<IASScript> script(engine.CompileScript("g_result += 1;", &log, nullptr, 0));
    ASSERT_NE(nullptr, script);
    ASSERT_TRUE(script->ReserveContext());

    CASThreadRecords::PutBlockAside();
    const CThreadRun first = RunOnANewThread(*script);
    EXPECT_TRUE(first.kept);
    EXPECT_TRUE(first.ran);
    EXPECT_EQ(0, first.allocations);
    EXPECT_EQ(1, result);

    // The block went to the first thread: the next new thread hears at once that it has none.
    const CThreadRun second = RunOnANewThread(*script);
    EXPECT_FALSE(second.kept);
    EXPECT_EQ(0, second.allocations);
    EXPECT_EQ(1, result);

    CASThreadRecords::PutBlockAside();
    const CThreadRun third = RunOnANewThread(*script);
    EXPECT_TRUE(third.kept);
    EXPECT_EQ(0, third.allocations);
    EXPECT_EQ(2, result);
}

} // namespace
