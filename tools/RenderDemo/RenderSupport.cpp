/*
 * Carries a demo tool through one offline run of a VST2 effect: the module is loaded, parameters
 * are set by name, an audio file is split into channels and pushed through the effect block by
 * block, and the effect's log becomes messages on standard error and failure flags. The functions
 * keep no state between calls; the host object passed along holds the loaded effect. Order
 * matters: setting parameters, rendering and AskInstance need that effect, so they come before
 * UnloadWhenWritten, while TellPluginLog wants the records as they stand after it.
 */
#include "RenderSupport.h"
#include "RenderDemo/DeclaredAudio.h"
#include "RenderDemo/PluginLogWatch.h"

#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "ZorvikExt/VSTPlugin/VSTVendorQueries.h"

#include <sndfile.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ZorvikRender {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CVstTestHost;

namespace {

// A prefix test: rfind from position 0 can match only at the start, so a record that merely quotes
// the words further on is not taken for a hang. Both the unload wait and TellPluginLog decide by
// it.
bool TellsHungShutdown(const CPluginLogRecord& record)
{
    return record.severity == "error" && record.text.rfind(Zorvik::Audio::DSP::kHungShutdownTold, 0) == 0;
}

} // namespace

// Alternates between waiting a short while for the module and reading the log, because the log is
// what tells a slow writer from a shutdown that never returns. The wait ends in one of three ways:
// module gone, hang told, or time up; the caller is not told which.
void UnloadWhenWritten(CVstTestHost& host, const CPluginLogWatch& log)
{
    constexpr std::chrono::seconds kLongestWrite{60};
    // The log is read again at each look: less often than the module is looked for, as the run's
    // records may be many.
    constexpr std::chrono::milliseconds kLogLook{100};
    // A steady clock, so that a change of the system's time neither shortens nor stretches the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + kLongestWrite;
    host.Unload();
    while (!host.AwaitModuleGone(kLogLook)) {
        const CPluginLogRun run = log.ReadNewRecords();
        // Looked at before the deadline, so a hang told in the last look ends the wait without the
        // warning about missing records.
        if (std::any_of(run.records.begin(), run.records.end(), TellsHungShutdown))
            return;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "The plug-in's logs were not written within %d s: its records may be missing.\n",
                         static_cast<int>(kLongestWrite.count()));
            return;
        }
    }
}

std::string DispatchText(CVstTestHost& host, int opcode, int index)
{
    // Zeroed first, so an effect that writes nothing for the opcode yields an empty string.
    char text[256] = {};
    host.Dispatch(opcode, index, 0, text);
    return text;
}

// Splits at the first equals sign: "Mix=0.25" gives "Mix" and 0.25, while "=0.25" has no name and
// is refused. The name is already written when the value turns out to be bad, so callers use both
// outputs only after true.
bool ParseAssignment(const std::string& assignment, std::string& name, float& value)
{
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    name = assignment.substr(0, equals);
    const char* text = assignment.c_str() + equals + 1;
    const std::from_chars_result parsed = std::from_chars(text, text + std::strlen(text), value);
    // The number must reach the terminating zero, so "0.5x" fails, as does an empty value. NaN
    // fails too, since both range comparisons are false for it.
    return parsed.ec == std::errc() && *parsed.ptr == '\0' && value >= 0.0f && value <= 1.0f;
}

namespace {

void TellNoAssignment(const char* assignment)
{
    std::fprintf(stderr, "%s: expected NAME=VALUE, VALUE being the parameter's normalised value from 0 to 1\n",
                 assignment);
}

} // namespace

// Goes through the whole list even after a bad argument, so one run tells of them all; an empty
// list passes.
bool CheckAssignments(const std::vector<const char*>& assignments)
{
    bool valid = true;
    for (const char* assignment : assignments) {
        std::string name;
        float value = 0.0f;
        if (!ParseAssignment(assignment, name, value)) {
            TellNoAssignment(assignment);
            valid = false;
        }
    }
    return valid;
}

// Asks the effect for its parameter names in index order and stops at the first exact,
// case-sensitive match; of two parameters with one name, only the lower index can be set.
bool SetNamedParameter(CVstTestHost& host, const std::string& name, float value)
{
    Vst2::AEffect* effect = host.GetEffect();
    for (int i = 0; i < effect->numParams; ++i)
        if (DispatchText(host, Vst2::effGetParamName, i) == name) {
            effect->setParameter(effect, i, value);
            return true;
        }
    return false;
}

