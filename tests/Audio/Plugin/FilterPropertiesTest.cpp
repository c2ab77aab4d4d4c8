#include "Audio/FilterTestSupport.h"
#include "AllocationCounter.h"

#include "Zorvik/Audio/Plugin/CFilterPropertiesVariations.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/Math/IFunction.h"

#include <gtest/gtest.h>

using namespace Zorvik::Audio::DSP;
using ZorvikTest::CRecordingFilter;

namespace {

// Records a new text into a set as the user interface side would: a shared item the set
// takes a reference to.
void RecordText(CFilterProperties& set, int index, const char* text)
{
    auto* item = new Zorvik::Core::MTRefCountItem<const char*, Zorvik::Core::CCharString>(text);
    set.GetStringsValues().SetValueAt(index, item);
    item->Release();
    set.GetChanges(kKindStrings).GetAt(index)->SetDirty();
}

void RecordParam(CFilterProperties& set, int index, double value)
{
    set.GetParamsValues().SetValueAt(index, value);
    set.GetChanges(kKindParams).GetAt(index)->SetDirty();
}

} // namespace

TEST(FilterPropertiesTest, InitializeHoldsTheDefaultsWithTheStartSetFlagged)
{
    CRecordingFilter filter(2, 2);
    CFilterPropertiesVariations variations;
    variations.Setup(filter, 2);
    variations.Initialize(filter, 2);
    const IConstFilterProperties& start = variations.GetStartProperties();
    EXPECT_TRUE(start.HasChanges());
    EXPECT_FALSE(variations.GetEndProperties().HasChanges());
    for (const IConstFilterProperties* set : {&start, &variations.GetEndProperties()}) {
        EXPECT_EQ(set->GetParamsValues().GetValueAt(0), 1.0);
        EXPECT_EQ(set->GetParamsValues().GetValueAt(1), 0.5);
        EXPECT_STREQ(set->GetStringsValues().GetValueAt(0)->GetItem(), "default text");
        EXPECT_EQ(set->GetStringsValues().GetValueAt(0)->GetRefCount(), 1);
        EXPECT_EQ(set->GetCurvesValues().GetValueAt(0)->GetItem()->Evaluate(3.0), 0.25);
        EXPECT_EQ(set->GetSurfacesValues().GetValueAt(0)->GetItem()->Evaluate(1.0, 2.0), 0.75);
        EXPECT_NE(set->GetCustomPropertiesValues().GetValueAt(0), nullptr);
        for (int kind = 0; kind < kFilterObjectKindsCount; ++kind)
            EXPECT_EQ(set->GetChanges(kind).GetCount(), kind == kKindParams ? 2 : 1);
    }
    // Each set made its own items.
    EXPECT_NE(start.GetStringsValues().GetValueAt(0), variations.GetEndProperties().GetStringsValues().GetValueAt(0));
    for (int kind = 0; kind < kFilterObjectKindsCount; ++kind)
        EXPECT_EQ(variations.GetVariations(kind).GetCount(), 0);
}

