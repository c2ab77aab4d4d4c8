#include "PluginsFilters/CQuilloryFilter.h"
#include "AllocationCounter.h"
#include "CountOccurrences.h"
#include "QuilloryProcessingFixture.h"
#include "RunTestBounded.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace PluginsFilters;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::CountOccurrences;

namespace {

// Opens the filter's loading and log to the tests.
class CLoadingTestFilter : public CQuilloryFilter {
public:
    using CQuilloryFilter::CQuilloryFilter;
    using CQuilloryFilter::RequestScriptLoad;
    using CQuilloryFilter::WaitForScriptLoad;

    std::string ReadLog()
    {
        FlushLog();
        return ReadFile(GetLogFilePath());
    }
    const char* OutputString(int index) const { return GetOutputStringValues().GetValueAt(index); }
};

const char kDescribedScript[] = R"(
array<double> inputParameters(3);
array<double> outputParameters(1);
array<string> inputParametersNames = {"Gain", "Mode"};
array<double> inputParametersMin = {-24, 0, 0};
array<double> inputParametersMax = {24, 10, 1};
array<int> inputParametersSteps = {0, 11, 2};
array<string> inputParametersEnums = {"", "", "Off;On"};
array<string> inputParametersFormats = {".1", "%n", ""};
array<string> outputParametersNames = {"Level"};
string name = "Gain Test";
string author = "Tester";
bool initialize() { return true; }
void processSample(array<double>& ioSample) {}
)";

class CQuilloryLoadingFixture : public Zorvik::Tests::CQuilloryProcessingFixture {
protected:
    std::string WriteScript(const std::string& contents) { return factory.WriteFile("default.cxx", contents); }
};

std::string ShownValue(const Zorvik::DataModel::Objects::IConstParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    const std::string shown = text != nullptr ? text : "";
    delete[] text;
    return shown;
}

TEST_F(CQuilloryLoadingFixture, TrimmedFilterTakesTheScriptsDescriptions)
{
    const std::string path = WriteScript(kDescribedScript);
    settings.useCustomParameters = true;
    settings.hideUnusedParameters = true;
    CLoadingTestFilter filter(settings, 2, 2);

    EXPECT_EQ("Loading script file: " + path + "\nScript successfully loaded\n", filter.ReadLog());
    const auto& inputs = filter.GetInputParams();
    ASSERT_EQ(3, inputs.GetCount());
    EXPECT_STREQ("Gain", inputs.GetAt(0)->GetName());
    EXPECT_EQ(-24.0, inputs.GetAt(0)->GetMin());
    EXPECT_EQ(24.0, inputs.GetAt(0)->GetMax());
    EXPECT_EQ("-3.5", ShownValue(*inputs.GetAt(0), -3.5));
    EXPECT_STREQ("Mode", inputs.GetAt(1)->GetName());
    EXPECT_EQ(1, inputs.GetAt(1)->GetType()) << "eleven whole steps";
    EXPECT_STREQ("C 2", inputs.GetAt(2)->GetName()) << "names the script leaves out are numbered";
    EXPECT_EQ(0, inputs.GetAt(2)->GetType());
    EXPECT_EQ("On", ShownValue(*inputs.GetAt(2), 1.0));
    ASSERT_EQ(1, filter.GetOutputParams().GetCount());
    EXPECT_STREQ("Level", filter.GetOutputParams().GetAt(0)->GetName());
    EXPECT_EQ(28, filter.GetPrivateOutputParams().GetCount());
    EXPECT_EQ(42, filter.GetOutputStrings().GetCount());

    filter.ComputeOutputData();
    EXPECT_EQ(0.0, filter.GetPrivateOutputParamValues().GetValueAt(0)) << "running";
    // The output step may hand a log flush to the worker, and a refresh meanwhile keeps the last
    // status: the status is read once the worker is done with the log.
    filter.WaitForScriptLoad();
    Zorvik::Tests::AllocationCounter allocations;
    filter.RefreshOutputObjects();
    allocations.Stop();
    EXPECT_EQ(0, allocations.GetCount()) << "output texts have their room reserved";
    EXPECT_STREQ("Script successfully loaded", filter.OutputString(0));
    EXPECT_STREQ("Gain Test", filter.OutputString(1));
    EXPECT_STREQ("Tester", filter.OutputString(3));
    EXPECT_STREQ(path.c_str(), filter.OutputString(4));
    EXPECT_STREQ("Gain", filter.OutputString(8));
    EXPECT_STREQ("", filter.OutputString(8 + 4 + 3)) << "a format that is not plain is dropped";
}

