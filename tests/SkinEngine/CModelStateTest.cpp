/*
 * Captures model dictionaries into a state, writes it to a record and applies it to a dictionary,
 * checking what each leg keeps. Where the stored form matters the state goes through memory or XML
 * first, and targets start from other values, so that one left untouched shows. Apply takes only
 * the dictionary: the attributes and the incremental flag are given to Capture, the initialiser
 * factory to the constructor, and the state carries them along. Without a factory Capture and
 * Apply return false although their work is done.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/SkinEngine/CModelState.h"

#include "Serialization/StreamFixtures.h"
#include "SkinEngine/ModelStateFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zorvik::AppEngine;
using Zorvik::Containers::CNamedAttributes;
using Zorvik::Serialization::CMemDataObject;
using Zorvik::Serialization::CXmlDataObject;
using ZorvikTest::CItemsMetadata;
using ZorvikTest::CMarkingInitFactory;
using ZorvikTest::CModelDictionary;
using ZorvikTest::FnWriter;
using ModelValueTestTypes::CTestProperty;

// The explicit instantiation emits the template's members for this pair of types, even though no
// code below names them.
template struct Zorvik::Runtime::TStaticFactory<CTestProperty, Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace {

// Keeps the order of the list, which the sorting test depends on.
template <class L>
std::vector<std::string> NamesOf(const L& list)
{
    std::vector<std::string> names;
    for (const auto& item : list)
        names.emplace_back(item.GetName());
    return names;
}

// The interface is dereferenced unchecked, so the value has to be a CTestProperty.
int LevelOf(const Zorvik::DataModel::Objects::IDynamicPropertyValue& value)
{
    return static_cast<const CTestProperty*>(value.GetInterface(CTestProperty::ClassGUID))->level;
}

// One object of every kind the state carries.
void FillEveryKind(CModelDictionary& model, double base)
{
    // Values derive from base so that two fillings differ. With 0.75, pan is 0.375, volume 7.5,
    // the title "loud", prop 75, and the list has two items at 0.375 and 0.25. With 0.25, the
    // title is "soft", prop is 25 and the list has a single item at 0.125.
    model.AddParam("gain", 0.5, base);
    CItemsMetadata* metadata = nullptr;
    model.AddParamWithMetadata("pan", 0.5, base / 2, metadata);
    metadata->AddParam("volume", 0).SetValue(base * 10);
    model.AddString("title", "untitled", base > 0.5 ? "loud" : "soft");
    model.AddCurve("shape", new Zorvik::Math::CConstantFunction(base));
    model.AddSurface("field", new Zorvik::Math::CConstantBinaryFunction(base * 2));
    model.AddProperty("prop", static_cast<int>(base * 100));
    ZorvikTest::CTestCollection& list = model.AddCollection("list", base > 0.5 ? 2 : 1);
    for (int i = 0; i < list.GetCount(); ++i)
        ZorvikTest::InterfaceOfParam(model.dictionary, list.ItemName(i).c_str())->SetValue(base / (i + 2));
    model.AddParam("member", 0.5, base / 3);
    model.AddGroup("group", {"member"});
}

// Each call fills a fresh record, so a test can overwrite entries in it without touching the
// state.
CMemDataObject Record(const CModelState& state)
{
    CMemDataObject stream;
    state.SerializeTo(stream);
    return stream;
}

} // namespace

TEST(CModelState, AnEmptyDictionaryWritesOnlyTheVersion)
{
    CModelDictionary model;
    CModelState state;
    EXPECT_FALSE(state.Capture(model.dictionary, nullptr, false)) << "no factory: initialisers are not bound";
    const CMemDataObject record = Record(state);
    EXPECT_EQ(1u, record.GetCount());
    int version = 0;
    EXPECT_TRUE(record.ReadInt32("version", &version));
    EXPECT_EQ(5, version);
}

TEST(CModelState, TheRecordVersionDecidesWhichListsAreRead)
{
    CModelDictionary model;
    FillEveryKind(model, 0.75);
    CModelState full;
    full.Capture(model.dictionary, nullptr, false);
    // These sizes back the ones in the table: had the full state an empty list here, a kept list
    // and a cleared one would look the same.
    ASSERT_EQ(1u, full.GetProperties().size());
    ASSERT_EQ(1u, full.GetGroups().size());
    ASSERT_EQ(1u, full.GetMeta().size());

    struct Case {
        const char* what;
        int version;
        bool onlyVersion;
        std::size_t params, counts, properties, groups, meta;
    };
    // The five parameters are gain, pan, member and the two items of the list; volume belongs to
    // the metadata of pan and is not among them.
    const Case cases[] = {
        {"version 5 alone empties every list", 5, true, 0, 0, 0, 0, 0},
        {"version 2 leaves properties, groups and meta as they were", 2, false, 5, 1, 1, 1, 1},
        {"version 9 reads as version 5", 9, false, 5, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // A full record keeps all its lists and has just its version entry overwritten, while the
        // bare one holds nothing but the version.
        CMemDataObject record = c.onlyVersion ? CMemDataObject() : Record(full);
        record.WriteInt32("version", c.version);
        // Starting from a copy of the full state tells clearing from skipping: under version 5 an
        // absent list ends at 0 instead of its old size.
        CModelState state(full);
        EXPECT_TRUE(state.DeSerializeFrom(record)) << c.what;
        EXPECT_EQ(c.params, state.GetParams().size()) << c.what;
        EXPECT_EQ(c.counts, state.GetCollectionCounts().size()) << c.what;
        EXPECT_EQ(c.properties, state.GetProperties().size()) << c.what;
        EXPECT_EQ(c.groups, state.GetGroups().size()) << c.what;
        EXPECT_EQ(c.meta, state.GetMeta().size()) << c.what;
    }

    // A version-2 record really leaves the later lists out: what a state held stays.
    CMemDataObject version2;
    version2.WriteInt32("version", 2);
    // In the loop the version-2 record still carried the one property, so reading it and skipping
    // it gave the same size. This list declares 0 properties: reading it would empty the state's
    // list, while skipping it leaves the property with level 75.
    version2.WriteObject("properties", FnWriter([](Zorvik::Serialization::IWriteDataStream& s) { return s.WriteInt32("pCount", 0); }));
    CModelState holding(full);
    EXPECT_TRUE(holding.DeSerializeFrom(version2));
    ASSERT_EQ(1u, holding.GetProperties().size());
    EXPECT_EQ(75, LevelOf(*holding.GetProperties().front().GetObject()));
}

TEST(CModelState, NamesSortByUnsignedBytes)
{
    CModelDictionary model;
    // Added out of order. "G" (71) sorts before "g" (103), and "gain" before the longer "gain2".
    // The byte C3 is 195 unsigned and comes last; compared as signed char it would be -61 and come
    // first.
    for (const char* name : {"gain2", "\xC3\xA9t\xC3\xA9", "gain", "Gain"})
        model.AddParam(name, 0, 0);
    CModelState state;
    state.Capture(model.dictionary, nullptr, false);
    EXPECT_EQ((std::vector<std::string>{"Gain", "gain", "gain2", "\xC3\xA9t\xC3\xA9"}), NamesOf(state.GetParams()));
}

TEST(CModelState, ApplyResetsAbsentObjectsUnlessIncremental)
{
    for (const bool incremental : {false, true}) {
        CModelDictionary source;
        source.AddParam("gain", 0.5, 0.25);
        CModelState state;
        // The flag is fixed at capture time and stays with the state, since Apply has no argument
        // for it.
        state.Capture(source.dictionary, nullptr, incremental);

        CModelDictionary target;
        auto& gain = target.AddParam("gain", 0.5, 0.9);
        auto& other = target.AddParam("other", 0.5, 0.9);
        auto& title = target.AddString("title", "untitled", "named");
        // The state holds gain alone, which gets 0.25 in both runs. The flag decides about the
        // other two: a full state returns them to their defaults, 0.5 and "untitled", an
        // incremental one leaves 0.9 and "named".
        state.Apply(target.dictionary);
        EXPECT_EQ(0.25, gain.GetValue());
        EXPECT_EQ(incremental ? 0.9 : 0.5, other.GetValue()) << "incremental " << incremental;
        EXPECT_STREQ(incremental ? "named" : "untitled", title.GetValue());
    }
}

TEST(CModelState, PersistencePolicy)
{
    CNamedAttributes preset;
    preset.SetAttribute("ApplicativeContext", "Preset");
    CModelDictionary model;
    CItemsMetadata* transientItems = nullptr;
    auto& transient = model.AddParamWithMetadata("transient", 0.5, 0.25, transientItems);
    // An item "persistent" at 0 keeps its parameter out of the capture; the item "locked" at 1
    // further down shields its parameter from Apply in the preset context.
    transientItems->AddParam("persistent", 0, false);
    CItemsMetadata* lockedItems = nullptr;
    auto& locked = model.AddParamWithMetadata("locked", 0.5, 0.25, lockedItems);
    lockedItems->AddParam("locked", 1, false);

    CModelState state;
    // The state remembers these attributes, and the first Apply below follows them.
    state.Capture(model.dictionary, &preset, false);
    EXPECT_EQ(std::vector<std::string>{"locked"}, NamesOf(state.GetParams()))
        << "a locked object is saved, a transient one is not";
    CMemDataObject record = Record(state);
    CModelState read;
    // Locking does not stop saving: the record carries 0.25 for the locked parameter, the value
    // that the last Apply restores.
    ASSERT_TRUE(read.DeSerializeFrom(record));
    EXPECT_EQ(std::vector<std::string>{"locked"}, NamesOf(read.GetParams()));

    // Applied in the preset context: the locked value is neither set nor reset, and the
    // transient one, absent from the state, is not reset either.
    transient.SetValue(0.9);
    locked.SetValue(0.9);
    state.Apply(model.dictionary);
    EXPECT_EQ(0.9, transient.GetValue());
    EXPECT_EQ(0.9, locked.GetValue());

    // Without the context nothing is locked.
    CModelState plain;
    // Reading a record does not bring the attributes back, so this state applies without the
    // preset context. The locked parameter returns to 0.25, while the transient one keeps 0.9: it
    // is not in the record, and not being persistent exempts it from the reset with or without the
    // context.
    plain.DeSerializeFrom(record);
    plain.Apply(model.dictionary);
    EXPECT_EQ(0.25, locked.GetValue());
    EXPECT_EQ(0.9, transient.GetValue());
}

TEST(CModelState, CollectionCountsAreSetBeforeTheValues)
{
    CModelDictionary source;
    auto& sourceList = source.AddCollection("list", 5);
    // The five items get 0.1, 0.2, 0.3, 0.4 and 0.5.
    for (int i = 0; i < 5; ++i)
        ZorvikTest::InterfaceOfParam(source.dictionary, sourceList.ItemName(i).c_str())->SetValue(0.1 * (i + 1));
    CModelState captured;
    captured.Capture(source.dictionary, nullptr, false);
    // The stored count says 3 while values of five items are stored.
    CMemDataObject record = Record(captured);
    // Writing under the same name replaces the captured count of 5; the five parameter values stay
    // in the record as they were.
    record.WriteObject("collectionCounts", FnWriter([](Zorvik::Serialization::IWriteDataStream& s) {
        CModelState::CountItem count("list.count", 3);
        return s.WriteInt32("cCount", 1) && s.WriteObject("c0", count);
    }));
    CModelState state;
    ASSERT_TRUE(state.DeSerializeFrom(record));

    CModelDictionary target;
    auto& list = target.AddCollection("list", 1);
    // Setting up the model may already have counted calls, so the check below looks at the
    // difference.
    const int callsBefore = list.setCountCalls;
    state.Apply(target.dictionary);
    EXPECT_EQ(3, list.GetCount());
    // A single call takes the list from 1 straight to 3, without passing through the 5 items that
    // have values.
    EXPECT_EQ(callsBefore + 1, list.setCountCalls);
    // Items 1 and 2 did not exist in the target before Apply, so their 0.2 and 0.3 can arrive only
    // if the count is set first.
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(0.1 * (i + 1), ZorvikTest::InterfaceOfParam(target.dictionary, list.ItemName(i).c_str())->GetValue());
    // The values stored for list[3] and list[4] find no object and do not create one.
    EXPECT_EQ(nullptr, target.dictionary.GetObject("list[3]"));
}

TEST(CModelState, CollectionsWhoseCountsFeedEachOtherStopTheCountPass)
{
    CModelDictionary source;
    source.AddCollection("a", 1);
    source.AddCollection("b", 1);
    source.AddParam("gain", 0.5, 0.25);
    CModelState state;
    state.Capture(source.dictionary, nullptr, false);

    CModelDictionary target;
    auto& a = target.AddCollection("a", 0);
    auto& b = target.AddCollection("b", 0);
    auto& gain = target.AddParam("gain", 0.5, 0.9);
    // Each count change moves the other collection off its stored count.
    auto feed = [](ZorvikTest::CTestCollection& self, ZorvikTest::CTestCollection& other) {
        return [&self, &other](int) {
            // The other callback is taken out during the nested SetCount and put back afterwards.
            // Left in place, the two callbacks would call each other without end inside a single
            // set.
            auto saved = std::move(other.onCountSet);
            other.SetCount(self.GetCount() + 1);
            other.onCountSet = std::move(saved);
        };
    };
    a.onCountSet = feed(a, b);
    b.onCountSet = feed(b, a);
    // Both stored counts are 1. Setting a to 1 moves b to 2; setting b to 1 then moves a to 2, and
    // so on, so a pass repeated until every count matches would never finish. The limit on
    // restarts ends it.
    state.Apply(target.dictionary);
    // Every direct set brings one nested set on the other collection, hence the factor of two.
    EXPECT_LE(a.setCountCalls + b.setCountCalls, 2 * (CModelState::MaxCountPassRestarts + 3));
    EXPECT_EQ(0.25, gain.GetValue()) << "the rest of the state is applied";
    // The callbacks hold references to both collections, so they are dropped before the model
    // goes, and no count change during its destruction can run them.
    a.onCountSet = nullptr;
    b.onCountSet = nullptr;
}

TEST(CModelState, CustomPropertyInitialisers)
{
    CModelDictionary source;
    source.AddProperty("prop", 4);
    CMarkingInitFactory factory;
    CModelState captured(&factory);
    EXPECT_TRUE(captured.Capture(source.dictionary, nullptr, false));
    EXPECT_EQ(1, factory.connected) << "captured values get connected initialisers";
    const CMemDataObject record = Record(captured);

    // A value created while reading is prepared before its content is read.
    CModelState state(&factory);
    ASSERT_TRUE(state.DeSerializeFrom(record));
    ASSERT_EQ(1u, state.GetProperties().size());
    const auto* read = static_cast<const CTestProperty*>(state.GetProperties().front().GetObject()->GetInterface(CTestProperty::ClassGUID));
    // While reading there is no property to connect to, so the initialiser runs unconnected. It
    // saw level 0, and the stored 4 arrived afterwards; in the opposite order the recorded level
    // would be 4.
    EXPECT_STREQ("unconnected", read->preparedFor);
    EXPECT_EQ(std::vector<int>{0}, factory.preparedLevels);
    EXPECT_EQ(4, read->level);

    // The first Apply connects fresh initialisers to the properties it is given; later ones
    // keep them, until ResetCustomPropertyInits.
    CModelDictionary first;
    auto& firstProperty = first.AddProperty("prop", 0);
    EXPECT_TRUE(state.Apply(first.dictionary));
    EXPECT_STREQ("prop", static_cast<const CTestProperty*>(firstProperty.GetValue().GetInterface(CTestProperty::ClassGUID))->preparedFor);
    EXPECT_EQ(4, LevelOf(firstProperty.GetValue()));

    CModelDictionary second;
    auto& secondProperty = second.AddProperty("prop", 0);
    // The object is still found as "prop", but its own name now differs. The mark left in the
    // value therefore tells a kept initialiser, connected to the first model's "prop", from one
    // connected anew, which would write "other".
    secondProperty.GetWritableInfo().SetName("other");
    state.Apply(second.dictionary);
    EXPECT_STREQ("prop", static_cast<const CTestProperty*>(secondProperty.GetValue().GetInterface(CTestProperty::ClassGUID))->preparedFor);
    // Drops the connected initialisers, so the next Apply builds new ones from the dictionary it
    // receives.
    state.ResetCustomPropertyInits();
    state.Apply(second.dictionary);
    EXPECT_STREQ("other", static_cast<const CTestProperty*>(secondProperty.GetValue().GetInterface(CTestProperty::ClassGUID))->preparedFor);

    CModelState withoutFactory;
    withoutFactory.DeSerializeFrom(record);
    EXPECT_FALSE(withoutFactory.Apply(second.dictionary)) << "applied, but without initialisers";
}

TEST(CModelState, EveryListReadsBackEqualThroughXml)
{
    CModelDictionary source;
    FillEveryKind(source, 0.75);
    CModelState captured;
    captured.Capture(source.dictionary, nullptr, false);
    CXmlDataObject document("State", 0);
    ASSERT_TRUE(captured.SerializeTo(document));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToText(&text));
    // The text comes back as an array for the caller to release, so it is owned at once; a failing
    // assertion further down returns early and still frees it.
    const std::unique_ptr<char[]> owned(text);
    CXmlDataObject reread("State", 0);
    ASSERT_TRUE(reread.LoadFromText(text, SIZE_MAX));
    CModelState state;
    ASSERT_TRUE(state.DeSerializeFrom(reread));

    CModelDictionary target;
    // Filling with 0.25 gives each compared object a different value and the list one item instead
    // of two, so list[1] exists only if Apply also restores the count.
    FillEveryKind(target, 0.25);
    state.Apply(target.dictionary);
    const auto param = [](CModelDictionary& model, const char* name) {
        return ZorvikTest::InterfaceOfParam(model.dictionary, name)->GetValue();
    };
    // The values are 0.75, 0.375 and 0.25, all exact in binary, so they are compared for equality
    // without a tolerance.
    for (const char* name : {"gain", "pan", "member", "list[0]", "list[1]"})
        EXPECT_EQ(param(source, name), param(target, name)) << name;
    // The metadata item of "pan" came back through its nested state.
    auto* volume = static_cast<Zorvik::DataModel::Objects::IConstCaptureParam*>(target.m_metadata.front()->CreateObject(
        "volume", Zorvik::Runtime::TInterfaceGUID<Zorvik::DataModel::Objects::IConstCaptureParam>::Value));
    // 0.75 * 10 from the source; the target's own filling had set 2.5.
    EXPECT_EQ(7.5, volume->GetValue());
    using namespace Zorvik::DataModel::Objects;
    const auto object = [&target](const char* name) { return target.dictionary.GetObject(name); };
    EXPECT_STREQ("loud", Zorvik::Runtime::InterfaceOf<ICaptureString>(object("title"))->GetValue());
    // The curve and the surface are constant, so the arguments do not matter: 0.75, and twice that
    // for the surface.
    EXPECT_EQ(0.75, Zorvik::Runtime::InterfaceOf<ICaptureCurve>(object("shape"))->GetValue().Evaluate(0.1));
    EXPECT_EQ(1.5, Zorvik::Runtime::InterfaceOf<ICaptureSurface>(object("field"))->GetValue().Evaluate(0.1, 0.2));
    EXPECT_EQ(75, LevelOf(Zorvik::Runtime::InterfaceOf<ICaptureCustomProperty>(object("prop"))->GetValue()));
}
