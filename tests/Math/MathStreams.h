#pragma once

#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ITypeSerializable.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

#include "Math/IncrementalView.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Zorvik::Math::Testing {

// The XML text of a document "Root" whose content object writes.
inline std::string ToXml(const Serialization::ISerialize& content)
{
    Serialization::CXmlDataObject document("Root", 0);
    content.SerializeTo(document);
    char* text = nullptr;
    document.SaveToText(&text);
    std::string result(text != nullptr ? text : "");
    delete[] text;
    return result;
}

// A document parsed from XML text.
inline std::unique_ptr<Serialization::CXmlDataObject> FromXml(const std::string& text)
{
    auto document = std::make_unique<Serialization::CXmlDataObject>("Root", 0);
    document->LoadFromText(text.c_str(), text.size());
    return document;
}

// Writes object in the type-tagged form under "object".
class CTaggedObject : public virtual Serialization::ISerialize {
public:
    explicit CTaggedObject(const Serialization::ITypeSerializable* object) : m_Object(object) {}
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteObject("object", Serialization::CTypeSerializer(m_Object));
    }

private:
    const Serialization::ITypeSerializable* m_Object;
};

// Writes a record without its "type", as an incremental step holds an update of an object
// whose class did not change.
class CUntypedRecord : public virtual Serialization::ISerialize {
public:
    explicit CUntypedRecord(const Serialization::ITypeSerializable& object) : m_Object(object) {}
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteBool("isNull", false) &&
               stream.WriteObject(Serialization::GetTypedContentName(m_Object.GetTypeGUID()).c_str(), m_Object);
    }

private:
    const Serialization::ITypeSerializable& m_Object;
};

// One entry holding an object.
class CEntry : public virtual Serialization::ISerialize {
public:
    CEntry(const char* name, const Serialization::ISerialize& object) : m_Name(name), m_Object(object) {}
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteObject(m_Name, m_Object);
    }

private:
    const char* m_Name;
    const Serialization::ISerialize& m_Object;
};

// Re-creates the object stored under "object" through the registry; null when that fails.
template <class I>
std::unique_ptr<I> ReadTagged(const Serialization::IReadDataStream& stream)
{
    I* object = nullptr;
    Serialization::TRuntimeDeSerializer<I> reader(&object);
    if (!stream.ReadObject("object", reader)) {
        delete object;
        return nullptr;
    }
    return std::unique_ptr<I>(object);
}

} // namespace Zorvik::Math::Testing