struct CLoadMessagesCase {
    const char* script;
    const char* firstError;
    const char* lastLine;
    double status;
};

TEST_F(CQuilloryLoadingFixture, LoadMessages)
{
    const CLoadMessagesCase cases[] = {
        {"void processSample(array<double>& s) { s[0] = ; }", "Error: ", "Error: failed to initialize script", 2.0},
        {"\nbool initialize() { return false; }", "Error: 'initialize' returned false", "Error: failed to initialize script",
         2.0},
        {"void initialize() { int a = 0; int b = 1 / a; }", "Exception: Divide by zero",
         "Error: failed to initialize script", 2.0},
        {"int initialize() { return 0; }", nullptr, "Script successfully loaded", 0.0},
        {"void f() { int x = 1.5; }", nullptr, "Script successfully loaded with warnings", 1.0},
    };
    for (const CLoadMessagesCase& row : cases)
    {
        const std::string path = WriteScript(row.script);
        settings.useCustomParameters = true;
        testing::internal::CaptureStderr();
        CLoadingTestFilter filter(settings, 2, 2);
        const std::string errorOutput = testing::internal::GetCapturedStderr();
        const std::string log = filter.ReadLog();
        EXPECT_EQ(0u, log.find("Loading script file: " + path + "\n")) << row.script << "\n" << log;
        std::string firstError = "Error: failed to initialize script";
        if (row.firstError != nullptr)
        {
            const std::size_t error = log.find(row.firstError);
            ASSERT_NE(std::string::npos, error) << row.script << "\n" << log;
            EXPECT_NE(std::string::npos, log.find(" in " + path + "(", error)) << "with section and position\n" << log;
            if (row.script[0] == '\n')
            {
                EXPECT_NE(std::string::npos, log.find(" in " + path + "(2)", error)) << "the function's line\n" << log;
            }
            firstError = log.substr(error, log.find('\n', error) - error);
        }
        EXPECT_EQ(std::string(row.lastLine) + "\n", log.substr(log.rfind('\n', log.size() - 2) + 1)) << row.script;
        // A failed load is one line on standard error: the script, its first error and the
        // plug-in's log, wherever that lies (here in the temporary folder).
        const std::string pluginLog =
            (home.GetPath() / "Documents" / "Tarnwick Audio" / "Tarnwick's Quillory" / "Logs" / "plugin.log").string();
        if (row.status == 2.0)
            EXPECT_EQ("DSP script failed to load: " + path + ": " + firstError + " (the plug-in's log: " + pluginLog +
                          ")\n",
                      errorOutput);
        else
            EXPECT_EQ("", errorOutput) << row.script;
        filter.ComputeOutputData();
        EXPECT_EQ(row.status, filter.GetPrivateOutputParamValues().GetValueAt(0)) << row.script;
        EXPECT_STREQ("Reload", filter.GetInputParams().GetAt(0)->GetName()) << "reserved entries stay";
    }
}

// What an editor tells first of a skin failing with the script: the script's first error after
// its place, the file named by its name; nothing once a load went well.
TEST_F(CQuilloryLoadingFixture, ALoadFailureIsDescribedAtItsPlaceInTheScript)
{
    struct CCase {
        const char* script;
        std::string failure;
    };
    const std::string fileName = std::filesystem::path(WriteScript("")).filename().string();
    const CCase cases[] = {
        {"double gain = exp(1);\nvoid processSample(array<double>& s) {}",
         "The DSP script failed to load: " + fileName + "(1:15): No matching symbol 'exp'"},
        {"void initialize() { int a = 0; int b = 1 / a; }",
         "The DSP script failed to load: " + fileName + "(1:"},
        {"void processSample(array<double>& s) {}", ""},
    };
    for (const CCase& row : cases)
    {
        WriteScript(row.script);
        settings.useCustomParameters = true;
        testing::internal::CaptureStderr();
        CLoadingTestFilter filter(settings, 2, 2);
        testing::internal::GetCapturedStderr();
        const std::string failure = filter.DescribeLoadFailure().GetString();
        if (row.failure.empty())
            EXPECT_EQ("", failure) << row.script;
        else
            EXPECT_EQ(0u, failure.find(row.failure)) << row.script << "\n" << failure;
    }
}

