/*
 * Checks a ring buffer of timed points that is evaluated at an offset from the newest point, first
 * with numbers as values and then with whole curves. Evaluation interpolates linearly between
 * neighbouring points, holds the newest value for positive offsets and falls back to a default
 * before the oldest point. A series has to be sized before it takes points, and their times must
 * strictly increase. The last tests write a series to XML and read it back, then damage the stored
 * document to show that an inconsistent series is emptied rather than partly loaded.
 */
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/CSweptCurvesFunction.h"
#include "Zorvik/Math/CSweptValues.h"
#include "Zorvik/Math/TFunction.h"
#include "Zorvik/Math/TTypedList.h"

#include "Math/DoubleMatch.h"
#include "Math/MathStreams.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>

namespace Zorvik::Math {
namespace {

using Testing::CIncrementalView;
using Testing::FromXml;
using Testing::SameDouble;
using Testing::ToXml;

using Testing::nan;
// Lies far from the values the tests store, so a fallback to the default cannot pass for an
// interpolated result.
constexpr double kDefault = -100;

TEST(CSweptValuesTest, CapacityIsTheNextPowerOfTwo)
{
    // A request of 5 rounds up to 8 with mask 7, while 4 is already a power of two and stays 4.
    // Zero still gives one slot, with mask 0.
    const struct {
        unsigned requested;
        int capacity;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {6, 8}, {1000, 1024}, {1024, 1024}};
    for (const auto& c : cases) {
        CSweptValues series;
        // Offered before the series has a size, this point must leave no trace: the count is 0,
        // the current index -1 and the slots hold 0.
        series.AddPoint(1, 1);
        series.SetCapacity(c.requested);
        EXPECT_EQ(series.GetTimeline().GetCapacity(), c.capacity) << c.requested;
        EXPECT_EQ(series.GetTimeline().GetMask(), c.capacity - 1) << c.requested;
        EXPECT_EQ(series.GetTimeline().GetPointsCount(), 0) << c.requested;
        EXPECT_EQ(series.GetTimeline().GetCurrentIndex(), -1) << c.requested;
        for (int i = 0; i < c.capacity; ++i)
            EXPECT_EQ(series.GetValues()[i], 0.0);
    }
}

// Capacity 4, points at times 1, 2, 3 with values 10, 20, 30.
CSweptValues ThreePoints()
{
    CSweptValues series;
    series.SetDefaultValue(kDefault);
    // Sizing comes first because an unsized series refuses points. Three points leave one slot
    // free, so a test can add a fourth without losing the first.
    series.SetCapacity(4);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(series.AddPoint(i, 10 * i));
    return series;
}

TEST(CSweptValuesTest, EvaluatesByTimeOffsetFromTheNewestPoint)
{
    const CSweptValues series = ThreePoints();
    // Times 1 to 3 hold two intervals over two seconds, hence a density of 1.
    EXPECT_EQ(series.GetTimeline().GetPointsPerSecond(), 1);
    // The newest time is 3, so offset -1.75 means time 1.25, a quarter of the way from 10 to 20,
    // which gives 12.5. Offset -2.5 means time 0.5, before the oldest point, and gives the
    // default, as NaN does.
    const struct {
        double t;
        double expected;
    } cases[] = {{0, 30}, {5, 30}, {-0.5, 25}, {-1, 20}, {-2, 10}, {-1.75, 12.5}, {-2.5, kDefault},
                 {-1e300, kDefault}, {-1e-300, 30}, {nan, kDefault}};
    for (const auto& c : cases)
        EXPECT_TRUE(SameDouble(series.Evaluate(c.t), c.expected)) << "t = " << c.t;
}

TEST(CSweptValuesTest, FullRingOverwritesTheOldestPoint)
{
    CSweptValues series = ThreePoints();
    // Time 4 takes the last free slot and time 5 replaces time 1, so the ring then covers times 2
    // to 5.
    EXPECT_TRUE(series.AddPoint(4, 40));
    EXPECT_TRUE(series.AddPoint(5, 50));
    EXPECT_EQ(series.GetTimeline().GetPointsCount(), 4);
    EXPECT_EQ(series.Evaluate(0), 50);
    EXPECT_EQ(series.Evaluate(-3), 20);
    // Offset -2.5 is time 2.5, halfway between 20 and 30. Offset -3.5 is time 1.5, which was
    // covered until the oldest point was overwritten.
    EXPECT_EQ(series.Evaluate(-2.5), 25);
    EXPECT_EQ(series.Evaluate(-3.5), kDefault);
}

TEST(CSweptValuesTest, RefusesPointsThatAreNotLater)
{
    CSweptValues series = ThreePoints();
    // An equal time is refused like an earlier one, since two points at one time would leave an
    // interval of zero width. NaN is not later than anything.
    for (double time : {3.0, 2.0, nan})
        EXPECT_FALSE(series.AddPoint(time, 99)) << time;
    EXPECT_EQ(series.GetTimeline().GetPointsCount(), 3);
    EXPECT_EQ(series.Evaluate(0), 30);

    CSweptValues sized;
    sized.SetCapacity(2);
    EXPECT_TRUE(sized.AddPoint(-1e9, 1)) << "any first time is accepted";

    CSweptValues unsized;
    EXPECT_FALSE(unsized.AddPoint(1, 1)) << "a series never sized has no slot";
    EXPECT_EQ(unsized.Evaluate(0), 0);
}

TEST(CSweptValuesTest, DensityOnlySeedsTheSearch)
{
    // Irregular times: the density estimate is far from every local spacing.
    CSweptValues series;
    series.SetCapacity(8);
    // The average spacing is 10 / 7 seconds, while the real gaps run from 0.001 to 5. An index
    // computed from the density alone would land in the wrong interval.
    const double times[] = {0, 0.001, 0.002, 5, 9, 9.5, 9.9, 10};
    for (int i = 0; i < 8; ++i)
        series.AddPoint(times[i], i);
    // Near the start the values climb by 1 in 0.001 seconds, which magnifies the rounding of
    // times[i] - 10, hence a tolerance instead of equality.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(series.Evaluate(times[i] - 10), i, 1e-6) << "point " << i;
    // Offset -7.5 is time 2.5, between point 2 at 0.002 and point 3 at 5, so the result is about
    // 2.4998.
    EXPECT_DOUBLE_EQ(series.Evaluate(-7.5), 2 + (2.5 - 0.002) / (5 - 0.002));
}

TEST(CSweptValuesTest, SinglePointGivesTheNewestOrTheDefault)
{
    CSweptValues series;
    series.SetDefaultValue(kDefault);
    series.SetCapacity(4);
    series.AddPoint(1, 7);
    EXPECT_EQ(series.Evaluate(0), 7);
    EXPECT_EQ(series.Evaluate(3), 7);
    // With one point there is no interval to interpolate in, so the slightest step back already
    // gives the default.
    EXPECT_EQ(series.Evaluate(-0.1), kDefault);
}

TEST(CSweptCurvesFunctionTest, InterpolatesBetweenCurvesAtEachAbscissa)
{
    CSweptCurvesFunction series;
    series.SetCapacity(4);
    // The curves passed here are temporaries that are gone by the next statement, so the later
    // evaluations depend on the series holding curves of its own.
    EXPECT_TRUE(series.AddPoint(1, CConstantFunction(1)));
    EXPECT_TRUE(series.AddPoint(2, CConstantFunction(3)));
    for (double x : {-5.0, 0.0, 12.0})
        EXPECT_EQ(series.Evaluate(-0.5, x), 2) << x;
    EXPECT_EQ(series.Evaluate(-3, 1), 0) << "the default curve is the constant 0";

    // With the identity as default curve, an offset before the oldest point returns the abscissa
    // itself, here 6.
    series.SetDefaultValue(*TFunction<&FunctionsLibrary::Identity>::GetInstance());
    EXPECT_EQ(series.Evaluate(-3, 6), 6);
    EXPECT_FALSE(series.AddPoint(2, CConstantFunction(5)));
}

TEST(CSweptCurvesFunctionTest, CloneCopiesEveryCurve)
{
    auto series = std::make_unique<CSweptCurvesFunction>();
    series->SetCapacity(2);
    series->AddPoint(1, CConstantFunction(1));
    series->AddPoint(2, CConstantFunction(3));
    series->SetDefaultValue(CConstantFunction(-1));
    std::unique_ptr<IBinaryFunction> clone(series->Clone());
    const auto& copy = dynamic_cast<const CSweptCurvesFunction&>(*clone);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(copy.GetCurves()[i], series->GetCurves()[i]);
    EXPECT_NE(copy.GetDefaultValue(), series->GetDefaultValue());
    // Destroying the source before evaluating proves that the clone owns its curves, beyond the
    // pointers merely being different.
    series.reset();
    EXPECT_EQ(clone->Evaluate(-0.5, 0), 2);
    EXPECT_EQ(clone->Evaluate(-2, 0), -1);
}

TEST(CSweptValuesTest, SeriesSurvivesWritingAndReading)
{
    CSweptValues stored = ThreePoints();
    stored.SetDuration(2.5);
    const auto document = FromXml(ToXml(stored));

    CSweptValues read;
    ASSERT_TRUE(read.DeSerializeFrom(*document));
    EXPECT_EQ(read.GetTimeline().GetCapacity(), 4);
    EXPECT_EQ(read.GetTimeline().GetPointsCount(), 3);
    // The third point sits in slot 2. Restoring this index lets the next point go to slot 3
    // instead of overwriting a stored one.
    EXPECT_EQ(read.GetTimeline().GetCurrentIndex(), 2);
    EXPECT_EQ(read.GetTimeline().GetDuration(), 2.5);
    EXPECT_EQ(read.GetDefaultValue(), kDefault);
    for (double t : {0.0, -0.5, -2.0, -2.5})
        EXPECT_EQ(read.Evaluate(t), stored.Evaluate(t)) << t;
    EXPECT_TRUE(read.AddPoint(4, 40)) << "the ring goes on where it stopped";
    EXPECT_FALSE(read.AddPoint(4, 40));
}

// Lists of doubles for overwriting a stored series' entries.
CSweptTimeline::CDoubles Doubles(std::initializer_list<double> values)
{
    CSweptTimeline::CDoubles result(static_cast<int>(values.size()));
    int i = 0;
    for (double value : values)
        result[i++] = value;
    return result;
}

TEST(CSweptValuesTest, InconsistentStoredSeriesIsDiscarded)
{
    using CDocument = Serialization::CXmlDataObject;
    // Each entry breaks one rule in the document written from ThreePoints. For the capacity of 7,
    // both lists are also resized to 7, so that a mismatch in counts cannot be what rejects it.
    const struct {
        const char* what;
        void (*corrupt)(CDocument&);
    } cases[] = {
        {"capacity 7 is not a power of two",
         [](CDocument& d) {
             d.WriteInt32("mask", 6);
             CSweptTimeline::WriteDoubles(d, "values", "value", Doubles({10, 20, 30, 0, 0, 0, 0}));
             CSweptTimeline::WriteDoubles(d, "times", "time", Doubles({1, 2, 3, 0, 0, 0, 0}));
         }},
        {"values and times differ in count",
         [](CDocument& d) { CSweptTimeline::WriteDoubles(d, "times", "time", Doubles({1, 2, 3, 0, 0, 0, 0, 0})); }},
        {"newest slot beyond the ring", [](CDocument& d) { d.WriteInt32("currentIndex", 5); }},
        {"points without a newest slot", [](CDocument& d) { d.WriteInt32("currentIndex", -1); }},
        {"more points than slots", [](CDocument& d) { d.WriteInt32("pointsCount", 5); }},
        {"times that go back",
         [](CDocument& d) { CSweptTimeline::WriteDoubles(d, "times", "time", Doubles({1, 3, 2, 0})); }},
        {"a NaN time", [](CDocument& d) { CSweptTimeline::WriteDoubles(d, "times", "time", Doubles({1, 2, nan, 0})); }},
    };
    for (const auto& c : cases) {
        for (bool incremental : {false, true}) {
            auto document = FromXml(ToXml(ThreePoints()));
            c.corrupt(*document);
            // The target starts out filled, so the zero capacity and default below show that a
            // failed read clears the old contents too.
            CSweptValues read = ThreePoints();
            const bool result =
                incremental ? read.DeSerializeFrom(CIncrementalView(*document)) : read.DeSerializeFrom(*document);
            // An incremental read reports success even though the series is discarded, whereas a
            // plain read reports failure.
            EXPECT_EQ(result, incremental) << c.what;
            EXPECT_EQ(read.GetTimeline().GetCapacity(), 0) << c.what;
            EXPECT_EQ(read.GetTimeline().GetPointsCount(), 0) << c.what;
            EXPECT_EQ(read.Evaluate(-1), 0) << c.what << ": the default became 0";
            // Time 10 is later than any stored time, so the refusal comes from having no slots
            // left.
            EXPECT_FALSE(read.AddPoint(10, 1)) << c.what;
        }
    }
}

TEST(CSweptCurvesFunctionTest, SeriesSurvivesWritingAndReading)
{
    CSweptCurvesFunction stored;
    stored.SetCapacity(4);
    stored.AddPoint(1, CConstantFunction(1));
    // Mixing a constant with the identity makes the result depend on both arguments: at offset
    // -0.25 and x = 4 it is 0.25 * 1 + 0.75 * 4 = 3.25.
    stored.AddPoint(2, *TFunction<&FunctionsLibrary::Identity>::GetInstance());
    stored.SetDefaultValue(CConstantFunction(-1));
    const auto document = FromXml(ToXml(stored));

    CSweptCurvesFunction read;
    ASSERT_TRUE(read.DeSerializeFrom(*document));
    EXPECT_EQ(read.GetTimeline().GetPointsCount(), 2);
    EXPECT_EQ(read.GetCurves()[2], nullptr) << "an empty slot stays empty";
    for (double x : {-3.0, 0.5, 4.0})
        for (double t : {0.0, -0.25, -1.0, -1.5})
            EXPECT_EQ(read.Evaluate(t, x), stored.Evaluate(t, x)) << t << ", " << x;
}

TEST(CSweptCurvesFunctionTest, PointWithoutItsCurveIsDiscarded)
{
    CSweptCurvesFunction stored;
    stored.SetCapacity(2);
    stored.AddPoint(1, CConstantFunction(1));
    stored.AddPoint(2, CConstantFunction(3));
    auto document = FromXml(ToXml(stored));
    CSweptCurvesFunction::CCurves curves(2);
    CConstantFunction only(1);
    curves[0] = &only;
    // The point count still says 2, so this null belongs to a stored point. A null in a slot that
    // was never filled is accepted, as the test above shows.
    curves[1] = nullptr;
    document->WriteObject("values", TTypedListWriter<CSweptCurvesFunction::CCurves>("value", curves));

    CSweptCurvesFunction read;
    EXPECT_FALSE(read.DeSerializeFrom(*document));
    EXPECT_EQ(read.GetTimeline().GetPointsCount(), 0);
    EXPECT_EQ(read.Evaluate(-0.5, 1), 0);
    EXPECT_EQ(read.Evaluate(0, 1), 0);
}

} // namespace
} // namespace Zorvik::Math
