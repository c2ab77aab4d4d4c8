#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IEventProvider.h"

#include <memory>
#include <string>
#include <vector>

// Records the names of the events it listens to, in the order they run. Declare it after the
// objects whose events it watches: it leaves their events when it goes.
class CEventLog {
public:
    CEventLog() = default;
    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;
    ~CEventLog()
    {
        for (const auto& entry : m_entries)
            entry->event->RemoveListener(entry.get());
    }

    void Listen(Zorvik::Core::IEventProvider* event, const char* name)
    {
        m_entries.push_back(std::make_unique<CEntry>(*this, event, name));
        event->AddListener(m_entries.back().get());
    }

    // The names recorded since the last call, separated by spaces.
    std::string Take()
    {
        std::string names;
        names.swap(m_names);
        return names;
    }

private:
    struct CEntry : Zorvik::Core::ICommand {
        CEntry(CEventLog& log, Zorvik::Core::IEventProvider* event, const char* name)
            : log(log), event(event), name(name)
        {
        }
        bool Execute() override
        {
            if (!log.m_names.empty())
                log.m_names += ' ';
            log.m_names += name;
            return true;
        }
        CEventLog& log;
        Zorvik::Core::IEventProvider* event;
        std::string name;
    };

    std::vector<std::unique_ptr<CEntry>> m_entries;
    std::string m_names;
};