// Every message of the DSP log also goes to the plug-in's log, which outlives the instance and
// is shared by all of them; the line on standard error leads there.
TEST_F(CQuilloryLoadingFixture, MessagesReachThePluginsLogWhichTheFailureLineNames)
{
    const std::string path = WriteScript("void processSample(array<double>& s) { s[0] = ; }");
    const std::string pluginLog = (home.GetPath() / "Documents" / "Tarnwick Audio" / "Tarnwick's Quillory" / "Logs" /
                                   "plugin.log").string();
    settings.useCustomParameters = true;
    testing::internal::CaptureStderr();
    {
        CLoadingTestFilter first(settings, 2, 2);
        CLoadingTestFilter second(settings, 2, 2);
    }
    const std::string errorOutput = testing::internal::GetCapturedStderr();
    Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
    EXPECT_NE(std::string::npos, errorOutput.find(" (the plug-in's log: " + pluginLog + ")\n")) << errorOutput;
    const std::string log = ReadFile(pluginLog);
    const std::string loaded = "] [DSP] [info] Loading script file: " + path + "\n";
    const std::size_t first = log.find(loaded);
    ASSERT_NE(std::string::npos, first) << log;
    EXPECT_NE(std::string::npos, log.find(loaded, first + 1)) << "both instances wrote\n" << log;
    EXPECT_NE(std::string::npos, log.find("] [DSP] [error] Error: failed to initialize script\n")) << log;
    EXPECT_NE(std::string::npos, log.find("] [DSP] [error] Error: Expected expression value in " + path + "(1:")) << log;
}

// Asks for the script it was made with, as the player asks for its project's: only set-up
// changes load it again.
class CSetUpTestFilter : public CLoadingTestFilter {
public:
    CSetUpTestFilter(const PlayerSettings& settings, const std::string& path)
        : CLoadingTestFilter(settings, 2, 2), m_path(path)
    {
    }
    const char* GetRequestedScriptPath(const Zorvik::Audio::DSP::IConstFilterProperties&) const override
    {
        return m_path.c_str();
    }

private:
    std::string m_path;
};

// The host's set-up follows the construction's load: the script loads again for it, and one
// that failed is started afresh with the new set-up too (its initialize may read it). Failing
// again as it did, it adds nothing to its log, the plug-in's log or standard error: the failure
// is told once. Starting now, it says so.
TEST_F(CQuilloryLoadingFixture, ASetupAfterAFailedLoadTellsTheSameFailureOnce)
{
    struct CSetupCase {
        const char* script;
        const char* told;
        const char* lastLine;
    };
    const CSetupCase cases[] = {
        {"\nbool initialize() { return false; }", "Error: 'initialize' returned false", "Error: failed to initialize script"},
        {"void processSample(array<double>& s) { s[0] = ; }", "Error: Expected expression value",
         "Error: failed to initialize script"},
        {"bool initialize() { return sampleRate > 46000; }", "Error: 'initialize' returned false",
         "Script successfully loaded"},
    };
    const std::string pluginLog = (home.GetPath() / "Documents" / "Tarnwick Audio" / "Tarnwick's Quillory" / "Logs" /
                                   "plugin.log").string();
    settings.useCustomParameters = true;
    for (const CSetupCase& row : cases)
    {
        std::filesystem::remove(pluginLog);
        const std::string path = WriteScript(row.script);
        std::string log;
        testing::internal::CaptureStderr();
        {
            CSetUpTestFilter filter(settings, path);
            Zorvik::Audio::DSP::FilterSetupData setup;
            setup.maxBlockSize = 512;
            filter.Setup(48000.0, setup);
            log = filter.ReadLog();
        }
        const std::string errorOutput = testing::internal::GetCapturedStderr();
        Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
        const std::string kept = ReadFile(pluginLog);
        EXPECT_EQ(1, CountOccurrences(log, row.told)) << row.script << "\n" << log;
        EXPECT_EQ(1, CountOccurrences(log, "Loading script file: ")) << row.script << "\n" << log;
        EXPECT_EQ(std::string(row.lastLine) + "\n", log.substr(log.rfind('\n', log.size() - 2) + 1)) << row.script;
        EXPECT_EQ(1, CountOccurrences(kept, row.told)) << row.script << "\n" << kept;
        EXPECT_EQ(1, CountOccurrences(kept, "Loading script file: ")) << row.script << "\n" << kept;
        EXPECT_EQ(1, CountOccurrences(kept, "Error: failed to initialize script")) << row.script << "\n" << kept;
        EXPECT_EQ(1, CountOccurrences(errorOutput, "DSP script failed to load: ")) << row.script << "\n" << errorOutput;
    }
}

