/*
 * Checks the gain and phase curves of first and second order filter sections, and of a cascade
 * that multiplies section gains, against reference values computed with complex numbers. The
 * helpers put coefficients into a memory record and let the curve deserialize itself, so the
 * numeric tests run the reading path as well. The remaining tests cover the edges at Nyquist,
 * incomplete and incremental streams, stage counts out of range, and a trip through XML that must
 * bring back the same class and values.
 */
#include "Zorvik/Audio/DSP/Functions/CBiquadGain.h"
#include "Zorvik/Audio/DSP/Functions/CBiquadPhaseShift.h"
#include "Zorvik/Audio/DSP/Functions/CFilterCascadeGainResponse.h"
#include "Zorvik/Audio/DSP/Functions/CMonoQuadGain.h"
#include "Zorvik/Audio/DSP/Functions/CMonoQuadPhaseShift.h"
#include "Zorvik/Audio/DSP/Functions/PhaseTurns.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include "Math/MathStreams.h"
#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace Zorvik::Audio::DSP::Functions;
using Zorvik::Math::IFunction;
using Zorvik::Serialization::CMemDataObject;
using Zorvik::Serialization::IWriteDataStream;

// The c values weight the input and the d values the fed-back output. Frequency times
// invSampleRate gives cycles per sample, so Nyquist lies at 0.5. An empty initializer sets all six
// to zero, c0 included, which makes a section with gain 0.
struct ResponseCoefficients {
    double c0, c1, c2, d1, d2, invSampleRate;
};

// The entry names have to match those the curves read. The && chain stops at the first failed
// write, so false means an incomplete record.
bool WriteBiquadRecord(IWriteDataStream& s, const ResponseCoefficients& k)
{
    return s.WriteDouble("inputCoeff0", k.c0) && s.WriteDouble("inputCoeff1", k.c1)
           && s.WriteDouble("inputCoeff2", k.c2) && s.WriteDouble("outputCoeff1", k.d1)
           && s.WriteDouble("outputCoeff2", k.d2) && s.WriteDouble("invSampleRate", k.invSampleRate);
}

// c2 and d2 are left out, so a full second order set may be passed in and is cut down to first
// order. A reference value for such a curve must clear the same two coefficients.
bool WriteMonoQuadRecord(IWriteDataStream& s, const ResponseCoefficients& k)
{
    return s.WriteDouble("inputCoeff0", k.c0) && s.WriteDouble("inputCoeff1", k.c1)
           && s.WriteDouble("outputCoeff1", k.d1) && s.WriteDouble("invSampleRate", k.invSampleRate);
}

// A curve filled through its stream form, as stored curves are.
template <class T>
T ResponseCurveWith(const ResponseCoefficients& k)
{
    CMemDataObject record;
    // The record layout is chosen at compile time from the base class: curves derived from
    // CBiquadFrequencyResponse get six entries and the others four.
    if constexpr (std::is_base_of_v<CBiquadFrequencyResponse, T>)
        WriteBiquadRecord(record, k);
    else
        WriteMonoQuadRecord(record, k);
    T curve;
    EXPECT_TRUE(curve.DeSerializeFrom(record));
    return curve;
}

// Stages stored as a cascade record; the odd stage is used when given.
CFilterCascadeGainResponse CascadeWith(const std::vector<ResponseCoefficients>& stages,
                                       const ResponseCoefficients* odd)
{
    CMemDataObject record;
    ZorvikTest::FnWriter list([&](IWriteDataStream& s) {
        bool ok = s.WriteInt32("filterCount", static_cast<int>(stages.size()));
        for (std::size_t i = 0; i < stages.size(); ++i) {
            ZorvikTest::FnWriter stage([&](IWriteDataStream& r) { return WriteBiquadRecord(r, stages[i]); });
            // The write stands to the left of && so that it runs for each stage even after an
            // earlier one failed; with the operands swapped, the later stages would be skipped.
            ok = s.WriteObject(("filter" + std::to_string(i)).c_str(), stage) && ok;
        }
        return ok;
    });
    ZorvikTest::FnWriter oddRecord([&](IWriteDataStream& r) {
        // A record of zeros is written even when there is no odd stage. The useOddStage flag alone
        // decides whether it counts, otherwise the zero gain would wipe out the whole product.
        return WriteMonoQuadRecord(r, odd != nullptr ? *odd : ResponseCoefficients{});
    });
    record.WriteObject("biquads", list);
    record.WriteBool("useOddStage", odd != nullptr);
    record.WriteObject("oddFilter", oddRecord);
    CFilterCascadeGainResponse cascade;
    EXPECT_TRUE(cascade.DeSerializeFrom(record));
    return cascade;
}

