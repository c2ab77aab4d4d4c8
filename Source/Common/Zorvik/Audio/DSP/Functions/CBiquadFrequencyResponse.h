#pragma once

#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Audio::DSP::Functions {

// The coefficients of a second-order section H(z) = (c0 + c1/z + c2/z²) / (1 - d1/z - d2/z²)
// and the sample period that turns a frequency in Hz into cycles per sample. The derived
// curves evaluate its response; the coefficients come from the stream form or a copy.
class CBiquadFrequencyResponse : public virtual Math::IFunction {
public:
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

protected:
    // A frequency in cycles per sample.
    double GetCyclesPerSample(double frequency) const { return frequency * m_invSampleRate; }

    double m_inputCoeff0 = 1.0;
    double m_inputCoeff1 = 0.0;
    double m_inputCoeff2 = 0.0;
    double m_outputCoeff1 = 0.0;
    double m_outputCoeff2 = 0.0;
    double m_invSampleRate = 0.0;
};

} // namespace Zorvik::Audio::DSP::Functions
