#include "RenderSupport.h"

#include <sndfile.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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

// "[2026-12-14 17:30:02] [pid 1234] [Zorvik Gain: Skins/default.xml] [DSP] [error] text": the
// fields, and the text after them.
bool ParseRecordHeader(const std::string& line, CPluginLogRecord& record)
{
    std::size_t at = 0;
    std::string fields[5];
    for (std::string& field : fields) {
        if (line.compare(at, 1, "[") != 0)
            return false;
        const std::size_t end = line.find("] ", at);
        if (end == std::string::npos)
            return false;
        field = line.substr(at + 1, end - at - 1);
        at = end + 2;
    }
    record = CPluginLogRecord{fields[3], fields[4], line.substr(at)};
    return true;
}

void ReadRecords(const std::filesystem::path& path, std::vector<CPluginLogRecord>& records)
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        CPluginLogRecord record;
        if (ParseRecordHeader(line, record))
            records.push_back(record);
        else if (!records.empty() && line.compare(0, 2, "  ") == 0)
            records.back().text += "\n" + line.substr(2);
    }
}

} // namespace

std::vector<CPluginLogRecord> ReadPluginLog(const std::string& home)
{
    std::vector<CPluginLogRecord> records;
    std::error_code error;
    if (home.empty())
        return records;
    for (std::filesystem::recursive_directory_iterator it(home, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename() != "plugin.log")
            continue;
        ReadRecords(it->path().string() + ".old", records);
        ReadRecords(it->path(), records);
        break;
    }
    return records;
}

CToldFailures TellPluginLog(const std::string& home)
{
    const std::vector<CPluginLogRecord> records = ReadPluginLog(home);
    CToldFailures failures;
    bool scriptWarned = false;
    for (const CPluginLogRecord& record : records) {
        const bool error = record.severity == "error";
        if (record.source == "editor") {
            std::fprintf(stderr, "%s\n", record.text.c_str());
            failures.editor = failures.editor || error;
        } else if (record.source == "DSP") {
            failures.script = failures.script || error;
            scriptWarned = scriptWarned || record.severity == "warning";
        }
    }
    if (!failures.script && !scriptWarned)
        return failures;
    std::fprintf(stderr, failures.script ? "The DSP script failed; its log says:\n"
                                         : "The DSP script warned; its log says:\n");
    for (const CPluginLogRecord& record : records) {
        if (record.source != "DSP")
            continue;
        std::string text = record.text;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 5))
            text.replace(at, 1, "\n    ");
        std::fprintf(stderr, "  %s\n", text.c_str());
    }
    return failures;
}

} // namespace ZorvikRender