// Messages that do not come from a block reach both logs whole, however many come at once: here
// 3,000 lines printed by initialize().
TEST_F(CQuilloryLoadingFixture, EveryMessageOfInitializeReachesBothLogs)
{
    constexpr int kLines = 3000;
    WriteScript("bool initialize() { for (int i = 0; i < " + std::to_string(kLines) +
                "; ++i) print(\"line \" + i); return true; }\nvoid processSample(array<double>& s) {}\n");
    settings.useCustomParameters = true;
    CLoadingTestFilter filter(settings, 2, 2);
    const std::string log = filter.ReadLog();
    const std::string kept = ReadFile((home.GetPath() / "Documents" / "Tarnwick Audio" / "Tarnwick's Quillory" / "Logs" /
                                       "plugin.log").string());
    for (int i = 0; i < kLines; ++i)
    {
        const std::string line = "line " + std::to_string(i) + "\n";
        ASSERT_NE(std::string::npos, log.find("\n" + line)) << "the DSP log, line " << i;
        ASSERT_NE(std::string::npos, kept.find("] [DSP] [info] " + line)) << "the plug-in's log, line " << i;
    }
    EXPECT_EQ(std::string::npos, kept.find("left out"));
}

TEST_F(CQuilloryLoadingFixture, ScriptPathsResolvePrefixesAndNativeModules)
{
    CLoadingTestFilter filter(settings, 2, 2);
    const std::filesystem::path userScripts =
        home.GetPath() / "Documents" / "Tarnwick Audio" / "Tarnwick's Quillory" / "Scripts";
    std::filesystem::create_directories(userScripts / "effects");
    const std::string gain = (userScripts / "effects" / "gain.cxx").string();
    std::ofstream(gain) << "string name = \"gain\";";
    std::ofstream((userScripts / "effects" / "gain.pdf").string()) << "pdf";
    std::ofstream((userScripts / "effects" / "gain.html").string()) << "html";
    std::ofstream((userScripts / "effects" / "gain.brenz").string()) << "<SKIN/>";

    filter.RequestScriptLoad("%USER_SCRIPTS_PATH%/effects/gain.cxx", true);
    filter.RefreshOutputObjects();
    EXPECT_STREQ(gain.c_str(), filter.OutputString(4));
    EXPECT_STREQ((userScripts / "effects" / "gain.html").string().c_str(), filter.OutputString(6));
    EXPECT_STREQ((userScripts / "effects" / "gain.brenz").string().c_str(), filter.OutputString(7));
    EXPECT_STREQ("Script successfully loaded", filter.OutputString(0));

    std::filesystem::remove(userScripts / "effects" / "gain.html");
    filter.RequestScriptLoad("%USER_SCRIPTS_PATH%/effects/gain.cxx", true);
    filter.RefreshOutputObjects();
    EXPECT_STREQ((userScripts / "effects" / "gain.pdf").string().c_str(), filter.OutputString(6));

    const std::string native = (userScripts / "effects" / "gain.x64").string();
    filter.RequestScriptLoad("%USER_SCRIPTS_PATH%/effects/gain.bin", true);
    EXPECT_EQ("Loading native script file: " + native + "\nError: failed to initialize script\n", filter.ReadLog());
    filter.RequestScriptLoad("%USER_SCRIPTS_PATH%/effects/gain.X64", true);
    EXPECT_EQ(0u, filter.ReadLog().find("Loading script file: ")) << "the extension is compared with its case";
}

// Watched with a short limit, the build of this many functions runs past it many times over, in
// every build of the tests: the watchdog stops the load while it builds, where nothing can be
// stopped.
constexpr std::chrono::milliseconds kShortCallLimit{50};

