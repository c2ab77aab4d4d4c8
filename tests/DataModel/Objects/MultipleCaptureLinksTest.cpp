/*
 * Exercises the links that combine several parameters, strings or curves into one result and write
 * it to their targets. Each test adds sources and targets to a link, enables it where targets are
 * to be written, then changes a source or a setting and reads the targets back. The order in which
 * sources are added is the order of the operands, which matters for comparisons, joined text and
 * differences. A link works on pointers to objects owned outside it, so those objects are declared
 * first and destroyed last. An object may be source and target of the same link, and the tests pin
 * down when it is then overwritten.
 */
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureStringLink.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TFunctionsOperation.h"

#include "DataModel/Objects/RangedParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Zorvik::DataModel::Objects;

namespace {

// A parameter link over owned parameters: sources first, then targets.
struct CMuxFixture {
    CRangedParam& AddSource(double min, double max, double value)
    {
        // The reference names the heap object and not the vector's slot, so it stays valid when
        // later additions make the vector reallocate.
        CRangedParam& param = *params.emplace_back(std::make_unique<CRangedParam>(min, max, value));
        link.AddSource(&param);
        return param;
    }
    CRangedParam& AddTarget(double min, double max, double value)
    {
        CRangedParam& param = *params.emplace_back(std::make_unique<CRangedParam>(min, max, value));
        link.AddTarget(&param);
        return param;
    }
    // Members are destroyed in reverse order of declaration, so this must stay above the link.
    std::vector<std::unique_ptr<CRangedParam>> params; // outlive the link
    CMultipleCaptureParamLink link;
};

} // namespace

TEST(MuxFunctions, CombineTheValuesInSourceOrder)
{
    struct Row {
        const char* name;
        std::vector<double> values;
        double expected;
    };
    // Comparisons are chained over neighbours and give 1 only if each pair holds: {3, 3, 4} with
    // ">=" passes 3 >= 3 but fails 3 >= 4, hence 0. With a single value there is no pair to fail,
    // hence 1. An unknown or null name falls back to the mean, so {1, 2} gives 1.5.
    const Row rows[] = {
        {"max", {0.2, 0.7, 0.5}, 0.7},   {"min", {0.2, 0.7, 0.5}, 0.2},  {"mean", {0.5, 0.25}, 0.375},
        {"-max", {0.2, 0.7}, -0.7},      {"-min", {0.2, 0.7}, -0.2},     {"-mean", {1, 2}, -1.5},
        {"<", {1, 2, 3}, 1},             {"<", {1, 1, 3}, 0},            {"<=", {1, 1, 3}, 1},
        {">", {3, 2, 1}, 1},             {">=", {3, 3, 4}, 0},           {"=", {2, 2, 2}, 1},
        {"=", {2, 2, 3}, 0},             {"<", {5}, 1},                  {"max", {}, 0},
        {"unknown", {1, 2}, 1.5},        {nullptr, {1, 2}, 1.5},         {"<", {0.1, 0.2, 0.2}, 0},
        {"<=", {0.1, 0.2, 0.2}, 1},      {"=", {4}, 1},
    };
    for (const Row& row : rows) {
        std::vector<std::unique_ptr<CRangedParam>> sources; // outlive the link
        CMultipleCaptureParamLink link;
        for (double value : row.values) {
            sources.push_back(std::make_unique<CRangedParam>(-10, 10, value));
            link.AddSource(sources.back().get());
        }
        link.SetMuxFunction(GetMuxFunction(row.name));
        EXPECT_DOUBLE_EQ(row.values.empty() ? 0.0 : link.ComputeValue(), row.expected)
            << (row.name != nullptr ? row.name : "(none)");
    }
}