// The section's formulas evaluated with complex numbers on the unit circle.
double ComplexTurns(std::complex<double> z)
{
    // Zero has no direction, so it counts as 0 turns, the same convention that PhaseTurns(0, 0) is
    // held to below.
    if (z == 0.0)
        return 0.0;
    double turns = std::arg(z) / (2.0 * std::numbers::pi);
    // std::arg gives angles from -pi to pi. Negative ones are moved up by a full turn, so -i comes
    // out of the division as -0.25 and is returned as 0.75.
    return turns < 0.0 ? turns + 1.0 : turns;
}

double ComplexGain(const ResponseCoefficients& k, double frequency)
{
    // The cap holds the gain at its Nyquist value: 30000 Hz at a 48000 Hz rate is 0.625 cycles per
    // sample, is cut to 0.5 and gives the same result as 24000 Hz.
    const double theta = 2.0 * std::numbers::pi * std::min(frequency * k.invSampleRate, 0.5);
    const std::complex<double> zi = std::polar(1.0, -theta);
    return std::abs((k.c0 + k.c1 * zi + k.c2 * zi * zi) / (1.0 - k.d1 * zi - k.d2 * zi * zi));
}

// The phase adds the output coefficients in its denominator, where the gain subtracts them.
double ComplexPhase(const ResponseCoefficients& k, double frequency)
{
    const double w = frequency * k.invSampleRate;
    // The phase is not held above Nyquist as the gain is but drops to 0. Exactly 0.5 is still
    // computed.
    if (w > 0.5)
        return 0.0;
    const std::complex<double> z = std::polar(1.0, 2.0 * std::numbers::pi * w);
    // Each term lies between 0 and 1 turn, so the difference may be negative, down to almost -1.
    // It is not wrapped again, and the curves must leave it unwrapped too.
    return ComplexTurns(k.c0 + k.c1 * z + k.c2 * z * z) - ComplexTurns(1.0 + k.d1 * z + k.d2 * z * z);
}

// Other tests pick entries by position: the cascade takes the first three, the edge and XML tests
// use index 1. New sections therefore belong at the end.
const ResponseCoefficients kResponseSections[] = {
    {0.2929, 0.5858, 0.2929, 0.0, -0.1716, 1.0 / 48000},   // a low-pass
    {0.9, -1.7, 0.8, 1.6, -0.7, 1.0 / 44100},              // resonant
    {-0.5, 0.25, 1.0, -0.3, 0.2, 1.0 / 96000},             // negative coefficients
    {1.0, 0.0, 0.0, 0.5, 0.0, 1.0 / 48000},                // feedback only
};
// 23999 Hz is just below Nyquist at 48 kHz but above the 22050 Hz limit of the 44.1 kHz section,
// so that section also runs through the held gain and the zero phase.
const double kResponseFrequencies[] = {0.0, 20.0, 440.0, 5000.0, 15000.0, 21000.0, 23999.0};

TEST(FrequencyResponse, GainAndPhaseFollowTheComplexFormulas)
{
    for (const ResponseCoefficients& k : kResponseSections) {
        const auto gain = ResponseCurveWith<CBiquadGain>(k);
        const auto phase = ResponseCurveWith<CBiquadPhaseShift>(k);
        const auto monoGain = ResponseCurveWith<CMonoQuadGain>(k);
        const auto monoPhase = ResponseCurveWith<CMonoQuadPhaseShift>(k);
        const ResponseCoefficients mono{k.c0, k.c1, 0.0, k.d1, 0.0, k.invSampleRate};
        for (double f : kResponseFrequencies) {
            SCOPED_TRACE("c0 " + std::to_string(k.c0) + " at " + std::to_string(f) + " Hz");
            EXPECT_NEAR(gain.Evaluate(f), ComplexGain(k, f), 1e-12);
            EXPECT_NEAR(phase.Evaluate(f), ComplexPhase(k, f), 1e-12);
            EXPECT_NEAR(monoGain.Evaluate(f), ComplexGain(mono, f), 1e-12);
            EXPECT_NEAR(monoPhase.Evaluate(f), ComplexPhase(mono, f), 1e-12);
        }
    }
}

