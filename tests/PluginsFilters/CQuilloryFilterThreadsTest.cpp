#include "AllocationCounter.h"
#include "QuilloryProcessingFixture.h"
#include "QuilloryTestChannels.h"
#include "PluginsFilters/CQuilloryFilterLayout.h"
#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"
#include "Zorvik/Audio/Plugin/CFilterPropertiesVariations.h"
#include "Zorvik/System/CSingleThreadInvoker.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <barrier>
#include <cstdint>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

using Zorvik::AngelScriptEngine::CASThreadRecords;
using Zorvik::System::CSingleThreadInvoker;
using Zorvik::Tests::CProcessingTestFilter;
using Zorvik::Tests::CQuilloryProcessingFixture;
using Zorvik::Tests::CQuilloryTestChannels;
using Zorvik::Tests::kBlock;

namespace {

// Doubles the first channel and shows its parameter on the second: each block runs the
// script's input update (its parameter moved) and its processBlock.
const char kThreadsScript[] = "array<double> inputParameters(1);\n"
                              "void processBlock(BlockData& data) {\n"
                              "  for (uint n = 0; n < data.samplesToProcess; ++n) {\n"
                              "    data.samples[0][n] *= 2;\n"
                              "    data.samples[1][n] = inputParameters[0];\n"
                              "  }\n"
                              "}";

// What one host thread saw of the blocks it played.
struct CThreadBlocks {
    std::uint64_t waits = 0;
    long long allocations = 0;
    bool doubled = true;
    bool followed = true; // each block's parameter above the one before
    bool keptAfterBlock = false;
};

// One instance and the parameter move of its next block, played by whichever thread comes.
class CPlayedInstance {
public:
    explicit CPlayedInstance(std::unique_ptr<CProcessingTestFilter> filter) : m_filter(std::move(filter))
    {
        m_variations.Initialize(*m_filter, 2);
    }

