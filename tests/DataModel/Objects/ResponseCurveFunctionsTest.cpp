/*
 * Checks which pair of functions belongs to each response curve number, and how such a pair shapes
 * the mapping between a parameter's value and a controller position. Going from value to position,
 * the value is placed within the setting's range, limited to 0 to 1 and passed through the inverse
 * function. Going back, the forward function is applied and the result is spread over the
 * setting's range. A wrong or swapped pair in the first table would therefore also bend the
 * mappings tested further down.
 */
#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"
#include "Zorvik/Math/TFunction.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Zorvik::Math::FunctionsLibrary;
using Zorvik::DataModel::Objects::GetResponseCurveFunctions;
using Zorvik::Math::IFunction;
using Zorvik::Math::TFunction;

TEST(ResponseCurveFunctions, PairOfEachNumber)
{
    struct Row {
        unsigned int curve;
        IFunction* forward;
        IFunction* inverse;
    };
    // GetInstance gives one shared object for each function, so the test can compare pointers
    // instead of sampling the curves.
    IFunction* identity = TFunction<&Identity>::GetInstance();
    // The table is symmetric around 6: curves n and 12 - n hold the same two functions with their
    // roles swapped, as 4 and 8 do with square root and square. Numbers above 12 give the identity
    // both ways.
    const Row rows[] = {
        {0, TFunction<&NormLog3>::GetInstance(), TFunction<&NormExp3>::GetInstance()},
        {1, TFunction<&NormLog2>::GetInstance(), TFunction<&NormExp2>::GetInstance()},
        {2, TFunction<&NormLog1>::GetInstance(), TFunction<&NormExp1>::GetInstance()},
        {3, identity, identity},
        {4, TFunction<&SquareRoot>::GetInstance(), TFunction<&Square>::GetInstance()},
        {5, TFunction<&NormLog>::GetInstance(), TFunction<&NormExp>::GetInstance()},
        {6, identity, identity},
        {7, TFunction<&NormExp>::GetInstance(), TFunction<&NormLog>::GetInstance()},
        {8, TFunction<&Square>::GetInstance(), TFunction<&SquareRoot>::GetInstance()},
        {9, identity, identity},
        {10, TFunction<&NormExp1>::GetInstance(), TFunction<&NormLog1>::GetInstance()},
        {11, TFunction<&NormExp2>::GetInstance(), TFunction<&NormLog2>::GetInstance()},
        {12, TFunction<&NormExp3>::GetInstance(), TFunction<&NormLog3>::GetInstance()},
        {13, identity, identity},
        {UINT_MAX, identity, identity},
    };
    for (const Row& row : rows) {
        // Reset for each row, so an output that is not written shows up as a mismatch and cannot
        // carry over from the previous row.
        IFunction* forward = nullptr;
        IFunction* inverse = nullptr;
        GetResponseCurveFunctions(row.curve, forward, inverse);
        EXPECT_EQ(forward, row.forward) << "curve " << row.curve;
        EXPECT_EQ(inverse, row.inverse) << "curve " << row.curve;
    }
}

#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

namespace {

using Zorvik::DataModel::Objects::CParamInfo;
using Zorvik::DataModel::Objects::MappedPositionToValue;
using Zorvik::DataModel::Objects::ValueToMappedPosition;

// The three fields a mapping reads.
struct CMappingSetting : Zorvik::Audio::Plugin::IMIDICCSetting {
    // Not explicit, so that the table below can write a setting as {6, 20, 60}.
    CMappingSetting(int curve, double min, double max) : curve(curve), min(min), max(max) {}
    void EnableMIDI(bool) override {}
    bool IsMIDIEnabled() const override { return false; }
    int GetType() const override { return 0; }
    void SetType(int) override {}
    int GetChannel() const override { return 0; }
    void SetChannel(int) override {}
    int GetNumber() const override { return 0; }
    void SetNumber(int) override {}
    void EnableAutomation(bool) override {}
    bool IsAutomationEnabled() const override { return true; }
    int GetCurve() const override { return curve; }
    void SetCurve(int) override {}
    double GetMin() const override { return min; }
    void SetMin(double) override {}
    double GetMax() const override { return max; }
    void SetMax(double) override {}
    Zorvik::Core::IEventProvider* GetChangedEvent() override { return nullptr; }

    int curve;
    double min;
    double max;
};

TEST(ParameterMapping, PositionsWithinTheSettingsRange)
{
    const CParamInfo info(2, 0.0, 100.0, 0.0);
    struct Row {
        const char* what;
        CMappingSetting setting;
        double value;
        double position;
    };
    // Linear rows follow (value - min) / (max - min). The reversed range needs no special case:
    // (50 - 60) / (20 - 60) is 0.25. For curve 8, 30 lies at 0.25 and its square root is 0.5. With
    // equal bounds the plain difference remains: 70 and 50 are 0.7 and 0.5 of the parameter's
    // range, so 0.2.
    const Row rows[] = {
        {"linear, inside the range", {6, 20, 60}, 40, 0.5},
        {"below the minimum", {6, 20, 60}, 10, 0.0},
        {"above the maximum", {6, 20, 60}, 80, 1.0},
        {"reversed range", {6, 60, 20}, 50, 0.25},
        {"square curve: square root of the linear position", {8, 20, 60}, 30, 0.5},
        {"square root curve: square of the linear position", {4, 20, 60}, 40, 0.25},
        {"minimum equal to maximum: no division", {6, 50, 50}, 70, 0.2},
        {"minimum equal to maximum, below", {6, 50, 50}, 30, 0.0},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(ValueToMappedPosition(info, row.setting, row.value), row.position, 1e-12) << row.what;
}

TEST(ParameterMapping, PositionToValueInvertsValueToPositionForEveryCurve)
{
    const CParamInfo info(2, -10.0, 10.0, 0.0);
    // Runs one past the last defined curve to include the identity fallback.
    for (int curve = 0; curve <= 13; ++curve) {
        const CMappingSetting setting(curve, -5, 5);
        // The values stay within -5 to 5 because anything outside is limited to position 0 or 1
        // and could not be recovered.
        for (double value : {-5.0, -2.5, 0.0, 1.0, 4.0, 5.0}) {
            const double position = ValueToMappedPosition(info, setting, value);
            EXPECT_NEAR(MappedPositionToValue(info, setting, position), value, 1e-9) << "curve " << curve << " value " << value;
        }
    }
    // Only the way from value to position is limited. Here -5 + 1.5 * 10 gives 10, beyond the
    // setting's maximum of 5.
    EXPECT_NEAR(MappedPositionToValue(info, CMappingSetting(6, -5, 5), 1.5), 10.0, 1e-12)
        << "positions are not limited";
}

} // namespace
