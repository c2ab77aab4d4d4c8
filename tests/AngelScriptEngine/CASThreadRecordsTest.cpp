#include "AllocationCounter.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"
#include "Zorvik/AngelScriptEngine/IASScript.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include <angelscript.h>
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::AngelScriptEngine;

namespace {

struct CThreadRun {
    bool kept = false;
    bool ran = false;
    long long allocations = -1;
};

// Keeps the record of the calling thread and runs the script there once when given, counting
// what the thread allocates from its first step.
CThreadRun RunHere(IASScript* script)
{
    CThreadRun run;
    Zorvik::Tests::AllocationCounter allocations;
    run.kept = CASThreadRecords::KeepForCallingThread();
    run.ran = run.kept && script != nullptr && script->Execute(nullptr);
    run.allocations = allocations.GetCount();
    return run;
}

// The same on a new thread, which ends before this returns.
CThreadRun RunOnANewThread(IASScript& script)
{
    CThreadRun run;
    std::thread thread([&run, &script] { run = RunHere(&script); });
    thread.join();
    return run;
}

class CASThreadRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.Init(&log));
        ASSERT_TRUE(engine.RegisterGlobalProperty("int64 g_result", &result, &log));
        script.reset(engine.CompileScript("g_result += 1;", &log, nullptr, 0));
        ASSERT_NE(nullptr, script);
        ASSERT_TRUE(script->ReserveContext());
    }

    CoreUtilities::CMemMessageLog log;
    CASEngine engine;
    std::int64_t result = 0;
    std::unique_ptr<IASScript> script;
};

// Each new thread that plays takes a record put aside, and runs the script without allocating;
// refilled off the audio path, the records of the threads that ended are freed (the address
// sanitizer sees a record freed twice or never) and the count is whole again.
TEST_F(CASThreadRecordsTest, EachNewThreadRunsScriptsWithoutAllocatingAndARefillPutsItsRecordAsideAgain)
{
    CASThreadRecords::PutRecordsAside();
    for (int thread = 0; thread < 3; ++thread)
    {
        const CThreadRun run = RunOnANewThread(*script);
        EXPECT_TRUE(run.kept) << thread;
        EXPECT_TRUE(run.ran) << thread;
        EXPECT_EQ(0, run.allocations) << thread;
        EXPECT_EQ(CASThreadRecords::kRecordsPutAside - 1, CASThreadRecords::CountRecordsPutAside()) << thread;
        CASThreadRecords::PutRecordsAside();
        EXPECT_EQ(CASThreadRecords::kRecordsPutAside, CASThreadRecords::CountRecordsPutAside()) << thread;
    }
    EXPECT_EQ(3, result);
}

// Threads of a host's pool starting together each take a record of their own, none waiting (the
// script itself is not run: its one context serves one thread at a time). With every record
// taken, the next new thread hears so at once; once the pool's threads ended, a refill puts them
// all aside again.
TEST_F(CASThreadRecordsTest, ThreadsStartingTogetherEachTakeARecordUntilNoneIsLeft)
{
    constexpr int kThreads = CASThreadRecords::kRecordsPutAside;
    CASThreadRecords::PutRecordsAside();
    std::vector<CThreadRun> runs(kThreads);
    std::barrier phase(kThreads + 1);
    std::vector<std::thread> threads;
    for (CThreadRun& run : runs)
        threads.emplace_back([&] {
            phase.arrive_and_wait();
            run = RunHere(nullptr);
            phase.arrive_and_wait(); // all kept
            phase.arrive_and_wait(); // the unserved thread came and went
        });
    phase.arrive_and_wait();
    phase.arrive_and_wait();
    EXPECT_EQ(0, CASThreadRecords::CountRecordsPutAside());
    const CThreadRun unserved = RunOnANewThread(*script);
    EXPECT_FALSE(unserved.kept);
    EXPECT_EQ(0, unserved.allocations);
    EXPECT_EQ(0, result);
    phase.arrive_and_wait();
    for (std::thread& thread : threads)
        thread.join();
    for (const CThreadRun& run : runs)
    {
        EXPECT_TRUE(run.kept);
        EXPECT_EQ(0, run.allocations);
    }
    CASThreadRecords::PutRecordsAside();
    EXPECT_EQ(CASThreadRecords::kRecordsPutAside, CASThreadRecords::CountRecordsPutAside());
}

