#pragma once

#include "Zorvik/SkinEngine/CCustomActionFactoryEntry.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Zorvik::AppEngine {

// The custom action types of a model factory by name. Each entry owns a copy of its name; an
// owned factory dies with its entry.
class CCustomActionFactoryMap {
public:
    // Hands the factory the log first. False when the name is null or empty, taken, or there
    // is no factory: the map is unchanged and an owned factory is deleted at once.
    bool Add(const char* name, ICustomActionFactory* factory, bool owned, Core::IMessageLog* log);
    // False when no entry has that name.
    bool Remove(const char* name);
    // Null when no entry has that name.
    const CCustomActionFactoryEntry* Find(const char* name) const;

private:
    std::unordered_map<std::string, std::unique_ptr<CCustomActionFactoryEntry>> m_entries;
};

} // namespace Zorvik::AppEngine
