/*
 * Writes an object together with the GUID a reader needs to choose its class, stopping at the
 * first write that fails.
 */
#include "Zorvik/Serialization/CTypeSerializer.h"

#include "Zorvik/Serialization/ITypeSerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TextEncoders.h"

#include <memory>

namespace Zorvik::Serialization {

std::string GetTypedContentName(const char* classGUID)
{
    const std::string plain = std::string("content") + (classGUID != nullptr ? classGUID : "");
    // Prefix and GUID are encoded as one text, so a reader has to build the name the same way to
    // find the entry.
    const std::unique_ptr<char[]> encoded(EncodeBase64Name(plain.data(), plain.size()));
    return encoded.get();
}

bool CTypeSerializer::SerializeTo(IWriteDataStream& stream) const
{
    if (!stream.WriteBool("isNull", m_object == nullptr)) {
        return false;
    }
    const char* type = m_object != nullptr ? m_object->GetTypeGUID() : nullptr;
    // Null ends here with "isNull" true; an object without a GUID ends here with "isNull" false
    // and no "type".
    if (type == nullptr) {
        return true;
    }
    if (!stream.WriteString("type", type)) {
        return false;
    }
    return stream.WriteObject(GetTypedContentName(type).c_str(), *m_object);
}

} // namespace Zorvik::Serialization
