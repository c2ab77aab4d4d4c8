/*
 * Checks how the state of a DSP filter is offered as a custom property and stored in presets.
 * Refresh brings the filter's state into the property's value, and SetValue sends an edited value
 * back to the filter. The value wraps a document that is reached through a read or a write stream,
 * depending on whether the value is const. Further tests cover filters without state, storing the
 * value as text, and the preset version needed for a state to be loaded.
 */
#include "Audio/Plugin/InternalsFixture.h"
#include "Serialization/StreamFixtures.h"
#include "Zorvik/Audio/Plugin/CDSPStateProperty.h"
#include "Zorvik/Audio/Plugin/CDSPStatePropertyValue.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ZorvikTest;
using Zorvik::Tests::TempFolder;

namespace {

// Reads the "learned" number out of a value. Taking the value as const matters, because only const
// access gives the read stream. -1 means that no such stream was available.
int LearnedIn(const Zorvik::DataModel::Objects::IDynamicPropertyValue& value)
{
    const auto* stream = static_cast<const Zorvik::Serialization::IReadDataStream*>(
        value.GetInterface(CDSPStatePropertyValue::ReadStreamGUID));
    int learned = -1;
    if (stream != nullptr)
        stream->ReadInt32("learned", &learned);
    return learned;
}

} // namespace

TEST(DSPStateProperty, CarriesTheFilterStateBothWays)
{
    TempFolder folder;
    CInternalsFixture f(folder, {}, true, true);
    ASSERT_NE(nullptr, f.internals->GetConnections().GetCustomPropertyFactory());
    f.filter->state.learned = 42;
    std::unique_ptr<Zorvik::DataModel::Objects::ICaptureCustomProperty> property(
        f.internals->GetConnections().GetCustomPropertyFactory()->CreateCustomProperty());
    EXPECT_EQ(1, f.filter->state.reads) << "the state read itself from an empty document once";

    // Refresh is called on the concrete class, so the property created through the factory is cast
    // first.
    auto* stateProperty = dynamic_cast<CDSPStateProperty*>(property.get());
    ASSERT_NE(nullptr, stateProperty);
    stateProperty->Refresh();
    EXPECT_EQ(42, LearnedIn(property->GetValue()));

    CDSPStatePropertyValue edited;
    // edited is not const, so it gives its write stream. The 7 stays in this value until SetValue
    // passes it to the filter.
    static_cast<Zorvik::Serialization::IWriteDataStream*>(edited.GetInterface(CDSPStatePropertyValue::WriteStreamGUID))
        ->WriteInt32("learned", 7);
    property->SetValue(edited);
    EXPECT_EQ(7, f.filter->state.learned);
}

TEST(DSPStateProperty, AFilterWithoutStateIsNeverTouched)
{
    TempFolder folder;
    // Without the two flags used in the other fixtures, the filter offers no state and there is no
    // property factory, so the property is built directly.
    CInternalsFixture f(folder);
    EXPECT_EQ(nullptr, f.internals->GetConnections().GetCustomPropertyFactory());
    CDSPStateProperty property(f.filter, nullptr);
    property.Refresh();
    CDSPStatePropertyValue value;
    property.SetValue(value);
    EXPECT_EQ(0, f.filter->state.reads);
}

TEST(DSPStatePropertyValue, StoredAsTheDocumentText)
{
    CDSPStatePropertyValue value;
    static_cast<Zorvik::Serialization::IWriteDataStream*>(value.GetInterface(CDSPStatePropertyValue::WriteStreamGUID))
        ->WriteInt32("learned", 5);
    Zorvik::Serialization::CMemDataObject stored;
    ASSERT_TRUE(value.SerializeTo(stored));

    CDSPStatePropertyValue copy;
    EXPECT_TRUE(copy.DeSerializeFrom(stored));
    EXPECT_EQ(5, LearnedIn(copy));
    EXPECT_FALSE(copy.IsSameType(value)) << "two states never compare equal";

    Zorvik::Serialization::CMemDataObject bad;
    // The text breaks off inside an attribute, so it cannot be parsed and the read must fail.
    bad.WriteString("data", "<Root learned=");
    EXPECT_FALSE(copy.DeSerializeFrom(bad));

    CDSPStatePropertyValue kept;
    kept.DeSerializeFrom(stored);
    Zorvik::Serialization::CMemDataObject nothing;
    // An incremental stream without the data leaves the value as it was, so the 5 read before is
    // still there.
    EXPECT_TRUE(kept.DeSerializeFrom(IncrementalView(nothing)));
    EXPECT_EQ(5, LearnedIn(kept));

    // Each kind of access gives one direction only: const access refuses the write stream, and
    // non-const access refuses the read stream.
    EXPECT_EQ(nullptr, static_cast<const CDSPStatePropertyValue&>(value).GetInterface(CDSPStatePropertyValue::WriteStreamGUID));
    EXPECT_EQ(nullptr, value.GetInterface(CDSPStatePropertyValue::ReadStreamGUID));
}

TEST(DSPStateProperty, OnlyVersionFourStatesReachTheFilter)
{
    TempFolder folder;
    CInternalsFixture f(folder, {}, true, true);
    for (int version : {3, 4}) {
        // Cleared in each round, so a 9 must come from the preset loaded in that round.
        f.filter->state.learned = 0;
        const std::string text = "<Preset version=\"" + std::to_string(version) +
                                 "\"><internalDSPState learned=\"9\"/></Preset>";
        ASSERT_TRUE(f.internals->LoadStateFromText(text.c_str(), static_cast<int>(text.size())));
        // A version 3 preset loads successfully, but its state is left out and the 0 remains;
        // version 4 delivers the 9.
        EXPECT_EQ(version == 4 ? 9 : 0, f.filter->state.learned) << "version " << version;
    }
    // The opposite direction: a saved preset carries the filter's current state in the same
    // element.
    f.filter->state.learned = 11;
    Zorvik::Core::CCharString chunk;
    ASSERT_TRUE(f.internals->SaveStateToText(chunk));
    EXPECT_NE(std::string::npos, std::string(chunk.GetString()).find("<internalDSPState learned=\"11\"/>"));
}
