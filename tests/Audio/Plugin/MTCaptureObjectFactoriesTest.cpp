/*
 * Checks the factories that pass values between the editor and the audio side, one rule at a time
 * and mostly on a single thread. The reference-counted kind publishes a value as an item, skips
 * values equal to the current one, and keeps a replaced item in a retired list while someone still
 * holds it. The output kind keeps its own copy and announces every set. Small helpers read a value
 * back as an owned copy and count the change and capture events.
 */
#include "Zorvik/Audio/Plugin/TConstMTCaptureObjectFactories.h"
#include "Zorvik/Audio/Plugin/TMTRefCountCaptureObjectFactories.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/Math/IFunction.h"

#include "Audio/Plugin/TrackedCurve.h"
#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Zorvik::Audio::Plugin;
using namespace Zorvik::DataModel::Objects;
using AudioPluginTests::CTrackedCurve;
using AudioPluginTests::CTrackedCurveCounts;

using CStringFactory = TMTRefCountCaptureObjectFactory<const char*, IConstStringInfo, CStringInfo>;
using CCurveFactory = TMTRefCountCaptureObjectFactory<const Zorvik::Math::IFunction&, IConstCurveInfo, CCurveInfo>;
using COutputStringFactory = TMTCaptureObjectFactory<IConstStringInfo, CStringInfo>;

// The factory hands over an array that the caller must free, hence the array form of unique_ptr.
// The marker keeps a null text from reaching the std::string constructor, where it would be
// undefined behaviour.
std::string TakeCopy(const CStringFactory& factory)
{
    const std::unique_ptr<char[]> text(factory.CreateValue());
    return text != nullptr ? text.get() : "<null>";
}

// Adds its counters to the three events and removes them in the destructor. It keeps a reference,
// so it must be declared after the factory to be destroyed before it.
struct CFactoryListeners {
    explicit CFactoryListeners(Zorvik::DataModel::TIConstCaptureValueFactory<const char*>& factory) : factory(factory)
    {
        factory.GetValueChangedEvent()->AddListener(&changed);
        factory.GetBeginCaptureEvent()->AddListener(&begun);
        factory.GetEndCaptureEvent()->AddListener(&ended);
    }
    ~CFactoryListeners()
    {
        factory.GetValueChangedEvent()->RemoveListener(&changed);
        factory.GetBeginCaptureEvent()->RemoveListener(&begun);
        factory.GetEndCaptureEvent()->RemoveListener(&ended);
    }
    Zorvik::DataModel::TIConstCaptureValueFactory<const char*>& factory;
    CNotificationCounter changed;
    CNotificationCounter begun;
    CNotificationCounter ended;
};

TEST(TMTRefCountCaptureObjectFactory, TextsArePublishedOnlyWhenNew)
{
    CStringFactory factory;
    CFactoryListeners listeners(factory);
    EXPECT_TRUE(factory.IsChanged()) << "a new factory counts as changed";
    factory.SetValue("warm");
    EXPECT_EQ(TakeCopy(factory), "warm");
    EXPECT_EQ(listeners.changed.count, 1);

    factory.ClearChanged();
    // The same letters at another address: texts are compared by content, so this counts as equal
    // although the pointer differs.
    std::string same = "warm";
    factory.SetValue(same.c_str());
    EXPECT_FALSE(factory.IsChanged()) << "an equal text publishes nothing";
    EXPECT_EQ(listeners.changed.count, 1);

    factory.AdoptValue(factory.CreateValue());
    EXPECT_EQ(factory.GetRetiredCount(), 0) << "an equal adopted text is freed before the call returns";
    EXPECT_FALSE(factory.IsChanged());

    // Six letters and the closing zero make 7. The array belongs to the factory after AdoptValue,
    // so the test does not delete it.
    char* bright = new char[7];
    std::memcpy(bright, "bright", 7);
    factory.AdoptValue(bright);
    // Compares addresses, not letters, since a copied text would read the same.
    EXPECT_EQ(factory.GetCurrentItem()->GetItem(), bright) << "adopted without a copy";
    EXPECT_TRUE(factory.IsChanged());
    // Only warm and bright were announced; the equal text that was set and the equal one that was
    // adopted added nothing.
    EXPECT_EQ(listeners.changed.count, 2);
    EXPECT_EQ(factory.GetRetiredCount(), 0) << "the replaced item nobody held is freed at once";
}

