/*
 * Wraps an XML document so that a filter state can travel as a property value. GetInterface gives
 * access to the document, and constness decides the direction: a const value offers only reading,
 * a mutable one only writing. For storage the whole document becomes one string and is parsed back
 * from it.
 */
#include "Zorvik/Audio/Plugin/CDSPStatePropertyValue.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <cstdint>
#include <memory>

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::Plugin::CDSPStatePropertyValue,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace Zorvik::Audio::Plugin {

CDSPStatePropertyValue::CDSPStatePropertyValue() : m_document("Root", 0) {}

CDSPStatePropertyValue::CDSPStatePropertyValue(const CDSPStatePropertyValue& other) : m_document(other.m_document) {}

const void* CDSPStatePropertyValue::GetInterface(const char* interfaceGUID) const
{
    // Converted to the interface before it becomes void*: callers cast back to exactly this type,
    // and a base subobject can have another address.
    const Serialization::IReadDataStream* stream = &m_document;
    return CoreUtilities::StrEqual(interfaceGUID, ReadStreamGUID) ? stream : nullptr;
}

void* CDSPStatePropertyValue::GetInterface(const char* interfaceGUID)
{
    Serialization::IWriteDataStream* stream = &m_document;
    return CoreUtilities::StrEqual(interfaceGUID, WriteStreamGUID) ? stream : nullptr;
}

bool CDSPStatePropertyValue::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    char* text = nullptr;
    const bool printed = m_document.SaveToText(&text) && text != nullptr;
    // Frees the array that SaveToText handed over; a failed save is stored as an empty string.
    const std::unique_ptr<char[]> owned(text);
    return stream.WriteString("data", printed ? text : "");
}

bool CDSPStatePropertyValue::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    char* text = nullptr;
    if (stream.ReadString("data", &text)) {
        const std::unique_ptr<char[]> owned(text);
        if (text != nullptr && m_document.LoadFromText(text, SIZE_MAX))
            return true;
    } else if (!stream.IsIncremental()) {
        // No old content may survive a complete stream, so a missing text empties the document;
        // the answer is still false.
        m_document.RemoveAllValues();
    }
    return stream.IsIncremental();
}

DataModel::Objects::IDynamicPropertyValue* CDSPStatePropertyValue::Clone() const
{
    return new CDSPStatePropertyValue(*this);
}

} // namespace Zorvik::Audio::Plugin
