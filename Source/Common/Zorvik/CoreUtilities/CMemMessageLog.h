#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"

#include <limits>
#include <vector>

namespace Zorvik::CoreUtilities {

// Keeps the messages in memory, in logging order, so that the caller can count
// and show them afterwards.
class CMemMessageLog : public virtual Core::IMessageLog
{
public:
    struct CMessage
    {
        int severity;
        Core::CCharString text;
        unsigned level;
        // Where the message comes from (CMessageLocation), empty when nothing said.
        Core::CCharString location;
    };

    CMemMessageLog() = default;

    // Drops the message when its level is above the maximum level; keeps the thread's message
    // location with it.
    void LogMessage(int severity, const char* text, unsigned level) override;
    ~CMemMessageLog() override = default;

    virtual void RemoveMessages(int severity);
    virtual void Clear();
    // Both counts skip messages whose level is above the maximum level.
    virtual int GetMessageCount(int severity) const;
    virtual int GetMessageCount() const;

    // The message at index in logging order, or null past the last one.
    const CMessage* GetMessageAt(int index) const;

    // Messages logged later with a larger level are dropped; those kept already stay
    // but are no longer counted.
    void SetMaxLevel(unsigned maxLevel) { m_maxLevel = maxLevel; }
    unsigned GetMaxLevel() const { return m_maxLevel; }

private:
    unsigned m_maxLevel = std::numeric_limits<unsigned>::max();
    std::vector<CMessage> m_messages;
};

} // namespace Zorvik::CoreUtilities
