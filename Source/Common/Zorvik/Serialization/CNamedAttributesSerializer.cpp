/*
 * Turns a set of named attributes into a stream record and back by way of a temporary list of name
 * and value texts. SortedTexts builds that list from the set. The serializer writes it, while the
 * deserializer hands it to the stream as the starting content and then rebuilds the set from what
 * the list holds after the read. The combined class has no logic of its own and makes one of the
 * two for each call.
 */
#include "Zorvik/Serialization/CNamedAttributesSerializer.h"

#include "Zorvik/Containers/INamedAttributes.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TSerializableNamedValue.h"
#include "Zorvik/Serialization/TStdContainerDeSerializer.h"
#include "Zorvik/Serialization/TStdContainerSerializer.h"

#include <cstring>
#include <list>
#include <memory>

namespace Zorvik::Serialization {

namespace {

using CNamedTexts = std::list<TSerializableNamedValue<char*>>;

constexpr char ListKey[] = "namedValues";
constexpr char ItemPrefix[] = "item";

CNamedTexts SortedTexts(const Containers::IConstNamedAttributes& attributes)
{
    CNamedTexts texts;
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> values(attributes.BuildValuesIterator());
    if (!names || !values)
        return texts;
    // Name and value are paired by position, so both iterators advance together, and the walk ends
    // with the shorter one.
    for (names->MoveToBegin(), values->MoveToBegin(); !names->IsAtEnd() && !values->IsAtEnd();
         names->MoveNext(), values->MoveNext())
        texts.emplace_back(names->GetValue(), Core::CCharString(values->GetValue()));
    // strcmp puts "B" before "a"; equal sets give the same record whatever order their iterators
    // have.
    texts.sort([](const auto& a, const auto& b) { return std::strcmp(a.GetName(), b.GetName()) < 0; });
    return texts;
}

} // namespace

bool CNamedAttributesSerializer::SerializeTo(IWriteDataStream& stream) const
{
    const CNamedTexts texts = SortedTexts(m_attributes);
    return stream.WriteObject(ListKey, TStdContainerSerializer<CNamedTexts>(texts, ItemPrefix));
}

bool CNamedAttributesDeSerializer::DeSerializeFrom(const IReadDataStream& stream)
{
    // Seeded with the current entries, so an incremental read that changes nothing puts the same
    // set back.
    CNamedTexts texts = SortedTexts(m_attributes);
    TStdContainerDeSerializer<CNamedTexts> reader(texts, ItemPrefix);
    const bool read = stream.ReadObject(ListKey, reader);
    if (!read && !stream.IsIncremental())
        return false;
    m_attributes.RemoveAllAttributes();
    for (const auto& text : texts)
        m_attributes.SetAttribute(text.GetName(), text.GetValue().GetString());
    return true;
}

bool CSerializableNamedAttributes::SerializeTo(IWriteDataStream& stream) const
{
    return CNamedAttributesSerializer(m_attributes).SerializeTo(stream);
}

bool CSerializableNamedAttributes::DeSerializeFrom(const IReadDataStream& stream)
{
    return CNamedAttributesDeSerializer(m_attributes).DeSerializeFrom(stream);
}

} // namespace Zorvik::Serialization
