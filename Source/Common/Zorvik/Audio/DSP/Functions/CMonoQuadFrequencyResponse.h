#pragma once

#include "Zorvik/Math/IFunction.h"

namespace Zorvik::Audio::DSP::Functions {

// The coefficients of a first-order section H(z) = (c0 + c1/z) / (1 - d1/z) and the sample
// period; all zero by default. The derived curves evaluate its response.
class CMonoQuadFrequencyResponse : public virtual Math::IFunction {
public:
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

protected:
    // A frequency in cycles per sample.
    double GetCyclesPerSample(double frequency) const { return frequency * m_invSampleRate; }

    double m_inputCoeff0 = 0.0;
    double m_inputCoeff1 = 0.0;
    double m_outputCoeff1 = 0.0;
    double m_invSampleRate = 0.0;
};

} // namespace Zorvik::Audio::DSP::Functions
