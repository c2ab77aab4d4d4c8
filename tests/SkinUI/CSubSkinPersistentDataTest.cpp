/*
 * Checks how the data of a sub-skin, its source, source kind and state, is stored, read back,
 * cloned and created through the registry. The kind is stored as a word, and reading depends on
 * whether the stream is a full or an incremental one.
 */
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CIncrementalMemDataObject.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/SkinEngine/UI/CSubSkinPersistentData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Zorvik::AppEngine::CSubSkinPersistentData;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;

namespace {

TEST(SubSkinPersistentData, TheKindIsStoredByItsWordAndAnUnknownWordKeepsIt)
{
    struct CCase {
        const char* stored;
        int before;
        int after;
    };
    // "file" means 0 and "string" means 1. A word in the wrong case, an unknown word or none at
    // all leaves the earlier kind, and reading still succeeds.
    const CCase cases[] = {{"file", 1, 0}, {"string", 0, 1}, {"File", 1, 1}, {"other", 0, 0}, {nullptr, 1, 1}};
    for (const CCase& entry : cases) {
        Zorvik::Serialization::CMemDataObject stream;
        if (entry.stored != nullptr)
            stream.WriteString("srcType", entry.stored);
        stream.WriteString("src", "skin.xml");
        CSubSkinPersistentData written;
        // A state from a fresh object is added because reading a full stream without one fails, as
        // the next test shows.
        stream.WriteObject("state", written.GetState());
        CSubSkinPersistentData value;
        value.SetSourceType(entry.before);
        EXPECT_TRUE(value.DeSerializeFrom(stream));
        EXPECT_EQ(value.GetSourceType(), entry.after) << (entry.stored != nullptr ? entry.stored : "none");
        EXPECT_STREQ(value.GetSource(), "skin.xml");
    }
}

TEST(SubSkinPersistentData, RoundTripsAndFailsOnAnUnknownKindOrAMissingPart)
{
    CSubSkinPersistentData value;
    value.SetSourceType(1);
    value.SetSource("<SKIN/>");
    Zorvik::Serialization::CMemDataObject stream;
    ASSERT_TRUE(value.SerializeTo(stream));
    // Clone hands over a new object, which the unique_ptr deletes.
    const std::unique_ptr<IDynamicPropertyValue> copy(value.Clone());
    auto* read = static_cast<CSubSkinPersistentData*>(copy->GetInterface(CSubSkinPersistentData::ClassGUID));
    ASSERT_NE(read, nullptr);
    // Both values are changed first, so the later matches can only come from the stream and not
    // from the clone.
    read->SetSourceType(0);
    read->SetSource("");
    ASSERT_TRUE(read->DeSerializeFrom(stream));
    EXPECT_EQ(read->GetSourceType(), 1);
    EXPECT_STREQ(read->GetSource(), "<SKIN/>");

    // No word exists for kind 5, so writing fails and leaves out "srcType", but the source is
    // still written.
    value.SetSourceType(5);
    Zorvik::Serialization::CMemDataObject unknown;
    EXPECT_FALSE(value.SerializeTo(unknown));
    EXPECT_FALSE(unknown.HasValue("srcType"));
    EXPECT_TRUE(unknown.HasValue("src"));

    Zorvik::Serialization::CMemDataObject noState;
    noState.WriteString("src", "skin.xml");
    EXPECT_FALSE(read->DeSerializeFrom(noState));
    // An incremental stream may lack parts: with nothing in it, reading succeeds where the full
    // stream without a state failed.
    Zorvik::Serialization::CIncrementalMemDataObject incremental(nullptr, true, nullptr);
    EXPECT_TRUE(read->DeSerializeFrom(incremental));
}

TEST(SubSkinPersistentData, TheRegistryMakesItForItsOwnPairOnly)
{
    // The cast must name the same interface as the GUID asked for, since that is what the returned
    // pointer refers to.
    const std::unique_ptr<IDynamicPropertyValue> made(static_cast<IDynamicPropertyValue*>(
        Zorvik::Runtime::CreateObject(CSubSkinPersistentData::ClassGUID, IDynamicPropertyValue::InterfaceGUID)));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeGUID(), CSubSkinPersistentData::ClassGUID);
    EXPECT_EQ(Zorvik::Runtime::CreateObject(CSubSkinPersistentData::ClassGUID, "{00000000-0000-0000-0000-000000000000}"),
              nullptr);
    // The object does not answer to its base interface's GUID here; the class GUID is what the
    // clone test uses to reach the concrete type.
    EXPECT_EQ(made->GetInterface(IDynamicPropertyValue::InterfaceGUID), nullptr);
}

} // namespace
