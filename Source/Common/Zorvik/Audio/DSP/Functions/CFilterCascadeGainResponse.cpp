/*
 * Evaluates a filter cascade as the product of its stages' gains and stores the stages along with
 * the optional first-order one. The flag alone decides whether that first-order stage takes part.
 */
#include "Zorvik/Audio/DSP/Functions/CFilterCascadeGainResponse.h"

#include "Zorvik/Audio/DSP/StreamEntryDefaults.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/TVectorDeSerializer.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::DSP::Functions::CFilterCascadeGainResponse,
                                                Zorvik::Math::IFunction>;

namespace Zorvik::Audio::DSP::Functions {

namespace {

// Shared by writing and reading, so that both use the same name for the stages.
const char* const kCascadeStageName = "filter";

} // namespace

double CFilterCascadeGainResponse::Evaluate(double frequency) const
{
    // Starting at 1 makes an empty cascade pass everything at unity. An odd stage of 0.5 followed
    // by sections of 2 and 0.25 gives 0.25.
    double gain = m_useOddStage ? m_oddFilter.Evaluate(frequency) : 1.0;
    for (int i = 0; i < m_biquads.GetCount(); ++i)
        gain *= m_biquads[i].Evaluate(frequency);
    return gain;
}

Math::IFunction* CFilterCascadeGainResponse::Clone() const
{
    return new CFilterCascadeGainResponse(*this);
}

bool CFilterCascadeGainResponse::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteObject("biquads", Serialization::TVectorSerializer<Biquads>(m_biquads, kCascadeStageName));
    written = stream.WriteBool("useOddStage", m_useOddStage) && written;
    // Written even when the flag is off, because the reader asks for this entry regardless of the
    // flag.
    written = stream.WriteObject("oddFilter", m_oddFilter) && written;
    return written;
}

bool CFilterCascadeGainResponse::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    // MaxStages is handed over as the limit on the stored stage count.
    Serialization::TDynamicVectorDeSerializer<Biquads> stages(m_biquads, kCascadeStageName, MaxStages);
    bool read = stream.ReadObject("biquads", stages);
    read = ReadBoolOrDefault(stream, "useOddStage", m_useOddStage, false) && read;
    read = stream.ReadObject("oddFilter", m_oddFilter) && read;
    return read || stream.IsIncremental();
}

} // namespace Zorvik::Audio::DSP::Functions
