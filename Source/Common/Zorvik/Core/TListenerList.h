#pragma once

#include <list>

namespace Zorvik::Core {

// The listener list behind the event providers. Every running notification is a Walk
// registered on the list; removing an entry moves the cursor of any walk that would visit
// it next and forgets it as the walk's current entry, so listeners may remove (and
// destroy) themselves or others while they run, also from nested notifications.
// Destroying the list while walks are running marks them abandoned instead.
template <class C>
class TListenerList {
public:
    struct Entry {
        C* command;
        bool running;
    };
    using Iterator = typename std::list<Entry>::iterator;

    struct Walk {
        Iterator cursor;
        Entry* current = nullptr;
        bool abandoned = false;
        Walk* outer = nullptr;
    };

    TListenerList() = default;
    TListenerList(const TListenerList&) = delete;
    TListenerList& operator=(const TListenerList&) = delete;

    ~TListenerList()
    {
        for (Walk* walk = m_walks; walk != nullptr; walk = walk->outer)
            walk->abandoned = true;
    }

    void Add(C* command)
    {
        if (command != nullptr)
            m_entries.push_back(Entry{command, false});
    }

    void RemoveAll(C* command)
    {
        for (Iterator it = m_entries.begin(); it != m_entries.end();) {
            Iterator next = std::next(it);
            if (it->command == command)
                Erase(it);
            it = next;
        }
    }

    void RemoveFirst(C* command)
    {
        for (Iterator it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->command == command) {
                Erase(it);
                return;
            }
        }
    }

    // Removes the first entry of a non-null command; with destroy also deletes the command
    // and clears the caller's pointer, registered or not.
    void Disconnect(C*& command, bool destroy)
    {
        if (command == nullptr)
            return;
        RemoveFirst(command);
        if (destroy) {
            delete command;
            command = nullptr;
        }
    }

    // Starts a walk at the first entry; the walk must be ended with End in reverse order.
    void Begin(Walk& walk)
    {
        walk.cursor = m_entries.begin();
        walk.current = nullptr;
        walk.abandoned = false;
        walk.outer = m_walks;
        m_walks = &walk;
    }

    // Takes the next entry that is not running and marks it running; null at the end.
    Entry* Next(Walk& walk)
    {
        while (walk.cursor != m_entries.end()) {
            Entry* entry = &*walk.cursor;
            ++walk.cursor;
            walk.current = entry;
            if (!entry->running) {
                entry->running = true;
                return entry;
            }
        }
        walk.current = nullptr;
        return nullptr;
    }

    // After the entry's command returned: clears its running mark if it still exists.
    static void Finish(Walk& walk)
    {
        if (!walk.abandoned && walk.current != nullptr)
            walk.current->running = false;
    }

    void End(Walk& walk) { m_walks = walk.outer; }

    // Moves every outer walk past the last entry (a nested notification ends the outer one).
    void EndOuterWalks(Walk& walk)
    {
        for (Walk* outer = walk.outer; outer != nullptr; outer = outer->outer)
            outer->cursor = m_entries.end();
    }

private:
    void Erase(Iterator it)
    {
        for (Walk* walk = m_walks; walk != nullptr; walk = walk->outer) {
            if (walk->cursor == it)
                ++walk->cursor;
            if (walk->current == &*it)
                walk->current = nullptr;
        }
        m_entries.erase(it);
    }

    std::list<Entry> m_entries;
    Walk* m_walks = nullptr;
};

} // namespace Zorvik::Core