TEST(TMTRefCountCaptureObjectFactory, CurvesComparedByIdentityAndCopiesPrepared)
{
    CTrackedCurveCounts counts;
    CCurveFactory factory;
    std::vector<const Zorvik::Math::IFunction*> prepared;
    struct CRecordPrepared {
        std::vector<const Zorvik::Math::IFunction*>* list;
        bool Prepare(Zorvik::Math::IFunction* value)
        {
            list->push_back(value);
            return true;
        }
    } recorder{&prepared};
    factory.SetValueInitializer(new Zorvik::Core::TArgCommand<CRecordPrepared, Zorvik::Math::IFunction*>(
        &recorder, &CRecordPrepared::Prepare));

    const CTrackedCurve given(counts, 1.0);
    factory.SetValue(given);
    const Zorvik::Math::IFunction* held = factory.GetCurrentItem()->GetItem();
    EXPECT_NE(held, &given) << "a clone is published";
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0], held) << "the initialiser prepares the published clone";

    factory.ClearChanged();
    // Curves are not compared by content as texts are: passing the very object that is held is
    // what makes this call do nothing.
    factory.SetValue(*held);
    EXPECT_FALSE(factory.IsChanged()) << "the very object held publishes nothing";
    // The factory already owns this object. Treating it as a new value would retire or free the
    // curve it still publishes, so the check below makes sure it is still in place.
    factory.AdoptValue(const_cast<Zorvik::Math::IFunction*>(held));
    EXPECT_EQ(factory.GetRetiredCount(), 0) << "nor does adopting it";
    EXPECT_EQ(factory.GetCurrentItem()->GetItem(), held);

    factory.AdoptValue(new CTrackedCurve(counts, 2.0));
    EXPECT_EQ(prepared.size(), 1u) << "adopted values are not prepared again";
    // SetValue made one clone and AdoptValue took its object as it was. The given curve is still
    // alive on the stack, so the replaced clone is the one destruction.
    EXPECT_EQ(counts.destroyed, 1) << "the first clone went with its item";
}

TEST(TMTRefCountCaptureObjectFactory, AHeldItemSurvivesReleaseStepsUntilDropped)
{
    CTrackedCurveCounts counts;
    CCurveFactory factory;
    factory.SetValue(CTrackedCurve(counts, 1.0));
    auto* held = factory.GetCurrentItem();
    // GetCurrentItem alone does not keep the item alive for the test; the extra reference does,
    // until the matching Release below.
    held->AddRef(); // a property set's reference

    factory.SetValue(CTrackedCurve(counts, 2.0));
    // Two steps in a row show that the item is kept because of its reference, and not merely for
    // one round.
    factory.ReleaseRetiredValues();
    factory.ReleaseRetiredValues();
    EXPECT_EQ(factory.GetRetiredCount(), 1);
    // The temporaries passed to SetValue have been destroyed and counted by now, so the checks
    // compare with this moment instead of with zero.
    const int destroyedBefore = counts.destroyed;
    // Dropping the last outside reference leaves the item in the retired list, so a thread that
    // must not free memory can do it. The next release step does the freeing.
    held->Release();
    EXPECT_EQ(counts.destroyed, destroyedBefore) << "dropping the set's reference frees nothing";
    factory.ReleaseRetiredValues();
    EXPECT_EQ(factory.GetRetiredCount(), 0);
    EXPECT_EQ(counts.destroyed, destroyedBefore + 1);
}

// A value made from the item a thread took replaces it only while it is current: a value
// published meanwhile is newer and stays.
TEST(TMTRefCountCaptureObjectFactory, AReplacementGivesWayToAValuePublishedMeanwhile)
{
    CStringFactory factory;
    factory.SetValue("held");
    CFactoryListeners listeners(factory);
    // TakeCurrentItem comes with a reference, which the test gives back with Release after the
    // replacement.
    auto* taken = factory.TakeCurrentItem();
    EXPECT_TRUE(factory.ReplaceItem(taken, Zorvik::Core::TValueStorage<const char*>::Duplicate("renewed")));
    taken->Release();
    EXPECT_EQ(TakeCopy(factory), "renewed");
    EXPECT_EQ(listeners.changed.count, 1);

    taken = factory.TakeCurrentItem();
    // Publishing between the take and the replacement makes the taken item outdated, so the
    // replacement is refused. The count ends at 2, for renewed and newer; the refused text
    // announces nothing.
    factory.SetValue("newer");
    EXPECT_FALSE(factory.ReplaceItem(taken, Zorvik::Core::TValueStorage<const char*>::Duplicate("stale")));
    taken->Release();
    EXPECT_EQ(TakeCopy(factory), "newer");
    EXPECT_EQ(listeners.changed.count, 2);
}