    // A block whose parameter rises from the last one's; the thread's waits and allocations
    // are counted around the filter's call only.
    void Play(CThreadBlocks& seen)
    {
        const int parameter = PluginsFilters::kQuilloryReservedParameters;
        m_variations.GetStartSet().GetParamsValues().SetValueAt(parameter, m_value);
        m_value += 0.01;
        m_variations.GetEndSet().GetParamsValues().SetValueAt(parameter, m_value);
        m_variations.GetEndSet().GetChanges(Zorvik::Audio::DSP::kKindParams).GetAt(parameter)->SetDirty();
        m_variations.ComputeVariations(kBlock);
        Zorvik::Audio::DSP::FilterProcessData data;
        data.inputs = &m_in.Streams();
        data.outputs = &m_out.Streams();
        data.samplesCount = kBlock;
        data.variations = &m_variations;

        const std::uint64_t waits = CSingleThreadInvoker::CountWaitsOfCallingThread();
        Zorvik::Tests::AllocationCounter allocations;
        m_filter->Process(data);
        seen.allocations += allocations.GetCount();
        allocations.Stop();
        seen.waits += CSingleThreadInvoker::CountWaitsOfCallingThread() - waits;
        seen.doubled = seen.doubled && m_out[0][kBlock - 1] == 0.5f;
        seen.followed = seen.followed && m_out[1][kBlock - 1] > m_lastShown;
        m_lastShown = m_out[1][kBlock - 1];
        seen.keptAfterBlock = seen.keptAfterBlock || CASThreadRecords::IsKeptForCallingThread();
    }

private:
    std::unique_ptr<CProcessingTestFilter> m_filter;
    Zorvik::Audio::DSP::CFilterPropertiesVariations m_variations;
    CQuilloryTestChannels m_in {2, kBlock, 0.25f};
    CQuilloryTestChannels m_out {2, kBlock, 9.0f};
    double m_value = 0.1;
    float m_lastShown = -1.0f;
};

class CQuilloryFilterThreads : public CQuilloryProcessingFixture {
protected:
    std::unique_ptr<CPlayedInstance> MakeInstance()
    {
        return std::make_unique<CPlayedInstance>(MakeFilter(kThreadsScript, 2, 2));
    }
};

void ExpectPlayedItself(const CThreadBlocks& seen, int thread)
{
    EXPECT_EQ(0u, seen.waits) << "thread " << thread << " handed blocks over or waited for the turn";
    EXPECT_EQ(0, seen.allocations) << "thread " << thread;
    EXPECT_TRUE(seen.doubled) << "thread " << thread;
    EXPECT_TRUE(seen.followed) << "thread " << thread << ": the parameter reached the script";
    EXPECT_FALSE(seen.keptAfterBlock) << "thread " << thread << " kept the script's data after its block";
}

// A host's engine restarted (or its graph moving the instance) plays from one new thread after
// another: each runs the script itself from its first block, waiting for nothing, allocating
// nothing, and gives the script's data back after each block. The host's own thread asked the
// script first.
TEST_F(CQuilloryFilterThreads, ThreeHostThreadsInTurnEachRunTheScriptThemselves)
{
    std::unique_ptr<CPlayedInstance> instance = MakeInstance();
    CThreadBlocks host;
    instance->Play(host);
    for (int thread = 0; thread < 3; ++thread)
    {
        CThreadBlocks seen;
        std::thread audio([&] {
            for (int block = 0; block < 20; ++block)
                instance->Play(seen);
        });
        audio.join();
        ExpectPlayedItself(seen, thread);
    }
}

// A host's thread pool plays several instances at once, each block of an instance from
// whichever thread is free: here each thread plays every instance in turn, the three threads
// at once, taking their script data at the same moment in the first round.
TEST_F(CQuilloryFilterThreads, APoolOfThreadsPlayingInstancesAtOnceNeverWaits)
{
    constexpr int kThreads = 3;
    std::vector<std::unique_ptr<CPlayedInstance>> instances;
    for (int i = 0; i < kThreads; ++i)
        instances.push_back(MakeInstance());
    std::vector<CThreadBlocks> seen(kThreads);
    std::barrier round(kThreads);
    std::vector<std::thread> pool;
    for (int thread = 0; thread < kThreads; ++thread)
        pool.emplace_back([&, thread] {
            for (int turn = 0; turn < 2 * kThreads; ++turn)
            {
                round.arrive_and_wait();
                for (int block = 0; block < 5; ++block)
                    instances[static_cast<std::size_t>((thread + turn) % kThreads)]->Play(seen[thread]);
            }
        });
    for (std::thread& thread : pool)
        thread.join();
    for (int thread = 0; thread < kThreads; ++thread)
        ExpectPlayedItself(seen[static_cast<std::size_t>(thread)], thread);
}

// A host that starts a thread per job and never sets the instance up again: three times as many
// threads as records are put aside play one after another, each ending before the next, none
// allocating. The kernel then gives the first one's identifier to a new thread (made again and
// again until it does): that thread finds nothing of the ended one's before its first block.
TEST_F(CQuilloryFilterThreads, ThreadsStartedPerJobNeverRunOutAndAReusedIdentifierFindsNothingOfAnEndedThread)
{
    int identifiers = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> identifiers;
    if (identifiers <= 0 || identifiers > 131072)
        GTEST_SKIP() << "thread identifiers come back only after " << identifiers;
    std::unique_ptr<CPlayedInstance> instance = MakeInstance();
    CThreadBlocks host;
    instance->Play(host);
    pid_t first = 0;
    for (int thread = 0; thread < 3 * CASThreadRecords::kRecordsPutAside; ++thread)
    {
        CThreadBlocks seen;
        std::thread([&] {
            first = thread == 0 ? ::gettid() : first;
            for (int block = 0; block < 3; ++block)
                instance->Play(seen);
        }).join();
        ExpectPlayedItself(seen, thread);
    }
    // Other processes take identifiers too: the first one may be given to one of theirs.
    bool cameBack = false;
    for (int made = 0; made < 4 * identifiers && !cameBack; ++made)
        std::thread([&] {
            if (::gettid() != first)
                return;
            cameBack = true;
            EXPECT_FALSE(CASThreadRecords::IsKeptForCallingThread());
            CThreadBlocks seen;
            instance->Play(seen);
            ExpectPlayedItself(seen, -1);
        }).join();
    EXPECT_TRUE(cameBack) << "the first thread's identifier never came back";
}

// With every record put aside held by threads of the host, a new thread's block passes through
// unprocessed rather than have the script library allocate a record on it; once they give theirs
// back, the next new thread's block reaches the script again.
TEST_F(CQuilloryFilterThreads, ABlockFindingNoRecordLeftPassesThroughWithoutAllocating)
{
    std::unique_ptr<CPlayedInstance> instance = MakeInstance();
    CThreadBlocks host;
    instance->Play(host);
    constexpr int kHolders = CASThreadRecords::kRecordsPutAside;
    std::barrier held(kHolders + 1);
    std::vector<std::thread> holders;
    for (int holder = 0; holder < kHolders; ++holder)
        holders.emplace_back([&held] {
            EXPECT_TRUE(CASThreadRecords::KeepForCallingThread());
            held.arrive_and_wait();
            held.arrive_and_wait();
            CASThreadRecords::GiveBackForCallingThread();
        });
    held.arrive_and_wait();
    CThreadBlocks unserved;
    std::thread([&] { instance->Play(unserved); }).join();
    EXPECT_EQ(0, unserved.allocations);
    EXPECT_FALSE(unserved.doubled) << "the block reached the script";
    held.arrive_and_wait();
    for (std::thread& holder : holders)
        holder.join();
    CThreadBlocks served;
    std::thread([&] { instance->Play(served); }).join();
    EXPECT_EQ(0, served.allocations);
    EXPECT_TRUE(served.doubled);
    EXPECT_FALSE(served.keptAfterBlock);
}

} // namespace
