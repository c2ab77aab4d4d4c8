#pragma once

#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/Plugin/CAudioProcessData.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

#include <cstddef>
#include <memory>
#include <vector>

// A host's block for a hosted processor: its own input and output channels (inputs filled with
// a ramp that goes on from block to block) and MIDI events.
class CVST3HostBlock {
public:
    using MIDIEvents = Zorvik::CoreUtilities::TDynamicCollection<Zorvik::Audio::MIDI::CMIDIEvent,
                                                                 Zorvik::Audio::MIDI::IConstMIDIEvent>;

    CVST3HostBlock(int inputs, int outputs, int samples)
        : m_in(static_cast<size_t>(inputs), std::vector<float>(static_cast<size_t>(samples))),
          m_out(static_cast<size_t>(outputs), std::vector<float>(static_cast<size_t>(samples))), m_samples(samples)
    {
        m_inRecords.reserve(m_in.size());
        for (std::vector<float>& channel : m_in)
            m_inRecords.emplace_back(channel.data(), samples);
        m_outRecords.reserve(m_out.size());
        for (std::vector<float>& channel : m_out)
            m_outRecords.emplace_back(channel.data(), samples);
        m_inputs = std::make_unique<Zorvik::Audio::DSP::CAudioStreams>(inputs, m_inRecords.data());
        m_outputs = std::make_unique<Zorvik::Audio::DSP::CAudioStreams>(outputs, m_outRecords.data());
        FillRamp();
    }

    // Input channel c takes (first sample index of the block + i + 1) * (c + 1) / 10000.
    void FillRamp()
    {
        for (size_t c = 0; c < m_in.size(); ++c) {
            for (int i = 0; i < m_samples; ++i)
                m_in[c][static_cast<size_t>(i)] = static_cast<float>((m_position + i + 1) * (c + 1)) / 10000.0f;
        }
        m_position += m_samples;
    }

    void AddMIDI(double time, unsigned char status, unsigned char data1, unsigned char data2)
    {
        auto& vector = m_midi.GetVector();
        const int n = vector.GetCount();
        vector.Resize(n + 1, false);
        Zorvik::Audio::MIDI::CMIDIEvent event;
        event.GetData()[0] = status;
        event.GetData()[1] = data1;
        event.GetData()[2] = data2;
        event.SetSize(3);
        event.SetTimeStamp(time);
        vector[n] = event;
    }

    Zorvik::Audio::Plugin::CAudioProcessData Data()
    {
        Zorvik::Audio::Plugin::CAudioProcessData data;
        data.inputs = m_inputs.get();
        data.outputs = m_outputs.get();
        data.samplesCount = m_samples;
        data.midiInput = m_midi.GetCount() > 0 ? &m_midi : nullptr;
        return data;
    }

    float In(int channel, int i) const { return m_in[static_cast<size_t>(channel)][static_cast<size_t>(i)]; }
    float Out(int channel, int i) const { return m_out[static_cast<size_t>(channel)][static_cast<size_t>(i)]; }

private:
    std::vector<std::vector<float>> m_in;
    std::vector<std::vector<float>> m_out;
    std::vector<Zorvik::Audio::DSP::CAudioStream> m_inRecords;
    std::vector<Zorvik::Audio::DSP::CAudioStream> m_outRecords;
    std::unique_ptr<Zorvik::Audio::DSP::CAudioStreams> m_inputs;
    std::unique_ptr<Zorvik::Audio::DSP::CAudioStreams> m_outputs;
    MIDIEvents m_midi;
    int m_samples;
    long long m_position = 0;
};
