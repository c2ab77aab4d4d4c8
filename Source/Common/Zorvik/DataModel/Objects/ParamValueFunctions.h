#pragma once

// Value handling by parameter type code: 0 boolean, 1 integer, 2 real, 3 two-state
// (handled as boolean); any other code is handled as real.
namespace Zorvik::DataModel::Objects {

// Booleans snap to the nearer bound (half way and NaN give the minimum); integers round
// half away from zero; reals pass unchanged. Nothing is clamped to the range.
double QuantizeParamValue(double value, double min, double max, int type);

// The number format of the type: "%.0f" for booleans and integers, "%.2f" for reals.
const char* GetDefaultNumberFormat(int type);

// The type's default text, in the classic locale. text receives a new array-allocated text
// that the caller owns.
void FormatParamValue(double value, char*& text, int type);

// Reads the longest prefix that makes a number of the type (integers as 32-bit values);
// booleans also take "true", "yes", "false" and "no". value is written only on success.
bool TextToParamValue(const char* text, double& value, int type);

// Rounds to the given count of significant digits; digits <= 0 rounds to an integer.
// Zero, NaN and infinities come back unchanged.
double RoundToSignificantDigits(double value, int digits);

// Formats one double with a printf format into a buffer of size bytes, always
// zero-terminated and cut to fit, in the classic locale. The format must hold exactly one
// real conversion (see IsRealNumberFormat).
void PrintRealNumber(char* buffer, int size, const char* format, double value);

// True when the format holds exactly one conversion, of a double ('f', 'e', 'g', 'E' or 'G',
// with flags, a width and a precision of at most three digits each), and otherwise only
// literal text and "%%".
bool IsRealNumberFormat(const char* format);

} // namespace Zorvik::DataModel::Objects
