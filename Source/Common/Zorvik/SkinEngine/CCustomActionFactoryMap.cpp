/*
 * Keeps custom action factories in a map by name. Add wraps a factory in an entry that the map
 * then holds until Remove, and Find lends out that entry.
 */
#include "Zorvik/SkinEngine/CCustomActionFactoryMap.h"

namespace Zorvik::AppEngine {

bool CCustomActionFactoryMap::Add(const char* name, ICustomActionFactory* factory, bool owned, Core::IMessageLog* log)
{
    if (factory == nullptr)
        return false;
    factory->SetMessageLog(log);
    // Built before the name is checked, so each refusal below destroys the entry and an owned
    // factory with it.
    auto entry = std::make_unique<CCustomActionFactoryEntry>(name, factory, owned);
    if (name == nullptr || *name == '\0')
        return false;
    return m_entries.try_emplace(name, std::move(entry)).second;
}

bool CCustomActionFactoryMap::Remove(const char* name)
{
    return name != nullptr && m_entries.erase(name) > 0;
}

const CCustomActionFactoryEntry* CCustomActionFactoryMap::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_entries.find(name);
    return found != m_entries.end() ? found->second.get() : nullptr;
}

} // namespace Zorvik::AppEngine