TEST(FrequencyResponse, CascadeMultipliesItsStages)
{
    // The three stages have different sample rates, so the product matches only if each stage
    // applies its own invSampleRate.
    const std::vector<ResponseCoefficients> stages(std::begin(kResponseSections), std::begin(kResponseSections) + 3);
    const ResponseCoefficients odd{0.5, 0.5, 0.0, 0.2, 0.0, 1.0 / 48000};
    const auto withOdd = CascadeWith(stages, &odd);
    const auto withoutOdd = CascadeWith(stages, nullptr);
    EXPECT_EQ(withOdd.GetStagesCount(), 3);
    for (double f : kResponseFrequencies) {
        double expected = 1.0;
        for (const ResponseCoefficients& k : stages)
            expected *= ComplexGain(k, f);
        EXPECT_NEAR(withoutOdd.Evaluate(f), expected, 1e-12) << f;
        EXPECT_NEAR(withOdd.Evaluate(f), expected * ComplexGain({odd.c0, odd.c1, 0, odd.d1, 0, odd.invSampleRate}, f),
                    1e-12)
            << f;
    }
}

TEST(FrequencyResponse, DefaultsAndNyquistEdges)
{
    // This section runs at 44100 Hz, so 24000 Hz and 30000 Hz both lie above its limit of 22050 Hz
    // and must land on the same capped point.
    const ResponseCoefficients generic = kResponseSections[1];
    // With two taps and no feedback the gain is |1 + z^-1|, where z is 1 at 0 Hz, giving 2, and -1
    // at 24000 Hz, giving 0.
    const ResponseCoefficients twoTaps{1.0, 1.0, 0.0, 0.0, 0.0, 1.0 / 48000};
    const ResponseCoefficients oddOnly{};
    // A tolerance of 0 demands the exact value; the two-tap rows allow 1e-15 for rounding in the
    // trigonometry.
    struct {
        const char* shows;
        double value, expected, tolerance;
    } cases[] = {
        {"a default biquad gain is 1 at 0 Hz", CBiquadGain().Evaluate(0.0), 1.0, 0.0},
        {"a default biquad gain is 1 at 30 kHz", CBiquadGain().Evaluate(30000.0), 1.0, 0.0},
        {"a default mono-quad gain is 0", CMonoQuadGain().Evaluate(1000.0), 0.0, 0.0},
        {"above Nyquist the gain is the Nyquist gain", ResponseCurveWith<CBiquadGain>(generic).Evaluate(30000.0),
         ResponseCurveWith<CBiquadGain>(generic).Evaluate(24000.0), 0.0},
        {"above Nyquist the phase is 0", ResponseCurveWith<CBiquadPhaseShift>(generic).Evaluate(30000.0), 0.0, 0.0},
        {"above Nyquist the mono-quad phase is 0",
         ResponseCurveWith<CMonoQuadPhaseShift>(generic).Evaluate(30000.0), 0.0, 0.0},
        {"two equal taps double DC", ResponseCurveWith<CBiquadGain>(twoTaps).Evaluate(0.0), 2.0, 1e-15},
        {"two equal taps cancel at Nyquist", ResponseCurveWith<CBiquadGain>(twoTaps).Evaluate(24000.0), 0.0, 1e-15},
        {"an empty cascade is 1", CFilterCascadeGainResponse().Evaluate(500.0), 1.0, 0.0},
        {"a default odd stage makes a cascade 0", CascadeWith({}, &oddOnly).Evaluate(500.0), 0.0, 0.0},
        {"turns of (-1, 0)", PhaseTurns(-1.0, 0.0), 0.5, 0.0},
        {"turns of (0, -1)", PhaseTurns(0.0, -1.0), 0.75, 0.0},
        {"turns of (0, 0)", PhaseTurns(0.0, 0.0), 0.0, 0.0},
        {"turns of (0, 1)", PhaseTurns(0.0, 1.0), 0.25, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.shows;
}

TEST(FrequencyResponse, MissingEntriesTakeTheirDefaultsOnlyInACompleteStream)
{
    const ResponseCoefficients k{3.0, 0.5, 0.25, 0.1, 0.2, 1.0 / 48000};
    // All entries but inputCoeff0 are present and zero, so the gain equals |inputCoeff0| and
    // Evaluate shows directly what became of the missing one.
    CMemDataObject withoutC0;
    withoutC0.WriteDouble("inputCoeff1", 0.0);
    withoutC0.WriteDouble("inputCoeff2", 0.0);
    withoutC0.WriteDouble("outputCoeff1", 0.0);
    withoutC0.WriteDouble("outputCoeff2", 0.0);
    withoutC0.WriteDouble("invSampleRate", 0.0);

    auto biquad = ResponseCurveWith<CBiquadGain>(k);
    // The failed read still changes the curve: the coefficient goes from 3 to its default. Callers
    // can't count on the old curve after a false result.
    EXPECT_FALSE(biquad.DeSerializeFrom(withoutC0));
    EXPECT_EQ(biquad.Evaluate(0.0), 1.0) << "inputCoeff0 back to 1";

    auto mono = ResponseCurveWith<CMonoQuadGain>(k);
    EXPECT_FALSE(mono.DeSerializeFrom(withoutC0));
    EXPECT_EQ(mono.Evaluate(0.0), 0.0) << "inputCoeff0 back to 0";

    auto kept = ResponseCurveWith<CBiquadGain>(k);
    // The same record seen as incremental reads successfully, because a missing entry there means
    // unchanged. The gain of exactly 3 also shows that the zeros which are present were taken
    // over.
    EXPECT_TRUE(kept.DeSerializeFrom(ZorvikTest::IncrementalView(withoutC0)));
    EXPECT_EQ(kept.Evaluate(0.0), 3.0) << "an incremental stream keeps inputCoeff0";
}

TEST(FrequencyResponse, ACascadeRefusesANegativeOrHugeStageCount)
{
    const auto original = CascadeWith({kResponseSections[0], kResponseSections[1]}, nullptr);
    // The counts lie just below the valid range, just above it and far above it.
    for (int count : {-1, CFilterCascadeGainResponse::MaxStages + 1, 2000000000}) {
        CMemDataObject record;
        ZorvikTest::FnWriter list([&](IWriteDataStream& s) { return s.WriteInt32("filterCount", count); });
        record.WriteObject("biquads", list);
        record.WriteBool("useOddStage", false);
        for (bool incremental : {false, true}) {
            auto cascade = original;
            const bool read = incremental ? cascade.DeSerializeFrom(ZorvikTest::IncrementalView(record))
                                          : cascade.DeSerializeFrom(record);
            // A refused count is an error in a complete stream, while an incremental read still
            // reports success. Either way the cascade keeps its two stages and their gain.
            EXPECT_EQ(read, incremental) << count;
            EXPECT_EQ(cascade.GetStagesCount(), 2) << count;
            EXPECT_EQ(cascade.Evaluate(1000.0), original.Evaluate(1000.0)) << count;
        }
    }
}

TEST(FrequencyResponse, EveryCurveTravelsThroughXmlByItsClass)
{
    const ResponseCoefficients k = kResponseSections[1];
    const ResponseCoefficients odd{0.5, 0.5, 0.0, 0.2, 0.0, 1.0 / 48000};
    std::vector<std::unique_ptr<IFunction>> curves;
    // Clone returns a new object that the unique_ptr takes over; the curve it was made from is a
    // temporary that ends with the statement.
    curves.emplace_back(ResponseCurveWith<CBiquadGain>(k).Clone());
    curves.emplace_back(ResponseCurveWith<CBiquadPhaseShift>(k).Clone());
    curves.emplace_back(ResponseCurveWith<CMonoQuadGain>(k).Clone());
    curves.emplace_back(ResponseCurveWith<CMonoQuadPhaseShift>(k).Clone());
    curves.emplace_back(CascadeWith({kResponseSections[0], k}, &odd).Clone());
    for (const auto& curve : curves) {
        SCOPED_TRACE(curve->GetTypeGUID());
        const std::string xml = Zorvik::Math::Testing::ToXml(Zorvik::Math::Testing::CTaggedObject(curve.get()));
        // The reader is given the XML and the common IFunction type, so the concrete class has to
        // be found from what the text stores.
        const auto read = Zorvik::Math::Testing::ReadTagged<IFunction>(*Zorvik::Math::Testing::FromXml(xml));
        ASSERT_NE(read, nullptr) << xml;
        EXPECT_STREQ(read->GetTypeGUID(), curve->GetTypeGUID());
        for (double f : kResponseFrequencies)
            EXPECT_DOUBLE_EQ(read->Evaluate(f), curve->Evaluate(f)) << f;
        // Knowing the class id is not enough: combined with this second id, the factory has to
        // return null.
        EXPECT_EQ(Zorvik::Runtime::CreateObject(curve->GetTypeGUID(), "{D8677D56-C42F-4831-BB39-F0F1036244A9}"),
                  nullptr);
    }
}

} // namespace
