/*
 * Joins reading and writing of one unnamed value; virtual inheritance lets implementations share a
 * single copy of each side.
 */
#pragma once

#include "Zorvik/Serialization/IReadDataHolder.h"
#include "Zorvik/Serialization/IWriteDataHolder.h"

namespace Zorvik::Serialization {

class IReadWriteDataHolder : public virtual IReadDataHolder, public virtual IWriteDataHolder {
public:
    ~IReadWriteDataHolder() override = default;
};

} // namespace Zorvik::Serialization
