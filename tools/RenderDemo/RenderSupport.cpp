#include "RenderSupport.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

namespace ZorvikRender {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CVstTestHost;

std::string DispatchText(CVstTestHost& host, int opcode, int index)
{
    char text[256] = {};
    host.Dispatch(opcode, index, 0, text);
    return text;
}

bool SetNamedParameter(CVstTestHost& host, const std::string& assignment)
{
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = assignment.substr(0, equals);
    const float value = std::strtof(assignment.c_str() + equals + 1, nullptr);
    Vst2::AEffect* effect = host.GetEffect();
    for (int i = 0; i < effect->numParams; ++i)
        if (DispatchText(host, Vst2::effGetParamName, i) == name) {
            effect->setParameter(effect, i, value);
            return true;
        }
    return false;
}

bool ReadChannels(const char* path, std::vector<std::vector<float>>& channels, int& rate)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (file == nullptr)
        return false;
    std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
    const bool read = sf_readf_float(file, frames.data(), info.frames) == info.frames;
    sf_close(file);
    channels.assign(static_cast<std::size_t>(info.channels), std::vector<float>(static_cast<std::size_t>(info.frames)));
    for (sf_count_t k = 0; k < info.frames; ++k)
        for (int c = 0; c < info.channels; ++c)
            channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = frames[static_cast<std::size_t>(k * info.channels + c)];
    rate = info.samplerate;
    return read;
}

std::vector<std::vector<float>> Render(CVstTestHost& host, const std::vector<std::vector<float>>& input)
{
    Vst2::AEffect* effect = host.GetEffect();
    const std::size_t count = input.empty() ? 0 : input[0].size();
    // The effect's channels: inputs it lacks read silence, outputs beyond the file are dropped.
    std::vector<std::vector<float>> in(static_cast<std::size_t>(effect->numInputs), std::vector<float>(count, 0.0f));
    for (std::size_t c = 0; c < in.size() && c < input.size(); ++c)
        in[c] = input[c];
    std::vector<std::vector<float>> out(static_cast<std::size_t>(effect->numOutputs), std::vector<float>(count, 0.0f));
    std::vector<float*> inputs(in.size());
    std::vector<float*> outputs(out.size());
    for (std::size_t start = 0; start < count; start += kRenderBlock) {
        const int frames = static_cast<int>(std::min<std::size_t>(kRenderBlock, count - start));
        for (std::size_t c = 0; c < in.size(); ++c)
            inputs[c] = in[c].data() + start;
        for (std::size_t c = 0; c < out.size(); ++c)
            outputs[c] = out[c].data() + start;
        host.Process(inputs.data(), outputs.data(), frames);
        host.TakeCalls();
    }
    out.resize(std::min(out.size(), input.size()));
    return out;
}

} // namespace ZorvikRender
