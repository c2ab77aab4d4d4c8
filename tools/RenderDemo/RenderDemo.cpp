// Renders an audio file through a VST 2 module, as a host would: loads the module, makes an
// instance, lists its parameters, sets one, processes the file in blocks on an audio thread and
// writes the result, printing the level of what went in and of what came out.
//
//   zorvik-render [--tempo BPM [--time-signature N/D]] MODULE INPUT OUTPUT [PARAMETER=VALUE]...
//
// VALUE is the host's normalised value of the parameter of that name, from 0 to 1. An INPUT that
// does not exist is made: two seconds of a 440 Hz tone at -12 dBFS in stereo, 44.1 kHz, written
// once the module loaded and every assignment named a parameter, so that a wrong call writes
// nothing; and only where OUTPUT is no file yet: with INPUT and OUTPUT swapped, OUTPUT is the
// user's recording, which a render of the tone would replace (that call fails, as a file that
// cannot be read does). An INPUT that holds less audio than its header declares fails alike; a
// length its header leaves open (a WAV a recorder wrote to a pipe) is read to the file's end.
// The same call writes the same bytes: the WAV files hold no time stamp. The plug-in is given no
// transport unless a tempo is stated: then it plays from the first bar at that tempo and time
// signature (see RenderTransport.h).
// MODULE without a slash is a file of the current folder. The plug-in runs in the user's own
// folders, as in a host: it reads the settings and presets there, and a product module appends
// to its log there; what it appended during the run goes to standard error when its DSP script
// warned or failed. The host renders offline (audioMasterGetCurrentProcessLevel), and the
// product's instance is asked after the render whether its script failed and whether blocks
// passed through it unprocessed while the script loaded: its log, shared with other processes
// and rolling over near its limit, cannot vouch for either. Exits with 2
// when the script failed to load or failed while rendering (an exception, a call the watchdog
// stopped), when blocks passed through unprocessed while it loaded, when a native DSP module's
// shutdown() did not return (the module's line on standard error names it; the render waits for
// it no longer than the watchdog's limit), or an assignment names no parameter (then before
// writing OUTPUT, listing the parameters); with 1 when a file or the
// module fails (the loader's reason told). OUTPUT has as many frames as INPUT: a tail the plug-in
// rings on after the input's end is cut. A bad option or VALUE exits with 2 before anything is
// loaded or written.

#include "RenderSupport.h"
#include "RenderDemo/PluginLogWatch.h"
#include "RenderDemo/RenderTransport.h"

#include "Platform/System/FileWriting.h"
#include "Platform/System/UserFolders.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using namespace ZorvikRender;
using ZorvikTest::CVstTestHost;

// Peak and RMS of all channels together, in dB relative to full scale; silence reads -inf.
struct CLevel {
    double peakDecibels;
    double rmsDecibels;
};

inline CLevel MeasureLevel(const std::vector<std::vector<float>>& channels)
{
    double peak = 0.0;
    double squares = 0.0;
    std::size_t count = 0;
    for (const auto& channel : channels)
        for (float sample : channel) {
            peak = std::max(peak, static_cast<double>(std::fabs(sample)));
            squares += static_cast<double>(sample) * sample;
            ++count;
        }
    const double rms = count > 0 ? std::sqrt(squares / static_cast<double>(count)) : 0.0;
    return CLevel{20.0 * std::log10(peak), 20.0 * std::log10(rms)};
}

void PrintParameters(CVstTestHost& host, const char* when)
{
    Vst2::AEffect* effect = host.GetEffect();
    std::printf("Parameters %s:\n", when);
    for (int i = 0; i < effect->numParams; ++i)
        std::printf("  %2d %-24s %-12s %s (%.3f)\n", i, DispatchText(host, Vst2::effGetParamName, i).c_str(),
                    DispatchText(host, Vst2::effGetParamDisplay, i).c_str(),
                    DispatchText(host, Vst2::effGetParamLabel, i).c_str(), effect->getParameter(effect, i));
}