std::string SlowToBuild()
{
    constexpr int kFunctions = 3000;
    std::string text;
    for (int i = 0; i < kFunctions; ++i)
        text += "double f" + std::to_string(i) + "(double x) { double y = x * " + std::to_string(i) +
                "; for (int k = 0; k < 3; ++k) y += y * k - x; return y; }\n";
    return text;
}

std::string ReadPluginLog(const Zorvik::Tests::TempFolder& home)
{
    Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
    return ReadFile((home.GetPath() / "Documents" / "Tarnwick Audio" / "Tarnwick's Quillory" / "Logs" / "plugin.log")
                        .string());
}

// A load that succeeded although the watchdog stopped it (the stop came where nothing could be
// stopped) leaves its script running as any other: its shutdown runs when the script goes.
TEST_F(CQuilloryLoadingFixture, ALoadThatSucceededAlthoughTheWatchdogStoppedItShutsItsScriptDown)
{
    settings.scriptCallLimit = kShortCallLimit;
    settings.useCustomParameters = true;
    WriteScript(SlowToBuild() + "void processSample(array<double>& s) {}\n"
                                "void shutdown() { print(\"shutdown ran\"); }\n");
    {
        CLoadingTestFilter filter(settings, 2, 2);
        const std::string log = filter.ReadLog();
        EXPECT_NE(std::string::npos, log.find("Script successfully loaded")) << log;
    }
    const std::string kept = ReadPluginLog(home);
    EXPECT_EQ(1, CountOccurrences(kept, "] [DSP] [info] shutdown ran\n")) << kept;
}

// A build that ran past the limit, then a global initialiser that never ends: the stop that came
// during the build was lost, a later one stops the initialiser and the load fails.
TEST_F(CQuilloryLoadingFixture, AGlobalInitialiserThatNeverEndsAfterASlowBuildIsStopped)
{
    if (Zorvik::Tests::RanCurrentTestBounded(120))
        return;
    settings.scriptCallLimit = kShortCallLimit;
    settings.useCustomParameters = true;
    WriteScript(SlowToBuild() + "int Stuck() { while (true) {} return 0; }\nint stuck = Stuck();\n"
                                "void processSample(array<double>& s) {}\n");
    testing::internal::CaptureStderr();
    CLoadingTestFilter filter(settings, 2, 2);
    testing::internal::GetCapturedStderr();
    const std::string log = filter.ReadLog();
    EXPECT_NE(std::string::npos, log.find("Error: script call aborted after running for more than")) << log;
    EXPECT_NE(std::string::npos, log.find("Error: failed to initialize script")) << log;
}

// Trimmed to a script whose load failed after running past the limit (a global initialiser that
// never ends), the filter describes a failed load, as one whose script did not even build does.
TEST_F(CQuilloryLoadingFixture, TrimmedFilterWhoseFailedLoadRanPastTheLimitDescribesAFailedLoad)
{
    settings.scriptCallLimit = std::chrono::milliseconds(200);
    settings.useCustomParameters = true;
    settings.hideUnusedParameters = true;
    testing::internal::CaptureStderr();
    WriteScript("void processSample(array<double>& s) { s[0] = ; }");
    CLoadingTestFilter unbuilt(settings, 2, 2);
    WriteScript("int Stuck() { while (true) {} return 0; }\nint stuck = Stuck();\n"
                "void processSample(array<double>& s) {}\n");
    CLoadingTestFilter stopped(settings, 2, 2);
    testing::internal::GetCapturedStderr();

    const std::string log = stopped.ReadLog();
    ASSERT_NE(std::string::npos, log.find("Error: script call aborted after running for more than")) << log;
    EXPECT_EQ(unbuilt.GetInputParams().GetCount(), stopped.GetInputParams().GetCount());
    EXPECT_EQ(unbuilt.GetOutputParams().GetCount(), stopped.GetOutputParams().GetCount());
    EXPECT_EQ(unbuilt.GetPrivateOutputParams().GetCount(), stopped.GetPrivateOutputParams().GetCount());
    EXPECT_EQ(unbuilt.GetOutputStrings().GetCount(), stopped.GetOutputStrings().GetCount());
}

} // namespace
