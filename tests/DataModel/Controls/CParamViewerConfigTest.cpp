/*
 * Checks the configuration that maps parameter values to positions from 0 to 1 and back. It
 * combines the parameter's type and range with the viewer's own settings for count, direction,
 * zoom, offset, scale and response curve. A table covers the arithmetic, one new configuration per
 * row. The other tests cover the events: which setters notify, in what order, and how the
 * configuration follows a description that is edited or taken away.
 */
#include "Zorvik/DataModel/Controls/CParamViewerConfig.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include "EventLog.h"
#include "TestNumbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Zorvik::DataModel::Controls;
using Zorvik::DataModel::Objects::CParamInfo;

namespace {

// Converts to double without loss, so the saturated counts can share the table's double column.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The numbers go to CParamInfo as its type codes, so they must stay equal to the codes it uses.
enum Type { kBoolean = 0, kInteger = 1, kReal = 2 };

// A configuration over its own description, set up by the row.
struct CConfigFixture {
    // The configuration keeps a pointer to info, so info must stay declared before it: it is then
    // built first and destroyed last.
    CConfigFixture(int type, double min, double max) : info(type, min, max), config(&info) {}
    CParamInfo info;
    CParamViewerConfig config;
};

struct CMappingCase {
    const char* what;
    int type;
    double min;
    double max;
    // Applies the row's settings and returns the one number to compare. Counts are returned as
    // integers and converted to double.
    std::function<double(CParamViewerConfig&)> actual;
    double expected;
};

// Five positions lie 0.25 apart, so 30 % of the range is 1.2 steps and snaps to 0.25. An integer
// 0..10 turns position 0.54 into 5.4 and then 5. A boolean switches to its upper value at exactly
// 0.5. Zoom 2 shows half the range, and offset 0.5 centres that window on 0.25..0.75, which puts
// 25 % at 0 and 75 % at 1, while 10 % lies below it and is clamped to 0.
const CMappingCase kMappingCases[] = {
    {"a new configuration maps linearly", kReal, 10, 20, [](auto& c) { return c.ValueToPosition(12.5, false); }, 0.25},
    {"and back, unquantised", kReal, 10, 20, [](auto& c) { return c.PositionToValue(0.33); }, 13.3},
    {"real, 5 positions: 30 % of the range", kReal, 0, 100,
     [](auto& c) { c.SetPositionsCount(5); return c.ValueToPosition(30, true); }, 0.25},
    {"real, 5 positions: position 0.3", kReal, 0, 100,
     [](auto& c) { c.SetPositionsCount(5); return c.PositionToValue(0.3); }, 25},
    {"1 position: every value at 0", kReal, 0, 100,
     [](auto& c) { c.SetPositionsCount(1); return c.ValueToPosition(80, true); }, 0},
    {"1 position: every position at the minimum", kReal, 0, 100,
     [](auto& c) { c.SetPositionsCount(1); return c.PositionToValue(0.9); }, 0},
    {"count 0 stores 1", kReal, 0, 1, [](auto& c) { c.SetPositionsCount(0); return c.GetPositionsCount(); }, 1},
    {"negative count on a real", kReal, 0, 1,
     [](auto& c) { c.SetPositionsCount(5); c.SetPositionsCount(-7); return c.GetPositionsCount(); }, -1},
    {"negative count on an integer", kInteger, 0, 10,
     [](auto& c) { c.SetPositionsCount(3); c.SetPositionsCount(-7); return c.GetPositionsCount(); }, 11},
    {"count past an integer's range", kInteger, 0, 10,
     [](auto& c) { c.SetPositionsCount(50); return c.GetPositionsCount(); }, 11},
    {"integer 0..10: natural count", kInteger, 0, 10, [](auto& c) { return c.GetPositionsCount(); }, 11},
    {"integer 0..10: position 0.54", kInteger, 0, 10, [](auto& c) { return c.PositionToValue(0.54); }, 5},
    {"boolean 2..3: position 0.4", kBoolean, 2, 3, [](auto& c) { return c.PositionToValue(0.4); }, 2},
    {"boolean 2..3: position 0.5", kBoolean, 2, 3, [](auto& c) { return c.PositionToValue(0.5); }, 3},
    {"reversed: the minimum", kReal, 0, 10,
     [](auto& c) { c.SetReversed(true); return c.ValueToPosition(0, true); }, 1},
    {"reversed: the min position stays the lower", kReal, 0, 10,
     [](auto& c) { c.SetReversed(true); return c.GetMinPosition(true); }, 0},
    {"zoom 2, offset 0.5: 25 %", kReal, 0, 1,
     [](auto& c) { c.SetZoom(2); c.SetOffset(0.5); return c.ValueToPosition(0.25, true); }, 0},
    {"zoom 2, offset 0.5: 75 %", kReal, 0, 1,
     [](auto& c) { c.SetZoom(2); c.SetOffset(0.5); return c.ValueToPosition(0.75, true); }, 1},
    {"zoom 2, offset 0.5: 10 % clamped", kReal, 0, 1,
     [](auto& c) { c.SetZoom(2); c.SetOffset(0.5); return c.ValueToPosition(0.1, true); }, 0},
    {"positions zoom base 2, zoom 5, count 11", kReal, 0, 1,
     [](auto& c) {
         // Positions are multiplied by whole powers of the base: the largest power of 2 not above
         // zoom 5 is 4, so 11 positions become 10 * 4 + 1 = 41. Zoom 8 is itself a power and is
         // used in full.
         c.EnablePositionsZoom(true); c.SetPositionsZoomBaseFactor(2); c.SetZoom(5); c.SetPositionsCount(11);
         return c.GetZoomedPositionsCount();
     }, 41},
    {"zoom 8 on base 2 is a whole power", kReal, 0, 1,
     [](auto& c) { c.EnablePositionsZoom(true); c.SetPositionsZoomBaseFactor(2); c.SetZoom(8); return c.GetPositionsZoom(); },
     8},
    {"positions zoom at most 2", kReal, 0, 1,
     [](auto& c) {
         // The limit cuts the factor from 4 to 2, giving 10 * 2 + 1 = 21. In the row after this
         // one the base is 1, whose powers never grow, and zoom 5 is taken as it is.
         c.EnablePositionsZoom(true); c.SetPositionsZoomBaseFactor(2); c.SetMaxPositionsZoom(2); c.SetZoom(5);
         c.SetPositionsCount(11);
         return c.GetZoomedPositionsCount();
     }, 21},
    {"positions zoom base 1", kReal, 0, 1,
     [](auto& c) { c.EnablePositionsZoom(true); c.SetZoom(5); return c.GetPositionsZoom(); }, 5},
    {"curve off, empty range: values", kReal, 3, 3,
     [](auto& c) { c.SetUseParameterCurve(false); return c.ValueToPosition(7, false); }, 0},
    {"curve off, empty range: positions", kReal, 3, 3,
     [](auto& c) { c.SetUseParameterCurve(false); return c.PositionToValue(0.6); }, 3},
    {"log scale, minimum 0: values", kReal, 0, 100,
     [](auto& c) { c.SetLogScale(true); return c.ValueToPosition(50, false); }, 0},
    {"log scale, minimum 0: positions", kReal, 0, 100,
     [](auto& c) { c.SetLogScale(true); return c.PositionToValue(0.7); }, 0},
    {"log scale 1..100: 10 is half way", kReal, 1, 100,
     [](auto& c) { c.SetLogScale(true); return c.ValueToPosition(10, false); }, 0.5},
    {"response curve 8 (square, square root): 25 %", kReal, 0, 1,
     [](auto& c) { c.SetResponseCurve(8); return c.ValueToPosition(0.25, false); }, 0.5},
    // Counts derived from doubles saturate instead of overflowing int32.
    {"integer over a 1e10 range", kInteger, 0, 1e10, [](auto& c) { return c.GetPositionsCount(); }, kInt32Max},
    {"positions zoom of zoom 1e12", kReal, 0, 1,
     [](auto& c) { c.EnablePositionsZoom(true); c.SetZoom(1e12); c.SetPositionsCount(11); return c.GetZoomedPositionsCount(); },
     kInt32Max},
    {"integer value past int32", kInteger, -1e12, 1e12,
     [](auto& c) { return c.PositionToValue(1.0); }, kInt32Max},
};

// On the logarithmic scale 1..100, value 10 is one of two decades, hence 0.5. A minimum of 0 has
// no logarithm, and both directions then answer 0 instead of a result that is not a number. The
// saturation rows all pass the 32-bit limit: 1e10 + 1 positions, 10 steps multiplied by 1e12, and
// a value of 1e12.
TEST(CParamViewerConfig, MapsValuesAndPositionsAsItsSettingsSay)
{
    for (const CMappingCase& row : kMappingCases) {
        CConfigFixture fixture(row.type, row.min, row.max);
        // The tolerance absorbs rounding in results such as 13.3, yet is far too small to hide a
        // count that is off by one.
        EXPECT_NEAR(row.actual(fixture.config), row.expected, 1e-9) << row.what;
    }
}

TEST(CParamViewerConfig, ZoomComparesTheGivenValueAndIgnoresNonNumbers)
{
    CConfigFixture fixture(kReal, 0, 1);
    CParamViewerConfig& config = fixture.config;
    CEventLog log;
    log.Listen(config.GetZoomChangedEvent(), "zoom");
    log.Listen(config.GetConfigChangedEvent(), "config");
    log.Listen(config.GetOffsetChangedEvent(), "offset");

    // The zoom is bounded to at least 1, so it ends where it started, but the events are raised
    // because 0.5 differs from the stored 1.
    config.SetZoom(0.5);
    EXPECT_EQ(config.GetZoom(), 1.0);
    EXPECT_EQ(log.Take(), "zoom config");
    config.SetZoom(0.5);
    EXPECT_EQ(log.Take(), "zoom config") << "0.5 is compared with the stored 1 before the bound";
    config.SetZoom(ZorvikTest::kNaN);
    config.SetOffset(ZorvikTest::kNaN);
    // Infinity is ignored like the two values before it. Storing one that is not a number would
    // defeat the comparison for changes, since it is unequal even to itself.
    config.SetZoom(ZorvikTest::kInf);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(config.GetZoom(), 1.0);
    config.SetOffset(0.25);
    // An equal offset is silent, so the single pair of names comes from the first call.
    config.SetOffset(0.25);
    EXPECT_EQ(log.Take(), "offset config");
}

TEST(CParamViewerConfig, FollowsItsDescription)
{
    CParamInfo info(kInteger, 0, 4);
    CParamViewerConfig config;
    CEventLog log;
    log.Listen(config.GetConfigChangedEvent(), "config");
    log.Listen(config.GetParamInfoChangedEvent(), "info");

    EXPECT_EQ(config.PositionToValue(0.5), 0.0) << "no description";
    config.SetParamInfo(&info);
    EXPECT_EQ(log.Take(), "config info");
    EXPECT_EQ(config.GetPositionsCount(), 5);

    config.SetPositionsCount(3);
    // The new maximum makes the configuration count again: 8 - 0 + 1 = 9 positions replace the 3
    // just set. Value 2 then lies at 2 / 8 = 0.25.
    info.SetMax(8);
    EXPECT_EQ(log.Take(), "config config");
    EXPECT_EQ(config.GetPositionsCount(), 9) << "an integer's set count gives way to its natural count";
    EXPECT_EQ(config.ValueToPosition(2, true), 0.25);

    // The type, the count and the maximum raise one "config" each. These are the three names read
    // after disconnecting, so neither Disconnect nor the later SetMax adds another.
    info.SetType(kReal);
    config.SetPositionsCount(3);
    info.SetMax(10);
    EXPECT_EQ(config.GetPositionsCount(), 3) << "a real keeps its own count";

    config.Disconnect();
    info.SetMax(20);
    EXPECT_EQ(log.Take(), "config config config");
    EXPECT_EQ(config.GetParamInfo(), nullptr);
}

TEST(CParamViewerConfig, ReverseAndSettersNotifyOnlyOnChange)
{
    CConfigFixture fixture(kReal, 0, 1);
    CParamViewerConfig& config = fixture.config;
    CEventLog log;
    log.Listen(config.GetReversedChangedEvent(), "reverse");
    log.Listen(config.GetConfigChangedEvent(), "config");

    config.SetReversed(true);
    config.SetReversed(true);
    // This and the next two calls set what a new configuration already holds, including -1 as the
    // count of a continuous real, so they are silent.
    config.SetLogScale(false);
    config.EnablePositionsZoom(false);
    config.SetPositionsCount(-1);
    EXPECT_EQ(log.Take(), "reverse config");
    config.SetResponseCurve(6);
    config.SetResponseCurve(6);
    EXPECT_EQ(log.Take(), "config config") << "response curves always notify";
}

} // namespace