TEST(CMultipleCaptureParamLink, WritesTheCombinedValueIntoTheOtherTargets)
{
    // No function is set on the link, so the expected values also fix the default, the maximum:
    // 0.2 and 0.1 give 0.2 as soon as the link is enabled.
    CMuxFixture f;
    CRangedParam& a = f.AddSource(0, 1, 0.2);
    CRangedParam& b = f.AddSource(0, 1, 0.1);
    f.link.AddTarget(&a); // a source that is also a target
    CRangedParam& out = f.AddTarget(0, 1, 0);
    f.link.Enable(true);
    EXPECT_DOUBLE_EQ(out.GetValue(), 0.2);
    b.SetValue(0.7);
    EXPECT_DOUBLE_EQ(out.GetValue(), 0.7);
    EXPECT_DOUBLE_EQ(a.GetValue(), 0.7) << "a target that did not change receives the result";
    a.SetValue(0.9);
    EXPECT_DOUBLE_EQ(a.GetValue(), 0.9) << "the changed source is not written back";
    EXPECT_DOUBLE_EQ(out.GetValue(), 0.9);
}

TEST(CMultipleCaptureParamLink, NormalizedAndReversed)
{
    CMuxFixture f;
    f.AddSource(0, 10, 5);
    f.AddSource(0, 1, 0.25);
    CRangedParam& out = f.AddTarget(100, 200, 100);
    // Each source is first taken as a share of its own range, 5 of 0 to 10 being 0.5. The mean of
    // 0.5 and 0.25 is 0.375, which in 100 to 200 is 137.5.
    f.link.SetMuxFunction(&MuxMean);
    f.link.SetNormalized(true);
    f.link.Enable(true);
    EXPECT_DOUBLE_EQ(out.GetValue(), 137.5);
    // Changing the setting on an enabled link rewrites the targets at once; no source has to
    // change.
    f.link.SetReversed(true);
    EXPECT_DOUBLE_EQ(out.GetValue(), 162.5) << "0.375 reversed is 0.625 of the range";

    // The target's range differs from the source's on purpose: 1 - 0.25 arrives as 0.75 itself,
    // while mapping it into -1 to 1 would give 0.5.
    CMuxFixture raw;
    raw.AddSource(0, 1, 0.25);
    CRangedParam& rawOut = raw.AddTarget(-1, 1, 0);
    raw.link.SetReversed(true);
    raw.link.Enable(true);
    EXPECT_DOUBLE_EQ(rawOut.GetValue(), 0.75) << "not normalized, r becomes 1 - r";
}

TEST(CMultipleCaptureParamLink, TheTriggerRangeDecidesWhatIsWritten)
{
    CMuxFixture f;
    CRangedParam& source = f.AddSource(0, 1, 0);
    CRangedParam& inRange = f.AddTarget(0, 1, 0.8);
    CRangedParam& below = f.AddTarget(0, 1, 0.1);
    f.link.SetUseTriggerMin(true);
    f.link.SetTriggerMin(0.5);
    // Enabling is a re-evaluation, where the target's current value decides: 0.8 is above the 0.5
    // bound and stays, 0.1 is below it and receives the source's 0. After a source change, the
    // source's value is tested instead.
    f.link.Enable(true);
    EXPECT_DOUBLE_EQ(inRange.GetValue(), 0.8) << "re-evaluating leaves the targets inside the trigger range";
    EXPECT_DOUBLE_EQ(below.GetValue(), 0.0);
    source.SetValue(0.3);
    EXPECT_DOUBLE_EQ(below.GetValue(), 0.0) << "a source value below the trigger writes nothing";
    source.SetValue(0.5);
    EXPECT_DOUBLE_EQ(below.GetValue(), 0.5) << "the bound is inclusive";
    EXPECT_DOUBLE_EQ(inRange.GetValue(), 0.5);
}

TEST(CMultipleCaptureParamLink, GesturesReachTheOtherTargetsAndEndWithTheLink)
{
    struct Row {
        const char* what;
        void (*close)(CMultipleCaptureParamLink&);
    };
    const Row rows[] = {
        {"disabling", [](CMultipleCaptureParamLink& link) { link.Enable(false); }},
        {"disconnecting", [](CMultipleCaptureParamLink& link) { link.Disconnect(); }},
    };
    for (const Row& row : rows) {
        CMuxFixture f;
        CRangedParam& source = f.AddSource(0, 1, 0);
        CRangedParam& target = f.AddTarget(0, 1, 0);
        f.link.Enable(true);
        // The source's gesture is left open while the link closes, so the target can only be
        // released by the link itself and not by an end passed on from the source.
        source.BeginCapture();
        EXPECT_TRUE(target.IsCaptured()) << row.what;
        row.close(f.link);
        EXPECT_FALSE(target.IsCaptured()) << row.what << " ends the gesture the link opened";
        source.EndCapture();
    }
}

