#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"

#include <string>

// What happens to a string: "begin", each new text in quotes, "end".
class CStringLog {
public:
    explicit CStringLog(Zorvik::DataModel::Objects::CCaptureString& string) : m_string(string)
    {
        string.GetBeginCaptureEvent()->AddListener(&m_begin);
        string.GetValueChangedEvent()->AddListener(&m_value);
        string.GetEndCaptureEvent()->AddListener(&m_end);
    }
    ~CStringLog()
    {
        m_string.GetBeginCaptureEvent()->RemoveListener(&m_begin);
        m_string.GetValueChangedEvent()->RemoveListener(&m_value);
        m_string.GetEndCaptureEvent()->RemoveListener(&m_end);
    }
    std::string Take()
    {
        std::string entries;
        entries.swap(m_entries);
        return entries;
    }

private:
    struct CEntry : Zorvik::Core::ICommand {
        CEntry(CStringLog& log, const char* name) : log(log), name(name) {}
        bool Execute() override
        {
            if (!log.m_entries.empty())
                log.m_entries += ' ';
            const char* value = log.m_string.GetValue();
            log.m_entries += name != nullptr ? name : "'" + std::string(value != nullptr ? value : "(null)") + "'";
            return true;
        }
        CStringLog& log;
        const char* name;
    };

    Zorvik::DataModel::Objects::CCaptureString& m_string;
    CEntry m_begin{*this, "begin"};
    CEntry m_value{*this, nullptr};
    CEntry m_end{*this, "end"};
    std::string m_entries;
};
