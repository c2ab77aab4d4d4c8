#include "RenderSupport.h"

#include <sndfile.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace ZorvikRender {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CVstTestHost;

std::string DispatchText(CVstTestHost& host, int opcode, int index)
{
    char text[256] = {};
    host.Dispatch(opcode, index, 0, text);
    return text;
}

bool ParseAssignment(const std::string& assignment, std::string& name, float& value)
{
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    name = assignment.substr(0, equals);
    const char* text = assignment.c_str() + equals + 1;
    const std::from_chars_result parsed = std::from_chars(text, text + std::strlen(text), value);
    return parsed.ec == std::errc() && *parsed.ptr == '\0' && value >= 0.0f && value <= 1.0f;
}

bool SetNamedParameter(CVstTestHost& host, const std::string& assignment)
{
    std::string name;
    float value = 0.0f;
    if (!ParseAssignment(assignment, name, value))
        return false;
    Vst2::AEffect* effect = host.GetEffect();
    for (int i = 0; i < effect->numParams; ++i)
        if (DispatchText(host, Vst2::effGetParamName, i) == name) {
            effect->setParameter(effect, i, value);
            return true;
        }
    return false;
}

bool SetNamedParameters(CVstTestHost& host, const std::vector<const char*>& assignments)
{
    bool set = true;
    for (const char* assignment : assignments)
        if (!SetNamedParameter(host, assignment)) {
            std::fprintf(stderr, "no parameter for %s\n", assignment);
            set = false;
        }
    if (set)
        return true;
    Vst2::AEffect* effect = host.GetEffect();
    std::string names;
    for (int i = 0; i < effect->numParams; ++i)
        names += (i > 0 ? ", \"" : "\"") + DispatchText(host, Vst2::effGetParamName, i) + "\"";
    std::fprintf(stderr, "the plug-in's parameters are: %s\n", names.empty() ? "(none)" : names.c_str());
    return false;
}

bool LoadModule(CVstTestHost& host, const char* path)
{
    const std::string local = std::strchr(path, '/') == nullptr ? std::string("./") + path : std::string(path);
    if (host.Load(local.c_str()))
        return true;
    std::fprintf(stderr, "cannot load %s: %s\n", path, host.GetLoadError().c_str());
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

namespace {

// A scripted plug-in's log tells how a load ended in one of these lines.
bool StartsWith(const std::string& line, const char* start)
{
    return line.compare(0, std::strlen(start), start) == 0;
}

// The lines of the first DSP log under the home folder; false when there is none.
bool ReadFirstScriptLog(const std::string& home, std::vector<std::string>& lines)
{
    std::error_code error;
    if (home.empty())
        return false;
    for (std::filesystem::recursive_directory_iterator it(home, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!StartsWith(name, "dsplog-") || it->path().extension() != ".txt")
            continue;
        lines.clear();
        std::ifstream file(it->path());
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return true;
    }
    return false;
}

} // namespace

bool ReadScriptLog(const std::string& home, std::vector<std::string>& messages, bool& failed)
{
    // The plug-in writes its log out from its own thread, a little after the load.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!ReadFirstScriptLog(home, messages))
            return false;
        for (const std::string& line : messages) {
            failed = StartsWith(line, "Error: failed to initialize script");
            if (failed || StartsWith(line, "Script successfully loaded"))
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    failed = false;
    return true;
}

bool TellScriptLog(const std::string& home)
{
    std::vector<std::string> messages;
    bool failed = false;
    if (!ReadScriptLog(home, messages, failed))
        return false;
    const bool warned = std::any_of(messages.begin(), messages.end(), [](const std::string& line) {
        return StartsWith(line, "Script successfully loaded with warnings");
    });
    if (!failed && !warned)
        return false;
    std::fprintf(stderr, failed ? "The DSP script failed to load; its log says:\n"
                                : "The DSP script loaded with warnings; its log says:\n");
    for (const std::string& message : messages)
        std::fprintf(stderr, "  %s\n", message.c_str());
    return failed;
}

} // namespace ZorvikRender
