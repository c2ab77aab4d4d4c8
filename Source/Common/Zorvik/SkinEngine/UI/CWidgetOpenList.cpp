/*
 * Runs open commands and nested lists in the order they were added. An entry that succeeds is
 * marked done and skipped until Reset; one that fails stays pending for the next Execute, without
 * holding up those after it. Nothing runs while the list is inactive, and SetActive itself runs
 * nothing. The list deletes its commands but not its child lists.
 */
#include "Zorvik/SkinEngine/UI/CWidgetOpenList.h"

namespace Zorvik::AppEngine {

CWidgetOpenList::~CWidgetOpenList()
{
    Clear();
}

void CWidgetOpenList::AddCommand(Core::TIReturnCommand<bool>* command)
{
    m_entries.push_back({command, nullptr, false});
}

// In an active list the child runs at once, whereas an added command waits for the next execution.
void CWidgetOpenList::AddChildList(ISkinWidgetOpenList* list)
{
    m_entries.push_back({nullptr, list, false});
    if (m_active)
        RunEntry(m_entries.size() - 1);
}

void CWidgetOpenList::RemoveChildList(ISkinWidgetOpenList* list)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->command == nullptr && it->childList == list) {
            m_entries.erase(it);
            return;
        }
    }
}

void CWidgetOpenList::Reset()
{
    // Child lists are reset too; otherwise a pending entry would run a list whose own entries
    // still count as done.
    for (CEntry& entry : m_entries) {
        entry.done = false;
        if (entry.childList != nullptr)
            entry.childList->Reset();
    }
}

void CWidgetOpenList::SetActive(bool active)
{
    m_active = active;
    for (const CEntry& entry : m_entries) {
        if (entry.childList != nullptr)
            entry.childList->SetActive(active);
    }
}

bool CWidgetOpenList::Execute()
{
    if (!m_active)
        return false;
    bool result = true;
    // By index: an open command may add entries (a window adding its own list) as it runs.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].done)
            result = RunEntry(i) && result;
    }
    return result;
}

bool CWidgetOpenList::ExecuteFirstPending()
{
    if (!m_active)
        return false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].done)
            return RunEntry(i);
    }
    return true;
}

bool CWidgetOpenList::RunEntry(std::size_t index)
{
    // A copy, because the entry may add to the vector while it runs and so move its storage.
    const CEntry entry = m_entries[index];
    bool done = false;
    if (entry.command != nullptr)
        done = entry.command->Execute();
    else if (entry.childList != nullptr)
        done = entry.childList->Execute();
    // The entry may have moved or gone while it ran.
    if (index < m_entries.size() && m_entries[index].command == entry.command &&
        m_entries[index].childList == entry.childList)
        m_entries[index].done = done;
    return done;
}

void CWidgetOpenList::Clear()
{
    // Emptied before the deletions, so a command's destructor that calls back finds no deleted
    // entries.
    std::vector<CEntry> entries;
    entries.swap(m_entries);
    for (const CEntry& entry : entries)
        delete entry.command;
}

} // namespace Zorvik::AppEngine
