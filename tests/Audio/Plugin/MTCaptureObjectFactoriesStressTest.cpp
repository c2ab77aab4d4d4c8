#include "Zorvik/Audio/Plugin/TMTRefCountCaptureObjectFactory.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/DataModel/Objects/CCurveInfo.h"

#include "AllocationCounter.h"
#include "Audio/Plugin/TrackedCurve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using AudioPluginTests::CTrackedCurve;
using AudioPluginTests::CTrackedCurveCounts;
using CStressCurveFactory = Zorvik::Audio::Plugin::TMTRefCountCaptureObjectFactory<
    const Zorvik::Math::IFunction&, Zorvik::DataModel::Objects::IConstCurveInfo, Zorvik::DataModel::Objects::CCurveInfo>;
using CStressItem = CStressCurveFactory::SharedItem;

// One slot of a property set: a reference to a shared item.
struct CStressSlot {
    void Assign(CStressItem* item)
    {
        if (item != nullptr)
            item->AddRef();
        if (held != nullptr)
            held->Release();
        held = item;
    }
    CStressItem* held = nullptr;
};

// The audio side of one block, as the plug-in records, processes and commits: under the
// input lock the newest item goes into the end set; the block reads both sets; the commit
// carries the end value into the start set.
struct CStressAudioSide {
    CStressAudioSide(CStressCurveFactory& factory, Zorvik::Core::ILock& lock) : factory(factory), lock(lock) {}

    void RunBlock()
    {
        {
            const Zorvik::Core::CAutoLock guard(lock);
            if (factory.IsChanged()) {
                end.Assign(factory.GetCurrentItem());
                factory.ClearChanged();
            }
        }
        if (start.held != nullptr && end.held != nullptr)
            sum += start.held->GetItem()->Evaluate(0.0) + end.held->GetItem()->Evaluate(0.0);
        if (start.held != end.held)
            start.Assign(end.held);
    }

    CStressCurveFactory& factory;
    Zorvik::Core::ILock& lock;
    CStressSlot start;
    CStressSlot end;
    double sum = 0.0;
};

TEST(MTCaptureObjectFactoriesStress, TheAudioSideNeitherAllocatesNorFrees)
{
    constexpr int publications = 3000;
    CTrackedCurveCounts counts;
    Zorvik::System::CCriticalSection inputLock;
    {
        CStressCurveFactory factory;
        factory.SetValue(CTrackedCurve(counts, 0.0));
        factory.SetSharedLock(&inputLock);
        CStressAudioSide audio(factory, inputLock);
        std::atomic<bool> editorDone = false;
        long long audioAllocations = -1;
        int audioBlocks = 0;

        std::thread editor([&] {
            for (int i = 1; i <= publications; ++i) {
                factory.SetValue(CTrackedCurve(counts, i));
                if (i % 7 == 0)
                    factory.AdoptValue(factory.CreateValue());
            }
            editorDone = true;
        });
        std::thread releaser([&] {
            while (!editorDone)
                factory.ReleaseRetiredValues();
        });
        std::thread audioThread([&] {
            AudioPluginTests::tlsOnAudioSide = true;
            Zorvik::Tests::AllocationCounter allocations;
            bool lastPass = false;
            while (!lastPass) {
                lastPass = editorDone;
                audio.RunBlock();
                ++audioBlocks;
            }
            allocations.Stop();
            audioAllocations = allocations.GetCount();
            AudioPluginTests::tlsOnAudioSide = false;
        });
        editor.join();
        releaser.join();
        audioThread.join();

        EXPECT_EQ(audioAllocations, 0) << "over " << audioBlocks << " blocks";
        EXPECT_EQ(counts.destroyedOnAudioSide, 0);
        ASSERT_NE(audio.end.held, nullptr);
        EXPECT_EQ(audio.end.held->GetItem()->Evaluate(0.0), publications) << "the last value reached the audio side";

        // Shutting down: the sets drop their references before the factory goes.
        audio.start.Assign(nullptr);
        audio.end.Assign(nullptr);
        factory.ReleaseRetiredValues();
        EXPECT_EQ(factory.GetRetiredCount(), 0);
    }
    EXPECT_EQ(counts.destroyed, counts.created);
}

} // namespace
