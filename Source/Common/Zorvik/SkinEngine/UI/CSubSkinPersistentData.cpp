/*
 * Copies, identifies and serialises the record of what a sub-skin shows. Clone relies on the copy
 * constructor, while SerializeTo and DeSerializeFrom mirror each other, with the same three keys
 * and one table of kind names. Both go through all three fields even after one has failed, and
 * report the outcome at the end.
 */
#include "Zorvik/SkinEngine/UI/CSubSkinPersistentData.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <memory>

template struct Zorvik::Runtime::TStaticFactory<Zorvik::AppEngine::CSubSkinPersistentData,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace Zorvik::AppEngine {

namespace {

// The index is the source type itself, written by name and found again by name, so the order here
// has to match the numbers 0 and 1.
constexpr const char* kSourceTypes[] = {"file", "string"};

} // namespace

CSubSkinPersistentData::CSubSkinPersistentData(const CSubSkinPersistentData& other)
    : m_sourceType(other.m_sourceType), m_source(other.m_source), m_state(other.m_state)
{
}

const void* CSubSkinPersistentData::GetInterface(const char* interfaceGUID) const
{
    return CoreUtilities::StrEqual(interfaceGUID, ClassGUID) ? this : nullptr;
}

void* CSubSkinPersistentData::GetInterface(const char* interfaceGUID)
{
    return CoreUtilities::StrEqual(interfaceGUID, ClassGUID) ? this : nullptr;
}

DataModel::Objects::IDynamicPropertyValue* CSubSkinPersistentData::Clone() const
{
    return new CSubSkinPersistentData(*this);
}

bool CSubSkinPersistentData::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Guards the table lookup that follows: with a kind of 2 the && stops before kSourceTypes is
    // indexed.
    const bool known = m_sourceType == 0 || m_sourceType == 1;
    bool result = known && stream.WriteString("srcType", kSourceTypes[m_sourceType]);
    result = stream.WriteString("src", m_source.GetString()) && result;
    return stream.WriteObject("state", m_state) && result;
}

bool CSubSkinPersistentData::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    char* text = nullptr;
    if (stream.ReadString("srcType", &text)) {
        const std::unique_ptr<char[]> owned(text);
        for (int type = 0; type < 2; ++type)
            if (text != nullptr && CoreUtilities::StrEqual(text, kSourceTypes[type]))
                m_sourceType = type;
    }
    bool read = stream.ReadString("src", &text);
    if (read) {
        const std::unique_ptr<char[]> owned(text);
        m_source = text != nullptr ? text : "";
    }
    // ReadObject stands left of the && so that the state is read even when "src" was not.
    read = stream.ReadObject("state", m_state) && read;
    return read || stream.IsIncremental();
}

} // namespace Zorvik::AppEngine
