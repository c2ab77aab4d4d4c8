/*
 * Stores and restores the coefficients and sample period of a first-order section as named
 * entries, which both directions must spell alike.
 */
#include "Zorvik/Audio/DSP/Functions/CMonoQuadFrequencyResponse.h"

#include "Zorvik/Audio/DSP/StreamEntryDefaults.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

namespace Zorvik::Audio::DSP::Functions {

bool CMonoQuadFrequencyResponse::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteDouble("inputCoeff0", m_inputCoeff0);
    written = stream.WriteDouble("inputCoeff1", m_inputCoeff1) && written;
    written = stream.WriteDouble("outputCoeff1", m_outputCoeff1) && written;
    written = stream.WriteDouble("invSampleRate", m_invSampleRate) && written;
    return written;
}

bool CMonoQuadFrequencyResponse::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    // Unlike the second-order section, the default here is 0, so a section left at its defaults
    // has a gain of 0 rather than 1.
    bool read = ReadDoubleOrDefault(stream, "inputCoeff0", m_inputCoeff0, 0.0);
    read = ReadDoubleOrDefault(stream, "inputCoeff1", m_inputCoeff1, 0.0) && read;
    read = ReadDoubleOrDefault(stream, "outputCoeff1", m_outputCoeff1, 0.0) && read;
    read = ReadDoubleOrDefault(stream, "invSampleRate", m_invSampleRate, 0.0) && read;
    // False comes back only when a read failed and the stream is not incremental.
    return read || stream.IsIncremental();
}

} // namespace Zorvik::Audio::DSP::Functions
