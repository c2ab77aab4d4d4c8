/*
 * Checks how model objects are saved, loaded, classified and reset. Many tests attach hand-filled
 * metadata to a parameter, use a stream that holds the value under "gain" and its metadata under
 * "gain.meta", and then compare both the value and the metadata items. With the policy given, the
 * stream context's ApplicativeContext and items such as persistent, locked and lock_context decide
 * what passes; with a null policy everything does. The last tests cover the read-only and
 * reference marks, the data type GUID of an object and the reset.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "DataModel/ItemsMetadata.h"
#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using Zorvik::Containers::CNamedAttributes;
using Zorvik::Runtime::CDynamicObject;
using Zorvik::Runtime::TInterfaceGUID;
using Zorvik::Serialization::CMemDataObject;
using Zorvik::Serialization::CXmlDataObject;
using ZorvikTest::AsStreamContext;
using ZorvikTest::CItemsMetadata;
using ZorvikTest::IncrementalView;

namespace {

// Tests pass this to have the metadata rules applied, or nullptr to let everything through.
const IDataModelPersistencyPolicy* Policy() { return CDataModelPersistencyPolicy::GetInstance(); }

// A parameter in [0, 1] published as a writable model object, with metadata attached.
struct CModelParam {
    explicit CModelParam(double value)
    {
        // The default 0.5 differs from the values the tests start with or store, so a result tells
        // what happened: with a start of 0.75 and a stored 0.125, 0.5 means reset, 0.75 untouched
        // and 0.125 loaded.
        param->GetWritableInfo().SetMax(1.0);
        param->GetWritableInfo().SetDefaultValue(0.5);
        param->SetValue(value);
        // The metadata is a member of this struct, so it is attached with 0 and stays owned here.
        param->GetWritableInfo().AttachMetadata(&metadata, 0);
    }

    // The order of these members matters. The initialiser of object uses param, so param comes
    // first; metadata comes before both, so it is destroyed last and is still there while the
    // object that refers to it goes away.
    CItemsMetadata metadata;
    CCaptureParam* param = new CCaptureParam;
    std::unique_ptr<CDynamicObject> object{CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(param), 1, 0)};
};

std::string Body(const CXmlDataObject& document)
{
    char* text = nullptr;
    document.SaveToText(&text);
    // SaveToText hands over an array allocated on the heap, which is released here once the string
    // is built.
    const std::unique_ptr<char[]> owned(text);
    // Cuts the XML declaration off by its length, so expected texts start at the root element.
    // This holds only while the saved text begins with exactly this declaration.
    return std::string(text).substr(std::strlen("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

} // namespace

TEST(ModelObjectPersistence, MetadataEntryComesBeforeTheValue)
{
    CNamedAttributes context;
    context.SetAttribute("ApplicativeContext", "Init");
    CModelParam gain(0.25);
    gain.metadata.AddParam("persistent", 1);
    // Being read-only, this item is left out of the .meta entry, as the expected text shows.
    gain.metadata.AddParam("ignored", 3, false);

    CXmlDataObject document("Root", 1);
    document.SetContext(AsStreamContext(context));
    ASSERT_TRUE(WriteModelObject(document, "gain", *gain.object, Policy()));
    EXPECT_EQ(Body(document), "<Root><gain.meta><persistent>1</persistent></gain.meta><gain>0.25</gain></Root>");

    // The target starts away from the stored state, at 0.75 and with persistent at 7 over a
    // default of 0, so 0.25 and 1 can only have come from the document.
    CModelParam loaded(0.75);
    loaded.metadata.AddParam("persistent", 0).SetValue(7);
    loaded.metadata.AddParam("ignored", 3, false);
    EXPECT_TRUE(ReadModelObject(document, "gain", *loaded.object, Policy()));
    EXPECT_EQ(loaded.param->GetValue(), 0.25);
    auto* persistent = static_cast<IConstCaptureParam*>(
        loaded.metadata.CreateObject("persistent", TInterfaceGUID<IConstCaptureParam>::Value));
    EXPECT_EQ(persistent->GetValue(), 1.0);
}

TEST(ModelObjectPersistence, MetadataValuesCarryTheirOwnMetadata)
{
    CModelParam gain(0.25);
    CItemsMetadata nested;
    nested.AddParam("step", 2);
    // Attached to the description of a metadata item, so the rule repeats one level down:
    // smoothing.meta comes before smoothing, just as gain.meta comes before gain.
    gain.metadata.AddParam("smoothing", 4).GetWritableInfo().AttachMetadata(&nested, 0);

    CXmlDataObject document("Root", 1);
    ASSERT_TRUE(WriteModelObject(document, "gain", *gain.object, nullptr));
    EXPECT_EQ(Body(document),
              "<Root><gain.meta><smoothing.meta><step>2</step></smoothing.meta><smoothing>4</smoothing></gain.meta>"
              "<gain>0.25</gain></Root>");
}

TEST(ModelObjectPersistence, WhatAPresetSaveWrites)
{
    struct Row {
        const char* what;
        // When null, the metadata stays attached but empty.
        std::function<void(CItemsMetadata&)> fill;
        bool hasMeta;
        bool hasValue;
    };
    // Describes the smoothing item of one row. Its persistent 0 makes the policy refuse smoothing,
    // which leaves .meta with nothing to hold. The row captures it by reference, so it has to live
    // as long as the table.
    CItemsMetadata neverSaved;
    neverSaved.AddParam("persistent", 0, false);
    const Row rows[] = {
        {"no metadata items: the value alone", nullptr, false, true},
        {"only read-only items: nothing to write in .meta", [](CItemsMetadata& m) { m.AddParam("read_only", 0, false); },
         false, true},
        {"every value refused: no .meta, still the value", [](CItemsMetadata& m) { m.AddParam("locked", 0); }, false, true},
        {"a value whose own description is refused",
         [&](CItemsMetadata& m) { m.AddParam("smoothing", 1).GetWritableInfo().AttachMetadata(&neverSaved, 0); },
         false, true},
        {"a refused object writes nothing", [](CItemsMetadata& m) { m.AddParam("persistent", 0, false); }, false, false},
        {"lock_context passes, locked does not",
         [](CItemsMetadata& m) {
             // The object is locked in the very context being saved, yet its value is still
             // written: the lock holds back the locked item, not the save.
             m.AddParam("locked", 1);
             m.AddString("lock_context", "Preset");
         },
         true, true},
    };
    CNamedAttributes context;
    context.SetAttribute("ApplicativeContext", "Preset");
    for (const Row& row : rows) {
        CModelParam gain(0.25);
        if (row.fill)
            row.fill(gain.metadata);
        CMemDataObject stream(AsStreamContext(context));
        // A refusal is not a failure, so the write reports success in each row, even in the one
        // that leaves the stream empty.
        EXPECT_TRUE(WriteModelObject(stream, "gain", *gain.object, Policy())) << row.what;
        EXPECT_EQ(stream.HasValue("gain.meta"), row.hasMeta) << row.what;
        EXPECT_EQ(stream.HasValue("gain"), row.hasValue) << row.what;
        if (row.hasMeta) {
            // The checks run while the nested entry is being read; returning true only reports the
            // entry as read.
            ZorvikTest::FnReader meta([](const Zorvik::Serialization::IReadDataStream& nested) {
                double locked = 0;
                EXPECT_FALSE(nested.ReadDouble("locked", &locked));
                EXPECT_EQ(ZorvikTest::ReadText(nested, "lock_context"), "Preset");
                return true;
            });
            EXPECT_TRUE(stream.ReadObject("gain.meta", meta)) << row.what;
        }
    }
}

TEST(ModelObjectPersistence, MissingMetadataEntry)
{
    // Only the value is stored, so both loads below find no gain.meta.
    CMemDataObject stream;
    stream.WriteDouble("gain", 0.125);

    CModelParam full(0.75);
    // The value 9 differs from the default 4, so a reset can be told from an item left alone.
    full.metadata.AddParam("smoothing", 4).SetValue(9);
    EXPECT_TRUE(ReadModelObject(stream, "gain", *full.object, nullptr));
    EXPECT_EQ(full.param->GetValue(), 0.125);
    auto* smoothing = static_cast<IConstCaptureParam*>(
        full.metadata.CreateObject("smoothing", TInterfaceGUID<IConstCaptureParam>::Value));
    EXPECT_EQ(smoothing->GetValue(), 4.0) << "a full load without .meta resets metadata values to their defaults";

    CModelParam incremental(0.75);
    incremental.metadata.AddParam("smoothing", 4).SetValue(9);
    // The same stream seen through the incremental view, so the kind of read is the only
    // difference from the load above.
    EXPECT_TRUE(ReadModelObject(IncrementalView(stream), "gain", *incremental.object, nullptr));
    smoothing = static_cast<IConstCaptureParam*>(
        incremental.metadata.CreateObject("smoothing", TInterfaceGUID<IConstCaptureParam>::Value));
    EXPECT_EQ(smoothing->GetValue(), 9.0) << "an incremental load keeps the metadata";
}

TEST(ModelObjectPersistence, LoadRules)
{
    CNamedAttributes preset;
    preset.SetAttribute("ApplicativeContext", "Preset");
    CMemDataObject stream(AsStreamContext(preset));
    stream.WriteDouble("gain", 0.125);

    CModelParam locked(0.75);
    // There is no lock_context item here, and the lock still applies in a preset. The default is 1
    // as well as the value, so resetting the metadata to its defaults would not open the lock.
    locked.metadata.AddParam("locked", 1);
    EXPECT_TRUE(ReadModelObject(stream, "gain", *locked.object, Policy())) << "a refused object counts as read";
    EXPECT_EQ(locked.param->GetValue(), 0.75);
    // The same object and stream once more. Only the policy is gone, so the move from 0.75 to
    // 0.125 shows that it was the policy that held the value back.
    EXPECT_TRUE(ReadModelObject(stream, "gain", *locked.object, nullptr)) << "no policy allows everything";
    EXPECT_EQ(locked.param->GetValue(), 0.125);

    CModelParam missing(0.75);
    // The stream has no "volume" entry. The call reports failure but still changes the object,
    // from 0.75 to its default 0.5, so a caller must not take false to mean untouched.
    EXPECT_FALSE(ReadModelObject(stream, "volume", *missing.object, Policy()));
    EXPECT_EQ(missing.param->GetValue(), 0.5) << "a full stream without the entry resets the value";

    CCaptureParam bare;
    // Published through the const interface only, so there is nothing to load into and the read
    // fails although "gain" is in the stream. This differs from a refusal by the policy, which
    // counts as success.
    std::unique_ptr<CDynamicObject> readOnly(CModelObjectBuilder().BuildConstObject(static_cast<IConstCaptureParam*>(&bare), 0, 0));
    EXPECT_FALSE(ReadModelObject(stream, "gain", *readOnly, Policy())) << "no value deserializer";
    CDynamicObject nothing;
    EXPECT_FALSE(WriteModelObject(stream, "gain", nothing, Policy())) << "no value serializer";
}

// The object is judged on the metadata the load brought, so a second load of the same
// stream finds the object as the first left it.
TEST(ModelObjectPersistence, LoadingTheSameStreamTwiceGivesTheSameState)
{
    struct Row {
        const char* context;
        double persistent;       // before the load
        double storedPersistent; // what the stream's .meta says
    };
    const Row rows[] = {
        {"Preset", 0, 1},
        {"Preset", 1, 0},
        {"Clip", 0, 1},
        {"Clip", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.context) + ": persistent " + std::to_string(row.persistent) + " loads "
                     + std::to_string(row.storedPersistent));
        CNamedAttributes context;
        context.SetAttribute("ApplicativeContext", row.context);
        CMemDataObject stream(AsStreamContext(context));
        // The entry is written by hand, so a stored persistent 0 can stand next to a stored value.
        stream.WriteObject("gain.meta", ZorvikTest::FnWriter([&](Zorvik::Serialization::IWriteDataStream& meta) {
                               return meta.WriteDouble("persistent", row.storedPersistent);
                           }));
        stream.WriteDouble("gain", 0.125);

        CModelParam gain(0.75);
        CCaptureParam& persistent = gain.metadata.AddParam("persistent", row.persistent);
        // Only the stored flag decides, not the one the object had before. With persistent 1
        // before and 0 stored, the first load already leaves 0.75. Judging by the old flag would
        // load 0.125 the first time and refuse the second, so the two loads would differ.
        const double expectedValue = row.storedPersistent != 0 ? 0.125 : 0.75;
        for (int load = 1; load <= 2; ++load) {
            EXPECT_TRUE(ReadModelObject(stream, "gain", *gain.object, Policy())) << "load " << load;
            // The flag itself is taken from the stream in each row, even where it causes the value
            // to be refused.
            EXPECT_EQ(persistent.GetValue(), row.storedPersistent) << "load " << load;
            EXPECT_EQ(gain.param->GetValue(), expectedValue) << "load " << load;
        }
    }
}

// A stream brings a lock state of its own: where the lock applies, the load leaves both lock
// items and the value alone, whatever order the metadata lists its items in; elsewhere the
// lock the stream brings guards the value at once.
TEST(ModelObjectPersistence, AStreamCannotLiftTheLockThatGuardsItsLoad)
{
    struct Row {
        const char* what;
        const char* context;
        double locked;
        const char* lockContext;
        double storedLocked;
        const char* storedLockContext;
        double value; // after each load
        double lockedAfter;
        const char* lockContextAfter;
    };
    // In the first row the lock names Preset and the load is a preset, so the stored 0 and "Clip"
    // are ignored. In the second, the old lock does not cover State, so the stored items are
    // taken; they now name State, and the value stays at 0.75 in that same load. In the third, the
    // lock covers only Preset, so the state load takes locked 0 and the value 0.125.
    const Row rows[] = {
        {"a preset carrying another lock_context neither loads nor unlocks", "Preset", 1, "Preset", 0, "Clip", 0.75, 1,
         "Preset"},
        {"a state that locks the object in its own context takes the lock and keeps the value", "State", 0, "Preset",
         1, "State;Preset", 0.75, 1, "State;Preset"},
        {"a state that unlocks the object where no lock applies loads the value", "State", 1, "Preset", 0, "Preset",
         0.125, 0, "Preset"},
    };
    for (const Row& row : rows) {
        CNamedAttributes context;
        context.SetAttribute("ApplicativeContext", row.context);
        CMemDataObject stream(AsStreamContext(context));
        // The stream holds lock_context before locked, while the metadata below adds them the
        // other way round, so the result must not depend on meeting either one first.
        stream.WriteObject("gain.meta", ZorvikTest::FnWriter([&](Zorvik::Serialization::IWriteDataStream& meta) {
                               return meta.WriteString("lock_context", row.storedLockContext)
                                      && meta.WriteDouble("locked", row.storedLocked);
                           }));
        stream.WriteDouble("gain", 0.125);

        CModelParam gain(0.75);
        CCaptureParam& locked = gain.metadata.AddParam("locked", row.locked);
        CCaptureString& lockContext = gain.metadata.AddString("lock_context", row.lockContext);
        // The second load starts from what the first left behind and must end in the same state.
        for (int load = 1; load <= 2; ++load) {
            EXPECT_TRUE(ReadModelObject(stream, "gain", *gain.object, Policy())) << row.what;
            EXPECT_EQ(gain.param->GetValue(), row.value) << row.what << ", load " << load;
            EXPECT_EQ(locked.GetValue(), row.lockedAfter) << row.what << ", load " << load;
            EXPECT_STREQ(lockContext.GetValue(), row.lockContextAfter) << row.what << ", load " << load;
        }
    }
}

TEST(ModelObjectPersistence, Marks)
{
    struct Row {
        const char* what;
        std::function<void(CItemsMetadata&)> fill; // null: no metadata
        bool readOnly;
        bool reference;
    };
    // The number 0.5 counts as set, so a mark need not be exactly 1, while 0 counts as not set.
    // The read_only 1 item is itself published read-only, so reading a mark takes no more than the
    // const interface. A text "1" does not count.
    const Row rows[] = {
        {"no metadata", nullptr, false, false},
        {"read_only 0", [](CItemsMetadata& m) { m.AddParam("read_only", 0); }, false, false},
        {"read_only 1", [](CItemsMetadata& m) { m.AddParam("read_only", 1, false); }, true, false},
        {"is_reference 0.5", [](CItemsMetadata& m) { m.AddParam("is_reference", 0.5); }, false, true},
        {"a text item is no mark", [](CItemsMetadata& m) { m.AddString("read_only", "1"); }, false, false},
    };
    for (const Row& row : rows) {
        // Declared before the parameter that refers to it, so it is destroyed after it.
        CItemsMetadata metadata;
        CCaptureParam param;
        if (row.fill) {
            row.fill(metadata);
            param.GetWritableInfo().AttachMetadata(&metadata, 0);
        }
        EXPECT_EQ(IsReadOnlyObject(&param.GetInfo()), row.readOnly) << row.what;
        EXPECT_EQ(IsReferenceObject(&param.GetInfo()), row.reference) << row.what;
    }
    // A null description is accepted and counts as not read-only.
    EXPECT_FALSE(IsReadOnlyObject(nullptr));
}

TEST(ModelObjectPersistence, DataTypeOfAnObject)
{
    CCaptureParam param;
    CCaptureString text;
    CDynamicObject both;
    // The text interface goes in first, yet the GUID expected for this object is not the one the
    // text-only object below gives, so the order of adding does not decide. Both items live on the
    // stack and are passed with 0, which leaves them with the test.
    both.AddInterface(new Zorvik::Core::TOwnership<IConstCaptureString>(&text, 0), TInterfaceGUID<IConstCaptureString>::Value);
    both.AddInterface(new Zorvik::Core::TOwnership<IConstCaptureParam>(&param, 0), TInterfaceGUID<IConstCaptureParam>::Value);
    EXPECT_STREQ(Zorvik::Runtime::GetObjectDataTypeGUID(both), "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}");

    std::unique_ptr<CDynamicObject> textObject(CModelObjectBuilder().BuildObject(static_cast<ICaptureString*>(&text), 0, 0));
    EXPECT_STREQ(Zorvik::Runtime::GetObjectDataTypeGUID(*textObject), "{30196F3F-B5D5-4571-930A-83D3F0E32D16}");
    // An object without interfaces has no data type, which is reported as null and not as an empty
    // text.
    EXPECT_EQ(Zorvik::Runtime::GetObjectDataTypeGUID(CDynamicObject()), nullptr);
}

TEST(ModelObjectPersistence, ResetToDefaults)
{
    CModelParam gain(0.75);
    EXPECT_TRUE(ResetModelObject(*gain.object));
    EXPECT_EQ(gain.param->GetValue(), 0.5);

    // The current text, the default and the expected result all differ, so the check shows which
    // of them the reset picks.
    CCaptureString text("name");
    text.GetWritableInfo().SetDefaultValue("default");
    std::unique_ptr<CDynamicObject> textObject(CModelObjectBuilder().BuildObject(static_cast<ICaptureString*>(&text), 0, 0));
    EXPECT_TRUE(ResetModelObject(*textObject));
    EXPECT_STREQ(text.GetValue(), "") << "texts reset to the empty text, not to their default";

    CCaptureParam bare;
    bare.GetWritableInfo().SetMax(1.0);
    bare.SetValue(1.0);
    // Without a writable interface the reset reports failure and leaves the value at 1.
    std::unique_ptr<CDynamicObject> readOnly(CModelObjectBuilder().BuildConstObject(static_cast<IConstCaptureParam*>(&bare), 0, 0));
    EXPECT_FALSE(ResetModelObject(*readOnly));
    EXPECT_EQ(bare.GetValue(), 1.0);
}
