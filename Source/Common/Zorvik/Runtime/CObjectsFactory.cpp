/*
 * Joins a class GUID and an interface GUID into one text key and maps it to the factory registered
 * for that pair. Registration, queries and creation build the key the same way, so they meet on
 * the same text. Creation finds the factory and passes both GUIDs on to it. The free functions at
 * the end forward to the one shared registry.
 */
#include "Zorvik/Runtime/CObjectsFactory.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"

namespace Zorvik::Runtime {

namespace {

void BuildKey(const char* classGUID, const char* interfaceGUID, Core::CCharString& key)
{
    // With "{A}" and "{B}" the key is "{A}-{B}". The class GUID must come first: its length, 3
    // here, later splits the key, and the interface GUID starts at 3 + 1 = 4.
    key.Assign(classGUID, false);
    key.Append("-", false);
    key.Append(interfaceGUID, false);
}

} // namespace

CObjectsFactory::~CObjectsFactory()
{
    CoreUtilities::DestroyStringKeyedMap(m_factories);
}

CObjectsFactory& CObjectsFactory::GetInstance()
{
    // Built by the first registration, whichever translation unit runs it first.
    static CObjectsFactory registry;
    return registry;
}

bool CObjectsFactory::Register(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory)
{
    // A null factory would crash the first Create of its pair.
    if (factory == nullptr)
        return false;
    Core::CCharString key;
    BuildKey(classGUID, interfaceGUID, key);
    // The key is local, so InsertFactory stores a copy of its own.
    return InsertFactory(key.GetString(), CEntry{factory, CoreUtilities::StrLength(classGUID)}).second;
}

bool CObjectsFactory::IsRegistered(const char* classGUID, const char* interfaceGUID) const
{
    return FindFactory(classGUID, interfaceGUID) != nullptr;
}

void* CObjectsFactory::Create(const char* classGUID, const char* interfaceGUID)
{
    IObjectFactory* factory = FindFactory(classGUID, interfaceGUID);
    // An unregistered pair gives null without any factory being called.
    return factory != nullptr ? factory->Create(classGUID, interfaceGUID) : nullptr;
}

std::pair<CObjectsFactory::CMap::iterator, bool> CObjectsFactory::InsertFactory(const char* key, const CEntry& entry)
{
    if (key == nullptr || key[0] == '\0')
        return {m_factories.end(), false};
    auto found = m_factories.find(key);
    // A duplicate returns the existing entry unchanged, before the key is copied.
    if (found != m_factories.end())
        return {found, false};
    Core::CCharString copy(key);
    return m_factories.emplace(copy.Detach(), entry);
}

IObjectFactory* CObjectsFactory::FindFactory(const char* classGUID, const char* interfaceGUID) const
{
    Core::CCharString key;
    BuildKey(classGUID, interfaceGUID, key);
    auto found = m_factories.find(key.GetString());
    return found != m_factories.end() ? found->second.factory : nullptr;
}

void* CreateObject(const char* classGUID, const char* interfaceGUID)
{
    return CObjectsFactory::GetInstance().Create(classGUID, interfaceGUID);
}

bool IsObjectRegistered(const char* classGUID, const char* interfaceGUID)
{
    return CObjectsFactory::GetInstance().IsRegistered(classGUID, interfaceGUID);
}

bool RegisterObjectFactory(const char* classGUID, const char* interfaceGUID, IObjectFactory* factory)
{
    return CObjectsFactory::GetInstance().Register(classGUID, interfaceGUID, factory);
}

} // namespace Zorvik::Runtime
