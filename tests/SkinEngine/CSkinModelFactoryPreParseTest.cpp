/*
 * Checks which ids the pre-parse marks as used and what makes it return false. Each test writes a
 * small MODEL to a file, runs PreParseModel on it and then asks IsUsed about single names and the
 * log about errors. Marks and messages stay in the fixture they were made in, so the table test
 * builds a new one for each row. The later tests cover failing elements, actions from a custom
 * factory and collections whose item names are not known in advance.
 */
#include "SkinModelFactoryFixture.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"

#include <gtest/gtest.h>

using namespace Zorvik;
using namespace Zorvik::Tests;

namespace {

// The fixture is a base class of its own, so tests can use its members directly or create further
// instances inside a loop.
class SkinModelPreParse : public ::testing::Test, public CSkinModelFactoryFixture {
protected:
    bool PreParse(const std::string& content)
    {
        // The wrapper gives the model the id "pre" and returns the pre-parse result unchanged.
        return factory.PreParseModel(Write("model.model", "<MODEL id=\"pre\">" + content + "</MODEL>").c_str());
    }
};

TEST_F(SkinModelPreParse, EveryElementMarksTheIdsItRefersTo)
{
    // A row holds for one snippet the names that must be marked and the names that must not be.
    struct Row {
        const char* element;
        Texts used;
        Texts unused;
    };
    // Lists are split at semicolons: "m1;m2" marks m1 and m2 but not the joined text. An object's
    // own id is marked only through persistent or exposed with the exact value "true", so "TRUE"
    // leaves p4 unmarked. Function names are matched by case as well, and a quoted argument is a
    // literal, not an id. In formulas x and y are not marked, while the functions and constants
    // around them are. A formula without an id marks nothing.
    const Row rows[] = {
        {"<PARAM_TO_STRING_LINK from=\"l1\" to=\"l2\"/>", {"l1", "l2"}, {}},
        {"<PARAM_MULTI_LINK from=\"m1;m2\" to=\"m3\"/>", {"m1", "m2", "m3"}, {"m1;m2"}},
        {"<PARAM_CONNECTION id1=\"c1\" id2=\"c2\"/>", {"c1", "c2"}, {}},
        {"<PARAM id=\"p1\" persistent=\"true\"/><CURVE id=\"p2\" exposed=\"true\"/>", {"p1", "p2"}, {}},
        {"<STRING id=\"p3\"/><SURFACE id=\"p4\" persistent=\"TRUE\"/>", {}, {"p3", "p4"}},
        {"<FUNCTION_INVOKE_ACTION function=\"OpenUrl\" arg_url=\"site\"/>", {"site"}, {}},
        {"<FUNCTION_INVOKE_ACTION function=\"OpenUrl\" arg_url=\"'http://x'\"/>", {}, {"'http://x'"}},
        {"<FUNCTION_INVOKE_ACTION function=\"openurl\" arg_url=\"site2\"/>", {}, {"site2"}},
        {"<ACTION id=\"a1\" type=\"Script\" requires=\"r1;r2\" persistent=\"true\"/>", {"r1", "r2", "a1"}, {}},
        {"<ACTION_TRIGGER action_id=\"t1\" event_id=\"e1;e2\" event_ids=\"e3\" condition_formula=\"k1 &gt; 0.5\" "
         "requires=\"r3\"/>",
         {"t1", "e1", "e2", "e3", "k1", "r3"},
         {}},
        {"<CONST_PROPERTY_SELECTOR object_ids=\"o1;o2\"/><PERSISTENT_PARAMS param_ids=\"o3\"/>"
         "<PERSISTENT_OBJECTS object_ids=\"o4\"/><EXPOSED_OBJECTS object_ids=\"o5\"/><REQUIRED_OBJECTS object_ids=\"o6\"/>",
         {"o1", "o2", "o3", "o4", "o5", "o6"},
         {}},
        {"<PARAM_ANIMATOR id=\"an\" param_id=\"s1\"/><CURVE_FROM_PARAM_OVER_TIME param_id=\"s2\"/>", {"s1", "s2"}, {"an"}},
        {"<CURVE_VALUE_PARAM curve_id=\"s3\" x_param_id=\"s4\"/><SURFACE_FROM_CURVE_OVER_TIME curve_id=\"s5\"/>",
         {"s3", "s4", "s5"},
         {}},
        {"<SURFACE_VALUE_PARAM surface_id=\"s6\" x_param_id=\"s7\" y_param_id=\"s8\"/>", {"s6", "s7", "s8"}, {}},
        {"<FORMULA_PARAM id=\"f1\" formula=\"k2 * 2 + k3\"/>", {"k2", "k3"}, {"f1"}},
        {"<FORMULA_CURVE id=\"f2\" formula=\"crv(x) * k4\" variable=\"t\"/>", {"crv", "k4"}, {"x"}},
        {"<FORMULA_SURFACE id=\"f3\" formula=\"srf(x, y) + k5 * x + y\" exposed=\"true\"/>", {"srf", "k5", "f3"}, {"x", "y"}},
        {"<FORMULA_PARAM formula=\"k6\"/>", {}, {"k6"}},
        {"<GROUP id=\"g1\" object_ids=\"g2;g3\"/><SCRIPT requires=\"g4\"/>", {"g2", "g3", "g4"}, {"g1"}},
        {"<GL_OBJECT_3D id=\"gl\" requires=\"g5;g6\" render_script=\"glEnd();\"/>", {"g5", "g6"}, {"gl"}},
        {"<TIMER id=\"tm\" persistent=\"true\"/><SCRIPT_OBJECT_CLASS object_id=\"so\"/>", {}, {"tm", "so"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        // A fresh fixture per row keeps the marks of one row from satisfying, or spoiling, the
        // checks of the next.
        CSkinModelFactoryFixture f;
        EXPECT_TRUE(f.factory.PreParseModel(f.Write("model.model", std::string("<MODEL>") + row.element + "</MODEL>").c_str()));
        EXPECT_EQ(MessagesOf(f.log, Core::kMessageError), Texts{});
        for (const std::string& name : row.used)
            EXPECT_TRUE(f.IsUsed(name.c_str())) << name;
        for (const std::string& name : row.unused)
            EXPECT_FALSE(f.IsUsed(name.c_str())) << name;
        EXPECT_EQ(f.model.GetObjects()->GetObject("p1"), nullptr) << "the pre-parse creates nothing";
    }
}

TEST_F(SkinModelPreParse, TheModelIsNamedAndItsFlagSet)
{
    EXPECT_TRUE(PreParse(""));
    EXPECT_STREQ(model.GetName(), "pre");
    EXPECT_TRUE(factory.IsPreParsed());
}

TEST_F(SkinModelPreParse, UnknownActionTypesAndInvalidFormulasFailTheirElement)
{
    // Five elements fail and the sixth is valid, which shows that one failure does not stop the
    // rest from being read.
    EXPECT_FALSE(PreParse("<ACTION id=\"x1\" persistent=\"true\"/>"
                          "<ACTION type=\"Blink\"/>"
                          "<FORMULA_PARAM id=\"bad\" formula=\"1 +\" persistent=\"true\"/>"
                          "<FORMULA_CURVE id=\"bad2\" formula=\"(x\"/>"
                          "<ACTION_TRIGGER action_id=\"run\" condition_formula=\"*\" requires=\"later\"/>"
                          "<PARAM_LINK from=\"still\" to=\"read\"/>"));
    // The text before the colon names the culprit: the action type, which is empty when the
    // attribute is absent, the id for a formula object, or the tag where there is no id.
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), (Texts{": unkown action type", "Blink: unkown action type",
                                                          "bad: cannot create object (invalid formula)",
                                                          "bad2: cannot create object (invalid formula)",
                                                          "ACTION_TRIGGER: cannot create object (invalid formula)"}));
    EXPECT_TRUE(IsUsed("x1")) << "the object flags still count for a failed action";
    EXPECT_FALSE(IsUsed("bad")) << "a formula that does not parse marks nothing";
    // The trigger's action_id counts although its condition is invalid, whereas its requires list
    // does not.
    EXPECT_TRUE(IsUsed("run"));
    EXPECT_FALSE(IsUsed("later"));
    EXPECT_TRUE(IsUsed("still") && IsUsed("read")) << "the pre-parse goes on";
    // The flag is set only by a pre-parse that succeeds as a whole.
    EXPECT_FALSE(factory.IsPreParsed());
}

// An action that asks for x, y and z, each whatever the answers before.
class CWatchAction : public AppEngine::CBaseCustomAction {
public:
    bool Execute() override { return true; }
    bool Connect(AppEngine::IAppModelConnect& model) override
    {
        bool all = true;
        // GetObject stands to the left of && on purpose. With the operands swapped, the first null
        // answer would end the asking, and y and z would not be marked.
        for (const char* id : {"x", "y", "z"})
            all = model.GetObject(id) != nullptr && all;
        return all;
    }
    void Disconnect() override {}
};

class CWatchActionFactory : public AppEngine::CBaseCustomActionFactory {
public:
    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override
    {
        // Only the presence of the attribute matters, so watch="" still yields an action.
        return attributes.GetAttribute("watch") != nullptr ? new CWatchAction : nullptr;
    }
};

TEST_F(SkinModelPreParse, ACustomActionMarksEveryIdItAsksFor)
{
    CWatchActionFactory watch;
    // False means that the factory is not owned, as it must be for an object on the stack.
    ASSERT_TRUE(factory.AddBuilderActionFactory("Watch", &watch, false));
    EXPECT_TRUE(PreParse("<ACTION id=\"w\" type=\"Watch\" watch=\"\"/>"));
    for (const char* id : {"x", "y", "z"})
        EXPECT_TRUE(IsUsed(id)) << id;
    EXPECT_FALSE(IsUsed("w"));

    // A known type whose factory returns null fails the pre-parse without an error message, unlike
    // an unknown type, which is logged.
    EXPECT_FALSE(PreParse("<ACTION id=\"w2\" type=\"Watch\"/>")) << "no action from these attributes";
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), Texts{});
}