TEST(CMultipleCaptureStringLink, JoinsTheTextsWithTheSeparator)
{
    CCaptureString a("a"), b("b"), c("c"), joined;
    CMultipleCaptureStringLink link;
    link.SetSeparator(", ");
    for (CCaptureString* source : {&a, &b, &c})
        link.AddSource(source);
    link.AddTarget(&joined);
    link.Enable(true);
    EXPECT_STREQ(joined.GetValue(), "a, b, c") << "no separator after the last";

    // From here c is both a source and a target, so each result written to it becomes part of the
    // next evaluation's input.
    link.AddTarget(&c);
    c.SetValue("z");
    EXPECT_STREQ(joined.GetValue(), "a, b, z");
    EXPECT_STREQ(c.GetValue(), "a, b, z") << "every target is written, also the source that changed";
    // The separator change evaluates once more, now with c holding "a, b, z": "a" + "b" + "a, b,
    // z" gives "aba, b, z". Writing c does not set off a further round, which would lengthen the
    // text again.
    link.SetSeparator(nullptr);
    EXPECT_STREQ(joined.GetValue(), "aba, b, z") << "null is no separator";
}

TEST(CMultipleCaptureCurveLink, SumsTheSourceCurves)
{
    CCaptureCurve a(new Zorvik::Math::CConstantFunction(1.5));
    CCaptureCurve b(new Zorvik::Math::CConstantFunction(2));
    CCaptureCurve sum;
    CMultipleCaptureCurveLink link;
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&sum);
    link.Enable(true);
    EXPECT_DOUBLE_EQ(sum.GetValue().Evaluate(0.3), 3.5);
    // The argument is a temporary that is gone before the sum is evaluated on the next line. The
    // expected value is 1.5 - 1 = 0.5.
    b.SetValue(Zorvik::Math::CConstantFunction(-1));
    EXPECT_DOUBLE_EQ(sum.GetValue().Evaluate(0.3), 0.5) << "the target keeps its own copy of the sum";
}

// The operation is copied: the caller's may go. Its first operand is the first source.
TEST(CMultipleCaptureCurveLink, CombinesTheSourcesWithTheOperationItIsGiven)
{
    using Zorvik::Math::CConstantFunction;
    namespace L = Zorvik::Math::FunctionsLibrary;
    CCaptureCurve a(new CConstantFunction(10));
    CCaptureCurve b(new CConstantFunction(3));
    CCaptureCurve c(new CConstantFunction(2));
    CCaptureCurve result;
    CMultipleCaptureCurveLink link;
    for (CCaptureCurve* source : {&a, &b, &c})
        link.AddSource(source);
    link.AddTarget(&result);
    link.Enable(true);
    {
        Zorvik::Math::TFunctionsOperation<&L::Difference> difference(0, 0);
        link.SetMuxFunction(difference);
    }
    EXPECT_DOUBLE_EQ(result.GetValue().Evaluate(0.5), 5.0) << "written at once: a - b - c";
    c.SetValue(CConstantFunction(0));
    // Operands are taken from left to right, so this is 10 / 3 / 0, an infinity in floating point.
    // Any other grouping or order could hide a mistake in how the sources are folded.
    link.SetMuxFunction(Zorvik::Math::TFunctionsOperation<&L::Division>(0, 0));
    EXPECT_TRUE(std::isinf(result.GetValue().Evaluate(0.5))) << "a / b / 0";

    // With this set, a new operation is stored but not applied: the infinity from the division
    // stays until b changes, and then 10 * 4 * 0 gives 0.
    link.SetTriggerOnModificationOnly(true);
    link.SetMuxFunction(Zorvik::Math::TFunctionsOperation<&L::Product>(0, 0));
    EXPECT_TRUE(std::isinf(result.GetValue().Evaluate(0.5))) << "only a source's change writes the targets";
    b.SetValue(CConstantFunction(4));
    EXPECT_DOUBLE_EQ(result.GetValue().Evaluate(0.5), 0.0);
}
