/*
 * Tests the elements that copy values between objects: links, two-way connections and multi-links,
 * for params, curves and strings. The Create calls only queue the coupling; BuildModel finds the
 * ends and, unless the trigger condition says otherwise, brings the targets up to date. From then
 * on a write to a source reaches its targets without another build. The tests therefore declare
 * links first and objects later, build, check the targets, and then change a source and check
 * again.
 */
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "SkinEngine/ElementFixtures.h"
#include "SkinEngine/ModelElementFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Zorvik;
using ZorvikTest::Attributes;

namespace {

// Shortens the declaring, writing and reading of the linked objects. Param and Curve return void
// because ASSERT_TRUE needs that; a failed assertion leaves only the helper, and the test itself
// carries on.
class LinkElements : public ZorvikTest::CModelElementFixture {
protected:
    // A parameter from 0 to 1 at the value.
    void Param(const char* id, double value)
    {
        // std::to_string writes six decimals, 0.25 as "0.250000", so a default with finer digits
        // would be rounded.
        const std::string text = std::to_string(value);
        ASSERT_TRUE(factory.CreateParam(Attributes({{"id", id}, {"max", "1"}, {"default", text.c_str()}})));
    }
    void Set(const char* id, double value) { model.GetObjects()->GetParam(id, true)->SetValue(value); }
    void Curve(const char* id, double value)
    {
        // The range is wide enough for the constants and differences the tests use, such as 10 - 3
        // - 2.
        const std::string text = std::to_string(value);
        ASSERT_TRUE(factory.CreateCurve(Attributes({{"id", id}, {"y_min", "-100"}, {"y_max", "100"}, {"y_default", text.c_str()}})));
    }
    double CurveAt(const char* id, double x) { return model.GetObjects()->GetConstCurve(id, true)->GetValue().Evaluate(x); }
};

// Links run when the model is built: their ends may come later in the text.
TEST_F(LinkElements, AParamLinkReachesAParameterDeclaredLater)
{
    EXPECT_TRUE(factory.CreateParamLink(Attributes({{"from", "a"}, {"to", "b"}})));
    Param("a", 0.25);
    Param("b", 0.0);
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_DOUBLE_EQ(ParamValue("b"), 0.25);
    // The link stays in force after the build, so this write is passed on at once.
    Set("a", 0.75);
    EXPECT_DOUBLE_EQ(ParamValue("b"), 0.75);
}

// A cycle of links that never settles, and a link onto its own source: a change ends.
TEST_F(LinkElements, CyclesEnd)
{
    // Each pass raises the value by one: a = 5 asks for b = 6, which asks for a = 7, and so on.
    // The test passes only if the writes return at all.
    EXPECT_TRUE(factory.CreateParamLink(Attributes({{"from", "a"}, {"to", "b"}, {"formula", "x + 1"}})));
    EXPECT_TRUE(factory.CreateParamLink(Attributes({{"from", "b"}, {"to", "a"}, {"formula", "x + 1"}})));
    EXPECT_TRUE(factory.CreateParamLink(Attributes({{"from", "c"}, {"to", "c"}, {"formula", "x + 1"}})));
    // This joins the two cycles: a and c are sources and targets of the same multi-link, so a
    // change in one also stirs the other.
    EXPECT_TRUE(factory.CreateParamMultiLink(Attributes({{"from", "a;c"}, {"to", "c;a"}, {"mux_function", "max"}})));
    // The huge range keeps clamping from settling the cycle; with a maximum of 10 the values would
    // stop changing there and the test would prove little.
    for (const char* id : {"a", "b", "c"})
        EXPECT_TRUE(factory.CreateParam(Attributes({{"id", id}, {"min", "-1e300"}, {"max", "1e300"}})));
    EXPECT_TRUE(factory.BuildModel());
    Set("a", 5.0);
    Set("c", 7.0);
    // One pass from a = 5 already gives b = 6. How many rounds run before the cycle is cut is left
    // open, hence a lower bound instead of an exact value.
    EXPECT_GE(ParamValue("b"), 6.0);
}

TEST_F(LinkElements, TheMappingOfAParamLink)
{
    struct Row {
        std::vector<std::pair<const char*, const char*>> mapping;
        double expected;
    };
    // Each source holds 0.5. In the first row the formula wins over the response curve: 0.5 * 0.5
    // = 0.25. In the third, "Log" with a capital is not recognised and the value passes unchanged,
    // as it does with no mapping at all.
    const Row rows[] = {
        {{{"formula", "x * x"}, {"response_curve", "exp"}}, 0.25},
        {{{"formula", "t / 2"}, {"variable", "t"}}, 0.25},
        {{{"response_curve", "Log"}}, 0.5},
        {{}, 0.5},
    };
    int index = 0;
    for (const Row& row : rows) {
        const std::string from = "from" + std::to_string(index);
        // The index moves on only here, after both names are made, so from0 pairs with to0 and the
        // final count equals the number of rows.
        const std::string to = "to" + std::to_string(index++);
        // The rows are const, so the ends are added to a copy. The pairs hold bare pointers into
        // the two strings above, which must live until the link is created.
        auto attributes = row.mapping;
        attributes.emplace_back("from", from.c_str());
        attributes.emplace_back("to", to.c_str());
        EXPECT_TRUE(factory.CreateParamLink(Attributes(attributes)));
        Param(from.c_str(), 0.5);
        Param(to.c_str(), 0.0);
    }
    // One build serves all the rows; the separate ids keep the links from touching each other.
    EXPECT_TRUE(factory.BuildModel());
    for (int i = 0; i < index; ++i)
        EXPECT_DOUBLE_EQ(ParamValue(("to" + std::to_string(i)).c_str()), rows[i].expected) << i;
}

TEST_F(LinkElements, AnInvalidLinkFormulaFailsTheLinkWhichMapsLinearly)
{
    // The handler returns false, yet the link itself is still queued: after the build b has taken
    // the value of a unchanged.
    EXPECT_FALSE(factory.CreateParamLink(Attributes({{"from", "a"}, {"to", "b"}, {"formula", "x +"}})));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot create curve for link, invalid formula."});
    Param("a", 0.5);
    Param("b", 0.0);
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_DOUBLE_EQ(ParamValue("b"), 0.5);
}

// "modify": the target keeps its value until the source changes.
TEST_F(LinkElements, TriggeredOnModificationTheTargetWaitsForTheSource)
{
    EXPECT_TRUE(factory.CreateParamLink(Attributes({{"from", "a"}, {"to", "b"}, {"trigger_condition", "modify"}})));
    EXPECT_TRUE(factory.CreateCurveLink(Attributes({{"from", "c"}, {"to", "d"}, {"trigger_condition", "modify"}})));
    // This link is the control: it shares its source with b but has no condition, so the build
    // moves e from 0.5 to 0.25 while b keeps its 0.5.
    EXPECT_TRUE(factory.CreateParamLink(Attributes({{"from", "a"}, {"to", "e"}})));
    Param("a", 0.25);
    Param("b", 0.5);
    Param("e", 0.5);
    Curve("c", 3);
    Curve("d", 4);
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_DOUBLE_EQ(ParamValue("b"), 0.5);
    EXPECT_DOUBLE_EQ(ParamValue("e"), 0.25) << "without it the target follows at once";
    EXPECT_DOUBLE_EQ(CurveAt("d", 0.5), 4.0);
    // These are the first changes since the build, and they release the waiting links: b takes
    // 0.75, and d the new constant 5.
    Set("a", 0.75);
    model.GetObjects()->GetCurve("c", true)->SetValue(Math::CConstantFunction(5));
    EXPECT_DOUBLE_EQ(ParamValue("b"), 0.75);
    EXPECT_DOUBLE_EQ(CurveAt("d", 0.5), 5.0);
}

TEST_F(LinkElements, ConnectionsCoupleBothWays)
{
    EXPECT_TRUE(factory.CreateParamConnection(Attributes({{"id1", "a"}, {"id2", "b"}, {"constraint", "False"}})));
    Param("a", 0.25);
    Param("b", 0.0);
    EXPECT_TRUE(factory.BuildModel());
    // The second end is written first, to show that values also travel from id2 to id1. Which end
    // wins during the build is not checked here.
    Set("b", 0.5);
    EXPECT_DOUBLE_EQ(ParamValue("a"), 0.5);
    Set("a", 0.75);
    EXPECT_DOUBLE_EQ(ParamValue("b"), 0.75);
}

TEST_F(LinkElements, MissingEndsCreateNothing)
{
    EXPECT_FALSE(factory.CreateParamLink(Attributes({{"from", "a"}})));
    EXPECT_FALSE(factory.CreateCurveLink(Attributes({{"to", "a"}})));
    EXPECT_FALSE(factory.CreateParamConnection(Attributes({{"id1", "a"}})));
    EXPECT_FALSE(factory.CreateParamMultiLink(Attributes({{"from", "a"}})));
    // Each call logs one error. No element declares a, so a link queued in spite of its missing
    // end would make the build below fail.
    EXPECT_EQ(Errors().size(), 4u);
    EXPECT_TRUE(factory.BuildModel()) << "nothing was queued";
}

TEST_F(LinkElements, ParamMultiLinks)
{
    // "Max" is no name: the mean. An empty id between two ';' fails alone.
    EXPECT_TRUE(factory.CreateParamMultiLink(Attributes({{"from", "a;;b"}, {"to", "mean"}, {"mux_function", "Max"}})));
    EXPECT_TRUE(factory.CreateParamMultiLink(Attributes({{"from", "a;b"}, {"to", "max"}, {"mux_function", "max"}})));
    // Only the upper threshold: a source above it writes nothing.
    EXPECT_TRUE(factory.CreateParamMultiLink(Attributes({{"from", "a"}, {"to", "low"}, {"trigger_max", "0.5"}})));
    Param("a", 0.25);
    Param("b", 0.75);
    for (const char* target : {"mean", "max", "low"})
        Param(target, 0.0);
    log.Clear();
    // The empty id makes the build return false, but the remaining links are still connected and
    // work.
    EXPECT_FALSE(factory.BuildModel());
    EXPECT_EQ(Errors(), std::vector<std::string>{": Unknown identifier (object does not exist)."});
    // The failed id is left out of the mean altogether: (0.25 + 0.75) / 2 = 0.5, not a third of
    // the sum.
    EXPECT_DOUBLE_EQ(ParamValue("mean"), 0.5);
    EXPECT_DOUBLE_EQ(ParamValue("max"), 0.75);
    // 0.4 lies under the threshold of 0.5 and is written; the 0.6 that follows lies above it, so
    // the target keeps 0.4.
    Set("a", 0.4);
    EXPECT_DOUBLE_EQ(ParamValue("low"), 0.4);
    Set("a", 0.6);
    EXPECT_DOUBLE_EQ(ParamValue("low"), 0.4);
}

// Chained comparisons: a NaN neighbour counts as equal, a single value passes.
TEST_F(LinkElements, ComparingMuxFunctions)
{
    EXPECT_TRUE(factory.CreateFormulaParam(Attributes({{"id", "nan"}, {"formula", "0 / 0"}})));
    // The comparisons are a with nan and nan with b. Both count as equal, so the result is 1
    // although 0.1 and 0.2 differ: those two are never compared directly.
    EXPECT_TRUE(factory.CreateParamMultiLink(Attributes({{"from", "a;nan;b"}, {"to", "equal"}, {"mux_function", "="}})));
    EXPECT_TRUE(factory.CreateParamMultiLink(Attributes({{"from", "a"}, {"to", "single"}, {"mux_function", "<"}})));
    // 0.1 < 0.2 holds but 0.2 < 0.2 does not, and one failed pair makes the result 0. With "<=" on
    // the next line both pairs hold and the result is 1.
    EXPECT_TRUE(factory.CreateParamMultiLink(Attributes({{"from", "a;b;b"}, {"to", "below"}, {"mux_function", "<"}})));
    EXPECT_TRUE(factory.CreateParamMultiLink(Attributes({{"from", "a;b;b"}, {"to", "atMost"}, {"mux_function", "<="}})));
    Param("a", 0.1);
    Param("b", 0.2);
    // The targets start at 0.5, a value no comparison yields, so each 0 or 1 below must have been
    // written by its link.
    for (const char* target : {"equal", "single", "below", "atMost"})
        Param(target, 0.5);
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_TRUE(std::isnan(ParamValue("nan")));
    EXPECT_EQ(ParamValue("equal"), 1.0);
    EXPECT_EQ(ParamValue("single"), 1.0);
    EXPECT_EQ(ParamValue("below"), 0.0);
    EXPECT_EQ(ParamValue("atMost"), 1.0);
}

TEST_F(LinkElements, CurveAndStringMultiLinks)
{
    // The subtraction runs from left to right: (10 - 3) - 2 = 5, whereas 10 - (3 - 2) would be 9.
    EXPECT_TRUE(factory.CreateCurveMultiLink(Attributes({{"from", "a;b;c"}, {"to", "d"}, {"mux_function", "-"}})));
    EXPECT_TRUE(factory.CreateStringMultiLink(Attributes({{"from", "s;t"}, {"to", "u"}, {"separator", "+"}})));
    Curve("a", 10);
    Curve("b", 3);
    Curve("c", 2);
    Curve("d", 0);
    for (const auto& [id, text] : {std::pair{"s", "x"}, std::pair{"t", "y"}, std::pair{"u", ""}})
        EXPECT_TRUE(factory.CreateString(Attributes({{"id", id}, {"default", text}})));
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_DOUBLE_EQ(CurveAt("d", 0.5), 5.0);
    // Changing one source joins the whole text again, with the separator between the parts: "x+y"
    // becomes "x+z".
    model.GetObjects()->GetString("t", true)->SetValue("z");
    EXPECT_STREQ(model.GetObjects()->GetConstString("u", true)->GetValue(), "x+z");
}

// The settings exist only when the skin names them.
TEST_F(LinkElements, PublishedSettings)
{
    AppEngine::CSkinModel named(nullptr, nullptr, nullptr, &log);
    // "m.mode" is left out on purpose: link m is created like l, but its setting must not appear.
    for (const char* name : {"l.mode", "l.reverse", "l.enabled", "c.mode", "a", "b"})
        named.GetUsedNames()->AddName(name);
    AppEngine::CSkinModelFactory namedFactory(&log, &parser, &named, nullptr);
    EXPECT_TRUE(namedFactory.CreateParamLink(Attributes({{"id", "l"}, {"from", "a"}, {"to", "b"}, {"mode", "diff"}, {"enabled", "false"}})));
    EXPECT_TRUE(namedFactory.CreateParamConnection(Attributes({{"id", "c"}, {"id1", "a"}, {"id2", "b"}})));
    EXPECT_TRUE(namedFactory.CreateParamLink(Attributes({{"id", "m"}, {"from", "a"}, {"to", "b"}})));
    const auto value = [&](const char* name) { return named.GetObjects()->GetConstParam(name, true)->GetValue(); };
    // The model is never built: the settings are there as soon as the Create calls return. The
    // mode "diff" reads as 1, while the connection, which gives no mode, reads 0.
    EXPECT_EQ(value("l.mode"), 1.0);
    EXPECT_EQ(value("l.reverse"), 0.0);
    EXPECT_EQ(value("l.enabled"), 0.0);
    EXPECT_EQ(value("c.mode"), 0.0);
    EXPECT_EQ(named.GetObjects()->GetObject("m.mode", false), nullptr);
    // The model is emptied while the factory that filled it still exists, as the fixture does for
    // its own model.
    named.Clear();
}

} // namespace
