#include "Zorvik/Math/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>

namespace Zorvik::Math::FunctionsLibrary {

namespace {

// Sign factor of the symmetric curves: a NaN counts as negative (the result is NaN anyway).
double SignOf(double v)
{
    return v >= 0.0 ? 1.0 : -1.0;
}

// Truncates toward zero through a 64-bit integer; false when x is NaN, infinite
// or its truncation does not fit, so callers can hand x back unchanged.
bool TruncateTo64(double x, std::int64_t& truncated)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(x >= -limit && x < limit))
        return false;
    truncated = static_cast<std::int64_t>(x);
    return true;
}

// x truncated toward zero when that drops a fraction; false when x is whole or cannot be
// truncated, and is then its own ceiling and floor.
bool DropFraction(double x, double& truncated)
{
    std::int64_t t;
    if (!TruncateTo64(x, t))
        return false;
    truncated = static_cast<double>(t);
    return truncated != x;
}

bool IsZeroOrNaN(double v)
{
    return v == 0.0 || std::isnan(v);
}

} // namespace

double Abs(double x) { return std::fabs(x); }

double Ceil(double x)
{
    double truncated;
    if (!DropFraction(x, truncated))
        return x;
    return x > 0.0 ? truncated + 1.0 : truncated;
}

double Cos(double x) { return std::cos(x); }
double Cosh(double x) { return std::cosh(x); }
double Exp(double x) { return std::exp(x); }

double Floor(double x)
{
    double truncated;
    if (!DropFraction(x, truncated))
        return x;
    return x > 0.0 ? truncated : truncated - 1.0;
}

double FromdB(double x) { return std::pow(10.0, x * 0.05); }
double Identity(double x) { return x; }
double Log(double x) { return std::log(x); }
double Negate(double x) { return -x; }

double NormExp(double x) { return std::exp(x * 0.6931471805599453) - 1.0; }
double NormExp1(double x) { return (std::exp(std::log(11.0) * x) - 1.0) * 0.1; }
double NormExp2(double x) { return (std::exp(std::log(101.0) * x) - 1.0) * 0.01; }
double NormExp3(double x) { return (std::exp(std::log(1001.0) * x) - 1.0) * 0.001; }

double NormLog(double x) { return std::log(x + 1.0) * 1.4426950408889634; }
double NormLog1(double x) { return std::log(x * 10.0 + 1.0) / std::log(11.0); }
double NormLog2(double x) { return std::log(x * 100.0 + 1.0) / std::log(101.0); }
double NormLog3(double x) { return std::log(x * 1000.0 + 1.0) / std::log(1001.0); }

double NormSymSquare(double x)
{
    const double d = x - 0.5;
    const double q = d * d * SignOf(d);
    return (q + q) + 0.5;
}

double NormSymSquareRoot(double x)
{
    const double d = (x - 0.5) * 0.5;
    const double s = SignOf(d);
    return std::sqrt(s * d) * s + 0.5;
}

double Not(double x) { return IsZeroOrNaN(x) ? 1.0 : 0.0; }

// Halves go away from zero. From 2^52 on every double is whole, and adding a half there
// would round to the even neighbour first; NaN and infinities are meaningless to round:
// all of them come back unchanged.
double Round(double x)
{
    if (std::fabs(x) >= 4503599627370496.0) {
        return x;
    }
    std::int64_t t;
    if (!TruncateTo64(x > 0.0 ? x + 0.5 : x - 0.5, t))
        return x;
    return static_cast<double>(t);
}

double SignedSquare(double x) { return (x * x) * SignOf(x); }

double SignedSquareRoot(double x)
{
    const double s = SignOf(x);
    return std::sqrt(s * x) * s;
}

double Sin(double x) { return std::sin(x); }
double Sinh(double x) { return std::sinh(x); }
double Square(double x) { return x * x; }
double SquareRoot(double x) { return std::sqrt(x > 0.0 ? x : 0.0); }
double Tan(double x) { return std::tan(x); }
double Tanh(double x) { return std::tanh(x); }
double TodB(double x) { return std::log10(x) * 20.0; }

double Normalize(double x, double min, double max)
{
    if (max == min || std::isnan(max) || std::isnan(min))
        return x - min;
    return (x - min) / (max - min);
}

double Denormalize(double x, double min, double max) { return (max - min) * x + min; }

double And(double x, double y) { return !IsZeroOrNaN(x) && !IsZeroOrNaN(y) ? 1.0 : 0.0; }
double Average(double x, double y) { return (x + y) * 0.5; }
double Difference(double x, double y) { return x - y; }
double Distance(double x, double y) { return std::fabs(x - y); }
double Division(double x, double y) { return x / y; }
double Equality(double x, double y) { return x == y || std::isunordered(x, y) ? 1.0 : 0.0; }
double GreaterThan(double x, double y) { return x > y ? 1.0 : 0.0; }
double GreaterThanEqual(double x, double y) { return x >= y ? 1.0 : 0.0; }
double LowerThan(double x, double y) { return x < y ? 1.0 : 0.0; }
double LowerThanEqual(double x, double y) { return x <= y ? 1.0 : 0.0; }
double Max(double x, double y) { return x > y ? x : y; }
double Min(double x, double y) { return x < y ? x : y; }
double Module(double x, double y) { return std::sqrt(x * x + y * y); }
double Modulo(double x, double y) { return std::fmod(x, y); }
double NotEqual(double x, double y) { return 1.0 - Equality(x, y); }
double Or(double x, double y) { return !IsZeroOrNaN(x) || !IsZeroOrNaN(y) ? 1.0 : 0.0; }
double Power(double x, double y) { return std::pow(x, y); }
double Product(double x, double y) { return x * y; }
double Sum(double x, double y) { return x + y; }
double X(double x, double) { return x; }
double Y(double, double y) { return y; }

} // namespace Zorvik::Math::FunctionsLibrary
