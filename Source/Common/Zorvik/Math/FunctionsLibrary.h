#pragma once

// The plain functions behind every library function object. They check nothing:
// NaN, infinities and signed zeros pass through as IEEE arithmetic gives them,
// except where a function says otherwise.
namespace Zorvik::Math::FunctionsLibrary {

// One argument.
double Abs(double x);
double Ceil(double x);
double Cos(double x);
double Cosh(double x);
double Exp(double x);
double Floor(double x);
double FromdB(double x);
double Identity(double x);
double Log(double x);
double Negate(double x);
double NormExp(double x);
double NormExp1(double x);
double NormExp2(double x);
double NormExp3(double x);
double NormLog(double x);
double NormLog1(double x);
double NormLog2(double x);
double NormLog3(double x);
double NormSymSquare(double x);
double NormSymSquareRoot(double x);
double Not(double x);
double Round(double x);
double SignedSquare(double x);
double SignedSquareRoot(double x);
double Sin(double x);
double Sinh(double x);
double Square(double x);
double SquareRoot(double x);
double Tan(double x);
double Tanh(double x);
double TodB(double x);

// Ranges: Normalize maps [min, max] onto [0, 1] and never divides by zero;
// Denormalize maps [0, 1] back onto [min, max].
double Normalize(double x, double min, double max);
double Denormalize(double x, double min, double max);

// Two arguments. Logic and comparisons give exactly 1.0 or +0.0; the equality
// tests count a NaN operand as equal, the ordered comparisons as false.
double And(double x, double y);
double Average(double x, double y);
double Difference(double x, double y);
double Distance(double x, double y);
double Division(double x, double y);
double Equality(double x, double y);
double GreaterThan(double x, double y);
double GreaterThanEqual(double x, double y);
double LowerThan(double x, double y);
double LowerThanEqual(double x, double y);
double Max(double x, double y);
double Min(double x, double y);
double Module(double x, double y);
double Modulo(double x, double y);
double NotEqual(double x, double y);
double Or(double x, double y);
double Power(double x, double y);
double Product(double x, double y);
double Sum(double x, double y);
double X(double x, double y);
double Y(double x, double y);

} // namespace Zorvik::Math::FunctionsLibrary
