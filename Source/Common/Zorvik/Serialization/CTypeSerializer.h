#pragma once

#include "Zorvik/Serialization/ISerializable.h"

#include <string>

namespace Zorvik::Serialization {

class ITypeSerializable;

// The entry that holds an object's content in the type-tagged form: "content" followed by the
// class GUID, Base64-name encoded so that it is a valid XML name.
std::string GetTypedContentName(const char* classGUID);

// Writes a polymorphic object (or null) in the type-tagged form: "isNull", then "type" (the
// class GUID) and the object's content under GetTypedContentName(type). A reader re-creates the
// object through the object registry by its class GUID (TRuntimeDeSerializer).
class CTypeSerializer : public virtual ISerialize {
public:
    explicit CTypeSerializer(const ITypeSerializable* object = nullptr) : m_object(object) {}

    const ITypeSerializable* GetObject() const { return m_object; }
    void SetObject(const ITypeSerializable* object) { m_object = object; }

    bool SerializeTo(IWriteDataStream& stream) const override;

private:
    const ITypeSerializable* m_object;
};

} // namespace Zorvik::Serialization