TEST(TMTRefCountCaptureObjectFactory, CaptureGesturesNotifyOnlyRealChanges)
{
    CStringFactory factory;
    CFactoryListeners listeners(factory);
    // Ending without a beginning must go unnoticed. Captures do not nest either: after two begins
    // a single end closes the gesture, so each event is counted once.
    factory.EndCapture();
    factory.BeginCapture();
    factory.BeginCapture();
    EXPECT_TRUE(factory.IsCaptured());
    factory.EndCapture();
    EXPECT_EQ(listeners.begun.count, 1);
    EXPECT_EQ(listeners.ended.count, 1);
}

TEST(TMTRefCountCaptureObjectFactory, RestrictedFactoriesReleaseOnlyOnTheOwnerThread)
{
    CTrackedCurveCounts counts;
    CCurveFactory factory;
    factory.RestrictToThisThread();
    std::thread other([&] {
        // Publishing is allowed on any thread, but the replaced first value has to stay in the
        // retired list here, and the release step on this thread must leave it there too.
        factory.SetValue(CTrackedCurve(counts, 1.0));
        factory.SetValue(CTrackedCurve(counts, 2.0));
        factory.ReleaseRetiredValues();
    });
    other.join();
    EXPECT_EQ(factory.GetRetiredCount(), 1) << "the other thread left the replaced value";
    factory.ReleaseRetiredValues();
    EXPECT_EQ(factory.GetRetiredCount(), 0);

    // Ownership goes to whichever thread makes the call. From then on the test's own thread is the
    // foreign one, and the value it replaces stays retired.
    std::thread owner([&] { factory.TakeOwnership(); });
    owner.join();
    factory.SetValue(CTrackedCurve(counts, 3.0));
    EXPECT_EQ(factory.GetRetiredCount(), 1) << "ownership moved to the other thread";
}

TEST(TMTRefCountCaptureObjectFactories, EachFactoryStartsWithItsDefault)
{
    struct CStringInfos : Zorvik::Containers::IConstVector<IConstStringInfo> {
        CStringInfo first{"mode", nullptr, "clean"};
        CStringInfo second{"label", nullptr, "dry"};
        int GetCount() const override { return 2; }
        // Index 0 gives the first description and any other index the second, which is enough for
        // a count of 2.
        const IConstStringInfo* GetAt(int index) const override
        {
            const CStringInfo* info = index == 0 ? &first : &second;
            return info;
        }
    } infos;
    // Declared before the factories, which are given its address, so that it is destroyed after
    // them.
    Zorvik::System::CCriticalSection lock;
    TMTRefCountCaptureObjectFactories<const char*, IConstStringInfo, CStringInfo> factories(infos, &lock);
    ASSERT_EQ(factories.GetCount(), 2);
    EXPECT_STREQ(factories.GetAt(1)->GetInfo().GetName(), "label");
    EXPECT_EQ(TakeCopy(factories.GetFactory(1)), "dry");
    EXPECT_TRUE(factories.GetFactory(0).IsChanged());
}

TEST(TMTCaptureObjectFactory, OutputsKeepACopyAndNotifyEverySet)
{
    struct CStringInfos : Zorvik::Containers::IConstVector<IConstStringInfo> {
        CStringInfo info{"status"};
        int GetCount() const override { return 1; }
        const IConstStringInfo* GetAt(int) const override { return &info; }
    } infos;
    struct CLiveOutputs : Zorvik::Containers::IConstValueVector<const char*> {
        // Four letters and the closing zero, on the heap, so that the test can free the filter's
        // value while the outputs live on.
        std::unique_ptr<char[]> text{new char[5]{'i', 'd', 'l', 'e', 0}};
        int GetCount() const override { return 1; }
        const char* GetValueAt(int) const override { return text.get(); }
    } live;
    Zorvik::System::CCriticalSection lock;
    TConstMTCaptureObjectFactories<IConstStringInfo, CStringInfo> outputs(infos, live, &lock);
    // Frees the live text after the outputs were built from it. An output that had kept the
    // pointer instead of a copy would now read freed memory.
    live.text.reset();

    COutputStringFactory& factory = outputs.GetFactory(0);
    const std::unique_ptr<char[]> copy(factory.CreateValue());
    EXPECT_STREQ(copy.get(), "idle") << "the filter's own value is gone, the copy is not";

    // Added after the outputs were built, so the count of 1 below comes from the one SetValue
    // call.
    CFactoryListeners listeners(factory);
    factory.ClearChanged();
    // The reference-counted kind would publish nothing for this equal text; here the set is marked
    // and announced without a comparison.
    factory.SetValue("idle");
    EXPECT_TRUE(factory.IsChanged()) << "an equal value still marks the output changed";
    EXPECT_EQ(listeners.changed.count, 1);
}

} // namespace
