/*
 * Translates between numbers and the entries of a semicolon-separated list, where entry i stands
 * for the first value plus i. ValueToText hands out a duplicate of an entry or of a fixed
 * out-of-bounds text, and TextToValue searches the entries before it tries the text as a plain
 * parameter value.
 */
#include "Zorvik/DataModel/Objects/CEnumToText.h"

#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include <cmath>

namespace Zorvik::DataModel::Objects {

namespace {

const Core::CCharString& GetOutOfBoundsText()
{
    static const Core::CCharString text("Out Of Bounds");
    return text;
}

char ToUpperAscii(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool EqualIgnoringCase(const char* a, const char* b)
{
    for (; *a != '\0' && ToUpperAscii(*a) == ToUpperAscii(*b); ++a, ++b) {
    }
    // The loop stops at the first difference or at the end of a, so this holds only if both ended:
    // "ab" against "abc" compares the terminator with 'c' and fails.
    return ToUpperAscii(*a) == ToUpperAscii(*b);
}

} // namespace

CEnumToText::CEnumToText(const char* list, int firstValue) : m_firstValue(firstValue)
{
    SetTexts(list, firstValue);
}

CEnumToText::CEnumToText(const CEnumToText& other)
    : IParamValueToText(other),
      m_texts(other.m_texts),
      m_firstValue(other.m_firstValue),
      m_caseSensitive(other.m_caseSensitive)
{
}

void CEnumToText::SetTexts(const char* list, int firstValue)
{
    m_firstValue = firstValue;
    m_texts.Resize(0, true);
    const Core::CCharString source(list);
    Core::CCharStringTokenizer tokens(source, ';');
    for (tokens.First(); !tokens.IsAtEnd(); tokens.Next()) {
        const int count = m_texts.GetCount();
        m_texts.Resize(count + 1, false);
        m_texts[count] = tokens;
    }
}

// Rounds to the nearest integer, halves away from zero. With a first value of 1, 2.5 becomes 3 and
// names index 2.
void CEnumToText::ValueToText(double value, char*& text) const
{
    // Kept in double until it is known to name an entry: NaN and huge values have none.
    const double index = std::trunc(value >= 0.0 ? value + 0.5 : value - 0.5) - m_firstValue;
    // A NaN fails both comparisons and gets the out-of-bounds text; the cast to int runs only on
    // an index known to fit.
    if (index >= 0.0 && index < m_texts.GetCount())
        text = m_texts[static_cast<int>(index)].Duplicate();
    else
        text = GetOutOfBoundsText().Duplicate();
}

bool CEnumToText::TextToValue(const char* text, double& value) const
{
    if (text != nullptr) {
        for (int i = 0; i < m_texts.GetCount(); ++i) {
            const char* entry = m_texts[i].GetString();
            // The first match wins, so of duplicate entries the one with the lowest value is
            // returned.
            if (m_caseSensitive ? m_texts[i] == text : EqualIgnoringCase(entry, text)) {
                value = static_cast<double>(m_firstValue) + i;
                return true;
            }
        }
    }
    // Reached by a null text as well as by one that matches no entry.
    return TextToParamValue(text, value, 1);
}

IParamValueToText* CEnumToText::Clone() const
{
    return new CEnumToText(*this);
}

} // namespace Zorvik::DataModel::Objects
