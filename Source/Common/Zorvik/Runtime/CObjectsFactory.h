#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"
#include "Zorvik/Runtime/IObjectFactory.h"

#include <utility>

namespace Zorvik::Runtime {

// The process-wide registry of object factories, keyed by "<class GUID>-<interface GUID>".
// It is filled while the module loads and only read afterwards, so lookups need no lock.
class CObjectsFactory : public virtual IObjectFactory {
public:
    CObjectsFactory() = default;
    CObjectsFactory(const CObjectsFactory&) = delete;
    CObjectsFactory& operator=(const CObjectsFactory&) = delete;
    ~CObjectsFactory() override;

    static CObjectsFactory& GetInstance();

    // False when the pair is already registered: the first factory stays. The factory is
    // not owned.
    bool Register(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory);
    bool IsRegistered(const char* classGUID, const char* interfaceGUID) const;
    void* Create(const char* classGUID, const char* interfaceGUID) override;

    // Calls visit(classGUID, interfaceGUID) once per registration, in no particular order.
    template <class F>
    void VisitRegistrations(F&& visit) const;

private:
    struct CEntry {
        IObjectFactory* factory;
        int classGUIDLength; // where the class GUID ends in the key
    };
    using CMap = CoreUtilities::TStringKeyedMap<CEntry>;

    std::pair<CMap::iterator, bool> InsertFactory(const char* key, const CEntry& entry);
    IObjectFactory* FindFactory(const char* classGUID, const char* interfaceGUID) const;

    CMap m_factories;
};

void* CreateObject(const char* classGUID, const char* interfaceGUID);
bool IsObjectRegistered(const char* classGUID, const char* interfaceGUID);
bool RegisterObjectFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory);

template <class F>
void CObjectsFactory::VisitRegistrations(F&& visit) const
{
    for (const auto& [key, entry] : m_factories) {
        Core::CCharString classGUID;
        classGUID.Append(key, entry.classGUIDLength, false);
        visit(classGUID.GetString(), key + entry.classGUIDLength + 1);
    }
}

} // namespace Zorvik::Runtime
