/*
 * Turns a number into text through a template and a number format, and reads such text back.
 * ValueToText copies plain text and hands placeholders to the virtual AppendPlaceholder, which
 * derived classes extend; FormatNumber then rounds, scales, prints and trims in that order.
 * TextToValue reverses the scaling when unit prefixes are on. The setters notify listeners on a
 * change, and number formats from callers are checked before they are stored.
 */
#include "Zorvik/DataModel/Objects/CParamValueToText.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Zorvik::DataModel::Objects {

namespace {

const char* const kFallbackNumberFormat = "%.2f";

// A rejected format is replaced rather than reported, so the caller gets two decimals instead of
// an error.
const char* CheckedNumberFormat(const char* format)
{
    return IsRealNumberFormat(format) ? format : kFallbackNumberFormat;
}

// Unit-prefix letters by power of 1000, from 10^-12 to 10^12.
struct UnitPrefix {
    int exponent;
    char letter;
    double factor;
};

// Exponent 0 has no entry, so numbers from 1 up to 1000 are printed without a letter. The same
// holds beyond the ends of the table.
const UnitPrefix kUnitPrefixes[] = {
    {-4, 'p', 1e-12}, {-3, 'n', 1e-9}, {-2, 'u', 1e-6}, {-1, 'm', 1e-3},
    {1, 'k', 1e3},    {2, 'M', 1e6},   {3, 'G', 1e9},   {4, 'T', 1e12},
};

const UnitPrefix* FindPrefixByExponent(int exponent)
{
    for (const UnitPrefix& prefix : kUnitPrefixes) {
        if (prefix.exponent == exponent)
            return &prefix;
    }
    return nullptr;
}

// Case matters: 'm' divides by a thousand, 'M' multiplies by a million.
const UnitPrefix* FindPrefixByLetter(char letter)
{
    for (const UnitPrefix& prefix : kUnitPrefixes) {
        if (prefix.letter == letter)
            return &prefix;
    }
    return nullptr;
}

// Removes the zeros that end the mantissa from index keep + 1 on, then a point or comma
// left at its end; an exponent ("e+10") stays as it is.
void DropTrailingZeros(char* text, int keep)
{
    const size_t length = std::strlen(text);
    // Without a point or comma the zeros belong to the number itself: "100" must not become "1".
    if (std::strpbrk(text, ".,") == nullptr)
        return;
    const size_t mantissaEnd = std::strcspn(text, "eE");
    size_t end = mantissaEnd;
    // With keep 0, "2.00" loses both zeros and then the point, giving "2". With keep 3, "1.5000"
    // loses the zeros at indices 5 and 4 and stays "1.50", which still shows three digits.
    while (end > 0 && end - 1 >= static_cast<size_t>(keep) + 1 && text[end - 1] == '0')
        --end;
    if (end > 0 && (text[end - 1] == '.' || text[end - 1] == ','))
        --end;
    // Closes the gap before the exponent, so "1.50e+10" becomes "1.5e+10". The ranges may overlap,
    // hence memmove; the extra 1 carries the terminator along.
    std::memmove(text + end, text + mantissaEnd, length - mantissaEnd + 1);
}

// Takes the new value of a setting and tells the listeners, when it differs from the old.
template <class T, class V>
void ChangeSetting(T& setting, const V& value, Core::CEventProvider& changed)
{
    if (setting == value)
        return;
    setting = value;
    changed.Notify();
}

} // namespace

CParamValueToText::CParamValueToText(const char* numberFormat, bool valueSuffix, const char* textTemplate)
    : m_textTemplate(textTemplate), m_numberFormat(CheckedNumberFormat(numberFormat)), m_valueSuffix(valueSuffix)
{
}

CParamValueToText::CParamValueToText(const CParamValueToText& other)
    : IParamValueToText(other),
      m_textTemplate(other.m_textTemplate),
      m_numberFormat(other.m_numberFormat),
      m_valueSuffix(other.m_valueSuffix),
      m_significantDigits(other.m_significantDigits),
      m_dropTrailingZeros(other.m_dropTrailingZeros),
      m_addSpaceAfterValue(other.m_addSpaceAfterValue)
{
}

