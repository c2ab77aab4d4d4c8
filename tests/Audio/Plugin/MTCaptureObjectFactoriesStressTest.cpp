/*
 * Runs a curve factory under load from three threads and checks that the audio side pays nothing
 * for it. An editor thread publishes values, a second thread frees the retired ones, and the audio
 * thread takes the newest item by reference and carries it through the start and end property
 * sets. The audio side's allocations and the curves destroyed there must both stay at zero. After
 * the threads end, the sets drop their references before the factory goes, and created and
 * destroyed curves must balance.
 */
#include "Zorvik/Audio/Plugin/CFilterPropertiesVariations.h"
#include "Zorvik/Audio/Plugin/TMTRefCountCaptureObjectFactory.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/DataModel/Objects/CCurveInfo.h"

#include "AllocationCounter.h"
#include "Audio/FilterTestSupport.h"
#include "Audio/Plugin/TrackedCurve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace Zorvik::Audio::DSP;
using AudioPluginTests::CTrackedCurve;
using AudioPluginTests::CTrackedCurveCounts;
using CStressCurveFactory = Zorvik::Audio::Plugin::TMTRefCountCaptureObjectFactory<
    const Zorvik::Math::IFunction&, Zorvik::DataModel::Objects::IConstCurveInfo, Zorvik::DataModel::Objects::CCurveInfo>;

constexpr int kStressBlockSize = 64;

// The audio side of one block as the plug-in runs it: under the input lock the newest item
// goes by reference into the end set; the block reads the start and end values; the commit
// carries the end value into the start set.
struct CStressAudioSide {
    // Both references must outlive this object. The property sets are set up here, before any
    // allocation is counted.
    CStressAudioSide(CStressCurveFactory& factory, Zorvik::Core::ILock& lock) : factory(factory), lock(lock)
    {
        variations.Setup(filter, kStressBlockSize);
        variations.Initialize(filter, kStressBlockSize);
    }

    void RunBlock()
    {
        {
            const Zorvik::Core::CAutoLock guard(lock);
            // Test, take and clear happen under one hold of the lock. If the mark were cleared
            // after releasing it, a value published in between would lose its mark and might never
            // be taken.
            if (factory.IsChanged()) {
                CFilterProperties& end = variations.GetEndSet();
                end.GetCurvesValues().SetValueAt(0, factory.GetCurrentItem());
                end.GetChanges(kKindCurves).GetAt(0)->SetDirty();
                factory.ClearChanged();
            }
        }
        variations.ComputeVariations(kStressBlockSize);
        // Evaluates the curves of both sets, so an item freed too early would be used here, and
        // adding to the sum keeps the reads from being pointless.
        sum += variations.GetStartProperties().GetCurvesValues().GetValueAt(0)->GetItem()->Evaluate(0.0) +
               variations.GetEndProperties().GetCurvesValues().GetValueAt(0)->GetItem()->Evaluate(0.0);
        variations.Commit(true);
    }

    double GetEndValue() const
    {
        return variations.GetEndProperties().GetCurvesValues().GetValueAt(0)->GetItem()->Evaluate(0.0);
    }

    CStressCurveFactory& factory;
    Zorvik::Core::ILock& lock;
    ZorvikTest::CRecordingFilter filter{2, 2};
    CFilterPropertiesVariations variations;
    double sum = 0.0;
};

TEST(MTCaptureObjectFactoriesStress, TheAudioSideNeitherAllocatesNorFrees)
{
    constexpr int publications = 3000;
    // The counters and the lock live outside the inner block, so they outlast the factory and can
    // still be used while it is being destroyed.
    CTrackedCurveCounts counts;
    Zorvik::System::CCriticalSection inputLock;
    {
        CStressCurveFactory factory;
        factory.SetValue(CTrackedCurve(counts, 0.0));
        factory.SetSharedLock(&inputLock);
        CStressAudioSide audio(factory, inputLock);
        // One block runs before the threads start, so the first value is already in the sets when
        // counting begins.
        audio.RunBlock();
        std::atomic<bool> editorDone = false;
        // Starts at -1, so a count that was never stored cannot pass for zero.
        long long audioAllocations = -1;
        int audioBlocks = 0;

        std::thread editor([&] {
            for (int i = 1; i <= publications; ++i) {
                factory.SetValue(CTrackedCurve(counts, i));
                // At every seventh value, such as 7 or 14, a copy of the current one is also
                // handed over without cloning, so both ways of publishing run under load. The last
                // value, 3000, is not a multiple of 7 and comes from SetValue alone.
                if (i % 7 == 0)
                    factory.AdoptValue(factory.CreateValue());
            }
            editorDone = true;
        });
        std::thread releaser([&] {
            // Stops as soon as the editor is done, so retired items can remain; the release step
            // after the joins takes care of them.
            while (!editorDone)
                factory.ReleaseRetiredValues();
        });
        std::thread audioThread([&] {
            AudioPluginTests::tlsOnAudioSide = true;
            Zorvik::Tests::AllocationCounter allocations;
            bool lastPass = false;
            while (!lastPass) {
                // The flag is read before the block, which guarantees one full block after the
                // last publication. Read afterwards, it could end the loop with an older value in
                // the end set.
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
        EXPECT_EQ(audio.GetEndValue(), publications) << "the last value reached the audio side";

        // Shutting down: the sets drop their references before the factory goes.
        audio.variations.ReleaseValues();
        factory.ReleaseRetiredValues();
        EXPECT_EQ(factory.GetRetiredCount(), 0);
    }
    // Checked after the inner block, when the factory, the sets and the temporaries passed to
    // SetValue are gone, so any difference is a curve that was leaked or freed twice.
    EXPECT_EQ(counts.destroyed, counts.created);
}

} // namespace
