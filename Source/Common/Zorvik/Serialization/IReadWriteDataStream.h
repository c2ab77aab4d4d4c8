/*
 * Joins reading and writing of named values; both sides declare GetContext, so one override in an
 * implementation serves both.
 */
#pragma once

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

namespace Zorvik::Serialization {

class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream {
public:
    ~IReadWriteDataStream() override = default;
};

} // namespace Zorvik::Serialization
