/*
 * Rounds, prints and parses parameter values by type code, and checks number formats before they
 * are used for printing. Printing goes through one function that holds the classic locale, so the
 * decimal sign does not depend on the user's settings. The format check accepts just what that
 * function can serve with its single double argument.
 */
#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include "Zorvik/CoreUtilities/CClassicLocaleScope.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Zorvik::DataModel::Objects {

namespace {

bool IsBooleanType(int type)
{
    return type == 0 || type == 3;
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Skips at most three digits; false when there are more.
bool SkipNumber(const char*& p)
{
    int digits = 0;
    for (; IsDigit(*p); ++p)
        ++digits;
    return digits <= 3;
}

} // namespace

double QuantizeParamValue(double value, double min, double max, int type)
{
    // For 0..10 the threshold is 5: a value of 5 gives 0 and 5.1 gives 10.
    if (IsBooleanType(type))
        return value - min > (max - min) * 0.5 ? max : min;
    if (type != 1 || value == 0.0 || std::isnan(value))
        return value;
    // Past 2^63 every double is an integer already.
    if (!(std::fabs(value) < 9223372036854775808.0))
        return value;
    // Negative values are rounded as their mirror image, so -2.5 gives -3; a plain floor(value +
    // 0.5) would give -2.
    return value > 0.0 ? std::floor(value + 0.5) : -std::floor(-value + 0.5);
}

const char* GetDefaultNumberFormat(int type)
{
    return IsBooleanType(type) || type == 1 ? "%.0f" : "%.2f";
}

void FormatParamValue(double value, char*& text, int type)
{
    // The largest double has 309 digits before the point, so it fits with sign, decimals and
    // terminator.
    char buffer[512];
    PrintRealNumber(buffer, sizeof buffer, GetDefaultNumberFormat(type), value);
    text = CoreUtilities::StrDuplicate(buffer);
}

bool TextToParamValue(const char* text, double& value, int type)
{
    if (text == nullptr)
        return false;
    if (type == 1 || IsBooleanType(type)) {
        int integer = 0;
        if (CoreUtilities::StrToInt(text, integer, 10) > 0) {
            value = integer;
            return true;
        }
        if (!IsBooleanType(type))
            return false;
        // Words are tried only after no number could be read, and must match whole and in lower
        // case.
        if (std::strcmp(text, "true") == 0 || std::strcmp(text, "yes") == 0) {
            value = 1.0;
            return true;
        }
        if (std::strcmp(text, "false") == 0 || std::strcmp(text, "no") == 0) {
            value = 0.0;
            return true;
        }
        return false;
    }
    double real = 0.0;
    if (CoreUtilities::StrToDouble(text, real) == 0)
        return false;
    value = real;
    return true;
}

double RoundToSignificantDigits(double value, int digits)
{
    if (value == 0.0 || !std::isfinite(value))
        return value;
    // The logarithm below needs a positive value; mirroring also rounds halves away from zero.
    if (value < 0.0)
        return -RoundToSignificantDigits(-value, digits);
    if (digits <= 0)
        return std::floor(value + 0.5);
    // The count of digits before the decimal point; negative for values below 0.1, so that
    // leading zeros after the point do not count as significant.
    const double integerDigits = std::floor(std::log10(value) + 1.0);
    // 1234.5 to 3 digits has 4 integer digits, so power is -1, the unit is 10 and the result 1230.
    // 0.01234 to 2 digits has -1, so power is 3, the scale 1000 and the result 0.012.
    const double power = digits - integerDigits;
    // Exact powers of ten on both sides keep the result as close as the double allows.
    if (power >= 0.0) {
        const double scale = std::pow(10.0, power);
        const double scaled = value * scale;
        // When scaling overflows, the value is returned unrounded rather than as infinity or NaN.
        return std::isfinite(scaled) ? std::floor(scaled + 0.5) / scale : value;
    }
    const double unit = std::pow(10.0, -power);
    return std::isfinite(unit) ? std::floor(value / unit + 0.5) * unit : value;
}

void PrintRealNumber(char* buffer, int size, const char* format, double value)
{
    if (size <= 0)
        return;
    const CoreUtilities::CClassicLocaleScope classic;
    // A negative result means that formatting failed, so the buffer is made an empty text; text
    // that is too long is cut by snprintf itself.
    if (std::snprintf(buffer, static_cast<size_t>(size), format, value) < 0)
        buffer[0] = '\0';
}

bool IsRealNumberFormat(const char* format)
{
    if (format == nullptr)
        return false;
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        // No digits at all also pass, so both "%f" and "%.f" are accepted.
        if (!SkipNumber(p))
            return false;
        if (*p == '.') {
            ++p;
            if (!SkipNumber(p))
                return false;
        }
        // The end is tested separately because strchr also finds the terminating zero, which would
        // let a format ending in "%" through.
        if (*p == '\0' || std::strchr("feEgG", *p) == nullptr)
            return false;
        ++conversions;
    }
    // A second conversion would make snprintf read an argument that is not passed.
    return conversions == 1;
}

} // namespace Zorvik::DataModel::Objects
