#pragma once

#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

namespace Zorvik::Audio::Plugin {

// The filter's own state as a custom property value: an XML document that the state writes
// itself into and reads itself from. The document is reached as a read stream (ReadStreamGUID)
// or a write stream (WriteStreamGUID); stored, it is the text "data".
class CDSPStatePropertyValue : public virtual DataModel::Objects::IDynamicPropertyValue {
public:
    static constexpr char ClassGUID[] = "{05F50BE1-02C8-48A6-9340-CF3D48BBF570}";
    static constexpr char ReadStreamGUID[] = "{1DADCCFF-B8D2-4C7D-9AAD-952FAAA2269E}";
    static constexpr char WriteStreamGUID[] = "{CD005E7F-EAE4-446C-9C58-0792258FEE3A}";

    // An empty document with the root "Root".
    CDSPStatePropertyValue();
    CDSPStatePropertyValue(const CDSPStatePropertyValue& other);
    CDSPStatePropertyValue& operator=(const CDSPStatePropertyValue&) = delete;

    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Text that does not parse fails a complete stream; an incremental stream without "data"
    // keeps the document.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // Never: whoever compares states always takes the new one.
    bool IsSameType(const DataModel::Objects::IDynamicPropertyValue&) const override { return false; }

private:
    Serialization::CXmlDataObject m_document;
};

} // namespace Zorvik::Audio::Plugin