// Assignments are applied in the order given, so of "Mix=0.2" and "Mix=0.8" the second one stays.
// A bad one neither stops nor undoes the others: on false the effect may have been partly set.
bool SetNamedParameters(CVstTestHost& host, const std::vector<const char*>& assignments)
{
    bool set = true;
    bool unnamed = false;
    for (const char* assignment : assignments) {
        std::string name;
        float value = 0.0f;
        if (!ParseAssignment(assignment, name, value)) {
            TellNoAssignment(assignment);
            set = false;
        } else if (!SetNamedParameter(host, name, value)) {
            std::fprintf(stderr, "no parameter for %s\n", assignment);
            set = false;
            unnamed = true;
        }
    }
    // The list of names helps only when a name was not found; a malformed assignment has had its
    // message already.
    if (!unnamed)
        return set;
    Vst2::AEffect* effect = host.GetEffect();
    std::string names;
    for (int i = 0; i < effect->numParams; ++i)
        names += (i > 0 ? ", \"" : "\"") + DispatchText(host, Vst2::effGetParamName, i) + "\"";
    std::fprintf(stderr, "the plug-in's parameters are: %s\n", names.empty() ? "(none)" : names.c_str());
    return false;
}

bool LoadModule(CVstTestHost& host, const char* path)
{
    // Turns "effect.so" into "./effect.so" and leaves "build/effect.so" alone; the error message
    // keeps the path as it was given.
    const std::string local = std::strchr(path, '/') == nullptr ? std::string("./") + path : std::string(path);
    if (host.Load(local.c_str()))
        return true;
    std::fprintf(stderr, "cannot load %s: %s\n", path, host.GetLoadError().c_str());
    return false;
}

// The outputs are written only once the checks have passed, so a failed read leaves the caller's
// channels and rate as they were.
bool ReadChannels(const char* path, std::vector<std::vector<float>>& channels, int& rate)
{
    // libsndfile wants the structure's format to be zero when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (file == nullptr) {
        // The failed open gave no handle, so the null argument asks libsndfile for the error of
        // that open.
        std::fprintf(stderr, "cannot read %s: %s\n", path, sf_strerror(nullptr));
        return false;
    }
    // Samples lie interleaved: 3 frames of 2 channels take 6 floats. sf_readf_float counts in
    // frames, so its result compares with info.frames directly.
    std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    if (read != info.frames) {
        std::fprintf(stderr, "cannot read %s: %lld of the %lld frames its header declares are there\n", path,
                     static_cast<long long>(read), static_cast<long long>(info.frames));
        return false;
    }
    // libsndfile reads a WAV or AIFF file whose data was cut as a shorter one; a FIFO is read once.
    CDeclaredAudio declared;
    // The regular-file test comes first and keeps a FIFO from reaching ReadDeclaredAudio. When
    // that returns false there is nothing to compare, and the audio is accepted as libsndfile read
    // it.
    if (std::filesystem::is_regular_file(path) && ReadDeclaredAudio(path, declared) &&
        declared.presentBytes < declared.declaredBytes) {
        std::fprintf(stderr, "cannot read %s: it is cut short: %llu of the %llu bytes of audio its header declares "
                             "are there (%lld frames)\n", path, static_cast<unsigned long long>(declared.presentBytes),
                     static_cast<unsigned long long>(declared.declaredBytes), static_cast<long long>(info.frames));
        return false;
    }
    channels.assign(static_cast<std::size_t>(info.channels), std::vector<float>(static_cast<std::size_t>(info.frames)));
    // Frame 2 of channel 1 in a stereo file comes from index 2 * 2 + 1 = 5.
    for (sf_count_t k = 0; k < info.frames; ++k)
        for (int c = 0; c < info.channels; ++c)
            channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = frames[static_cast<std::size_t>(k * info.channels + c)];
    rate = info.samplerate;
    return true;
}

// The first input channel sets the length for all, so the channels must be equally long, as
// ReadChannels makes them. An empty input runs no block and gives an empty result.
std::vector<std::vector<float>> Render(CVstTestHost& host, const std::vector<std::vector<float>>& input,
                                       const std::function<void(std::size_t frame)>& beforeBlock)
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
    // 1200 frames make blocks at 0, 512 and 1024, of 512, 512 and 176 frames; the last is
    // shortened so that it ends with the channels.
    for (std::size_t start = 0; start < count; start += kRenderBlock) {
        const int frames = static_cast<int>(std::min<std::size_t>(kRenderBlock, count - start));
        for (std::size_t c = 0; c < in.size(); ++c)
            inputs[c] = in[c].data() + start;
        for (std::size_t c = 0; c < out.size(); ++c)
            outputs[c] = out[c].data() + start;
        // Runs before Process, so that what it sets, such as the host's time information, holds
        // for this very block.
        if (beforeBlock)
            beforeBlock(start);
        host.Process(inputs.data(), outputs.data(), frames);
        host.TakeCalls();
    }
    // A stereo effect fed a mono file computes two outputs, and only the first is returned.
    out.resize(std::min(out.size(), input.size()));
    return out;
}

