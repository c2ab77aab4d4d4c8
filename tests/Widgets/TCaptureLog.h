#pragma once

#include "Zorvik/Core/ICommand.h"

#include <string>

// What happens to a capture object, in order: "begin", each new value as the log's format
// writes it, and "end", separated by spaces.
template <class TObject>
class TCaptureLog {
public:
    using Format = std::string (*)(const TObject& object);

    TCaptureLog(TObject& object, Format format) : m_object(object), m_format(format)
    {
        object.GetBeginCaptureEvent()->AddListener(&m_begin);
        object.GetValueChangedEvent()->AddListener(&m_value);
        object.GetEndCaptureEvent()->AddListener(&m_end);
    }
    ~TCaptureLog()
    {
        m_object.GetBeginCaptureEvent()->RemoveListener(&m_begin);
        m_object.GetValueChangedEvent()->RemoveListener(&m_value);
        m_object.GetEndCaptureEvent()->RemoveListener(&m_end);
    }
    TCaptureLog(const TCaptureLog&) = delete;
    TCaptureLog& operator=(const TCaptureLog&) = delete;

    // The entries since the last call.
    std::string Take()
    {
        std::string entries;
        entries.swap(m_entries);
        return entries;
    }

private:
    // A null name writes the object's value.
    struct CEntry : Zorvik::Core::ICommand {
        CEntry(TCaptureLog& log, const char* name) : log(log), name(name) {}
        bool Execute() override
        {
            if (!log.m_entries.empty())
                log.m_entries += ' ';
            log.m_entries += name != nullptr ? std::string(name) : log.m_format(log.m_object);
            return true;
        }
        TCaptureLog& log;
        const char* name;
    };

    TObject& m_object;
    Format m_format;
    CEntry m_begin{*this, "begin"};
    CEntry m_value{*this, nullptr};
    CEntry m_end{*this, "end"};
    std::string m_entries;
};
