/*
 * Turns what a script says about one of its parameters into settings on the host's CParamInfo. The
 * script's format text is checked character by character before it becomes part of a printf-style
 * format. Value names win over a format, and a refused format leaves the value-to-text setting as
 * it was.
 */
#include "PluginsFilters/QuilloryScriptDescriptions.h"

#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"

#include <cmath>

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

// Up to two digits; true when no more follow.
bool SkipFormatDigits(const char*& p)
{
    for (int digits = 0; *p >= '0' && *p <= '9'; ++p)
    {
        // The third digit fails: "12" passes, "123" does not.
        if (++digits > 2)
            return false;
    }
    return true;
}

bool IsWholeNumber(double value)
{
    // floor leaves an infinity equal to itself, so finiteness is tested first.
    return std::isfinite(value) && std::floor(value) == value;
}

// The value of the first value name: the minimum as an integer (0 when it is not a number).
int ToFirstEnumValue(double min)
{
    if (!std::isfinite(min))
        return 0;
    // Clamped before the cast, because converting an out-of-range double to int is undefined;
    // fractions are cut toward zero.
    return static_cast<int>(std::fmax(-2147483648.0, std::fmin(2147483647.0, min)));
}

} // namespace

bool IsAcceptedScriptValueFormat(const char* format)
{
    if (format == nullptr)
        return false;
    const char* p = format;
    // Leading zeros count as flags, not width digits: in "05.1" the loop takes "0", then 5 is the
    // width and 1 the precision.
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
        ++p;
    if (!SkipFormatDigits(p))
        return false;
    if (*p == '.')
    {
        ++p;
        if (!SkipFormatDigits(p))
            return false;
    }
    return *p == '\0';
}

void ApplyScriptDescription(const ParameterDescription& description, Zorvik::DataModel::Objects::CParamInfo& info)
{
    if (description.hasRange)
    {
        info.SetPositionMapper(nullptr, 0);
        info.SetMin(description.min);
        info.SetMax(description.max);
        info.SetDefaultValue(description.defaultValue);
        const double span = std::fabs(description.max - description.min);
        // The type changes only when the steps land on each whole number: 0 to 10 with 11 steps
        // gives type 1, 0 to 1 with 2 steps gives type 0, and 0 to 1 with 11 steps keeps the old
        // type.
        if (description.steps != 0 && IsWholeNumber(description.min) && IsWholeNumber(description.max) &&
            description.steps == span + 1.0)
            info.SetType(span == 1.0 ? 0 : 1);
    }
    else
    {
        // The host parameter stays a percentage of the script's 0 to 1.
        info.SetDefaultValue(description.defaultValue * 100.0);
    }
    info.SetName(description.name.GetString());
    info.SetUnit(description.unit.GetString());
    if (description.enums.GetLength() > 0)
    {
        info.SetValueToText(new Zorvik::DataModel::Objects::CEnumToText(description.enums.GetString(),
                                                                        ToFirstEnumValue(description.min)),
                            1);
    }
    else if (description.format.GetLength() > 0 && IsAcceptedScriptValueFormat(description.format.GetString()))
    {
        // A format of "+.2" becomes "%+.2f", with exactly one conversion, for a double.
        CCharString numberFormat("%");
        numberFormat.Append(description.format);
        numberFormat.Append("f");
        info.SetValueToText(
            new Zorvik::DataModel::Objects::CParamValueToText(numberFormat.GetString(), false, "{value}"), 1);
    }
}

} // namespace PluginsFilters