constexpr int kToneRate = 44100;

// The test tone that stands for a missing INPUT, in stereo.
std::vector<std::vector<float>> MakeTone()
{
    std::vector<float> tone(2 * kToneRate);
    const double amplitude = std::pow(10.0, -12.0 / 20.0);
    for (std::size_t k = 0; k < tone.size(); ++k)
        tone[k] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(k) / kToneRate));
    return {tone, tone};
}

// A WAV file held in memory as libsndfile writes it: it seeks back to the header it wrote
// first, which a FIFO or a terminal as OUTPUT could not take.
struct CMemoryFile {
    std::string bytes;
    sf_count_t at = 0;
};

SF_VIRTUAL_IO MemoryFileCalls()
{
    SF_VIRTUAL_IO calls{};
    calls.get_filelen = [](void* file) { return static_cast<sf_count_t>(static_cast<CMemoryFile*>(file)->bytes.size()); };
    calls.seek = [](sf_count_t offset, int whence, void* file) {
        CMemoryFile& memory = *static_cast<CMemoryFile*>(file);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.at
                                                                             : static_cast<sf_count_t>(memory.bytes.size());
        memory.at = std::max<sf_count_t>(0, base + offset);
        return memory.at;
    };
    calls.read = [](void* to, sf_count_t count, void* file) {
        CMemoryFile& memory = *static_cast<CMemoryFile*>(file);
        const sf_count_t size = static_cast<sf_count_t>(memory.bytes.size());
        const sf_count_t read = std::clamp<sf_count_t>(size - memory.at, 0, count);
        std::memcpy(to, memory.bytes.data() + memory.at, static_cast<std::size_t>(read));
        memory.at += read;
        return read;
    };
    calls.write = [](const void* from, sf_count_t count, void* file) {
        CMemoryFile& memory = *static_cast<CMemoryFile*>(file);
        const auto end = static_cast<std::size_t>(memory.at + count);
        if (memory.bytes.size() < end)
            memory.bytes.resize(end);
        std::memcpy(memory.bytes.data() + memory.at, from, static_cast<std::size_t>(count));
        memory.at += count;
        return count;
    };
    calls.tell = [](void* file) { return static_cast<CMemoryFile*>(file)->at; };
    return calls;
}

bool EncodeChannels(const std::vector<std::vector<float>>& channels, int rate, std::string& bytes)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = static_cast<int>(channels.size());
    info.format = SF_FORMAT_WAVEX | SF_FORMAT_FLOAT;
    CMemoryFile memory;
    SF_VIRTUAL_IO calls = MemoryFileCalls();
    SNDFILE* file = sf_open_virtual(&calls, SFM_WRITE, &info, &memory);
    if (file == nullptr)
        return false;
    // The PEAK chunk holds the time it was written: the same call would write other bytes each time.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const std::size_t count = channels.empty() ? 0 : channels[0].size();
    std::vector<float> frames(count * channels.size());
    for (std::size_t k = 0; k < count; ++k)
        for (std::size_t c = 0; c < channels.size(); ++c)
            frames[k * channels.size() + c] = channels[c][k];
    const bool written = sf_writef_float(file, frames.data(), static_cast<sf_count_t>(count)) ==
                         static_cast<sf_count_t>(count);
    if (sf_close(file) != 0 || !written)
        return false;
    bytes = std::move(memory.bytes);
    return true;
}

// Writes the file where OUTPUT points: a file through a new one renamed over it, so a failure
// leaves no half-written file; a device or a FIFO in place.
Platform::EFileWriting WriteChannels(const char* path, const std::vector<std::vector<float>>& channels, int rate)
{
    std::string bytes;
    if (!EncodeChannels(channels, rate, bytes))
        return Platform::EFileWriting::kFailed;
    return Platform::WriteNamedFile(path, ".zorvik-render-", [&bytes](const char* file) {
        std::FILE* stream = std::fopen(file, "wb");
        if (stream == nullptr)
            return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
        return std::fclose(stream) == 0 && written;
    });
}

