#include "Zorvik/SkinEngine/CMetadataItemPersistentProxy.h"

#include "Zorvik/Runtime/INamedObjectsFactory.h"

namespace Zorvik::AppEngine {

// Creating an item does not change the metadata: descriptions hand their metadata out as
// const, and the factory interface creates through a non-const call.
CMetadataItemPersistentProxy::CMetadataItemPersistentProxy(const char* itemName,
                                                           const Runtime::INamedObjectsFactory& metadata)
    : m_itemName(itemName), m_metadata(const_cast<Runtime::INamedObjectsFactory*>(&metadata))
{
}

CMetadataItemPersistentProxy::~CMetadataItemPersistentProxy()
{
    for (const auto& [guid, item] : m_interfaces) {
        if (item != nullptr)
            m_metadata->DeleteObject(item, guid.c_str());
    }
}

const void* CMetadataItemPersistentProxy::GetInterface(const char* interfaceGUID) const
{
    return const_cast<CMetadataItemPersistentProxy*>(this)->GetInterface(interfaceGUID);
}

void* CMetadataItemPersistentProxy::GetInterface(const char* interfaceGUID)
{
    // An empty GUID names no interface; whatever the metadata made for it could never be given back.
    if (interfaceGUID == nullptr || *interfaceGUID == '\0')
        return nullptr;
    const auto found = m_interfaces.find(interfaceGUID);
    if (found != m_interfaces.end())
        return found->second;
    void* item = m_metadata->CreateObject(m_itemName.GetString(), interfaceGUID);
    m_interfaces.emplace(interfaceGUID, item);
    return item;
}

} // namespace Zorvik::AppEngine
