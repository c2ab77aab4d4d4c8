#pragma once

#include "Zorvik/DataModel/Objects/CCaptureParam.h"

#include <cstdio>
#include <string>

// What happens to a parameter, in order: "begin", each new value (as "%g") and "end".
class CParamLog {
public:
    explicit CParamLog(Zorvik::DataModel::Objects::CCaptureParam& param) : m_param(param)
    {
        param.GetBeginCaptureEvent()->AddListener(&m_begin);
        param.GetValueChangedEvent()->AddListener(&m_value);
        param.GetEndCaptureEvent()->AddListener(&m_end);
    }
    ~CParamLog()
    {
        m_param.GetBeginCaptureEvent()->RemoveListener(&m_begin);
        m_param.GetValueChangedEvent()->RemoveListener(&m_value);
        m_param.GetEndCaptureEvent()->RemoveListener(&m_end);
    }
    CParamLog(const CParamLog&) = delete;
    CParamLog& operator=(const CParamLog&) = delete;

    // The entries since the last call, separated by spaces.
    std::string Take()
    {
        std::string entries;
        entries.swap(m_entries);
        return entries;
    }

private:
    struct CEntry : Zorvik::Core::ICommand {
        CEntry(CParamLog& log, bool value, const char* name) : log(log), value(value), name(name) {}
        bool Execute() override
        {
            char text[32];
            std::snprintf(text, sizeof text, "%g", log.m_param.GetValue());
            log.Append(value ? text : name);
            return true;
        }
        CParamLog& log;
        bool value;
        const char* name;
    };

    void Append(const std::string& entry)
    {
        if (!m_entries.empty())
            m_entries += ' ';
        m_entries += entry;
    }

    Zorvik::DataModel::Objects::CCaptureParam& m_param;
    CEntry m_begin{*this, false, "begin"};
    CEntry m_value{*this, true, nullptr};
    CEntry m_end{*this, false, "end"};
    std::string m_entries;
};
