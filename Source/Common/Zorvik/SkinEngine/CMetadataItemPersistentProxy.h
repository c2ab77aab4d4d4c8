#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Runtime/IDynamicObject.h"

#include <string>
#include <unordered_map>

namespace Zorvik::Runtime {
class INamedObjectsFactory;
}

namespace Zorvik::AppEngine {

// One metadata item of an object seen as a model object: each interface is created by the
// object's metadata on first request and kept (a missing one too) until the proxy goes, when
// every interface created is given back to the metadata. The metadata is not owned and must
// outlive the proxy.
class CMetadataItemPersistentProxy : public virtual Runtime::IDynamicObject {
public:
    CMetadataItemPersistentProxy(const char* itemName, const Runtime::INamedObjectsFactory& metadata);
    CMetadataItemPersistentProxy(const CMetadataItemPersistentProxy&) = delete;
    CMetadataItemPersistentProxy& operator=(const CMetadataItemPersistentProxy&) = delete;
    ~CMetadataItemPersistentProxy() override;

    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;

private:
    // Created interfaces by GUID; asking is what fills it, so const requests fill it too.
    mutable std::unordered_map<std::string, void*> m_interfaces;
    Core::CCharString m_itemName;
    Runtime::INamedObjectsFactory* m_metadata;
};

} // namespace Zorvik::AppEngine