TEST_F(SkinModelPreParse, CollectionContentIsPreParsedForEveryItem)
{
    // The placeholder follows item_name: $item_id$ by default, $row_id$ for "row". FOREACH adds
    // one placeholder per source collection, such as $a_voice_id$ for "a".
    EXPECT_TRUE(PreParse("<COLLECTION id=\"rows\" persistent=\"true\">"
                         "<PARAM_LINK from=\"$item_id$.level\" to=\"out\"/>"
                         "</COLLECTION>"
                         "<COLLECTION id=\"named\" item_name=\"row\"><PARAM_LINK from=\"$row_id$.x\" to=\"out2\"/></COLLECTION>"
                         "<COLLECTION id=\"plain\"/>"
                         "<FOREACH id=\"voices\" item_name=\"voice\" collection_id=\"a;b\" exposed=\"true\">"
                         "<PARAM_MULTI_LINK from=\"$a_voice_id$.gain;$b_voice_id$.pan\" to=\"$voice_id$.mix\"/>"
                         "</FOREACH>"));
    // None of these indices occurs in the model, so the marks have to hold for items at any index.
    // For instance "$item_id$.level" inside "rows" covers rows[3].level, and "$b_voice_id$.pan"
    // covers b[7].pan. The count names come from the persistent and exposed flags on the
    // collections.
    for (const char* name : {"rows[3].level", "out", "named[0].x", "out2", "a[2].gain", "b[7].pan", "voices[1].mix",
                             "rows.count", "voices.count"})
        EXPECT_TRUE(IsUsed(name)) << name;
    // "plain" carries neither flag, so its count is not marked.
    EXPECT_FALSE(IsUsed("plain.count"));
    // An item's mark covers the member that was named, not the whole item.
    EXPECT_FALSE(IsUsed("rows[3].other"));
    EXPECT_EQ(MessagesOf(log, Core::kMessageError), Texts{});
}

} // namespace
