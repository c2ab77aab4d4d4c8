/*
 * Drives the factory's formula params, curves and surfaces, and the value params that read a
 * function at given inputs. Most tests pass attributes to the Create handlers, call BuildModel and
 * then read values from the model's objects. That order matters because references between
 * elements are resolved in the build, not by the handlers. Failures show up as false returns and
 * as error texts in the fixture's log, which the tests compare whole and in order.
 */
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

#include "SkinEngine/ElementFixtures.h"
#include "SkinEngine/ModelElementFixture.h"
#include "SkinEngine/SkinParserTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorvik;
using AppEngine::CSkinModelFactory;
using ZorvikTest::Attributes;

namespace {

using FormulaElements = ZorvikTest::CModelElementFixture;

// The filtered model uses only the name "other", so an element called "f" is wanted by nobody. A
// correct formula is then accepted without creating an object, while a faulty one is still parsed
// and reported.
TEST_F(FormulaElements, AnInvalidFormulaFailsEvenWhenNothingUsesIt)
{
    // The fixture's own model uses every name and would publish "f", so this test needs a model
    // and a factory of its own.
    AppEngine::CSkinModel filtered(nullptr, nullptr, nullptr, &log);
    filtered.GetUsedNames()->AddName("other");
    CSkinModelFactory filteredFactory(&log, &parser, &filtered, nullptr);
    // The handler is a pointer to a member function, so one loop can put all three kinds of
    // element through the same four calls.
    struct Row {
        CSkinModelFactory::StartHandler handler;
        const char* emptyId;
        const char* invalid;
    };
    const Row rows[] = {
        {&CSkinModelFactory::CreateFormulaParam, "Cannot create param, id field is empty.", "Cannot create param, invalid formula."},
        {&CSkinModelFactory::CreateFormulaCurve, "Cannot create curve, id field is empty.", "Cannot create curve, invalid formula."},
        {&CSkinModelFactory::CreateFormulaSurface, "Cannot create surface, id field is empty.", "Cannot create surface, invalid formula."},
    };
    // The log is cleared for each row, so the comparison at the end sees the messages of one
    // handler only.
    for (const Row& row : rows) {
        log.Clear();
        EXPECT_FALSE((filteredFactory.*row.handler)(Attributes({{"formula", "1"}})));
        EXPECT_FALSE((filteredFactory.*row.handler)(Attributes({{"id", "f"}, {"formula", "(1 +"}})));
        // A missing formula is reported with the same text as an unreadable one, which is why the
        // invalid text is expected twice.
        EXPECT_FALSE((filteredFactory.*row.handler)(Attributes({{"id", "f"}})));
        EXPECT_TRUE((filteredFactory.*row.handler)(Attributes({{"id", "f"}, {"formula", "1"}})));
        EXPECT_EQ(Errors(), (std::vector<std::string>{row.emptyId, row.invalid, row.invalid}));
        // Even the accepted call left nothing in the dictionary: the name filter decides that, not
        // the formula.
        EXPECT_EQ(filtered.GetObjects()->GetObject("f", false), nullptr);
    }
}

// Inputs are bound when the model is built: they may be declared after the formula.
TEST_F(FormulaElements, AFormulaParamFollowsInputsDeclaredLater)
{
    EXPECT_TRUE(factory.CreateFormulaParam(Attributes({{"id", "sum"}, {"formula", "a + 2 * b"}, {"max", "100"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "a"}, {"max", "10"}, {"default", "1"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "b"}, {"max", "10"}, {"default", "3"}})));
    EXPECT_TRUE(factory.BuildModel());
    // The defaults give 1 + 2 * 3 = 7.
    EXPECT_EQ(ParamValue("sum"), 7.0);
    EXPECT_EQ(ParamInfo("sum").GetMax(), 100.0);
    // No second build is needed: writing an input is enough for the sum to become 1 + 2 * 4 = 9.
    model.GetObjects()->GetParam("b", true)->SetValue(4.0);
    EXPECT_EQ(ParamValue("sum"), 9.0);
}

// The variable is the curve's argument; without it the same name is another object's id.
TEST_F(FormulaElements, TheVariableIsNoObject)
{
    EXPECT_TRUE(factory.CreateFormulaCurve(Attributes({{"id", "overT"}, {"variable", "t"}, {"formula", "t * a"}})));
    EXPECT_TRUE(factory.CreateFormulaCurve(Attributes({{"id", "overX"}, {"formula", "t * a"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "a"}, {"max", "10"}, {"default", "3"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "t"}, {"max", "10"}, {"default", "5"}})));
    EXPECT_TRUE(factory.BuildModel());
    // Here t is the argument, so the result is 2 * 3 = 6 and the param t with its 5 plays no part.
    EXPECT_EQ(model.GetObjects()->GetConstCurve("overT", true)->GetValue().Evaluate(2.0), 6.0);
    // Here t is the param, so the argument 2 has no effect and the result is 5 * 3 = 15.
    EXPECT_EQ(model.GetObjects()->GetConstCurve("overX", true)->GetValue().Evaluate(2.0), 15.0);
}

TEST_F(FormulaElements, AFormulaSurfaceReadsCurvesAndItsAxesAreDescribed)
{
    // Only the x axis is renamed, to u; the formula still reaches the second axis as y. The call
    // shape(u) names a curve that is declared on the next line, so it too must wait for the build.
    EXPECT_TRUE(factory.CreateFormulaSurface(Attributes({{"id", "s"},
                                                                     {"x_variable", "u"},
                                                                     {"formula", "shape(u) * y"},
                                                                     {"z_max", "8"},
                                                                     {"value_format", ".2"}})));
    EXPECT_TRUE(factory.CreateCurve(Attributes({{"id", "shape"}, {"y_max", "4"}, {"y_default", "2"}})));
    EXPECT_TRUE(factory.BuildModel());
    const auto* surface = model.GetObjects()->GetConstSurface("s", true);
    // The curve gives its default 2 at u = 0.5, and 2 * 3 = 6.
    EXPECT_EQ(surface->GetValue().Evaluate(0.5, 3.0), 6.0);
    EXPECT_EQ(surface->GetInfo().GetZInfo().GetMax(), 8.0);
    // The short format ".2" is expanded to "%.2f" and published as a string object under the
    // surface's id.
    EXPECT_STREQ(model.GetObjects()->GetConstString("s.z_value_format", true)->GetInfo().GetDefaultValue(), "%.2f");
}

TEST_F(FormulaElements, ValueParamsReadTheirFunctionAtTheirInputs)
{
    // The value param comes before both the curve and the input it names, so neither reference
    // could be resolved in this call.
    EXPECT_TRUE(factory.CreateCurveValueParam(Attributes({{"id", "atX"}, {"curve_id", "c"}, {"x_param_id", "x"}})));
    EXPECT_TRUE(factory.CreateFormulaCurve(Attributes({{"id", "c"}, {"formula", "x * x"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "x"}, {"max", "10"}, {"default", "3"}})));
    EXPECT_TRUE(factory.CreateSurfaceValueParam(Attributes({{"id", "atXY"}, {"surface_id", "s"}, {"x_param_id", "x"}, {"y_param_id", "x"}})));
    // No object called y is declared and the build still succeeds, because y is the surface's own
    // second axis.
    EXPECT_TRUE(factory.CreateFormulaSurface(Attributes({{"id", "s"}, {"formula", "x + y"}})));
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_EQ(ParamValue("atX"), 9.0);
    // The param x feeds both axes, so the surface is read at (3, 3) and gives 6; the curve above
    // gives 3 * 3 = 9.
    EXPECT_EQ(ParamValue("atXY"), 6.0);
}

// The references before the missing one are queued; the element stays published.
TEST_F(FormulaElements, AValueParamWithoutAReferenceFails)
{
    // Only y_param_id is missing. The lookups of s and x are queued before that is noticed, and
    // they account for the two errors of the build below.
    EXPECT_FALSE(factory.CreateSurfaceValueParam(Attributes({{"id", "v"}, {"surface_id", "s"}, {"x_param_id", "x"}})));
    EXPECT_FALSE(factory.CreateCurveValueParam(Attributes({{"id", "w"}, {"x_param_id", "x"}})));
    // The id is checked before the references: x_param_id is missing as well, but only the empty
    // id is reported.
    EXPECT_FALSE(factory.CreateCurveValueParam(Attributes({{"curve_id", "c"}})));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Cannot create surface, an id field is missing.",
                                        "Cannot create curve, an id field is missing.", "Cannot create curve, id field is empty."}));
    // A false return does not take the element back: both objects can still be found under their
    // ids.
    EXPECT_NE(model.GetObjects()->GetConstParam("v", false), nullptr);
    EXPECT_NE(model.GetObjects()->GetConstParam("w", false), nullptr);
    // What was queued runs in the build and finds nothing.
    log.Clear();
    EXPECT_FALSE(factory.BuildModel());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"s: Unknown identifier (object does not exist).",
                                                  "x: Unknown identifier (object does not exist)."}))
        << "w queued nothing: its first reference is missing";
}

} // namespace
