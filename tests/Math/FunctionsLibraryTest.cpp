/*
 * Runs the library's numeric functions over tables of inputs and expected results, with the weight
 * on signed zeros, NaN, infinities and very large values. Results are compared bit for bit unless
 * a row allows a tolerance. Response curves and their inverses are also checked against each other
 * across the range 0 to 1. Many rows pin behaviour that differs from the standard math functions,
 * so replacing a function with its standard namesake can break them.
 */
#include "Zorvik/Math/FunctionsLibrary.h"

#include "Math/DoubleMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Zorvik::Math {
namespace {

using Testing::SameDouble;
namespace L = FunctionsLibrary;

using Testing::inf;
using Testing::nan;

// Plain function pointers let one loop run the whole library, and the text names the failing row.
struct UnaryCase {
    const char* what;
    double (*f)(double);
    double x;
    double expected;
    double tolerance; // 0: bit-exact, signed zeros included
};

const UnaryCase unaryCases[] = {
    {"Abs clears the sign of -0", L::Abs, -0.0, 0.0, 0},
    {"Abs keeps NaN", L::Abs, nan, nan, 0},
    {"Abs of -inf", L::Abs, -inf, inf, 0},
    {"Ceil of a negative above -1 is +0", L::Ceil, -0.5, 0.0, 0},
    {"Ceil of 1.2", L::Ceil, 1.2, 2.0, 0},
    {"Ceil of -1.5 goes toward zero", L::Ceil, -1.5, -1.0, 0},
    {"Ceil keeps a whole -0", L::Ceil, -0.0, -0.0, 0},
    {"Ceil of a value past 64 bits is the value", L::Ceil, 1e300, 1e300, 0},
    {"Ceil of NaN", L::Ceil, nan, nan, 0},
    {"Ceil of -inf", L::Ceil, -inf, -inf, 0},
    {"Floor of 0.5 is +0", L::Floor, 0.5, 0.0, 0},
    {"Floor of -0.5 is -1", L::Floor, -0.5, -1.0, 0},
    {"Floor of 2.7", L::Floor, 2.7, 2.0, 0},
    {"Floor of NaN", L::Floor, nan, nan, 0},
    {"Floor of -1e300", L::Floor, -1e300, -1e300, 0},
    {"Cos of 0", L::Cos, 0.0, 1.0, 0},
    {"Cosh of 0", L::Cosh, 0.0, 1.0, 0},
    {"Exp of 1", L::Exp, 1.0, 2.718281828459045, 1e-15},
    {"Exp of -inf", L::Exp, -inf, 0.0, 0},
    {"FromdB of 0 is unity gain", L::FromdB, 0.0, 1.0, 0},
    {"FromdB of 20 is 10", L::FromdB, 20.0, 10.0, 1e-14},
    {"FromdB of -6", L::FromdB, -6.0, 0.5011872336272722, 1e-15},
    {"FromdB of -inf is 0", L::FromdB, -inf, 0.0, 0},
    {"Identity keeps NaN", L::Identity, nan, nan, 0},
    {"Identity keeps -0", L::Identity, -0.0, -0.0, 0},
    {"Log of 0 is -inf", L::Log, 0.0, -inf, 0},
    {"Log of a negative is NaN", L::Log, -1.0, nan, 0},
    {"Negate of 0 is -0", L::Negate, 0.0, -0.0, 0},
    {"Negate of -3", L::Negate, -3.0, 3.0, 0},
    {"NormExp of 0.5", L::NormExp, 0.5, 0.41421356237309503, 1e-15},
    {"NormExp1 of 0.5", L::NormExp1, 0.5, 0.23166247903554, 1e-12},
    {"NormLog of 0.5", L::NormLog, 0.5, 0.5849625007211562, 1e-15},
    {"NormLog1 of 0.5", L::NormLog1, 0.5, 0.7472217363092246, 1e-12},
    {"NormLog3 of 0.5", L::NormLog3, 0.5, 0.8998, 1e-4},
    {"NormSymSquare of 0.25", L::NormSymSquare, 0.25, 0.375, 0},
    {"NormSymSquare of 0.75", L::NormSymSquare, 0.75, 0.625, 0},
    {"NormSymSquare of 0.5", L::NormSymSquare, 0.5, 0.5, 0},
    {"NormSymSquareRoot of 0.375", L::NormSymSquareRoot, 0.375, 0.25, 0},
    {"NormSymSquareRoot of 0.75", L::NormSymSquareRoot, 0.75, 0.8535533905932737, 1e-15},
    {"Not of 0", L::Not, 0.0, 1.0, 0},
    {"Not of -0", L::Not, -0.0, 1.0, 0},
    {"Not of NaN counts as zero", L::Not, nan, 1.0, 0},
    {"Not of a tiny value", L::Not, 1e-300, 0.0, 0},
    {"Round of 2.5 goes away from zero", L::Round, 2.5, 3.0, 0},
    {"Round of -2.5 goes away from zero", L::Round, -2.5, -3.0, 0},
    {"Round of 0", L::Round, 0.0, 0.0, 0},
    {"Round of the double below 0.5 (x + 0.5 is exactly 1)", L::Round, 0.49999999999999994, 1.0, 0},
    {"Round of -0.3 is +0", L::Round, -0.3, 0.0, 0},
    {"Round beyond 32 bits", L::Round, 3e9, 3e9, 0},
    {"Round of -3e9 - 0.5", L::Round, -3000000000.5, -3000000001.0, 0},
    {"Round of a value past 64 bits is the value", L::Round, 1e300, 1e300, 0},
    {"Round of an odd integer above 2^52 is itself", L::Round, 4503599627370497.0, 4503599627370497.0, 0},
    {"Round of the largest odd integer below 2^53", L::Round, 9007199254740991.0, 9007199254740991.0, 0},
    {"Round of a negative odd integer above 2^52", L::Round, -4503599627370497.0, -4503599627370497.0, 0},
    {"Round of the last half below 2^52", L::Round, 4503599627370495.5, 4503599627370496.0, 0},
    {"Round of NaN is NaN", L::Round, nan, nan, 0},
    {"Round of -inf", L::Round, -inf, -inf, 0},
    {"SignedSquare of -3", L::SignedSquare, -3.0, -9.0, 0},
    {"SignedSquareRoot of -4", L::SignedSquareRoot, -4.0, -2.0, 0},
    {"SignedSquareRoot of 9", L::SignedSquareRoot, 9.0, 3.0, 0},
    {"Sin of 0 keeps -0", L::Sin, -0.0, -0.0, 0},
    {"Sinh of 0", L::Sinh, 0.0, 0.0, 0},
    {"Square of -3", L::Square, -3.0, 9.0, 0},
    {"SquareRoot of -1 is +0", L::SquareRoot, -1.0, 0.0, 0},
    {"SquareRoot of -0 is +0", L::SquareRoot, -0.0, 0.0, 0},
    {"SquareRoot of NaN is +0", L::SquareRoot, nan, 0.0, 0},
    {"SquareRoot of 16", L::SquareRoot, 16.0, 4.0, 0},
    {"Tan of 0", L::Tan, 0.0, 0.0, 0},
    {"Tanh of inf", L::Tanh, inf, 1.0, 0},
    {"TodB of 0 is -inf", L::TodB, 0.0, -inf, 0},
    {"TodB of -1 is NaN", L::TodB, -1.0, nan, 0},
    {"TodB of 0.5", L::TodB, 0.5, -6.020599913279624, 1e-13},
    {"TodB of 10", L::TodB, 10.0, 20.0, 0},
};

TEST(FunctionsLibraryTest, OneArgumentFunctionsGiveTheTableValues)
{
    for (const auto& c : unaryCases) {
        const double actual = c.f(c.x);
        // Rows with zero tolerance need the bit comparison, because a check on the difference
        // fails for two NaNs and cannot tell -0 from +0.
        if (c.tolerance == 0)
            EXPECT_TRUE(SameDouble(actual, c.expected)) << c.what;
        else
            EXPECT_NEAR(actual, c.expected, c.tolerance) << c.what;
    }
}

// Neither direction is privileged: the test applies the two functions in both orders, so swapping
// them in a row changes nothing.
struct InversePair {
    const char* name;
    double (*forward)(double);
    double (*inverse)(double);
};

const InversePair inversePairs[] = {
    {"NormExp / NormLog", L::NormExp, L::NormLog},
    {"NormExp1 / NormLog1", L::NormExp1, L::NormLog1},
    {"NormExp2 / NormLog2", L::NormExp2, L::NormLog2},
    {"NormExp3 / NormLog3", L::NormExp3, L::NormLog3},
    {"NormSymSquare / NormSymSquareRoot", L::NormSymSquare, L::NormSymSquareRoot},
};

TEST(FunctionsLibraryTest, ResponsePairsMapTheUnitRangeOntoItselfAndInvertEachOther)
{
    for (const auto& p : inversePairs) {
        for (auto f : {p.forward, p.inverse}) {
            // Both functions of a pair must keep the ends 0 and 1 in place, with room only for
            // rounding.
            EXPECT_NEAR(f(0.0), 0.0, 1e-15) << p.name;
            EXPECT_NEAR(f(1.0), 1.0, 1e-15) << p.name;
        }
        for (int i = 0; i <= 20; ++i) {
            // Dividing the index gives 0, 0.05 and so on up to exactly 1, without the error that
            // repeated addition of 0.05 would build up.
            const double x = i / 20.0;
            // Checking both orders catches a function that undoes its partner on one side only.
            // The tolerance absorbs the rounding of two chained calls.
            EXPECT_NEAR(p.inverse(p.forward(x)), x, 1e-12) << p.name << " at " << x;
            EXPECT_NEAR(p.forward(p.inverse(x)), x, 1e-12) << p.name << " at " << x;
        }
    }
    // The midpoint is where the symmetric curve crosses the diagonal, and there the result has to
    // be exact.
    EXPECT_TRUE(SameDouble(L::NormSymSquareRoot(0.5), 0.5));
}

TEST(FunctionsLibraryTest, RangeFunctions)
{
    // The width is 0, so the function returns 5 - 2 = 3 without dividing; a division would give
    // infinity.
    EXPECT_TRUE(SameDouble(L::Normalize(5, 2, 2), 3.0)) << "an empty range gives x - min";
    EXPECT_TRUE(SameDouble(L::Normalize(3, 2, 4), 0.5));
    // The NaN comes from subtracting the minimum, not from a division.
    EXPECT_TRUE(SameDouble(L::Normalize(3, nan, 4), nan)) << "a NaN bound never divides";
    // A NaN maximum is handled like an empty range, which leaves 3 - 2 = 1.
    EXPECT_TRUE(SameDouble(L::Normalize(3, 2, nan), 1.0)) << "a NaN bound gives x - min";
    EXPECT_TRUE(SameDouble(L::Denormalize(0.5, 2, 4), 3.0));
    // Here -7 maps to 0.15 of the range and back, and the round trip has to restore it bit for
    // bit.
    EXPECT_TRUE(SameDouble(L::Denormalize(L::Normalize(-7, -10, 10), -10, 10), -7.0));
}

// There is no tolerance field, so each expected value has to be exact, including the sign of a
// zero.
struct BinaryCase {
    const char* what;
    double (*f)(double, double);
    double x;
    double y;
    double expected;
};

// NaN follows the library's own rules here. And and Or count it as 0, Equality calls it equal to 1
// although IEEE comparison says otherwise, and the ordering functions return 0. Max and Min return
// the second operand when the comparison fails, so Max of NaN and 3 is 3 but Max of 3 and NaN is
// NaN, and their operands cannot be swapped freely. Module squares its inputs directly: 1e200
// squared overflows to infinity, which std::hypot would avoid. Modulo takes its sign from x.
const BinaryCase binaryCases[] = {
    {"And of NaN and 1: NaN counts as 0", L::And, nan, 1, 0},
    {"And of -0 and 1", L::And, -0.0, 1, 0},
    {"And of 2 and -3", L::And, 2, -3, 1},
    {"Or of NaN and 0", L::Or, nan, 0, 0},
    {"Or of NaN and NaN", L::Or, nan, nan, 0},
    {"Or of NaN and 2", L::Or, nan, 2, 1},
    {"Or of 0 and -3", L::Or, 0, -3, 1},
    {"Average of 1 and 2", L::Average, 1, 2, 1.5},
    {"Difference of 2 and 5", L::Difference, 2, 5, -3},
    {"Distance of 2 and 5", L::Distance, 2, 5, 3},
    {"Distance of equal values is +0", L::Distance, -1, -1, 0.0},
    {"Division of 1 by 0", L::Division, 1, 0, inf},
    {"Division of -1 by 0", L::Division, -1, 0, -inf},
    {"Division of 1 by -0", L::Division, 1, -0.0, -inf},
    {"Division of 0 by 0", L::Division, 0, 0, nan},
    {"Equality of NaN and 1 counts as equal", L::Equality, nan, 1, 1},
    {"Equality of -0 and +0", L::Equality, -0.0, 0.0, 1},
    {"Equality of 1 and 2", L::Equality, 1, 2, 0},
    {"NotEqual of NaN and 1", L::NotEqual, nan, 1, 0},
    {"NotEqual of 1 and 2", L::NotEqual, 1, 2, 1},
    {"NotEqual of 2 and 2 is +0", L::NotEqual, 2, 2, 0.0},
    {"GreaterThan with NaN", L::GreaterThan, nan, 1, 0},
    {"GreaterThan of 2 and 1", L::GreaterThan, 2, 1, 1},
    {"GreaterThanEqual with NaN", L::GreaterThanEqual, 1, nan, 0},
    {"GreaterThanEqual of equal values", L::GreaterThanEqual, 1, 1, 1},
    {"LowerThan with NaN", L::LowerThan, nan, 1, 0},
    {"LowerThan of 1 and 2", L::LowerThan, 1, 2, 1},
    {"LowerThanEqual with NaN", L::LowerThanEqual, 1, nan, 0},
    {"LowerThanEqual of 2 and 1", L::LowerThanEqual, 2, 1, 0},
    {"Max of NaN and 3 gives the second", L::Max, nan, 3, 3},
    {"Max of 3 and NaN gives the second", L::Max, 3, nan, nan},
    {"Max of -0 and +0 gives the second", L::Max, -0.0, 0.0, 0.0},
    {"Max of +0 and -0 gives the second", L::Max, 0.0, -0.0, -0.0},
    {"Max of 4 and 3", L::Max, 4, 3, 4},
    {"Min of NaN and 3", L::Min, nan, 3, 3},
    {"Min of 3 and NaN", L::Min, 3, nan, nan},
    {"Min of 2 and 3", L::Min, 2, 3, 2},
    {"Module of 3 and 4", L::Module, 3, 4, 5},
    {"Module overflows without scaling", L::Module, 1e200, 1e200, inf},
    {"Modulo of -7 and 3 keeps the sign of x", L::Modulo, -7, 3, -1},
    {"Modulo of 7 and -3", L::Modulo, 7, -3, 1},
    {"Modulo of 7 and 0", L::Modulo, 7, 0, nan},
    {"Power of 2 and 10", L::Power, 2, 10, 1024},
    {"Power of 0 and -1", L::Power, 0, -1, inf},
    {"Product of 3 and -2", L::Product, 3, -2, -6},
    {"Product of 0 and inf", L::Product, 0, inf, nan},
    {"Sum of 1 and 2", L::Sum, 1, 2, 3},
    {"Sum of -0 and -0", L::Sum, -0.0, -0.0, -0.0},
    {"X of (1, 2)", L::X, 1, 2, 1},
    {"Y of (1, 2)", L::Y, 1, 2, 2},
    {"X of (NaN, 2)", L::X, nan, 2, nan},
};

TEST(FunctionsLibraryTest, TwoArgumentFunctionsGiveTheTableValues)
{
    // The arguments go in as x, then y; rows such as Difference, Division and Modulo would fail if
    // the order changed.
    for (const auto& c : binaryCases)
        EXPECT_TRUE(SameDouble(c.f(c.x, c.y), c.expected)) << c.what;
}

} // namespace
} // namespace Zorvik::Math
