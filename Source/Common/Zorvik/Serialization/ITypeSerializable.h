#pragma once

#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Serialization {

// A polymorphic object that can be re-created by its class GUID through the object registry.
class ITypeSerializable : public virtual ISerializable {
public:
    virtual const char* GetTypeGUID() const = 0;
    ~ITypeSerializable() override = default;
};

} // namespace Zorvik::Serialization