// Doubled opening braces give one literal brace, while a lone closing brace is plain text. With
// the format "%.1f" and the value 5, the template "{{x} {value}" gives "{x} 5.0". The text is a
// new array that the caller has to free with delete[].
void CParamValueToText::ValueToText(double value, char*& text) const
{
    Core::CCharString result;
    const char* source = m_textTemplate.GetString();
    const int length = m_textTemplate.GetLength();
    int i = 0;
    while (i < length) {
        if (source[i] != '{') {
            const int next = m_textTemplate.Find('{', i);
            const int end = next < 0 ? length : next;
            result.Append(source + i, end - i);
            i = end;
        } else if (source[i + 1] == '{') {
            result.Append("{");
            i += 2;
        } else {
            const int close = m_textTemplate.Find('}', i + 1);
            if (close < 0) {
                // An opening brace that is never closed is printed with everything after it, and
                // the scan ends.
                result.Append(source + i);
                break;
            }
            // A placeholder that nobody fills stays visible in the text, braces included.
            if (!AppendPlaceholder(source + i, close - i + 1, value, result))
                result.Append(source + i, close - i + 1);
            i = close + 1;
        }
    }
    text = result.Duplicate();
}

bool CParamValueToText::AppendPlaceholder(const char* placeholder, int length, double value,
                                          Core::CCharString& text) const
{
    if (length != 7 || std::strncmp(placeholder, "{value}", 7) != 0)
        return false;
    FormatNumber(value, text);
    return true;
}

// Tries the placeholder on a scratch text. The call is virtual, so names added by a derived class
// count as filled.
bool CParamValueToText::FillsPlaceholder(const char* placeholder) const
{
    Core::CCharString scratch;
    return AppendPlaceholder(placeholder, static_cast<int>(std::strlen(placeholder)), 0.0, scratch);
}

Core::CCharString CParamValueToText::ListUnfilledPlaceholders() const
{
    // The placeholders as ValueToText finds them.
    const char* source = m_textTemplate.GetString();
    // This scan has to follow the same brace rules as ValueToText; a change to one needs the same
    // change in the other.
    const int length = m_textTemplate.GetLength();
    std::vector<std::string> unfilled;
    for (int i = 0; i < length;) {
        if (source[i] != '{') {
            ++i;
        } else if (source[i + 1] == '{') {
            i += 2;
        } else {
            const int close = m_textTemplate.Find('}', i + 1);
            if (close < 0)
                break;
            std::string placeholder(source + i, static_cast<std::size_t>(close - i + 1));
            // Repeated names are listed once, in order of first appearance: "{a} {value} {b} {a}"
            // gives "{a}, {b}" when only "{value}" is filled.
            if (!FillsPlaceholder(placeholder.c_str()) &&
                std::find(unfilled.begin(), unfilled.end(), placeholder) == unfilled.end())
                unfilled.push_back(std::move(placeholder));
            i = close + 1;
        }
    }
    Core::CCharString list;
    for (const std::string& placeholder : unfilled) {
        if (list.GetLength() > 0)
            list.Append(", ");
        list.Append(placeholder.c_str());
    }
    return list;
}

void CParamValueToText::FormatNumber(double value, Core::CCharString& text) const
{
    // Rounding comes before the choice of prefix, because it can lift a value over a power of 1000
    // and so change the letter. Zero or fewer digits turn it off.
    if (m_significantDigits > 0)
        value = RoundToSignificantDigits(value, m_significantDigits);
    const UnitPrefix* prefix = nullptr;
    if (m_valueSuffix) {
        // Engineering notation: the printed number lies in [1, 1000) whenever a letter exists.
        const double magnitude = std::log10(value);
        // The logarithm of zero is infinite and that of a negative number is NaN, so both are
        // printed without a letter.
        if (std::isfinite(magnitude)) {
            // For 1500 the logarithm is about 3.18, a third of it rounds down to 1, and 'k' with
            // 1.5 results. For 0.02 it is about -1.7, which rounds down to -1 and gives 'm' with
            // 20. Rounding towards zero would miss the second case.
            prefix = FindPrefixByExponent(static_cast<int>(std::floor(magnitude / 3.0)));
            if (prefix != nullptr)
                value *= static_cast<double>(std::pow(10.0f, static_cast<float>(-3 * prefix->exponent)));
        }
    }
    char buffer[512];
    PrintRealNumber(buffer, sizeof buffer, m_numberFormat.GetString(), value);
    if (m_dropTrailingZeros && buffer[0] != '\0')
        DropTrailingZeros(buffer, m_significantDigits > 0 ? m_significantDigits : 0);
    text.Append(buffer);
    // The space goes between number and letter, as in "1.50 k", and is added even when no letter
    // follows.
    if (m_addSpaceAfterValue)
        text.Append(" ");
    // The letter is a single character without a terminator, so its length must be given.
    if (prefix != nullptr)
        text.Append(&prefix->letter, 1);
}

