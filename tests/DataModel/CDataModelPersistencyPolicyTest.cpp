/*
 * Tests the policy that decides, from an object's metadata and the name of the stream's context,
 * whether the object or a single metadata item is saved or loaded. The context name comes from the
 * "ApplicativeContext" attribute and is compared with lists such as "Preset;Clip2" held in the
 * metadata. The first test covers the list syntax alone, the second applies it to whole objects,
 * and the third to the items that describe the lock itself. The policy is one shared instance,
 * used only through a const reference.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include "DataModel/ItemsMetadata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using Zorvik::Containers::CNamedAttributes;
using Zorvik::DataModel::CDataModelPersistencyPolicy;
using Zorvik::DataModel::Objects::CParamInfo;
using ZorvikTest::CItemsMetadata;

namespace {

// The context of a stream in the named situation; null name: an attribute set without it.
CNamedAttributes ContextNamed(const char* name)
{
    CNamedAttributes context;
    // The extra attribute also holds "Preset", so a policy that read the wrong attribute, or any
    // attribute, would give itself away in the rows without a context.
    context.SetAttribute("other", "Preset");
    if (name != nullptr)
        context.SetAttribute("ApplicativeContext", name);
    return context;
}

} // namespace

TEST(CDataModelPersistencyPolicy, ContextLists)
{
    struct Row {
        const char* what;
        const char* context;
        const char* list;
        bool matches;
    };
    // A sign at the front governs the whole list: "-Init;Preset" excludes both names, not only the
    // first. Names are compared as whole items, which is why "Init2" is not caught by "Init".
    const Row rows[] = {
        {"a listed name", "Clip2", "Preset;Clip2", true},
        {"a part of a listed name is not listed", "Clip", "Preset;Clip2", false},
        {"a listed name inside a longer name", "Preset", "Presets", false},
        {"'+' names the included contexts", "Preset", "+Preset", true},
        {"'-' excludes the listed contexts", "Preset", "-Init;Preset", false},
        {"'-' lets every other context through", "Init2", "-Init;Preset", true},
        {"names compare with their case", "preset", "Preset", false},
        {"an empty list holds nothing", "Preset", "", false},
        {"an empty name is never listed", "", "Preset;", false},
        {"no list", "Preset", nullptr, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CDataModelPersistencyPolicy::MatchesContext(row.context, row.list), row.matches) << row.what;
}

TEST(CDataModelPersistencyPolicy, SaveAndLoadOfObjects)
{
    struct Row {
        const char* what;
        std::function<void(CItemsMetadata&)> fill; // null: no metadata at all
        const char* context;                       // null: no "ApplicativeContext"
        bool save;
        bool load;
    };
    const double nan = std::nan("");
    // The persistence settings decide saving and loading alike, while a lock stops only loading,
    // and only in the contexts of its list; without a "lock_context" that list is "Preset". NaN
    // falls on the refusing side in both places: as 0 for "persistent" and as 1 for "locked".
    const Row rows[] = {
        {"no metadata: every context", nullptr, "Preset", true, true},
        {"metadata without the items", [](CItemsMetadata& m) { m.AddParam("gain", 1); }, "Preset", true, true},
        {"persistent 0, even without a context", [](CItemsMetadata& m) { m.AddParam("persistent", 0); }, nullptr, false, false},
        {"persistent NaN counts as 0", [&](CItemsMetadata& m) { m.AddConstant("persistent", nan); }, "Init", false, false},
        {"persistent 1", [](CItemsMetadata& m) { m.AddParam("persistent", 1); }, "Preset", true, true},
        {"-Preset refuses Preset", [](CItemsMetadata& m) { m.AddString("persistence_context", "-Preset"); }, "Preset", false, false},
        {"-Preset takes other contexts", [](CItemsMetadata& m) { m.AddString("persistence_context", "-Preset"); }, "Clip", true, true},
        {"Preset;Clip2 refuses Clip", [](CItemsMetadata& m) { m.AddString("persistence_context", "Preset;Clip2"); }, "Clip", false, false},
        {"an empty persistence list matches nothing", [](CItemsMetadata& m) { m.AddString("persistence_context", ""); }, "Preset", false, false},
        {"persistence lists need a context", [](CItemsMetadata& m) { m.AddString("persistence_context", ""); }, nullptr, true, true},
        {"locked 1 refuses loading a preset", [](CItemsMetadata& m) { m.AddParam("locked", 1); }, "Preset", true, false},
        {"locked 1 loads elsewhere", [](CItemsMetadata& m) { m.AddParam("locked", 1); }, "Init", true, true},
        {"locked 1 loads without context", [](CItemsMetadata& m) { m.AddParam("locked", 1); }, nullptr, true, true},
        {"locked NaN counts as 1", [&](CItemsMetadata& m) { m.AddConstant("locked", nan); }, "Preset", true, false},
        {"locked 0 loads everywhere", [](CItemsMetadata& m) { m.AddParam("locked", 0); }, "Preset", true, true},
        {"lock_context replaces Preset",
         [](CItemsMetadata& m) {
             // The object's own list takes the place of the default rather than adding to it, so a
             // locked object loads in "Preset" here and is refused in "Clip" in the next row.
             m.AddParam("locked", 1);
             m.AddString("lock_context", "Clip");
         },
         "Preset", true, true},
        {"lock_context applies its own list",
         [](CItemsMetadata& m) {
             m.AddParam("locked", 1);
             m.AddString("lock_context", "Clip");
         },
         "Clip", true, false},
    };
    const CDataModelPersistencyPolicy& policy = *CDataModelPersistencyPolicy::GetInstance();
    for (const Row& row : rows) {
        // The metadata is declared before the info that points to it, so it is destroyed after it.
        CItemsMetadata metadata;
        CParamInfo info;
        // A row without a fill function leaves the info with no metadata attached, which is a
        // different case from attached metadata that lacks the items.
        if (row.fill) {
            row.fill(metadata);
            info.AttachMetadata(&metadata, 0);
        }
        const CNamedAttributes context = ContextNamed(row.context);
        EXPECT_EQ(policy.ShouldSaveObject(&context, &info), row.save) << row.what;
        EXPECT_EQ(policy.ShouldLoadObject(&context, &info), row.load) << row.what;
    }
    // With neither a context nor an object there is nothing that could refuse, so both answers are
    // yes.
    EXPECT_TRUE(policy.ShouldSaveObject(nullptr, nullptr));
    EXPECT_TRUE(policy.ShouldLoadObject(nullptr, nullptr));
}

TEST(CDataModelPersistencyPolicy, LockedItemStaysOutOfLockContexts)
{
    const CDataModelPersistencyPolicy& policy = *CDataModelPersistencyPolicy::GetInstance();
    CItemsMetadata metadata;
    // The value is 0, so the refusals below come from the item's name and the context, not from an
    // active lock.
    metadata.AddParam("locked", 0);
    const CNamedAttributes preset = ContextNamed("Preset");
    const CNamedAttributes init = ContextNamed("Init");
    EXPECT_FALSE(policy.ShouldSaveMetadataItem(&preset, &metadata, "locked"));
    EXPECT_FALSE(policy.ShouldLoadMetadataItem(&preset, &metadata, "locked"));
    // The two lock items differ: the list is written to a preset but not read back from one, while
    // "locked" is kept out both ways.
    EXPECT_TRUE(policy.ShouldSaveMetadataItem(&preset, &metadata, "lock_context"));
    EXPECT_FALSE(policy.ShouldLoadMetadataItem(&preset, &metadata, "lock_context"))
        << "a load where the object is locked leaves the lock list alone too";
    EXPECT_TRUE(policy.ShouldLoadMetadataItem(&init, &metadata, "lock_context"));
    // A name that merely begins like a lock item is an ordinary item, so names must match in full.
    EXPECT_TRUE(policy.ShouldLoadMetadataItem(&preset, &metadata, "lock_contexts"));
    EXPECT_TRUE(policy.ShouldSaveMetadataItem(&init, &metadata, "locked"));
    EXPECT_TRUE(policy.ShouldLoadMetadataItem(nullptr, &metadata, "locked"));

    // The new list covers every context except "Preset", which turns the earlier answers round:
    // "locked" is now saved in a preset and kept out of "Init".
    metadata.AddString("lock_context", "-Preset");
    EXPECT_TRUE(policy.ShouldSaveMetadataItem(&preset, &metadata, "locked"));
    EXPECT_FALSE(policy.ShouldSaveMetadataItem(&init, &metadata, "locked"));
}
