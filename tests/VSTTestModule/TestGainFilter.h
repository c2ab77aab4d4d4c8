/*
 * Scales audio by a gain, measures the peak and passes MIDI on, leaving counters behind that tests
 * can read. Input parameters arrive as a vector of values, and the gain taken from it is what the
 * sample loop multiplies with. Each processed block overwrites the level that is handed out as the
 * output parameter. MIDI is dealt with after the audio, the song position before the echoes. A
 * copied filter shares no counters or level with its source.
 */
#pragma once

#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Audio/DSP/IFilterProperties.h"
#include "Zorvik/Audio/DSP/ITransportInfo.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace ZorvikTest {

// The test product's filter: a stereo gain (input parameter "Gain", 0 to 2) with a latency
// the host can change (input parameter "Latency", in samples) and the peak of the last block
// as output parameter "Level". Every note is echoed a semitone up, and while the host's
// transport plays the block's song position goes out as MIDI. It counts its blocks, so tests
// see which road a block took.
class CTestGainFilter : public Zorvik::Audio::DSP::CBaseCoreDSPFilter {
public:
    // The order of the parameters set here is the order in which OnInputParamsChanged reads them:
    // index 0 is the gain, index 1 the latency. Change both together.
    CTestGainFilter() : m_processInfo(2, 2)
    {
        using Zorvik::DataModel::Objects::CParamInfo;
        m_inputParams.GetVector().Resize(2, true);
        m_inputParams.GetVector()[0].Assign(CParamInfo(2, 0.0, 2.0, 1.0, "Gain", "x"));
        m_inputParams.GetVector()[1].Assign(CParamInfo(1, 0.0, 4096.0, 0.0, "Latency", "samples"));
        m_outputParams.GetVector().Resize(1, true);
        m_outputParams.GetVector()[0].Assign(CParamInfo(2, 0.0, 2.0, 0.0, "Level", "dB"));
    }
    // Written out because std::atomic members can't be copied. The counters and the level start
    // again at zero in the copy, while the gain is carried over.
    CTestGainFilter(const CTestGainFilter& other) : CBaseCoreDSPFilter(other), m_processInfo(2, 2), m_gain(other.m_gain) {}

    IFilter* Clone() const override { return new CTestGainFilter(*this); }
    const Zorvik::Audio::DSP::IConstFilterProductInfo* GetProductInfo() const override { return &m_product; }
    const Zorvik::Audio::DSP::IProcessInfo* GetProcessInfo() const override { return &m_processInfo; }
    // Returns a reference to the live level, so a caller that keeps it sees the peak of later
    // blocks too.
    const Zorvik::Containers::IConstValueVector<double>& GetOutputParamValues() const override { return m_level; }

    // Counts the silent block before the base class handles it, so the count rises whatever the
    // base returns.
    bool ProcessSilence(const Zorvik::Audio::DSP::FilterProcessData& data) override
    {
        ++silentBlocks;
        return CBaseCoreDSPFilter::ProcessSilence(data);
    }

    double GetGain() const { return m_gain; }
    void SetTailSize(int samples) { m_tailSize = samples; }

    // Atomic, so a test can read the counts from one thread while another processes blocks.
    std::atomic<int> blocks{0};
    std::atomic<int> silentBlocks{0};
    std::atomic<int> midiReceived{0};

protected:
    void OnInputParamsChanged(const Zorvik::Containers::IConstValueVector<double>& values) override
    {
        m_gain = values.GetValueAt(0);
        // The cast drops the fraction: 12.9 gives a latency of 12 samples.
        m_latency = static_cast<int>(values.GetValueAt(1));
    }

    void OnProcess(const Zorvik::Audio::DSP::FilterProcessData& data) override
    {
        // No ramps: the block takes its start values, then its end values.
        if (data.variations != nullptr) {
            UpdateInputs(data.variations->GetStartProperties());
            // The end values must come last, as they are to be in force when the samples below are
            // scaled.
            UpdateInputs(data.variations->GetEndProperties());
        }
        ++blocks;
        float peak = 0.0f;
        if (data.inputs != nullptr && data.outputs != nullptr) {
            // Only channel pairs present on both sides are handled; with one input and two
            // outputs, the second output is left as it was.
            const int channels = std::min(data.inputs->GetCount(), data.outputs->GetCount());
            for (int c = 0; c < channels; ++c) {
                const float* in = data.inputs->GetAt(c)->GetConstBuffer();
                float* out = data.outputs->GetAt(c)->GetBuffer();
                for (int k = 0; k < data.samplesCount; ++k) {
                    // An input channel without a buffer writes zeros, so the output holds no stale
                    // samples. Otherwise 0.5 at gain 2 gives 1.0, which also enters the peak.
                    out[k] = in != nullptr ? static_cast<float>(in[k] * m_gain) : 0.0f;
                    peak = std::max(peak, std::fabs(out[k]));
                }
            }
        }
        // Without inputs or outputs the peak is still 0, so the level falls back to 0 rather than
        // keeping the last block's.
        m_level.level = peak;
        if (data.transport != nullptr && data.midiOutput != nullptr && data.transport->IsPlaying()) {
            Zorvik::Audio::MIDI::CMIDIEvent position;
            const auto samples = data.transport->GetPositionInSamples();
            position.GetData()[0] = 0xF2;
            // MIDI data bytes hold seven bits, low part first. Position 1000 gives 104 here and 7
            // in the next byte, as 7 * 128 + 104 = 1000. The pair repeats every 16384 samples.
            position.GetData()[1] = static_cast<unsigned char>(samples & 0x7f);
            position.GetData()[2] = static_cast<unsigned char>((samples >> 7) & 0x7f);
            data.midiOutput->SendEvent(position);
        }
        if (data.midiInput == nullptr)
            return;
        // Counted before the output is checked, so events count as received even when there is
        // nowhere to echo them.
        midiReceived += data.midiInput->GetCount();
        if (data.midiOutput != nullptr)
            for (int i = 0; i < data.midiInput->GetCount(); ++i) {
                // Works on a copy, so the host's input event stays unchanged; note 60 goes out as
                // 61.
                Zorvik::Audio::MIDI::CMIDIEvent echo(*data.midiInput->GetAt(i));
                echo.GetData()[1] = static_cast<unsigned char>(echo.GetData()[1] + 1);
                data.midiOutput->SendEvent(echo);
            }
    }

private:
    struct CLevel : public virtual Zorvik::Containers::IConstValueVector<double> {
        int GetCount() const override { return 1; }
        // The index is ignored, as there is just one value.
        double GetValueAt(int) const override { return level; }
        double level = 0.0;
    };

    Zorvik::Audio::DSP::CProcessInfo m_processInfo;
    Zorvik::Audio::DSP::CFilterProductInfo m_product{
        "Zorvik Tests", "Test Gain", "1.2.3", "", "", Zorvik::Audio::DSP::kCategoryEffect};
    double m_gain = 1.0;
    CLevel m_level;
};

} // namespace ZorvikTest