bool CParamValueToText::TextToValue(const char* text, double& value) const
{
    const bool parsed = TextToParamValue(text, value, 2);
    // Leaves before the text is walked when it holds no number.
    if (!parsed || !m_valueSuffix)
        return parsed;
    // The prefix follows the whole number, exponent included ("1.50e+00k").
    double number = 0.0;
    // The number is parsed again just to learn where it ends; the result comes from value. In
    // "1.50e+00k" eight characters are consumed and the letter is 'k', so 1.5 becomes 1500.
    const char* letter = text + CoreUtilities::StrToDouble(text, number);
    // Steps over the space that m_addSpaceAfterValue puts before the letter. An unknown letter
    // leaves the value unscaled.
    letter += std::strspn(letter, "0123456789.,+- ");
    if (const UnitPrefix* prefix = *letter != '\0' ? FindPrefixByLetter(*letter) : nullptr)
        value *= prefix->factor;
    return parsed;
}

IParamValueToText* CParamValueToText::Clone() const
{
    return new CParamValueToText(*this);
}

void CParamValueToText::SetTextTemplate(const char* textTemplate)
{
    ChangeSetting(m_textTemplate, textTemplate, m_changed);
}

void CParamValueToText::SetUseUnitPrefixes(bool use)
{
    ChangeSetting(m_valueSuffix, use, m_changed);
}

void CParamValueToText::SetDropTrailingZeros(bool drop)
{
    ChangeSetting(m_dropTrailingZeros, drop, m_changed);
}

void CParamValueToText::SetSignificantDigits(int digits)
{
    ChangeSetting(m_significantDigits, digits, m_changed);
}

void CParamValueToText::SetAddSpaceAfterValue(bool add)
{
    ChangeSetting(m_addSpaceAfterValue, add, m_changed);
}

void CParamValueToText::SetNumberFormat(const char* numberFormat)
{
    const char* checked = CheckedNumberFormat(numberFormat);
    // Compared after the check, so a rejected format counts as "%.2f" and causes no notification
    // if that is already in use.
    if (m_numberFormat == checked)
        return;
    m_numberFormat = checked;
    if (m_numberFormat.GetLength() >= 3)
        m_valueFormat = m_numberFormat.GetStringFrom(1);
    else
        m_valueFormat.Clear();
    if (!IsNumberFormatText(m_valueFormat.GetString()))
        m_valueFormat.Clear();
    m_changed.Notify();
}

void CParamValueToText::SetValueFormat(const char* valueFormat)
{
    const bool usable = valueFormat != nullptr && *valueFormat != '\0' && IsNumberFormatText(valueFormat);
    const char* effective = usable ? valueFormat : "";
    if (m_valueFormat == effective)
        return;
    if (usable) {
        m_valueFormat = effective;
        // Completes the text to a full specifier: ".3" becomes "%.3f".
        m_numberFormat.Format("%%%sf", effective);
    } else {
        m_valueFormat.Clear();
        m_numberFormat = "%.1f";
    }
    m_changed.Notify();
}

bool CParamValueToText::IsNumberFormatText(const char* text)
{
    // No text counts as acceptable here, so SetValueFormat tests for emptiness separately.
    if (text == nullptr || *text == '\0')
        return true;
    // The text must begin with a flag, a digit or a point, which keeps out a length letter or a
    // second percent sign at the front. The completed specifier then has to pass the full check.
    if (std::strchr(".#+- 0123456789", *text) == nullptr)
        return false;
    Core::CCharString format;
    format.Format("%%%sf", text);
    return IsRealNumberFormat(format.GetString());
}

} // namespace Zorvik::DataModel::Objects
