#include "Zorvik/DataModel/IObjectsGroup.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include "SkinEngine/ElementFixtures.h"
#include "SkinEngine/ModelElementFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Zorvik;

namespace {

class ObjectListElements : public ZorvikTest::CModelElementFixture {
protected:
    bool Load(const std::string& content)
    {
        return factory.LoadModel(Write("model.model", "<MODEL id=\"m\">" + content + "</MODEL>").c_str(), true);
    }
    std::vector<std::string> MembersOf(const char* id)
    {
        const auto* group = Runtime::InterfaceOf<DataModel::IObjectsGroup>(model.GetObjects()->GetObject(id));
        std::vector<std::string> names;
        if (group == nullptr)
            return names;
        const std::unique_ptr<Containers::IConstValueIterator<const char*>> members(group->GetObjects().BuildNamesIterator());
        for (members->MoveToBegin(); !members->IsAtEnd(); members->MoveNext())
            names.emplace_back(members->GetValue());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ObjectListElements, GroupMembersGoUnderTheirAliasOrElseTheirId)
{
    Load("<PARAM id=\"a\"/><PARAM id=\"b\"/><PARAM id=\"c\"/>"
         "<GROUP id=\"holes\" object_ids=\"a;b;c\" object_aliases=\"x;;z\"/>"
         "<GROUP id=\"short\" object_ids=\"a;b\" object_aliases=\"first\"/>"
         "<GROUP object_ids=\"a\"/>");
    EXPECT_EQ((std::vector<std::string>{"Cannot create group with empty alias.", "Cannot create group, id field is empty.",
                                        "Fatal error: model parsing failed"}),
              Errors());
    EXPECT_EQ((std::vector<std::string>{"b", "x", "z"}), MembersOf("holes"));
    EXPECT_EQ((std::vector<std::string>{"b", "first"}), MembersOf("short"));
}

TEST_F(ObjectListElements, ASelectorsChoicesCloseUpOverUnknownIds)
{
    Load("<PROPERTY id=\"p1\" name=\"One\"/><PROPERTY id=\"p3\" name=\"Three\"/>"
         "<CONST_PROPERTY_SELECTOR id=\"sel\" object_ids=\"p1;missing;p3\"/>"
         "<PARAM id=\"uses\" max=\"5\"/><PARAM_LINK from=\"sel.selected_index\" to=\"uses\"/>");
    const DataModel::Objects::ICaptureParam* index = model.GetObjects()->GetParam("sel.selected_index", true);
    ASSERT_NE(nullptr, index);
    EXPECT_EQ(-1, index->GetInfo().GetMin());
    EXPECT_EQ(2, index->GetInfo().GetMax());
    EXPECT_EQ(0, index->GetInfo().GetDefaultValue());
    const DataModel::Objects::IConstCaptureCustomProperty* selector = model.GetObjects()->GetConstCustomProperty("sel", true);
    ASSERT_NE(nullptr, selector);
    model.GetObjects()->GetParam("sel.selected_index", true)->SetValue(1);
    EXPECT_STREQ("Three", selector->GetInfo().GetName()) << "the unknown id takes no place";
}

TEST_F(ObjectListElements, ElementsWithoutTheirIdsAreErrorsAndUnusedOnesBuildNothing)
{
    AppEngine::CSkinModel filtered(nullptr, nullptr, nullptr, &log);
    filtered.GetUsedNames()->AddName("named");
    AppEngine::CSkinModelFactory filteredFactory(&log, &parser, &filtered, nullptr);
    EXPECT_TRUE(filteredFactory.CreateGroup(ZorvikTest::Attributes({{"id", "unused"}, {"object_ids", "a"}})));
    EXPECT_TRUE(filteredFactory.CreatePropertySelector(ZorvikTest::Attributes({{"id", "unused"}, {"object_ids", "a"}})));
    EXPECT_EQ(nullptr, filtered.GetObjects()->GetObject("unused"));
    EXPECT_FALSE(filteredFactory.CreatePropertySelector(ZorvikTest::Attributes({{"id", ""}})));
    EXPECT_FALSE(filteredFactory.CreatePropertySelector(ZorvikTest::Attributes({{"id", "named"}})));
    EXPECT_EQ((std::vector<std::string>{"Cannot create property selector, id field is empty.",
                                        "Cannot create property selector, custom_prop_ids field is empty."}),
              Errors());
}

TEST_F(ObjectListElements, PersistentAndExposedListsFillTheirSets)
{
    EXPECT_TRUE(factory.AddPersistentObjects(ZorvikTest::Attributes({{"param_ids", "a;b"}, {"object_ids", "c"}})));
    EXPECT_TRUE(factory.AddPersistentObjects(ZorvikTest::Attributes({{"object_ids", "d"}})));
    EXPECT_TRUE(factory.AddPersistentObjects(ZorvikTest::Attributes({{"param_ids", ""}, {"object_ids", "e"}})));
    EXPECT_TRUE(factory.AddExposedObjects(ZorvikTest::Attributes({{"object_ids", "f;g"}})));
    for (const char* name : {"a", "b", "d"})
        EXPECT_TRUE(factory.GetPersistentNames().HasName(name)) << name;
    for (const char* name : {"c", "e"})
        EXPECT_FALSE(factory.GetPersistentNames().HasName(name)) << name;
    EXPECT_TRUE(model.GetScriptNames()->HasName("f"));
    EXPECT_TRUE(model.GetScriptNames()->HasName("g"));
}

} // namespace

namespace {

// A group that takes the name of one of its members or of another group is refused where it is
// exposed, and the link that would fill it must not reach it once it is gone. A group never
// holds itself, directly or through another group: a member's change would go round for ever.
TEST_F(ObjectListElements, GroupsWhoseIdIsTakenOrThatWouldHoldThemselvesAreRefused)
{
    const struct {
        const char* content;
        const char* what;
    } cases[] = {
        {"<PARAM id=\"a\"/><GROUP id=\"a\" object_ids=\"a\"/>", "named as its member"},
        {"<PARAM id=\"a\"/><GROUP id=\"g\" object_ids=\"a\"/><GROUP id=\"g\" object_ids=\"a;g\"/>", "a second group of an id"},
        {"<PARAM id=\"a\"/><GROUP id=\"g\" object_ids=\"a;g\"/>", "a group in itself"},
        {"<PARAM id=\"a\"/><GROUP id=\"g\" object_ids=\"a;h\"/><GROUP id=\"h\" object_ids=\"g\"/>", "two groups in each other"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Tests::CSkinModelFactoryFixture fresh;
        fresh.model.GetUsedNames()->AddName("*");
        const std::string path = fresh.Write("model.model", std::string("<MODEL id=\"m\">") + row.content + "</MODEL>");
        EXPECT_FALSE(fresh.factory.LoadModel(path.c_str(), true));
        EXPECT_FALSE(Tests::MessagesOf(fresh.log, Core::kMessageError).empty());
        if (auto* param = fresh.model.GetObjects()->GetParam("a", true))
            param->SetValue(1.0);
        fresh.model.Clear();
    }
}

} // namespace
