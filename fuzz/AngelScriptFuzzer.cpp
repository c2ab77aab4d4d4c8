// AngelScript source given to the engine as the DSP script: loaded by the scripted filter (its
// guard stops a call that runs away, shutdown included, and its arrays have a memory budget),
// set up and run for two blocks. The guard is 50 ms here in place of the product's 2 s: a call
// of a legitimate script on these blocks takes far less, and a runaway one, frequent among
// mutated scripts, would otherwise cost 2 s of the run each. Whatever the script does, what reaches the
// host is finite and free of denormals, and the filter reports one of its three load states.
//
// Scripts that name the file or file-system add-ons, or build code at run time (exec, eval,
// compile), are passed over: a fuzzed script must not touch files on this machine.
#include "FuzzSupport.h"

#include "PluginsFilters/CQuilloryFilter.h"
#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace PluginsFilters;

namespace {

constexpr int kScriptBlock = 32;

class CFuzzScriptFilter : public CQuilloryFilter {
public:
    using CQuilloryFilter::CQuilloryFilter;
    const char* GetRequestedScriptPath(const Zorvik::Audio::DSP::IConstFilterProperties&) const override
    {
        return "%FACTORY_SCRIPTS_PATH%/default.cxx";
    }
    // The script file loaded again and waited for, as a host's reload does.
    void LoadAgain(const char* path) { RequestScriptLoad(path, true); }
};

class CScriptChannels {
public:
    CScriptChannels(int channels, float value)
        : m_samples(static_cast<std::size_t>(channels), std::vector<float>(kScriptBlock, value)),
          m_records(new Zorvik::Audio::DSP::CAudioStream[channels]), m_streams(channels, m_records, true)
    {
        for (int c = 0; c < channels; ++c) {
            m_records[c].SetBuffer(m_samples[static_cast<std::size_t>(c)].data());
            m_records[c].SetSize(kScriptBlock);
        }
    }
    const std::vector<std::vector<float>>& Samples() const { return m_samples; }
    Zorvik::Audio::DSP::CAudioStreams& Streams() { return m_streams; }

private:
    std::vector<std::vector<float>> m_samples;
    Zorvik::Audio::DSP::CAudioStream* m_records;
    Zorvik::Audio::DSP::CAudioStreams m_streams;
};

bool NamesFilesOrRuntimeCode(const std::string& script)
{
    for (const char* word : {"file", "exec", "eval", "compile"})
        if (script.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (size > 64 * 1024 || NamesFilesOrRuntimeCode(script))
        return 0;
    const Zorvik::Tests::TempFolder& folder = ZorvikFuzz::Folder();
    const std::filesystem::path scripts = folder.GetPath() / "scripts";
    std::filesystem::create_directories(scripts);
    folder.WriteFile("scripts/default.cxx", script);

    PlayerSettings settings;
    settings.scriptsFolder = scripts.string().c_str();
    settings.scriptFileName = "default.cxx";
    settings.useCustomParameters = (size & 1) != 0;
    settings.scriptCallLimit = std::chrono::milliseconds(50);
    // With custom parameters the filter takes its parameters from the script as it is made: a
    // filter is made per input. Without, making one costs far more than loading a script and
    // depends on no input: one filter serves the run and loads each input's script again.
    static CFuzzScriptFilter* const shared = [settings] {
        PlayerSettings plain = settings;
        plain.useCustomParameters = false;
        return new CFuzzScriptFilter(plain, 2, 2);
    }();
    const bool reused = !settings.useCustomParameters;
    std::unique_ptr<CFuzzScriptFilter> own(reused ? nullptr : new CFuzzScriptFilter(settings, 2, 2));
    CFuzzScriptFilter& filter = reused ? *shared : *own;
    Zorvik::Audio::DSP::FilterSetupData setup;
    setup.maxBlockSize = kScriptBlock;
    setup.inputsCount = 2;
    setup.outputsCount = 2;
    // A set-up like the last loads nothing: the shared filter loads the script itself.
    filter.Setup(48000.0, setup);
    if (reused)
        filter.LoadAgain((scripts / "default.cxx").string().c_str());
    for (int block = 0; block < 2; ++block) {
        CScriptChannels in(2, block == 0 ? 0.5f : -1.0f);
        CScriptChannels out(2, 9.0f);
        Zorvik::Audio::DSP::FilterProcessData process;
        process.inputs = &in.Streams();
        process.outputs = &out.Streams();
        process.samplesCount = kScriptBlock;
        filter.Process(process);
        for (const std::vector<float>& channel : out.Samples())
            for (float v : channel)
                FUZZ_CHECK(std::isfinite(v) && (v == 0.0f || std::fabs(v) >= FLT_MIN),
                           "a sample that reaches the host: " + std::to_string(v));
    }
    filter.ComputeOutputData();
    filter.RefreshOutputObjects();
    const double status = filter.GetPrivateOutputParamValues().GetValueAt(0);
    FUZZ_CHECK(status == 0.0 || status == 1.0 || status == 2.0, "load status " + std::to_string(status));
    const std::string log = filter.GetLogFilePath() != nullptr ? filter.GetLogFilePath() : "";
    // Each filter made opens a log of its own; they would pile up over a run.
    own.reset();
    if (!reused && !log.empty())
        std::filesystem::remove(log);
    return 0;
}
