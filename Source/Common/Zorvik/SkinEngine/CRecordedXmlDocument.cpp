/*
 * Records element starts, attributes and ends as events that point into one run of zero-terminated
 * texts.
 */
#include "Zorvik/SkinEngine/CRecordedXmlDocument.h"

namespace Zorvik::AppEngine {

void CRecordedXmlDocument::AddStart(const std::string& name, std::uint64_t line, std::uint64_t column)
{
    // The text index is taken before the name is added, so it is the name's own. A start with two
    // attributes takes five texts, so if it begins at 0 the next event begins at 5.
    m_events.push_back(CEvent{true, line, column, m_textStarts.size(), 0});
    AddText(name);
}

void CRecordedXmlDocument::AddAttribute(const std::string& name, const std::string& value)
{
    ++m_events.back().attributeCount;
    AddText(name);
    AddText(value);
}

void CRecordedXmlDocument::AddEnd(const std::string& name, std::uint64_t line, std::uint64_t column)
{
    m_events.push_back(CEvent{false, line, column, m_textStarts.size(), 0});
    AddText(name);
}

void CRecordedXmlDocument::AddText(const std::string& text)
{
    m_textStarts.push_back(m_texts.size());
    m_texts.append(text.c_str(), text.size() + 1);
}

} // namespace Zorvik::AppEngine
