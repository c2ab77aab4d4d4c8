#pragma once

#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

namespace Zorvik::DataModel {

// One item of an object's metadata, created by name as the interface I for the scope of a
// read and given back to the factory afterwards. Null when there is no metadata or the
// metadata has no such item for I.
template <class I>
class TMetadataItem {
public:
    // Creating an item does not change the metadata: descriptions hand their metadata out as
    // const, and the factory interface creates through a non-const call.
    TMetadataItem(const Runtime::INamedObjectsFactory* metadata, const char* name)
        : m_metadata(const_cast<Runtime::INamedObjectsFactory*>(metadata)),
          m_item(m_metadata != nullptr
                     ? static_cast<I*>(m_metadata->CreateObject(name, Runtime::TInterfaceGUID<I>::Value))
                     : nullptr)
    {
    }
    TMetadataItem(const TMetadataItem&) = delete;
    TMetadataItem& operator=(const TMetadataItem&) = delete;

    ~TMetadataItem()
    {
        if (m_item != nullptr && !m_metadata->DeleteObject(m_item, Runtime::TInterfaceGUID<I>::Value))
            delete m_item;
    }

    I* Get() const { return m_item; }
    I* operator->() const { return m_item; }
    explicit operator bool() const { return m_item != nullptr; }

private:
    Runtime::INamedObjectsFactory* m_metadata;
    I* m_item;
};

} // namespace Zorvik::DataModel