TEST(FilterPropertiesTest, VariationsPerBlock)
{
    struct Case {
        const char* shows;
        int samples;
        double gainStep;
        double textRate;
    };
    const Case cases[] = {
        {"(end - start) / n", 4, 0.5, 0.25},
        {"a block of 0 samples", 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        CRecordingFilter filter(2, 2);
        CFilterPropertiesVariations variations;
        variations.Setup(filter, 1);
        variations.Initialize(filter, 1);
        variations.Commit(true);
        RecordParam(variations.GetEndSet(), 0, 3.0);
        RecordText(variations.GetEndSet(), 0, "new");
        variations.ComputeVariations(c.samples);

        ASSERT_EQ(variations.GetVariations(kKindParams).GetCount(), 1) << c.shows;
        const auto& steps = *variations.GetVariations(kKindParams).GetAt(0);
        EXPECT_EQ(steps.GetValueAt(0), c.gainStep) << c.shows;
        EXPECT_EQ(steps.GetValueAt(1), 0.0) << c.shows;
        ASSERT_EQ(variations.GetVariations(kKindStrings).GetCount(), 1) << c.shows;
        EXPECT_EQ(variations.GetVariations(kKindStrings).GetAt(0)->GetValueAt(0), c.textRate) << c.shows;
        // Kinds without a change have no entry, even when another kind changed.
        EXPECT_EQ(variations.GetVariations(kKindCurves).GetCount(), 0) << c.shows;
        EXPECT_EQ(variations.GetVariations(kKindCustomProperties).GetCount(), 0) << c.shows;
    }
}

TEST(FilterPropertiesTest, CommitCarriesChangesAndExchangesTheSets)
{
    CRecordingFilter filter(2, 2);
    CFilterPropertiesVariations variations;
    variations.Setup(filter, 2);
    variations.Initialize(filter, 2);
    CFilterProperties* first = &variations.GetStartSet();
    CFilterProperties* second = &variations.GetEndSet();

    variations.Commit(false);
    EXPECT_EQ(&variations.GetStartSet(), second);
    EXPECT_FALSE(variations.GetStartProperties().HasChanges());  // the end set had no flag
    EXPECT_FALSE(variations.GetEndProperties().HasChanges());

    RecordParam(variations.GetEndSet(), 1, 0.75);
    RecordText(variations.GetEndSet(), 0, "shared");
    StringItem* shared = variations.GetEndSet().GetStringsValues().GetValueAt(0);
    variations.ComputeVariations(8);
    variations.Commit(false);
    // The new start set holds the newest values, flagged by what the commit carried.
    EXPECT_EQ(&variations.GetStartSet(), first);
    EXPECT_EQ(variations.GetStartProperties().GetParamsValues().GetValueAt(1), 0.75);
    EXPECT_EQ(variations.GetEndProperties().GetParamsValues().GetValueAt(1), 0.75);
    EXPECT_EQ(variations.GetStartProperties().GetStringsValues().GetValueAt(0), shared);
    EXPECT_EQ(shared->GetRefCount(), 2);
    EXPECT_TRUE(variations.GetStartProperties().HasChanges(kKindParams));
    EXPECT_FALSE(variations.GetStartProperties().HasChanges(kKindCurves));
    EXPECT_FALSE(variations.GetEndProperties().HasChanges());
    EXPECT_EQ(variations.GetVariations(kKindParams).GetCount(), 0);

    variations.Commit(true);
    EXPECT_EQ(&variations.GetStartSet(), second);
    EXPECT_FALSE(variations.GetStartProperties().HasChanges());

    variations.ReleaseValues();
    EXPECT_EQ(variations.GetStartProperties().GetStringsValues().GetCount(), 1);
    EXPECT_EQ(variations.GetStartProperties().GetStringsValues().GetValueAt(0), nullptr);
    EXPECT_EQ(variations.GetEndProperties().GetCurvesValues().GetValueAt(0), nullptr);
}

TEST(FilterPropertiesTest, GrownSetsStartZeroedAndClear)
{
    CRecordingFilter filter(2, 2);
    CFilterProperties set;
    set.Initialize(filter);
    RecordParam(set, 1, 0.9);

    CRecordingFilter empty(2, 2);
    empty.RemoveInputObjects();
    set.Resize(empty);
    EXPECT_EQ(set.GetParamsValues().GetCount(), 0);
    EXPECT_EQ(set.GetChanges(kKindSurfaces).GetCount(), 0);
    set.Resize(filter);  // grows back into the storage it kept
    EXPECT_EQ(set.GetParamsValues().GetValueAt(1), 0.0);
    EXPECT_FALSE(set.HasChanges());
    EXPECT_EQ(set.GetStringsValues().GetValueAt(0), nullptr);
}

TEST(FilterPropertiesTest, BlockStepsAllocateNothing)
{
    CRecordingFilter filter(2, 2);
    CFilterPropertiesVariations variations;
    variations.Setup(filter, 1);
    variations.Initialize(filter, 1);
    variations.Commit(true);
    auto* text = new Zorvik::Core::MTRefCountItem<const char*, Zorvik::Core::CCharString>("from the editor");

    Zorvik::Tests::AllocationCounter counter;
    for (int block = 0; block < 4; ++block) {
        RecordParam(variations.GetEndSet(), 0, block * 0.5);
        variations.GetEndSet().GetStringsValues().SetValueAt(0, text);
        variations.GetEndSet().GetChanges(kKindStrings).GetAt(0)->SetDirty();
        variations.GetStartSet().ClearChanges();
        variations.ComputeVariations(256);
        variations.Commit(true);
    }
    EXPECT_EQ(counter.GetCount(), 0);
    counter.Stop();
    variations.ReleaseValues();
    EXPECT_EQ(text->GetRefCount(), 1);
    text->Release();
}
