#pragma once

#include "FakeAudioPlugin.h"

#include "Zorvik/Audio/DSP/IAudioStream.h"

namespace PluginHostTests {

// What the impulse capture's test processors play, block by block, from their inputs.
enum class Sound { PassThrough, Differing, Constant, Echo, Silence };

inline void Play(Sound sound, const Plugin::CAudioProcessData& data)
{
    auto& inputs = *data.inputs;
    auto& outputs = *data.outputs;
    for (int c = 0; c < outputs.GetCount(); ++c) {
        if (sound == Sound::Silence) {
            outputs.GetAt(c)->SetSilent(true);
            continue;
        }
        float* out = outputs.GetAt(c)->GetBuffer();
        const float* in = inputs.GetAt(c % inputs.GetCount())->GetConstBuffer();
        for (int i = 0; i < data.samplesCount; ++i) {
            switch (sound) {
            case Sound::PassThrough: out[i] = in[i]; break;
            case Sound::Differing: out[i] = c == 0 ? in[i] : -0.5f * in[i]; break;
            case Sound::Constant: out[i] = 0.25f; break;
            // Within the block only: what follows the first block is lost without a tail.
            default: out[i] = in[i] + (i >= 300 ? 0.5f * in[i - 300] : 0.0f); break;
            }
        }
    }
}

} // namespace PluginHostTests
