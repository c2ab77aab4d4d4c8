#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/SkinEngine/CModelState.h"

namespace Zorvik::AppEngine {

// What a persistent sub-skin shows, as a custom property value of the enclosing model: the kind
// of its source (0 a file, 1 skin text), the source, and the state of its own model. Stored as
// "srcType" ("file" or "string"), "src" and "state".
class CSubSkinPersistentData : public virtual DataModel::Objects::IDynamicPropertyValue {
public:
    static constexpr char ClassGUID[] = "{C01F507E-1AD7-494C-819F-CD269B04257B}";

    CSubSkinPersistentData() = default;
    CSubSkinPersistentData(const CSubSkinPersistentData& other);
    CSubSkinPersistentData& operator=(const CSubSkinPersistentData&) = delete;

    // The value itself for its class GUID; nothing else.
    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // Never: a restored value is always applied.
    bool IsSameType(const DataModel::Objects::IDynamicPropertyValue&) const override { return false; }
    // A kind other than 0 and 1 writes no "srcType" and fails.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // An unknown or missing "srcType" keeps the kind; true when "src" and "state" were read,
    // else the stream's incremental flag.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    int GetSourceType() const { return m_sourceType; }
    void SetSourceType(int type) { m_sourceType = type; }
    const char* GetSource() const { return m_source.GetString(); }
    void SetSource(const char* source) { m_source = source; }
    CModelState& GetState() { return m_state; }
    const CModelState& GetState() const { return m_state; }

private:
    int m_sourceType = 0;
    Core::CCharString m_source;
    CModelState m_state;
};

} // namespace Zorvik::AppEngine
