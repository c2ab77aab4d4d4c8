#pragma once

#include "Zorvik/GUI/IObjectAdapter.h"

#include <mutex>
#include <vector>

namespace Zorvik::GUI {

// The adapters alive in the process, in the order they were made. An adapter enters when it is
// built and leaves when it goes. When the module is unloaded (the registry is a static), each
// adapter still listed is detached, so its foreign window gets its procedure back, and deleted,
// oldest first. The lock is re-entrant: an adapter leaves the list while it is being deleted.
class CObjectAdapterRegistry {
public:
    static CObjectAdapterRegistry& GetInstance();

    CObjectAdapterRegistry() = default;
    CObjectAdapterRegistry(const CObjectAdapterRegistry&) = delete;
    CObjectAdapterRegistry& operator=(const CObjectAdapterRegistry&) = delete;
    ~CObjectAdapterRegistry();

    void Add(IObjectAdapter* adapter);
    // Removes every entry of the adapter.
    void Remove(IObjectAdapter* adapter);
    bool Contains(IObjectAdapter* adapter);
    // Detaches and deletes every adapter still listed, oldest first.
    void DetachAndDeleteAll();

private:
    std::recursive_mutex m_mutex;
    std::vector<IObjectAdapter*> m_adapters;
};

} // namespace Zorvik::GUI
