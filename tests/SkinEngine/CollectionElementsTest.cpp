#include "Zorvik/Containers/ICount.h"
#include "Zorvik/DataModel/IConstCollection.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/SkinEngine/CModelState.h"
#include "Zorvik/SkinEngine/CSkinCollectionBase.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"

#include "Serialization/StreamFixtures.h"
#include "SkinEngine/ModelElementFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Zorvik;

namespace {

class CollectionElements : public ZorvikTest::CModelElementFixture {
protected:
    bool Load(const std::string& content)
    {
        return factory.LoadModel(Write("model.model", "<MODEL id=\"m\">" + content + "</MODEL>").c_str(), true);
    }
    bool Has(const char* name) { return model.GetObjects()->GetObject(name) != nullptr; }
    int CountOf(const char* id) { return model.GetObjects()->GetConstCollection(id, false)->GetCount(); }
    DataModel::Objects::ICaptureParam* Param(const char* name) { return model.GetObjects()->GetParam(name, false); }
};

// Each item's parameter follows the parent's through a link named in the item's content.
const char* const kThreeLinkedItems =
    "<PARAM id=\"gain\" max=\"1\" default=\"0.25\"/>"
    "<COLLECTION id=\"list\" count=\"3\"><PARAM id=\"$item_id$.v\" max=\"1\"/>"
    "<PARAM_LINK from=\"gain\" to=\"$item_id$.v\"/></COLLECTION>";

TEST_F(CollectionElements, ItemsAreBuiltIntoTheParentAndLeaveItWhenTheCountShrinks)
{
    ASSERT_TRUE(Load(kThreeLinkedItems)) << ::testing::PrintToString(Errors());
    EXPECT_EQ(3, CountOf("list"));
    for (const char* name : {"list[0].v", "list[1].v", "list[2].v"}) {
        ASSERT_TRUE(Has(name)) << name;
        EXPECT_DOUBLE_EQ(0.25, Param(name)->GetValue()) << name;
    }
    EXPECT_FALSE(Has("list[].v")) << "the pre-compiled item is gone";
    Param("gain")->SetValue(0.5);
    EXPECT_DOUBLE_EQ(0.5, Param("list[1].v")->GetValue());

    DataModel::Objects::ICaptureParam* count = Param("list.count");
    ASSERT_NE(nullptr, count);
    count->SetValue(1);
    EXPECT_EQ(1, CountOf("list"));
    EXPECT_TRUE(Has("list[0].v"));
    EXPECT_FALSE(Has("list[1].v"));
    EXPECT_FALSE(Has("list[2].v"));
    // The removed items' links no longer run.
    Param("gain")->SetValue(0.75);
    EXPECT_DOUBLE_EQ(0.75, Param("list[0].v")->GetValue());
}

TEST_F(CollectionElements, CountsStartAndStayWithinTheElementsRange)
{
    struct Row {
        const char* attributes;
        int initial, min, max;
    };
    const Row rows[] = {
        {"count=\"10\" max_count=\"4\"", 4, 0, 4},
        {"count=\"1\" min_count=\"2\"", 2, 2, INT_MAX},
        {"count=\"-7\"", 0, 0, INT_MAX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        model.Clear();
        model.GetUsedNames()->AddName("*");
        ASSERT_TRUE(Load(std::string("<COLLECTION id=\"c\" ") + row.attributes + "><PARAM id=\"$item_id$\"/></COLLECTION>"));
        EXPECT_EQ(row.initial, CountOf("c"));
        DataModel::Objects::ICaptureParam* count = Param("c.count");
        ASSERT_NE(nullptr, count);
        EXPECT_EQ(row.min, count->GetInfo().GetMin());
        EXPECT_EQ(row.max, count->GetInfo().GetMax());
        EXPECT_EQ(row.initial, count->GetInfo().GetDefaultValue());
        // Whoever sets the count, it stays in the range.
        const auto collection = dynamic_cast<Containers::ICount*>(model.GetObjects()->GetConstCollection("c", false));
        ASSERT_NE(nullptr, collection);
        collection->SetCount(-3);
        EXPECT_EQ(row.min, CountOf("c"));
        collection->SetCount(50);
        EXPECT_EQ(row.max < 50 ? row.max : 50, CountOf("c"));
    }
}

TEST_F(CollectionElements, ItemsStoreTheirPersistentObjectsIntoTheParentUntilTheyGo)
{
    ASSERT_TRUE(Load("<COLLECTION id=\"list\"><PARAM id=\"$item_id$.v\" max=\"1\" persistent=\"true\"/></COLLECTION>"));
    const auto stored = [this](const char* name) { return model.GetStateObjects()->GetObject(name) != nullptr; };
    EXPECT_FALSE(stored("list[].v")) << "nothing is left of the item that checked the content";
    Param("list.count")->SetValue(2);
    EXPECT_TRUE(stored("list[0].v"));
    EXPECT_TRUE(stored("list[1].v"));
    Param("list.count")->SetValue(1);
    EXPECT_FALSE(stored("list[1].v")) << "a removed item leaves the state";
}

// A stored state may hold any count: it is held in the collection's range as well.
TEST_F(CollectionElements, StoredCountsAreHeldWithinTheRange)
{
    ASSERT_TRUE(Load("<COLLECTION id=\"low\" count=\"2\" max_count=\"4\"><PARAM id=\"$item_id$\"/></COLLECTION>"
                     "<COLLECTION id=\"high\" count=\"1\" max_count=\"4\"><PARAM id=\"$item_id$\"/></COLLECTION>"));
    Serialization::CMemDataObject record;
    ASSERT_TRUE(AppEngine::CModelState().SerializeTo(record));
    record.WriteObject("collectionCounts", ZorvikTest::FnWriter([](Serialization::IWriteDataStream& s) {
        const AppEngine::CModelState::CountItem low("low.count", -3);
        const AppEngine::CModelState::CountItem high("high.count", 99);
        return s.WriteInt32("cCount", 2) && s.WriteObject("c0", low) && s.WriteObject("c1", high);
    }));
    AppEngine::CModelState state;
    ASSERT_TRUE(state.DeSerializeFrom(record));
    state.Apply(*model.GetObjects());
    EXPECT_EQ(0, CountOf("low"));
    EXPECT_EQ(4, CountOf("high"));
    EXPECT_TRUE(Has("high[3]"));
}

TEST_F(CollectionElements, ForEachFollowsTheSmallestOfItsSources)
{
    ASSERT_TRUE(Load("<COLLECTION id=\"a\" count=\"4\"><PARAM id=\"$item_id$\" max=\"9\" default=\"$item_index$\"/></COLLECTION>"
                     "<COLLECTION id=\"b\" count=\"2\"><PARAM id=\"$item_id$\" max=\"9\" default=\"$item_index$\"/></COLLECTION>"
                     "<FOREACH id=\"pair\" collection_id=\"a;b\" item_name=\"p\">"
                     "<PARAM id=\"$p_id$.b\" max=\"9\"/><PARAM_LINK from=\"$b_p_id$\" to=\"$p_id$.b\"/></FOREACH>"
                     "<FOREACH id=\"none\" collection_id=\"\"><PARAM id=\"$item_id$\"/></FOREACH>"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(2, CountOf("pair"));
    ASSERT_TRUE(Has("pair[1].b"));
    EXPECT_DOUBLE_EQ(1, Param("pair[1].b")->GetValue());
    EXPECT_FALSE(Has("pair[2].b"));
    Param("b.count")->SetValue(5);
    EXPECT_EQ(4, CountOf("pair"));
    EXPECT_DOUBLE_EQ(3, Param("pair[3].b")->GetValue());
    const DataModel::Objects::IConstCaptureParam* count = model.GetObjects()->GetConstParam("pair.count", false);
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(4, count->GetValue());
    Param("a.count")->SetValue(1);
    EXPECT_EQ(1, CountOf("pair"));
    EXPECT_FALSE(Has("pair[1].b"));
    EXPECT_EQ(0, CountOf("none")) << "an unknown source is no source";
}

TEST_F(CollectionElements, MissingIdsAreErrors)
{
    EXPECT_FALSE(Load("<COLLECTION><PARAM id=\"x\"/></COLLECTION><FOREACH id=\"f\"><PARAM id=\"y\"/></FOREACH>"
                      "<PARAM id=\"z\"/>"));
    EXPECT_EQ((std::vector<std::string>{"Cannot create collection, id field is empty.",
                                        "Cannot create \"foreach\" collection, collection_id field is empty.",
                                        "Fatal error: model parsing failed"}),
              Errors());
    EXPECT_FALSE(Has("x"));
    EXPECT_FALSE(Has("y"));
    EXPECT_TRUE(Has("z")) << "the parse goes on after the element";
}

TEST_F(CollectionElements, CollectionsNestAndAForEachOverItselfStaysEmpty)
{
    ASSERT_TRUE(Load("<COLLECTION id=\"outer\" count=\"2\" item_name=\"o\">"
                     "<COLLECTION id=\"$o_id$.inner\" count=\"2\"><PARAM id=\"$item_id$\"/></COLLECTION></COLLECTION>"
                     "<FOREACH id=\"self\" collection_id=\"self\"><PARAM id=\"$item_id$\"/></FOREACH>"))
        << ::testing::PrintToString(Errors());
    EXPECT_TRUE(Has("outer[1].inner[1]"));
    Param("outer.count")->SetValue(0);
    EXPECT_FALSE(Has("outer[0].inner[0]"));
    EXPECT_FALSE(Has("outer[1].inner"));
    EXPECT_EQ(0, CountOf("self"));
}

// A count taken from a parameter has no bound of its own: without a max_count the items stop at
// the largest count, with one warning, instead of building a million models.
TEST_F(CollectionElements, ACountWithoutItsOwnBoundStopsAtTheLargestCount)
{
    ASSERT_TRUE(Load("<PARAM id=\"many\" max=\"1000000\" default=\"1000000\"/>"
                     "<COLLECTION id=\"list\" count=\"2\"><PARAM id=\"$item_id$.v\" max=\"1\"/></COLLECTION>"
                     "<PARAM_LINK from=\"many\" to=\"list.count\"/>"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(AppEngine::CSkinCollectionBase::kLargestCount, CountOf("list"));
    EXPECT_FALSE(Has("list[1024].v"));
    EXPECT_EQ((std::vector<std::string>{"Collection \"list\" cannot hold more than 1024 items: its count is held there."}),
              Zorvik::Tests::MessagesOf(log, Core::kMessageWarning));
}

// A FOREACH refused for a name already taken still listens to its sources until the model goes:
// the model lets its objects go newest first, so the sources outlive it.
TEST_F(CollectionElements, AForEachWhoseNameIsTakenLetsGoOfItsSourcesBeforeTheyGo)
{
    const std::string forEach = "<FOREACH id=\"both\" collection_id=\"list;other\"><PARAM id=\"$item_id$.w\"/></FOREACH>";
    Load("<COLLECTION id=\"list\" count=\"2\"><PARAM id=\"$item_id$.v\" max=\"1\"/></COLLECTION>"
         "<COLLECTION id=\"other\" count=\"1\"><PARAM id=\"$item_id$.u\"/></COLLECTION>" +
         forEach + forEach);
    ASSERT_TRUE(Has("list"));
    model.Clear();
    EXPECT_FALSE(Has("list"));
}

// What an item made of the parent's objects lets go of them when the item goes: changing or
// capturing them afterwards reaches nothing of the item.
TEST_F(CollectionElements, ItemsThatGoUnhookFromTheParentsObjects)
{
    ASSERT_TRUE(Load("<PARAM id=\"gain\" max=\"1\"/><PROPERTY id=\"look\"/>"
                     "<COLLECTION id=\"list\" count=\"2\">"
                     "<FORMULA_PARAM id=\"$item_id$.twice\" formula=\"gain * 2\" max=\"2\"/>"
                     "<PARAM id=\"$item_id$.copy\" max=\"1\"/><PARAM_LINK from=\"gain\" to=\"$item_id$.copy\"/>"
                     "<GROUP id=\"$item_id$.group\" object_ids=\"gain\"/>"
                     "<CONST_PROPERTY_SELECTOR id=\"$item_id$.look\" object_ids=\"look\"/>"
                     "</COLLECTION>"))
        << ::testing::PrintToString(Errors());
    Param("gain")->SetValue(0.25);
    ASSERT_TRUE(Has("list[1].twice"));
    EXPECT_DOUBLE_EQ(0.5, model.GetObjects()->GetConstParam("list[1].twice", true)->GetValue());
    Param("list.count")->SetValue(0);
    EXPECT_FALSE(Has("list[0].twice"));
    DataModel::Objects::ICaptureParam* gain = Param("gain");
    gain->BeginCapture();
    gain->SetValue(0.75);
    gain->EndCapture();
    Param("list.count")->SetValue(1);
    EXPECT_DOUBLE_EQ(1.5, model.GetObjects()->GetConstParam("list[0].twice", true)->GetValue());
}

// Objects of the parent may be bound to an item's objects by name. Once the item goes, using
// those bindings (changes, gestures, the parent's clearing) must touch nothing freed. The
// items of a FOREACH over the collection are bound to its items as well.
TEST_F(CollectionElements, BindingsToARemovedItemsObjectsStaySafe)
{
    const char* const rows[] = {
        "<PARAM_LINK from=\"list[2].v\" to=\"probe\"/>",
        "<PARAM_LINK from=\"probe\" to=\"list[2].v\"/>",
        "<PARAM_MULTI_LINK from=\"probe;list[2].v\" to=\"list[1].v;probe2\"/>",
        "<GROUP id=\"g\" object_ids=\"list[2].v;probe\"/>",
        ("<FOREACH id=\"pair\" collection_id=\"list\"><PARAM id=\"$item_id$.w\" max=\"1\"/>"
         "<PARAM_LINK from=\"$list_item_id$.v\" to=\"$item_id$.w\"/><PARAM_LINK from=\"probe\" to=\"$list_item_id$.v\"/></FOREACH>"),
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        model.Clear();
        model.GetUsedNames()->AddName("*");
        ASSERT_TRUE(Load(std::string("<PARAM id=\"probe\" max=\"1\"/><PARAM id=\"probe2\" max=\"1\"/>"
                                     "<COLLECTION id=\"list\" count=\"3\"><PARAM id=\"$item_id$.v\" max=\"1\"/></COLLECTION>") +
                         row))
            << ::testing::PrintToString(Errors());
        Param("list[2].v")->SetValue(0.5);
        Param("list.count")->SetValue(1);
        ASSERT_FALSE(Has("list[2].v"));
        DataModel::Objects::ICaptureParam* probe = Param("probe");
        probe->BeginCapture();
        probe->SetValue(0.25);
        probe->EndCapture();
        // The item comes back as a new object; the parent's bindings stay with the removed one.
        Param("list.count")->SetValue(3);
        ASSERT_TRUE(Has("list[2].v"));
        Param("list[2].v")->SetValue(1);
        EXPECT_DOUBLE_EQ(0.25, Param("probe")->GetValue());
        probe->SetValue(0.75);
        model.Clear();
    }
}

} // namespace
