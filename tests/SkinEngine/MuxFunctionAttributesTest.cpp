/*
 * Reads the mux_function attribute for curves and for parameters, which treat unknown text
 * differently. The curve reader creates an aggregate object or returns null, and the parameter
 * reader returns an enumeration value and falls back to the mean.
 */
#include "Zorvik/SkinEngine/MuxFunctionAttributes.h"

#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Math/TNFunctionsAggregate.h"

#include "SkinEngine/ElementFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvik;
using ZorvikTest::Attributes;

TEST(ReadMuxFunction, CurveOperationsByTheirSign)
{
    // "max" is a function for parameters but not for curves, so here it gives null, as does an
    // empty text.
    const std::pair<const char*, const char*> rows[] = {{"+", "{B8280134-87FF-44ae-809E-1B645160B214}"},
                                                        {"-", "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}"},
                                                        {"/", "{41B8F3B2-540C-4c85-B874-FFA435C71129}"},
                                                        {"*", "{3D5E106B-C306-476c-8817-24E755168A5C}"},
                                                        {"max", nullptr},
                                                        {"", nullptr}};
    for (const auto& [text, type] : rows) {
        std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(
            AppEngine::ReadCurveMuxFunction(Attributes({{"mux_function", text}})));
        if (type == nullptr) {
            EXPECT_EQ(operation, nullptr) << text;
            continue;
        }
        ASSERT_NE(operation, nullptr) << text;
        // All operations come back as the same base type, so the type GUID tells which one was
        // made.
        EXPECT_STREQ(operation->GetTypeGUID(), type);
        // The operation arrives empty; adding the curves is left to the caller.
        EXPECT_EQ(operation->GetCount(), 0);
        EXPECT_EQ(operation->GetOwned(), 0);
    }
    EXPECT_EQ(AppEngine::ReadCurveMuxFunction(Attributes({})), nullptr);
}

// Letter case counts; whatever is not a name is the mean.
TEST(ReadMuxFunction, ParameterFunctionsByName)
{
    using namespace DataModel::Objects;
    // "Max" differs from "max" only in case and already falls back to the mean.
    const std::pair<const char*, MuxFunction> rows[] = {
        {"max", MuxMax}, {"Max", MuxMean}, {"-min", MuxNegMin}, {"<=", MuxAllNonDecreasing}, {"=", MuxAllEqual}, {"", MuxMean}};
    for (const auto& [text, function] : rows)
        EXPECT_EQ(AppEngine::ReadParamMuxFunction(Attributes({{"mux_function", text}})), function) << text;
    EXPECT_EQ(AppEngine::ReadParamMuxFunction(Attributes({})), MuxMean);
}
