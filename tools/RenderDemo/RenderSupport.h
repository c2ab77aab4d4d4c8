#pragma once

#include "VSTPlugin/VstTestHost.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// What the demo's tools share: an effect's texts and named parameters, audio files read whole,
// and a render through the effect in blocks on the host's audio thread.
namespace ZorvikRender {

constexpr int kRenderBlock = 512;

class CPluginLogWatch;
// Unloads the module and waits until it is gone: its log's thread holds it until the run's records
// are written, also while another process (another render) holds the plug-in's log. Read before,
// the log would miss them; and a process that exits meanwhile would end with the thread in code
// that goes. A native DSP module's shutdown() that never returns holds the module until the
// process ends: the wait ends when the log says so (the watchdog's limit after the close), and
// the process's exit leaves that thread where it is.
void UnloadWhenWritten(ZorvikTest::CVstTestHost& host, const CPluginLogWatch& log);
// The text an effect writes for a dispatcher request, such as a parameter's name.
std::string DispatchText(ZorvikTest::CVstTestHost& host, int opcode, int index);
// "NAME=VALUE" with VALUE the parameter's normalised value, a number from 0 to 1; false for any
// other text.
bool ParseAssignment(const std::string& assignment, std::string& name, float& value);
// Whether every argument is an assignment; standard error says of each one that is not what an
// assignment is, the same words from every tool, before any plug-in is loaded.
bool CheckAssignments(const std::vector<const char*>& assignments);
// Sets the parameter of that name to the host's 0..1 value; false when the effect has none.
bool SetNamedParameter(ZorvikTest::CVstTestHost& host, const std::string& name, float value);
// Sets every assignment; false, once each was tried, when one is no assignment or names no
// parameter: standard error then says which, and lists the effect's parameter names for a name.
bool SetNamedParameters(ZorvikTest::CVstTestHost& host, const std::vector<const char*>& assignments);
// Loads the module as a host given that path would: a path without a slash is a file of the
// current folder (the loader would search the library path for it). False after telling the
// loader's reason on standard error.
bool LoadModule(ZorvikTest::CVstTestHost& host, const char* path);
// One record of the plug-in's log that a product module keeps in the user's folder for it
// ("Logs/plugin.log", see PluginLogWatch.h): a box its editor showed, a message of its DSP
// script, or a line the module wrote on standard error (the tools' own standard error has shown
// it already).
struct CPluginLogRecord {
    std::string source;   // "editor", "DSP" or "module"
    std::string severity; // "error", "warning" or "info"
    std::string text;     // its lines joined by line breaks
};
struct CToldFailures {
    bool editor = false;
    bool script = false;
    // A line on standard error that told of a failure (a skin script failing while it ran).
    bool module = false;
    // Blocks that passed through unprocessed while the script was loading.
    bool unprocessed = false;
    // A native DSP module's shutdown() did not return: the module's line on standard error (the
    // tools' own) said which.
    bool hungShutdown = false;
};
// What the instance says of its own run when asked (ZorvikExt/VSTPlugin/VSTVendorQueries.h),
// whatever its log kept; an effect that does not answer says nothing failed.
struct CInstanceReport {
    bool scriptFailed = false;
    // The message of the script's first failure, the cause an author looks for; empty when the
    // instance keeps none.
    std::string scriptFailure;
    int blocksPassedWhileLoading = 0;
};
CInstanceReport AskInstance(ZorvikTest::CVstTestHost& host);
struct CPluginLogRun;
// Tells on standard error what the module wrote to its log during the run: every box of its
// editor as "caption: text", and the DSP script's messages when one of them is a warning or an
// error or the instance says its script failed, with what of them the log's rolls took, and the
// instance's first failure when those left do not hold it; then the blocks the instance let
// through unprocessed. Which of them told of an error.
CToldFailures TellPluginLog(const CPluginLogRun& run, const CInstanceReport& instance);
// The whole file, one vector per channel. False after telling on standard error that the file
// cannot be read, and why: a file that holds less audio than its header declares (a copy cut
// short) says how much of it is there.
bool ReadChannels(const char* path, std::vector<std::vector<float>>& channels, int& rate);
// The input through the effect in blocks of kRenderBlock, as fast as it takes them; one output
// per input channel the effect has. beforeBlock, when given, is called with each block's first
// frame before the block is processed.
std::vector<std::vector<float>> Render(ZorvikTest::CVstTestHost& host, const std::vector<std::vector<float>>& input,
                                       const std::function<void(std::size_t frame)>& beforeBlock = {});

} // namespace ZorvikRender
