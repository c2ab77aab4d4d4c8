/*
 * Checks the metadata attached to model objects: a lock flag and context strings held as named
 * items, together with items answered by added factories. The tests reach an item by name and
 * interface GUID, mostly through CItemView, which creates the object and gives it back when it
 * goes out of scope. The last test attaches metadata to a parameter, asks the persistence policy
 * about several contexts, then writes the parameter to a document and reads it into another one.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/DataModel/Objects/CMTCaptureString.h"
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "DataModel/ItemsMetadata.h"
#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using Zorvik::Runtime::TInterfaceGUID;

namespace {

// Keeps the order and any repeats of the iterator, which is owned here and must be moved to the
// beginning before the first read. A null iterator counts as an empty list.
std::vector<std::string> ListedNames(const Zorvik::Runtime::INamedObjectsFactory& metadata)
{
    std::vector<std::string> names;
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> iterator(metadata.BuildNamesIterator());
    if (!iterator)
        return names;
    for (iterator->MoveToBegin(); !iterator->IsAtEnd(); iterator->MoveNext())
        names.push_back(iterator->GetValue());
    return names;
}

// An item seen through a proxy, as other threads see it; nothing when the item does not answer I.
template <class I>
struct CItemView {
    // The cast is right only because the GUID asked for is that of I, so the two must change
    // together.
    CItemView(CMTSharedMetadata& metadata, const char* name)
        : metadata(metadata), item(static_cast<I*>(metadata.CreateObject(name, TInterfaceGUID<I>::Value)))
    {
    }
    ~CItemView()
    {
        if (item != nullptr) {
            // The item goes back under the GUID it was created with. The metadata is held by
            // reference and must outlive the view, so tests declare it first.
            EXPECT_TRUE(metadata.DeleteObject(item, TInterfaceGUID<I>::Value));
        }
    }
    CMTSharedMetadata& metadata;
    I* item;
};

} // namespace

TEST(CMTSharedMetadata, LockedItemForms)
{
    struct Row {
        const char* what;
        bool always; // the skin's "always": AddLockedItem first
        bool locked;
        bool writable;
        double value;
    };
    const Row rows[] = {
        {"always: read-only On, the second item refused", true, true, false, 1.0},
        {"true: writable On", false, true, true, 1.0},
        {"anything else: writable Off", false, false, true, 0.0},
    };
    for (const Row& row : rows) {
        CMTSharedMetadata metadata;
        if (row.always) {
            ASSERT_NE(metadata.AddLockedItem(), nullptr);
        }
        // In the first row AddLockedItem has already made the item, so this call returns null and
        // the read-only item keeps its value of 1. In the other rows this call makes the item
        // itself, with 1 for true and 0 for false.
        EXPECT_EQ(metadata.SetLockedItem(row.locked) != nullptr, !row.always) << row.what;
        CItemView<IConstCaptureParam> locked(metadata, "locked");
        ASSERT_NE(locked.item, nullptr) << row.what;
        EXPECT_EQ(locked.item->GetValue(), row.value) << row.what;
        EXPECT_EQ(TextOf(*locked.item->GetInfo().GetValueToText(), row.value), row.locked ? "On" : "Off") << row.what;
        CItemView<ICaptureParam> writable(metadata, "locked");
        // A read-only item gives null for the writable interface, which is how the two forms are
        // told apart.
        EXPECT_EQ(writable.item != nullptr, row.writable) << row.what;
    }
}

TEST(CMTSharedMetadata, Names)
{
    ZorvikTest::CItemsMetadata loaders;
    loaders.AddParam("wav_file_loader", 0);

    CMTSharedMetadata itemsOnly;
    itemsOnly.AddLockContextItem("Preset");
    itemsOnly.AddPersistenceContextItem("-Clip");
    // Compared as a set, so the order of the two items does not matter here. The later comparison
    // with a vector does fix an order: the metadata's own item comes before the factory's names.
    const std::vector<std::string> names = ListedNames(itemsOnly);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"lock_context", "persistence_context"}));

    CMTSharedMetadata factoriesOnly;
    factoriesOnly.AddFactory(loaders);
    EXPECT_EQ(ListedNames(factoriesOnly), std::vector<std::string>{"wav_file_loader"})
        << "metadata with factories and no items still lists the factories' names";

    CMTSharedMetadata both;
    both.AddLockedItem();
    both.AddFactory(loaders);
    EXPECT_EQ(ListedNames(both), (std::vector<std::string>{"locked", "wav_file_loader"}));
    CItemView<IConstCaptureParam> fromFactory(both, "wav_file_loader");
    EXPECT_NE(fromFactory.item, nullptr);

    CMTSharedMetadata none;
    EXPECT_TRUE(ListedNames(none).empty());
    EXPECT_EQ(none.CreateObject("locked", TInterfaceGUID<IConstCaptureParam>::Value), nullptr);
    CItemView<IConstCaptureParam> unknown(both, "unknown");
    EXPECT_EQ(unknown.item, nullptr);
}

TEST(CMTSharedMetadata, CloneKeepsFormsAndCurrentValues)
{
    CMTSharedMetadata metadata;
    // The item starts at 1 and is then set to 0, so a clone rebuilt from the starting value would
    // be noticed. The note does the same with first and edited.
    metadata.SetLockedItem(true)->SetValue(0.0);
    metadata.AddPersistenceContextItem("-Clip");
    metadata.AddStringItem("note", CStringInfo("Note", "", "first"))->SetValue("edited");
    const std::unique_ptr<Zorvik::Runtime::IClonableNamedObjectsFactory> clone(metadata.Clone());
    // A cast to a reference throws when the type does not match, so a clone of another class ends
    // the test here.
    auto& copy = dynamic_cast<CMTSharedMetadata&>(*clone);

    CItemView<ICaptureParam> locked(copy, "locked");
    ASSERT_NE(locked.item, nullptr);
    EXPECT_EQ(locked.item->GetValue(), 0.0) << "the current value, not the description's default";
    EXPECT_STREQ(locked.item->GetInfo().GetName(), "Locked");
    CItemView<ICaptureString> context(copy, "persistence_context");
    EXPECT_EQ(context.item, nullptr) << "read-only items stay read-only";
    CItemView<IConstCaptureString> note(copy, "note");
    ASSERT_NE(note.item, nullptr);
    EXPECT_STREQ(note.item->GetValue(), "edited");
}

TEST(CMTSharedMetadata, DrivesThePersistencePolicyAndTheMetadataEntry)
{
    CMTSharedMetadata metadata;
    metadata.SetLockedItem(true);
    metadata.AddLockContextItem("Preset");
    metadata.AddPersistenceContextItem("-Clip");
    CMTCaptureParam param;
    param.GetWritableInfo().SetMax(1.0);
    param.GetWritableInfo().SetMetadata(&metadata);
    param.SetValue(0.25);
    // The dynamic object wrapped around the parameter is what WriteModelObject and ReadModelObject
    // take; the policy is asked with the parameter's description instead.
    const std::unique_ptr<Zorvik::Runtime::CDynamicObject> object(
        CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(&param), 0, 0));

    const IDataModelPersistencyPolicy* policy = CDataModelPersistencyPolicy::GetInstance();
    Zorvik::Containers::CNamedAttributes context;
    // The persistence context is -Clip, so saving under Clip is refused, while Preset, which it
    // does not name, may be saved. Loading under Preset is refused because the item is locked and
    // its lock context is Preset.
    context.SetAttribute("ApplicativeContext", "Clip");
    EXPECT_FALSE(policy->ShouldSaveObject(&context, &param.GetInfo()));
    context.SetAttribute("ApplicativeContext", "Preset");
    EXPECT_TRUE(policy->ShouldSaveObject(&context, &param.GetInfo()));
    EXPECT_FALSE(policy->ShouldLoadObject(&context, &param.GetInfo()));

    // Neither context string names Init, so both the write and the later read go through under it.
    context.SetAttribute("ApplicativeContext", "Init");
    Zorvik::Serialization::CXmlDataObject document("Root", 1);
    document.SetContext(ZorvikTest::AsStreamContext(context));
    ASSERT_TRUE(WriteModelObject(document, "gain", *object, policy));
    char* text = nullptr;
    document.SaveToText(&text);
    // SaveToText hands over an array that the caller must free, which this pointer does with
    // delete[]. The string below is a copy for searching.
    const std::unique_ptr<char[]> owned(text);
    const std::string body(text);
    EXPECT_NE(body.find("<locked>1</locked>"), std::string::npos) << body;
    EXPECT_NE(body.find("<lock_context>Preset</lock_context>"), std::string::npos) << body;
    EXPECT_EQ(body.find("persistence_context"), std::string::npos) << "read-only items are not saved: " << body;
    // The metadata entry comes before the value. A missing entry would fail here too, because find
    // then gives npos, the largest position.
    EXPECT_LT(body.find("<gain.meta>"), body.find("<gain>")) << body;

    // Read back through the items' proxies into an unlocked object.
    CMTSharedMetadata unlocked;
    unlocked.SetLockedItem(false);
    unlocked.AddLockContextItem("Clip");
    CMTCaptureParam restored;
    restored.GetWritableInfo().SetMax(1.0);
    restored.GetWritableInfo().SetMetadata(&unlocked);
    // Differs from the saved value so that the read can be seen: the parameter goes from 0.75 to
    // 0.25, the lock flag from 0 to 1 and the lock context from Clip to Preset.
    restored.SetValue(0.75);
    const std::unique_ptr<Zorvik::Runtime::CDynamicObject> restoredObject(
        CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(&restored), 0, 0));
    EXPECT_TRUE(ReadModelObject(document, "gain", *restoredObject, policy));
    EXPECT_EQ(restored.GetValue(), 0.25);
    const TMetadataItem<IConstCaptureParam> locked(restored.GetInfo().GetMetadata(), "locked");
    EXPECT_EQ(locked->GetValue(), 1.0);
    const TMetadataItem<IConstCaptureString> lockContext(restored.GetInfo().GetMetadata(), "lock_context");
    EXPECT_STREQ(lockContext->GetValue(), "Preset");
}
