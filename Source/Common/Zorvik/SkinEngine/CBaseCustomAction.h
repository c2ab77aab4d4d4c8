#pragma once

#include "Zorvik/SkinEngine/ICustomAction.h"

namespace Zorvik::AppEngine {

// Keeps the message log of a concrete custom action; none at construction.
class CBaseCustomAction : public ICustomAction {
public:
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;

protected:
    Core::IMessageLog* GetMessageLog() const { return m_log; }
    // Logs at level 0 when a log is set.
    void LogMessage(int severity, const char* text) const;

private:
    Core::IMessageLog* m_log = nullptr;
};

} // namespace Zorvik::AppEngine