// Whether the path names a regular file, itself or through links: one the user may hold dear.
bool HoldsFile(const char* path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

const char kUsage[] =
    "usage: %s [--tempo BPM [--time-signature N/D]] MODULE INPUT OUTPUT [PARAMETER=VALUE]...\n"
    "  renders INPUT through the VST 2 MODULE into OUTPUT (a missing INPUT is made: a 440 Hz tone,\n"
    "  written once the module loaded and every PARAMETER named one of its parameters, and only\n"
    "  where OUTPUT is no file yet, so that swapping INPUT and OUTPUT costs no file);\n"
    "  VALUE is the parameter's normalised value, from 0 to 1\n"
    "  --tempo: the plug-in is given a transport playing from the first bar at BPM beats per minute\n"
    "  (above 0, at most 999), in 4/4 or the --time-signature N/D; without it, no transport\n"
    "  The plug-in runs in your own folders, as in a host: it reads your settings and presets, and a\n"
    "  product module appends to its log, <Documents>/<package manufacturer>/<package name>/Logs/plugin.log;\n"
    "  what it appended during the render is told here when its script warned or failed.\n"
    "  OUTPUT has as many frames as INPUT: a tail the plug-in rings on after the input's end is cut.\n"
    "  Exits with 1 when a file or the module fails (INPUT holding less audio than its header\n"
    "  declares too, or missing while OUTPUT is a file), with 2 when the script failed, blocks\n"
    "  passed through unprocessed while it loaded, a native DSP module's shutdown() did not return,\n"
    "  or a NAME names no parameter;\n"
    "  with 2, before anything is loaded or written, for an argument that is no NAME=VALUE with\n"
    "  VALUE from 0 to 1, or an option or its value that is wrong. Called without MODULE, INPUT\n"
    "  and OUTPUT, it prints this on standard error and exits with 2.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(kUsage, argv[0]);
        return 0;
    }
    CRenderTransport transport;
    int module = 1;
    if (!transport.ReadOptions(argc, argv, module))
        return 2;
    if (argc - module < 3) {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    const char* modulePath = argv[module];
    const char* inputPath = argv[module + 1];
    const char* outputPath = argv[module + 2];
    const std::vector<const char*> assignments(argv + module + 3, argv + argc);
    if (!CheckAssignments(assignments))
        return 2;
    // A name that cannot be written is refused before the render it would lose. The tone is
    // written only once the call proved right: arguments in the wrong order leave no file behind.
    std::error_code missing;
    const bool makeTone = !std::filesystem::exists(inputPath, missing) && !missing;
    if (makeTone && HoldsFile(outputPath)) {
        std::fprintf(stderr, "cannot read %s: it does not exist, and OUTPUT %s is a file the render would replace: a "
                             "test tone stands for a missing INPUT only where OUTPUT is no file yet (are INPUT and "
                             "OUTPUT swapped?)\n", inputPath, outputPath);
        return 1;
    }
    const auto refused = [](const char* path) {
        const Platform::EFileWriting writable = Platform::ProbeNamedFile(path);
        if (writable == Platform::EFileWriting::kWritten)
            return false;
        std::fprintf(stderr, "cannot write %s: %s\n", path, Platform::DescribeFileWriting(writable));
        return true;
    };
    if (refused(outputPath) || (makeTone && refused(inputPath)))
        return 1;
    std::vector<std::vector<float>> input;
    int rate = kToneRate;
    if (makeTone)
        input = MakeTone();
    else if (!ReadChannels(inputPath, input, rate))
        return 1;

    // Marked before the module is loaded: all it appends to its log is this render's.
    CPluginLogWatch log(Platform::GetDocumentsFolder());
    CVstTestHost host;
    host.capabilities = {"sendVstEvents", "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent"};
    transport.OfferTo(host);
    // Offline: a plug-in that honours it processes every block, none passing through while it
    // sets up.
    host.processLevel = Vst2::kVstProcessLevelOffline;
    if (!LoadModule(host, modulePath))
        return 1;
    if (!host.Instantiate()) {
        std::fprintf(stderr, "%s made no plug-in\n", modulePath);
        return 1;
    }
    log.MarkNewFolders();
    Vst2::AEffect* effect = host.GetEffect();
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    host.Dispatch(Vst2::effSetBlockSize, 0, kRenderBlock);
    std::printf("Plug-in \"%s\" by %s: %d inputs, %d outputs, %d parameters\n",
                DispatchText(host, Vst2::effGetEffectName, 0).c_str(),
                DispatchText(host, Vst2::effGetVendorString, 0).c_str(), effect->numInputs, effect->numOutputs,
                effect->numParams);
    PrintParameters(host, "before");
    // The log's messages are told once the instance is gone and wrote them all.
    // A misspelt name renders nothing: an output without the setting asked for would mislead.
    // A script that failed to load describes no parameter: its log says why.
    if (!SetNamedParameters(host, assignments)) {
        const CInstanceReport instance = AskInstance(host);
        UnloadWhenWritten(host, log);
        TellPluginLog(log.ReadNewRecords(), instance);
        return 2;
    }
    if (makeTone) {
        if (const Platform::EFileWriting written = WriteChannels(inputPath, input, rate);
            written != Platform::EFileWriting::kWritten) {
            const CInstanceReport instance = AskInstance(host);
            UnloadWhenWritten(host, log);
            TellPluginLog(log.ReadNewRecords(), instance);
            std::fprintf(stderr, "cannot write %s: %s\n", inputPath, Platform::DescribeFileWriting(written));
            return 1;
        }
        std::printf("Wrote a test tone to %s\n", inputPath);
    }
    host.Dispatch(Vst2::effMainsChanged, 0, 1);

    std::vector<std::vector<float>> output =
        Render(host, input, [&](std::size_t frame) { transport.MoveTo(host, rate, frame); });
    PrintParameters(host, "after");
    // The instance's own word on its script: the log may have rolled its records away.
    const CInstanceReport instance = AskInstance(host);
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
    UnloadWhenWritten(host, log);
    const CToldFailures failed = TellPluginLog(log.ReadNewRecords(), instance);
    const int status = failed.script || failed.unprocessed || failed.hungShutdown ? 2 : 0;

    if (const Platform::EFileWriting written = WriteChannels(outputPath, output, rate);
        written != Platform::EFileWriting::kWritten) {
        std::fprintf(stderr, "cannot write %s: %s\n", outputPath, Platform::DescribeFileWriting(written));
        return 1;
    }
    const CLevel before = MeasureLevel(input);
    const CLevel after = MeasureLevel(output);
    std::printf("Level before: peak %.2f dBFS, RMS %.2f dBFS (%s)\n", before.peakDecibels, before.rmsDecibels, inputPath);
    std::printf("Level after:  peak %.2f dBFS, RMS %.2f dBFS (%s)\n", after.peakDecibels, after.rmsDecibels, outputPath);
    // Blocks go in as fast as the plug-in takes them, as in an offline export: the first one
    // already shows the effect.
    std::vector<std::vector<float>> firstBlock;
    for (const auto& channel : output)
        firstBlock.emplace_back(channel.begin(), channel.begin() + std::min<std::size_t>(kRenderBlock, channel.size()));
    const CLevel first = MeasureLevel(firstBlock);
    std::printf("First block after (rendered without pacing): peak %.2f dBFS, RMS %.2f dBFS\n", first.peakDecibels,
                first.rmsDecibels);
    return status;
}
