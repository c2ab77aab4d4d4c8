/*
 * Stores parameter ids and normalized values as numbered stream fields, and reads them back by
 * appending to the caller's vector.
 */
#include "Zorvik/Audio/VST3Host/CVST3ParamValues.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <cstdint>
#include <string>

namespace Zorvik::Audio::VST3Host {

bool CVST3ParamValues::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt32("count", static_cast<int>(m_values.size()));
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const std::string index = std::to_string(i);
        // The write stands before the && so that a failure doesn't keep later fields from being
        // written. Ids above the signed range are stored as negative numbers and cast back on
        // reading.
        written = stream.WriteInt32(("id" + index).c_str(), static_cast<std::int32_t>(m_values[i].first)) && written;
        written = stream.WriteDouble(("value" + index).c_str(), m_values[i].second) && written;
    }
    return written;
}

bool CVST3ParamValues::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!stream.ReadInt32("count", &count) || count < 0 || count > m_maxCount)
        return false;
    for (int i = 0; i < count; ++i) {
        const std::string index = std::to_string(i);
        std::int32_t id = 0;
        double value = 0.0;
        // Written as a test for being inside the range, so NaN fails it too.
        if (stream.ReadInt32(("id" + index).c_str(), &id) && stream.ReadDouble(("value" + index).c_str(), &value)
            && value >= 0.0 && value <= 1.0)
            m_values.emplace_back(static_cast<Steinberg::Vst::ParamID>(id), value);
    }
    // Also true when entries were left out.
    return true;
}

} // namespace Zorvik::Audio::VST3Host
