/*
 * Stores and restores the coefficients and sample period of a second-order section as named
 * entries; the writer and the reader must keep using the same names.
 */
#include "Zorvik/Audio/DSP/Functions/CBiquadFrequencyResponse.h"

#include "Zorvik/Audio/DSP/StreamEntryDefaults.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

namespace Zorvik::Audio::DSP::Functions {

bool CBiquadFrequencyResponse::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteDouble("inputCoeff0", m_inputCoeff0);
    // The write stands left of && so that it still runs after an earlier entry has failed.
    written = stream.WriteDouble("inputCoeff1", m_inputCoeff1) && written;
    written = stream.WriteDouble("inputCoeff2", m_inputCoeff2) && written;
    written = stream.WriteDouble("outputCoeff1", m_outputCoeff1) && written;
    written = stream.WriteDouble("outputCoeff2", m_outputCoeff2) && written;
    written = stream.WriteDouble("invSampleRate", m_invSampleRate) && written;
    return written;
}

bool CBiquadFrequencyResponse::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    // The defaults equal the member initialisers: 1 here and 0 for the rest describe a section
    // with a gain of 1 at every frequency.
    bool read = ReadDoubleOrDefault(stream, "inputCoeff0", m_inputCoeff0, 1.0);
    read = ReadDoubleOrDefault(stream, "inputCoeff1", m_inputCoeff1, 0.0) && read;
    read = ReadDoubleOrDefault(stream, "inputCoeff2", m_inputCoeff2, 0.0) && read;
    read = ReadDoubleOrDefault(stream, "outputCoeff1", m_outputCoeff1, 0.0) && read;
    read = ReadDoubleOrDefault(stream, "outputCoeff2", m_outputCoeff2, 0.0) && read;
    read = ReadDoubleOrDefault(stream, "invSampleRate", m_invSampleRate, 0.0) && read;
    // An incremental stream yields true even when one of the reads returned false.
    return read || stream.IsIncremental();
}

} // namespace Zorvik::Audio::DSP::Functions
