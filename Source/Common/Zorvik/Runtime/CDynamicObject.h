#pragma once

#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/IVoid.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"
#include "Zorvik/Runtime/IDynamicObject.h"

namespace Zorvik::Runtime {

// A dynamic object holding one implementation per interface GUID. Holders are owned and
// destroy their implementation when they own it. Used on one thread at a time.
class CDynamicObject : public virtual IDynamicObject {
public:
    explicit CDynamicObject(int expectedInterfaces = 4);
    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;
    ~CDynamicObject() override;

    // Takes the holder over in every case. A null holder, a null or empty GUID, or a GUID
    // already offered destroys the holder and returns false: the first implementation stays.
    bool AddInterface(Core::IVoid* holder, const char* interfaceGUID);
    bool AddRefreshTime(Core::IRefreshTime* refreshTime, bool owned);

    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;

private:
    // Objects are asked for interfaces far more often than they are built, mostly for ones they
    // do not offer. GUIDs differ within their first characters, so hashing only those settles a
    // request in a fraction of the time of hashing the whole text; equal keys still compare whole.
    struct CGUIDPrefixHash {
        std::size_t operator()(const char* guid) const;
    };

    boost::unordered_map<const char*, Core::IVoid*, CGUIDPrefixHash, CoreUtilities::CCharEquals> m_interfaces;
};

} // namespace Zorvik::Runtime