// A host's thread borrows a record for its call and gives it back after it: three times as many
// threads as records are put aside, one after another, run the script without allocating and
// keep nothing, and the records put aside stay whole without a refill.
TEST_F(CASThreadRecordsTest, ThreadsGivingTheirRecordBackAfterTheCallNeverRunOut)
{
    CASThreadRecords::PutRecordsAside();
    constexpr int kThreads = 3 * CASThreadRecords::kRecordsPutAside;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        CThreadRun run;
        bool keptAfter = true;
        std::thread([&] {
            run = RunHere(script.get());
            CASThreadRecords::GiveBackForCallingThread();
            keptAfter = CASThreadRecords::IsKeptForCallingThread();
        }).join();
        EXPECT_TRUE(run.ran) << thread;
        EXPECT_EQ(0, run.allocations) << thread;
        EXPECT_FALSE(keptAfter) << thread;
        EXPECT_EQ(CASThreadRecords::kRecordsPutAside, CASThreadRecords::CountRecordsPutAside()) << thread;
    }
    EXPECT_EQ(kThreads, result);
}

// Records put aside again and ended threads' records freed on another thread while new threads
// borrow and give theirs back: every thread runs without allocating, and each record is freed
// once (the sanitizers see a record used after it was freed, freed twice or never).
TEST_F(CASThreadRecordsTest, ThreadsGiveTheirRecordsBackWhileAnotherThreadPutsRecordsAside)
{
    CASThreadRecords::PutRecordsAside();
    std::atomic<bool> playing {true};
    std::thread maintainer([&playing] {
        while (playing.load())
            CASThreadRecords::PutRecordsAside();
    });
    constexpr int kThreads = 2 * CASThreadRecords::kRecordsPutAside;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        CThreadRun run;
        std::thread([&] {
            run = RunHere(script.get());
            CASThreadRecords::GiveBackForCallingThread();
        }).join();
        EXPECT_TRUE(run.ran) << thread;
        EXPECT_EQ(0, run.allocations) << thread;
    }
    playing.store(false);
    maintainer.join();
    EXPECT_EQ(kThreads, result);
}

// A thread whose script calls back into the host, which plays another instance there: the inner
// call's end gives nothing back, as the outer call still runs with the record.
bool g_keptInsideCall = false;
void GiveBackInsideCall()
{
    CASThreadRecords::GiveBackForCallingThread();
    g_keptInsideCall = CASThreadRecords::IsKeptForCallingThread();
}

TEST_F(CASThreadRecordsTest, ARecordInAnOuterCallOfItsThreadStaysWithIt)
{
    ASSERT_GE(engine.GetEngine()->RegisterGlobalFunction("void giveBack()", AngelScript::asFUNCTION(GiveBackInsideCall),
                                                         AngelScript::asCALL_CDECL),
              0);
    std::unique_ptr<IASScript> calling(engine.CompileScript("giveBack();", &log, nullptr, 0));
    ASSERT_NE(nullptr, calling);
    ASSERT_TRUE(calling->ReserveContext());
    CASThreadRecords::PutRecordsAside();
    CThreadRun run;
    std::thread([&] {
        run = RunHere(calling.get());
        CASThreadRecords::GiveBackForCallingThread();
    }).join();
    EXPECT_TRUE(run.ran);
    EXPECT_TRUE(g_keptInsideCall);
    EXPECT_EQ(CASThreadRecords::kRecordsPutAside, CASThreadRecords::CountRecordsPutAside());
}

} // namespace
