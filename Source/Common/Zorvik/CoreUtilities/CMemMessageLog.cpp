/*
 * Applies the level limit once when a message is logged and again when messages are counted, so a
 * limit lowered later changes the counts but not what is stored.
 */
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include "Zorvik/CoreUtilities/CMessageLocation.h"

#include <algorithm>

namespace Zorvik::CoreUtilities {

void CMemMessageLog::LogMessage(int severity, const char* text, unsigned level)
{
    if (level > m_maxLevel)
        return;
    // The location is asked for only past the level check, so a dropped message costs no
    // description.
    m_messages.push_back(CMessage{severity, Core::CCharString(text), level, CMessageLocation::GetCurrent()});
}

void CMemMessageLog::RemoveMessages(int severity)
{
    std::erase_if(m_messages, [severity](const CMessage& m) { return m.severity == severity; });
}

void CMemMessageLog::Clear()
{
    m_messages.clear();
}

int CMemMessageLog::GetMessageCount(int severity) const
{
    return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(), [this, severity](const CMessage& m) {
        return m.severity == severity && m.level <= m_maxLevel;
    }));
}

int CMemMessageLog::GetMessageCount() const
{
    return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(),
                                          [this](const CMessage& m) { return m.level <= m_maxLevel; }));
}

const CMemMessageLog::CMessage* CMemMessageLog::GetMessageAt(int index) const
{
    // Bounded by the stored size, not GetMessageCount(): with levels 1 and 5 kept and the maximum
    // lowered to 3, the count is 1, yet index 1 still gives the level-5 message.
    if (index < 0 || index >= static_cast<int>(m_messages.size()))
        return nullptr;
    // Points into the vector, so logging, removing or clearing can invalidate it.
    return &m_messages[static_cast<size_t>(index)];
}

} // namespace Zorvik::CoreUtilities
