#include "Zorvik/GUI/CObjectAdapterRegistry.h"

#include <algorithm>

namespace Zorvik::GUI {

CObjectAdapterRegistry& CObjectAdapterRegistry::GetInstance()
{
    static CObjectAdapterRegistry registry;
    return registry;
}

CObjectAdapterRegistry::~CObjectAdapterRegistry()
{
    DetachAndDeleteAll();
}

void CObjectAdapterRegistry::Add(IObjectAdapter* adapter)
{
    std::lock_guard lock(m_mutex);
    m_adapters.push_back(adapter);
}

void CObjectAdapterRegistry::Remove(IObjectAdapter* adapter)
{
    std::lock_guard lock(m_mutex);
    std::erase(m_adapters, adapter);
}

bool CObjectAdapterRegistry::Contains(IObjectAdapter* adapter)
{
    std::lock_guard lock(m_mutex);
    return std::find(m_adapters.begin(), m_adapters.end(), adapter) != m_adapters.end();
}

// The oldest entry is taken off the list before it is detached and deleted, so an adapter that
// removes itself, or others, while it goes leaves a list that is still walked correctly.
void CObjectAdapterRegistry::DetachAndDeleteAll()
{
    std::lock_guard lock(m_mutex);
    while (!m_adapters.empty()) {
        IObjectAdapter* adapter = m_adapters.front();
        m_adapters.erase(m_adapters.begin());
        std::erase(m_adapters, adapter);
        adapter->Detach();
        delete adapter;
    }
}

} // namespace Zorvik::GUI
