#pragma once

#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

namespace Zorvik::DataModel::Objects {

// The value that carries nothing; it answers only its own class GUID.
class CEmptyDynamicPropertyValue : public virtual IDynamicPropertyValue {
public:
    static constexpr char ClassGUID[] = "{161949FE-1A10-44e5-80F6-0B946CA65F5B}";

    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
    const char* GetTypeGUID() const override { return ClassGUID; }
    IDynamicPropertyValue* Clone() const override;
    // True for another empty value.
    bool IsSameType(const IDynamicPropertyValue& other) const override;
};

} // namespace Zorvik::DataModel::Objects
