#pragma once

#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"
#include "Zorvik/Audio/DSP/ITransportInfo.h"

#include <algorithm>
#include <atomic>

namespace ZorvikTest {

// The test product's filter: a stereo gain that echoes notes a semitone up and reports the
// host's song position while the transport plays.
class CTestGainFilter : public Zorvik::Audio::DSP::CBaseCoreDSPFilter {
public:
    CTestGainFilter() : m_processInfo(2, 2) {}
    CTestGainFilter(const CTestGainFilter& other)
        : CBaseCoreDSPFilter(other), m_processInfo(2, 2), m_gain(other.m_gain.load())
    {
    }

    IFilter* Clone() const override { return new CTestGainFilter(*this); }
    const Zorvik::Audio::DSP::IConstFilterProductInfo* GetProductInfo() const override { return &m_product; }
    const Zorvik::Audio::DSP::IProcessInfo* GetProcessInfo() const override { return &m_processInfo; }

    void SetGain(double gain) { m_gain.store(gain); }
    double GetGain() const { return m_gain.load(); }
    double GetSetupSampleRate() const { return m_sampleRate; }

protected:
    void OnProcess(const Zorvik::Audio::DSP::FilterProcessData& data) override
    {
        if (data.inputs == nullptr || data.outputs == nullptr)
            return;
        const double gain = m_gain.load(std::memory_order_relaxed);
        const int channels = std::min(data.inputs->GetCount(), data.outputs->GetCount());
        for (int c = 0; c < channels; ++c) {
            const float* in = data.inputs->GetAt(c)->GetConstBuffer();
            float* out = data.outputs->GetAt(c)->GetBuffer();
            for (int k = 0; k < data.samplesCount; ++k)
                out[k] = static_cast<float>(in[k] * gain);
        }
        // The transport position of the block's start, when the host gives one, goes out as a
        // song-position message: it shows the filter reads the host's time information.
        if (data.transport != nullptr && data.midiOutput != nullptr && data.transport->IsPlaying()) {
            Zorvik::Audio::MIDI::CMIDIEvent position;
            const auto samples = data.transport->GetPositionInSamples();
            position.GetData()[0] = 0xF2;
            position.GetData()[1] = static_cast<unsigned char>(samples & 0x7f);
            position.GetData()[2] = static_cast<unsigned char>((samples >> 7) & 0x7f);
            data.midiOutput->SendEvent(position);
        }
        // Every note is echoed a semitone up.
        if (data.midiInput != nullptr && data.midiOutput != nullptr)
            for (int i = 0; i < data.midiInput->GetCount(); ++i) {
                Zorvik::Audio::MIDI::CMIDIEvent echo(*data.midiInput->GetAt(i));
                echo.GetData()[1] = static_cast<unsigned char>(echo.GetData()[1] + 1);
                data.midiOutput->SendEvent(echo);
            }
    }

private:
    Zorvik::Audio::DSP::CProcessInfo m_processInfo;
    Zorvik::Audio::DSP::CFilterProductInfo m_product{"Zorvik Tests", "Test Gain", "1.2.3", "", "", Zorvik::Audio::DSP::kCategoryEffect};
    std::atomic<double> m_gain{1.0};
};

} // namespace ZorvikTest
