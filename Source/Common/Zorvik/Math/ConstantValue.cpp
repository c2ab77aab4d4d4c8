/*
 * Writes and reads one double under a single key, which both functions must spell alike for stored
 * constants to load.
 */
#include "Zorvik/Math/ConstantValue.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

namespace Zorvik::Math::ConstantValue {

bool Write(Serialization::IWriteDataStream& stream, double value)
{
    return stream.WriteDouble("value", value);
}

bool Read(const Serialization::IReadDataStream& stream, double& value)
{
    if (stream.ReadDouble("value", &value))
        return true;
    // Reached only when the read failed.
    if (!stream.IsIncremental())
        value = 0.0;
    return stream.IsIncremental();
}

} // namespace Zorvik::Math::ConstantValue