// Puts three questions through the vendor-specific opcode, told apart by the value argument. Only
// an answer of exactly 1 counts for the first two, and the failure's text stays empty without it.
CInstanceReport AskInstance(CVstTestHost& host)
{
    CInstanceReport report;
    report.scriptFailed = host.Dispatch(Vst2::effVendorSpecific, ZorvikExt::VSTPlugin::kVendorQueryIndex,
                                        Zorvik::Audio::DSP::kExtensionScriptFailed) == 1;
    std::vector<char> failure(Zorvik::Audio::DSP::kScriptFailureTextRoom, '\0');
    if (host.Dispatch(Vst2::effVendorSpecific, ZorvikExt::VSTPlugin::kVendorQueryIndex,
                      Zorvik::Audio::DSP::kExtensionScriptFailure, failure.data()) == 1)
        report.scriptFailure = failure.data();
    // Here the return value is the count itself, so an answer of 0 means that no block was let
    // through.
    report.blocksPassedWhileLoading = static_cast<int>(host.Dispatch(
        Vst2::effVendorSpecific, ZorvikExt::VSTPlugin::kVendorQueryIndex, Zorvik::Audio::DSP::kExtensionBlocksPassedWhileLoading));
    return report;
}

// Makes two passes over the records: the first sets the flags and prints the editor's boxes, the
// second prints the script's messages, since whether they are wanted is known only after the whole
// run was seen.
CToldFailures TellPluginLog(const CPluginLogRun& run, const CInstanceReport& instance)
{
    CToldFailures failures;
    bool scriptWarned = false;
    bool scriptTold = false;
    for (const CPluginLogRecord& record : run.records) {
        const bool error = record.severity == "error";
        // The instance's script log tells it too: a hang at the end, no failure of the script's.
        if (TellsHungShutdown(record)) {
            failures.hungShutdown = true;
        } else if (record.source == "editor") {
            std::fprintf(stderr, "%s\n", record.text.c_str());
            failures.editor = failures.editor || error;
        } else if (record.source == "DSP") {
            scriptTold = true;
            failures.script = failures.script || error;
            scriptWarned = scriptWarned || record.severity == "warning";
        } else if (record.source == "module") {
            failures.module = failures.module || error;
        }
    }
    // The instance's word counts even when the log holds no error record of the script.
    failures.script = failures.script || instance.scriptFailed;
    // With no failure kept by the instance there is nothing left to add, so it counts as told from
    // the start.
    bool failureTold = instance.scriptFailure.empty();
    if (failures.script || scriptWarned) {
        std::fprintf(stderr, failures.script ? "The DSP script failed; its log says:\n"
                                             : "The DSP script warned; its log says:\n");
        // Above 0 is a known number of lost files, below 0 an unknown one. Only at 0 can the
        // absence of script records be stated as a fact.
        if (run.lostFiles > 0)
            std::fprintf(stderr, "  (%d file%s of the plug-in's log that this run filled rolled away before they were read, "
                                 "with its records in them)\n", run.lostFiles, run.lostFiles == 1 ? "" : "s");
        else if (run.lostFiles < 0)
            std::fprintf(stderr, "  (files of the plug-in's log that this run filled may have rolled away before they "
                                 "were read, with its records in them)\n");
        else if (!scriptTold)
            std::fprintf(stderr, "  (nothing: the script's records of this run are not in the log)\n");
        for (const CPluginLogRecord& record : run.records) {
            if (record.source != "DSP")
                continue;
            // Searched in the record as logged, before its line breaks are indented below;
            // otherwise a failure text of several lines would not match.
            failureTold = failureTold || record.text.find(instance.scriptFailure) != std::string::npos;
            std::string text = record.text;
            // The replacement is 5 characters long and the search resumes behind it, or it would
            // find the same line break again forever. With a break at 1, the next search starts at
            // 6, on the first character of the following line.
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 5))
                text.replace(at, 1, "\n    ");
            std::fprintf(stderr, "  %s\n", text.c_str());
        }
        // What the log lost, the instance kept: the cause is told whatever rolled away.
        if (!failureTold)
            std::fprintf(stderr, "The DSP script's first failure, as the instance kept it:\n  %s\n",
                         instance.scriptFailure.c_str());
    }
    // Counts as a failure of its own, even when no record is an error, because part of the output
    // is then not the effect's work.
    if (instance.blocksPassedWhileLoading > 0) {
        failures.unprocessed = true;
        std::fprintf(stderr, "%d block%s of %d frames passed through the plug-in unprocessed: its DSP script was still "
                             "loading\n", instance.blocksPassedWhileLoading,
                     instance.blocksPassedWhileLoading == 1 ? "" : "s", kRenderBlock);
    }
    return failures;
}

} // namespace ZorvikRender
