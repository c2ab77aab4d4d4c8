/*
 * Fills template placeholders from a private copy of a parameter description and parses text with
 * that description's help. The base class scans the template and calls AppendPlaceholder for what
 * it finds in braces; names not known here go back to the base class. AssignParamInfo replaces the
 * copy, so later changes to the caller's description are not seen until it is assigned again.
 */
#include "Zorvik/DataModel/Objects/CParamDataToText.h"

#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include <cstring>
#include <memory>

namespace Zorvik::DataModel::Objects {

namespace {

// The placeholder points into the template and does not end after length characters, so the
// lengths are compared first. Otherwise a mere beginning of the name would match.
bool IsPlaceholder(const char* placeholder, int length, const char* name)
{
    return static_cast<std::size_t>(length) == std::strlen(name) && std::strncmp(placeholder, name, length) == 0;
}

} // namespace

CParamDataToText::CParamDataToText(const char* numberFormat, bool valueSuffix, const char* textTemplate)
    : CParamValueToText(numberFormat, valueSuffix, textTemplate)
{
}

CParamDataToText::CParamDataToText(const CParamDataToText& other) : CParamValueToText(other) {}

IParamValueToText* CParamDataToText::Clone() const
{
    return new CParamDataToText(*this);
}

bool CParamDataToText::TextToValue(const char* text, double& value) const
{
    // From here on both parsers receive a real string, never null.
    if (text == nullptr)
        text = "";
    const IParamValueToText* own = m_info.GetValueToText();
    if (own != nullptr && own->TextToValue(text, value))
        return true;
    return TextToParamValue(text, value, m_info.GetType());
}

void CParamDataToText::AssignParamInfo(const IConstParamInfo& info)
{
    // CopyFrom clones the formatter and mapper too, so the info may be destroyed after this call.
    m_info.CopyFrom(info);
    NotifyChanged();
}

bool CParamDataToText::AppendPlaceholder(const char* placeholder, int length, double value,
                                         Core::CCharString& text) const
{
    if (IsPlaceholder(placeholder, length, "{min}"))
        FormatNumber(m_info.GetMin(), text);
    else if (IsPlaceholder(placeholder, length, "{max}"))
        FormatNumber(m_info.GetMax(), text);
    else if (IsPlaceholder(placeholder, length, "{default}"))
        FormatNumber(m_info.GetDefaultValue(), text);
    else if (IsPlaceholder(placeholder, length, "{unit}"))
        text.Append(m_info.GetUnit() != nullptr ? m_info.GetUnit() : "");
    else if (IsPlaceholder(placeholder, length, "{comment}"))
        text.Append(m_info.GetComment());
    else if (IsPlaceholder(placeholder, length, "{name}"))
        text.Append(m_info.GetName());
    else if (IsPlaceholder(placeholder, length, "{text_value}")) {
        // Both branches hand back a new character array through own. The unique_ptr frees it with
        // delete[] once Append has taken the text.
        char* own = nullptr;
        if (const IParamValueToText* formatter = m_info.GetValueToText())
            formatter->ValueToText(value, own);
        else
            FormatParamValue(value, own, m_info.GetType());
        const std::unique_ptr<char[]> owned(own);
        text.Append(own != nullptr ? own : "");
    } else
        return CParamValueToText::AppendPlaceholder(placeholder, length, value, text);
    return true;
}

} // namespace Zorvik::DataModel::Objects
