/*
 * Implements IFolder in memory as a named node with a list of owned sub-folders and a list of
 * items, filled through AddSubFolder and AddItem.
 */
#pragma once

#include "Zorvik/Containers/IFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Containers {

// A folder tree node that owns its sub-folders. Indexes outside the lists give null or T().
template <class T>
class Folder : public virtual IFolder<T> {
public:
    explicit Folder(const char* name = "") : m_name(name != nullptr ? name : "") {}

    const char* GetName() const override { return m_name.c_str(); }
    int GetSubFoldersCount() const override { return static_cast<int>(m_folders.size()); }
    const IFolder<T>* GetSubFolder(int index) const override
    {
        return index >= 0 && index < GetSubFoldersCount() ? m_folders[index].get() : nullptr;
    }
    int GetItemsCount() const override { return static_cast<int>(m_items.size()); }
    T GetItemAt(int index) const override { return index >= 0 && index < GetItemsCount() ? m_items[index] : T(); }

    // The returned reference stays valid while more folders are added, because the vector holds
    // pointers to them.
    Folder& AddSubFolder(const char* name) { return *m_folders.emplace_back(std::make_unique<Folder>(name)); }
    void AddItem(T item) { m_items.push_back(item); }
    // Destroys the whole tree below, so pointers from GetSubFolder become invalid; the name stays.
    // Items that are raw pointers are dropped without deleting their targets.
    void Clear()
    {
        m_folders.clear();
        m_items.clear();
    }

private:
    std::string m_name;
    std::vector<std::unique_ptr<Folder>> m_folders;
    std::vector<T> m_items;
};

} // namespace Zorvik::Containers
