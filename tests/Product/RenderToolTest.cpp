#include "CountOccurrences.h"
#include "NativeThrowingModule/NativeThrowingEntries.h"
#include "RecordedWaveFiles.h"
#include "RunTestBounded.h"
#include "TempFolder.h"
#include "ToolOutputCases.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Zorvik::Tests::CountOccurrences;

struct CRenderCase {
    const char* what;
    const char* script;     // null: the example's own
    const char* module;     // as given to the tool, run in the folder of the module's copy "Quill.so"
    const char* assignment;
    int status;
    const char* told;       // on standard error
    bool writes;            // the output file
};

// The example's script with one text replaced.
std::string ChangedExample(const std::string& from, const std::string& to)
{
    std::string script = Zorvik::Tests::ReadFile(std::string(ZORVIK_EXAMPLE_PROJECT) + "/Resources/dsp-scripts/default.cxx");
    const std::size_t at = script.find(from);
    return at == std::string::npos ? std::string() : script.replace(at, from.size(), to);
}

// A script author renders through the product with the tool: what went wrong reaches standard
// error from what the run appended to the plug-in's log, and the exit status says it went wrong,
// whether the script failed to load or while it played (the audio then passes through). The
// tool runs in the user's folders, here this program's temporary home, which every row shares:
// each run tells its own records only, and the failure line names the log. A bare
// module name is the file in the current folder, not a library the loader searches for; a
// module that does not load says the loader's reason; a misspelt parameter renders nothing and
// lists the names there are.
TEST(RenderTool, FailuresAreToldOnStandardErrorWithTheirReason)
{
    const std::string outOfBounds = ChangedExample("samples[i] = value;", "samples[i + 1] = value;");
    const std::string divided = ChangedExample("const double g = gain;", "int z = 0; int q = 1 / z; const double g = gain;");
    const std::string endless = ChangedExample("const double g = gain;", "while (true) {} const double g = gain;");
    const std::string refusing = ChangedExample("double gain = 1;", "double gain = 1;\nbool initialize() { return false; }");
    const CRenderCase cases[] = {
        {"a bare module name", nullptr, "Quill.so", "Gain=0.5", 0, "", true},
        {"a script that does not compile", "void processSample(array<double>& s) { s[0] = ; }", "./Quill.so",
         "Gain=0.5", 2, "default.cxx(1:", false},
        {"a script that does not compile, no parameter set", "void processSample(array<double>& s) { s[0] = ; }",
         "./Quill.so", "", 2, "default.cxx(1:", true},
        {"a name of no parameter", nullptr, "Quill.so", "Volume=0.5", 2,
         "no parameter for Volume=0.5\nthe plug-in's parameters are: \"Bypass\", \"Gain\", \"OUT:Peak\"\n", false},
        {"a value that is not normalised", nullptr, "Quill.so", "Gain=6", 2, "normalised value from 0 to 1", false},
        {"a missing module", nullptr, "Drive.so", "Gain=0.5", 1,
         "cannot load Drive.so: ./Drive.so: cannot open shared object file: No such file or directory\n", false},
        {"a file that is no library", nullptr, "notes.so", "Gain=0.5", 1, "cannot load notes.so: ./notes.so: ", false},
        {"a library without entry point", nullptr, ZORVIK_NATIVE_BIQUAD, "Gain=0.5", 1,
         ": it has no entry point VSTPluginMain: it is no VST 2 plug-in\n", false},
        {"an index out of bounds while playing", outOfBounds.c_str(), "Quill.so", "Gain=0.5", 2,
         "The DSP script failed; its log says:\n  Loading script file: ", true},
        {"a division by zero while playing", divided.c_str(), "Quill.so", "Gain=0.5", 2,
         "Exception: Divide by zero in ", true},
        {"an endless loop while playing", endless.c_str(), "Quill.so", "Gain=0.5", 2,
         "  Error: script call aborted after running for more than 2 seconds\n", true},
        {"an initialize that returns false", refusing.c_str(), "Quill.so", "", 2,
         "  Error: 'initialize' returned false in ", true},
    };
    for (const CRenderCase& row : cases) {
        Zorvik::Tests::TempFolder folder;
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
        std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"),
                              std::filesystem::copy_options::recursive);
        folder.WriteFile("notes.so", "not a library");
        if (row.script != nullptr)
            std::ofstream(folder.PathOf("Quill data/Resources/dsp-scripts/default.cxx"), std::ios::trunc) << row.script;
        // The tool is a demo program: a leak report at its exit would only change its status.
        const std::string command = "cd '" + folder.GetPath().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                    ZORVIK_RENDER + "' '" + row.module + "' in.wav out.wav " + row.assignment +
                                    " > /dev/null 2> errors.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << row.what;
        EXPECT_EQ(row.status, WEXITSTATUS(status)) << row.what;
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_NE(std::string::npos, errors.find(row.told)) << row.what << ":\n" << errors;
        EXPECT_EQ(row.writes, std::filesystem::exists(folder.PathOf("out.wav"))) << row.what;
        // The missing input's tone is written only by a call that went through.
        EXPECT_EQ(row.writes, std::filesystem::exists(folder.PathOf("in.wav"))) << row.what;
        // A script that does not compile is told with the plug-in's log it went to, wherever the
        // home folder lies (here in the temporary folder).
        const std::size_t named = errors.find(" (the plug-in's log: ");
        if (std::strstr(row.what, "does not compile") != nullptr) {
            EXPECT_NE(std::string::npos, named) << row.what << errors;
        }
        if (named != std::string::npos) {
            const std::size_t from = named + std::strlen(" (the plug-in's log: ");
            const std::string log = errors.substr(from, errors.find(")\n", from) - from);
            EXPECT_TRUE(std::filesystem::is_regular_file(log)) << row.what << ": " << log;
        }
        if (row.script != nullptr) {
            const std::string last = std::strstr(row.what, "while playing") != nullptr
                                         ? "  Error: processing script failed\n"
                                         : "  Error: failed to initialize script\n";
            EXPECT_NE(std::string::npos, errors.find(last)) << "every message of the log, the last one too:\n" << errors;
        }
    }
}

// The tool runs the plug-in in the user's folders, as a host does, and says so: the log it
// appends to is the user's own, in the documents folder that user-dirs.dirs names, and it grows
// with each run, while the tool tells only what its own run appended, also when the log rolled
// over meanwhile and when other processes' records lie in it.
TEST(RenderTool, RunsInTheUsersFoldersAndTellsOnlyItsOwnRun)
{
    Zorvik::Tests::TempFolder folder;
    std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
    std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"), std::filesystem::copy_options::recursive);
    const std::string divided = ChangedExample("const double g = gain;", "int z = 0; int q = 1 / z; const double g = gain;");
    ASSERT_FALSE(divided.empty());
    folder.WriteFile("Quill data/Resources/dsp-scripts/default.cxx", divided);
    std::filesystem::create_directories(folder.PathOf("config"));
    folder.WriteFile("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    const std::string run = "cd '" + folder.GetPath().string() + "' && HOME='" + folder.PathOf("home") +
                            "' XDG_CONFIG_HOME='" + folder.PathOf("config") + "' ASAN_OPTIONS=detect_leaks=0 '" +
                            ZORVIK_RENDER + "'";
    ASSERT_EQ(0, WEXITSTATUS(std::system((run + " --help > help.txt").c_str())));
    const std::string help = Zorvik::Tests::ReadFile(folder.PathOf("help.txt"));
    EXPECT_NE(std::string::npos, help.find("in your own folders")) << help;
    EXPECT_NE(std::string::npos, help.find("Logs/plugin.log")) << help;
    // A call without its arguments prints the same on standard error, with the status it gives.
    EXPECT_NE(std::string::npos, help.find("Called without MODULE, INPUT\n  and OUTPUT, it prints this on standard error "
                                           "and exits with 2.")) << help;
    ASSERT_EQ(2, WEXITSTATUS(std::system((run + " 2> usage.txt").c_str())));
    EXPECT_EQ(help, Zorvik::Tests::ReadFile(folder.PathOf("usage.txt")));

    const char* const failure = "Exception: Divide by zero in ";
    ASSERT_EQ(2, WEXITSTATUS(std::system((run + " Quill.so in.wav out.wav > /dev/null 2> errors.txt").c_str())));
    EXPECT_EQ(1, CountOccurrences(Zorvik::Tests::ReadFile(folder.PathOf("errors.txt")), failure));
    std::filesystem::path log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.PathOf("home/Papers")))
        if (entry.path().filename() == "plugin.log")
            log = entry.path();
    ASSERT_FALSE(log.empty()) << "the plug-in's log lies in the documents folder named";
    EXPECT_EQ("Logs", log.parent_path().filename());
    EXPECT_EQ(1, CountOccurrences(Zorvik::Tests::ReadFile(log.string()), failure));

    // Another process's records fill the log up to just below its limit: the next run's records
    // roll it over, and are told whole, without those of the other process.
    {
        std::ofstream file(log, std::ios::app);
        const std::string other = "[2026-12-14 17:30:02] [pid 1] [Zorvik Gain: Resources/dsp-scripts/default.cxx] [DSP] [error] Exception: Divide by zero in another\n";
        for (std::uintmax_t size = std::filesystem::file_size(log); size + other.size() < 1024 * 1024 - 100;
             size += other.size())
            file << other;
    }
    ASSERT_EQ(2, WEXITSTATUS(std::system((run + " Quill.so in.wav out.wav > /dev/null 2> errors.txt").c_str())));
    const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
    EXPECT_TRUE(std::filesystem::exists(log.string() + ".old")) << "rolled over";
    EXPECT_EQ(1, CountOccurrences(errors, failure)) << errors.substr(0, 2000);
    EXPECT_EQ(0, CountOccurrences(errors, "in another")) << errors.substr(0, 2000);
    EXPECT_EQ(1, CountOccurrences(errors, "Loading script file: ")) << errors.substr(0, 2000);
    EXPECT_NE(std::string::npos, errors.find("  Error: processing script failed\n")) << errors.substr(0, 2000);
}

// A script whose initialize refuses passes the audio through, and its meter does not read the
// zeroed array it left: the output parameter rests where it stood before the first block, not
// at full scale.
TEST(RenderTool, TheOutputsOfAScriptThatRefusedToStartRest)
{
    Zorvik::Tests::TempFolder folder;
    std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
    std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"), std::filesystem::copy_options::recursive);
    const std::string refusing = ChangedExample("double gain = 1;", "double gain = 1;\nbool initialize() { return false; }");
    ASSERT_FALSE(refusing.empty());
    folder.WriteFile("Quill data/Resources/dsp-scripts/default.cxx", refusing);
    const std::string command = "cd '" + folder.GetPath().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                ZORVIK_RENDER + "' Quill.so in.wav out.wav > printed.txt 2> errors.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(2, WEXITSTATUS(status));
    const std::string printed = Zorvik::Tests::ReadFile(folder.PathOf("printed.txt"));
    const std::size_t after = printed.find("Parameters after:");
    ASSERT_NE(std::string::npos, after) << printed;
    EXPECT_NE(std::string::npos, printed.find("OUT:Peak                 -60.0        dB (0.000)", after)) << printed;
    EXPECT_NE(std::string::npos, printed.find("Level after:  peak -12.00 dBFS")) << "passed through\n" << printed;
    // The line it refused in is named: the function's own.
    const std::size_t line = std::count(refusing.begin(), refusing.begin() + refusing.find("bool initialize"), '\n') + 1;
    EXPECT_NE(std::string::npos, Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"))
                                     .find("default.cxx(" + std::to_string(line) + "): the script refused to start"));
}

// Damaged presets folders, presets, settings and paths end a render in seconds with the tool's
// own status, never a signal or the bound. Links that make a presets folder a loop are passed
// over; a preset or the settings that would never end (a FIFO) or are far larger than any (a
// sparse file), and a preset that holds no preset, are not read, the plug-in starting from its
// defaults and naming the preset it left; an include longer than a path fails the script at its
// directive.
TEST(RenderTool, DamagedPresetsAndPathsEndTheRunInSeconds)
{
    if (Zorvik::Tests::RanCurrentTestBounded(400))
        return;
    std::string up;
    for (int i = 0; i < 100000; ++i)
        up += "../";
    const std::string include = ChangedExample("double gain = 1;", "#include \"" + up + "x.cxx\"\ndouble gain = 1;");
    ASSERT_FALSE(include.empty());
    const std::string directive =
        "default.cxx(" + std::to_string(std::count(include.begin(), include.begin() + include.find("#include"), '\n') + 1) +
        ":1)";
    const std::string factory = "Quill data/Presets";
    const std::string user = "home/Documents/Zorvik/Zorvik Examples/ZorvikGain/Presets";
    const auto links = [](const std::string& presets) {
        return [presets](const Zorvik::Tests::TempFolder& folder) {
            std::filesystem::create_directories(folder.PathOf(presets));
            std::filesystem::create_directory_symlink(".", folder.PathOf(presets + "/a"));
            std::filesystem::create_directory_symlink(".", folder.PathOf(presets + "/b"));
        };
    };
    const auto parentLink = [](const std::string& presets) {
        return [presets](const Zorvik::Tests::TempFolder& folder) {
            std::filesystem::create_directories(folder.PathOf(presets + "/Bank"));
            std::filesystem::create_directory_symlink("..", folder.PathOf(presets + "/Bank/up"));
        };
    };
    const auto fifo = [](const std::string& file) {
        return [file](const Zorvik::Tests::TempFolder& folder) {
            std::filesystem::create_directories(std::filesystem::path(folder.PathOf(file)).parent_path());
            ASSERT_EQ(0, ::mkfifo(folder.PathOf(file).c_str(), 0600));
        };
    };
    const struct {
        const char* what;
        std::function<void(const Zorvik::Tests::TempFolder&)> damage;
        int status;
        std::string told; // on standard error; the file named is in the folder
        std::string file;
    } rows[] = {
        {"two links to '.' in the factory presets", links(factory), 0, "", ""},
        {"a link to the parent in the factory presets", parentLink(factory), 0, "", ""},
        {"two links to '.' in the user's presets", links(user), 0, "", ""},
        {"a link to the parent in the user's presets", parentLink(user), 0, "", ""},
        {"a FIFO as the default preset", fifo(user + "/Default.preset"), 0, ": not a regular file",
         user + "/Default.preset"},
        {"a sparse default preset of 2 GiB",
         [user](const Zorvik::Tests::TempFolder& folder) {
             std::filesystem::create_directories(folder.PathOf(user));
             const std::string path = folder.WriteFile(user + "/Default.preset", "<Preset/>");
             std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
         },
         0, ": file larger than 67108864 bytes", user + "/Default.preset"},
        {"a default preset whose root is no preset",
         [user](const Zorvik::Tests::TempFolder& folder) {
             std::filesystem::create_directories(folder.PathOf(user));
             folder.WriteFile(user + "/Default.preset", "<Settings/>");
         },
         0, ": not a preset (its root is <Settings>)", user + "/Default.preset"},
        {"a FIFO as the settings", fifo("config/Zorvik/Quill/global.pref"), 0, "", ""},
        {"an include a hundred thousand parents up",
         [include](const Zorvik::Tests::TempFolder& folder) {
             folder.WriteFile("Quill data/Resources/dsp-scripts/default.cxx", include);
         },
         2, "Error: Refused script file: the path is longer than 4096 bytes in ", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Zorvik::Tests::TempFolder folder;
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
        std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"),
                              std::filesystem::copy_options::recursive);
        row.damage(folder);
        const std::string command = "cd '" + folder.GetPath().string() + "' && HOME='" + folder.PathOf("home") +
                                    "' XDG_CONFIG_HOME='" + folder.PathOf("config") +
                                    "' ASAN_OPTIONS=detect_leaks=0 '" + ZORVIK_RENDER +
                                    "' Quill.so in.wav out.wav > /dev/null 2> errors.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(row.status, WEXITSTATUS(status));
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        const std::string told = row.file.empty() ? row.told : "Preset " + folder.PathOf(row.file) + row.told;
        EXPECT_NE(std::string::npos, errors.find(told)) << errors.substr(0, 2000);
        if (row.status == 2) {
            EXPECT_NE(std::string::npos, errors.find(directive, errors.find(told))) << errors.substr(0, 2000);
        }
        EXPECT_TRUE(std::filesystem::exists(folder.PathOf("out.wav")));
    }
}

// A documents folder or a home whose path is longer than the system takes is told once, and the
// render goes on from the plug-in's defaults, its folders unmade; a link to the root in a presets
// folder lists only what the walk's bounds let it, and says so once.
TEST(RenderTool, PathsTooLongAndPresetsFoldersWithoutEndAreToldOnce)
{
    if (Zorvik::Tests::RanCurrentTestBounded(400))
        return;
    std::string deepDocuments = "XDG_DOCUMENTS_DIR=\"$HOME";
    for (int i = 0; i < 2100; ++i)
        deepDocuments += "/d";
    deepDocuments += "\"\n";
    std::string deepHome = "home";
    for (int i = 0; i < 5000; ++i)
        deepHome += "/h";
    const std::string tooLong = "cannot be made: its path is longer than the system takes";
    const std::string leftOut = "the listing stops at 4096 folders or 16384 presets";
    const struct {
        const char* what;
        std::string home; // in the folder
        std::string presets; // the folder that links to the root, in the folder
        std::string told; // once on standard error
    } rows[] = {
        {"a documents folder 2,100 folders deep", "home", "", tooLong},
        {"a home 5,000 folders deep", deepHome, "", tooLong},
        {"a link to the root in the factory presets", "home", "Quill data/Presets", leftOut},
        {"a link to the root in the user's presets", "home", "home/Documents/Zorvik/Zorvik Examples/ZorvikGain/Presets",
         leftOut},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Zorvik::Tests::TempFolder folder;
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
        std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(folder.PathOf("config"));
        if (row.home == "home" && row.presets.empty())
            folder.WriteFile("config/user-dirs.dirs", deepDocuments);
        if (!row.presets.empty()) {
            std::filesystem::create_directories(folder.PathOf(row.presets));
            std::filesystem::create_directory_symlink("/", folder.PathOf(row.presets + "/root"));
        }
        const std::string command = "cd '" + folder.GetPath().string() + "' && HOME='" + folder.PathOf(row.home) +
                                    "' XDG_CONFIG_HOME='" + folder.PathOf("config") +
                                    "' ASAN_OPTIONS=detect_leaks=0 '" + ZORVIK_RENDER +
                                    "' Quill.so in.wav out.wav > /dev/null 2> errors.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status));
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_EQ(1, CountOccurrences(errors, row.told)) << errors.substr(0, 2000);
        EXPECT_TRUE(std::filesystem::exists(folder.PathOf("out.wav")));
    }
}

// The example in a folder of its own, its script changed, and the command that renders the tone
// through it there with the gain at +6 dB, in a home of that folder's own (each row's log is new);
// standard output to "printed.txt", standard error to "errors.txt".
std::string PrepareRender(const Zorvik::Tests::TempFolder& folder, const std::string& script, const std::string& home)
{
    std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
    std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"), std::filesystem::copy_options::recursive);
    folder.WriteFile("Quill data/Resources/dsp-scripts/default.cxx", script);
    return "cd '" + folder.GetPath().string() + "' && HOME='" + home + "' XDG_CONFIG_HOME='" + home +
           "/.config' ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=suppressions='" ZORVIK_SOURCE_TREE
           "/tests/UndefinedBehaviorSuppressions.txt' '" + ZORVIK_RENDER + "' Quill.so in.wav out.wav Gain=0.625" +
           " > printed.txt 2> errors.txt";
}

// 12,000 lines from each shutdown, kept whole: two of them, at the set-up's reload and at the
// end, roll the log over at least twice.
const char kPrintingShutdown[] =
    "void shutdown() { for (int i = 0; i < 12000; ++i) print(\"a script that says a good deal as it ends: line \" + i); }\n"
    "double gain = 1;";
// 2,000 lines from each block: through the block's buffer, as fast as the log takes them.
const char kPrintingBlock[] =
    "for (int k = 0; k < 2000; ++k) print(\"another render of the package, line \" + k); const double g = gain;";

// Where in the script the text lies, as the script's messages name it: "default.cxx(L:C)", C
// the column of the text's character at skip.
std::string PlaceInScript(const std::string& script, const std::string& text, std::size_t skip = 0)
{
    const std::size_t at = script.find(text) + skip;
    const std::size_t lineStart = script.rfind('\n', at) + 1; // npos + 1: the first line
    return "default.cxx(" + std::to_string(std::count(script.begin(), script.begin() + at, '\n') + 1) + ":" +
           std::to_string(at - lineStart + 1) + ")";
}

// A script that fails is told, and the render exits with 2, whatever the plug-in's log kept of
// the failure: the instance itself is asked. Its own prints may roll the log over past the
// failure's records, or other renders of the package printing into the same log meanwhile (each
// in a home of its row's, the others running while it renders or not: the verdict does not
// depend on it). What the run's records lost is said with how many of the log's files went, and
// the cause, the script's first failure with its line and column, is told all the same.
TEST(RenderTool, AFailureIsToldWhateverTheLogKeptOfIt)
{
    if (Zorvik::Tests::RanCurrentTestBounded(600))
        return;
    std::string secondBlockThrows = ChangedExample("double gain = 1;", std::string(kPrintingShutdown) + "\nint blocks = 0;");
    const std::size_t block = secondBlockThrows.find("const double g = gain;");
    ASSERT_NE(std::string::npos, block);
    secondBlockThrows.insert(block, "if (++blocks == 2) { array<int> a(1); a[2] = 0; } ");
    const std::string everyBlockThrows =
        ChangedExample("const double g = gain;", "{ array<int> a(1); a[2] = 0; } const double g = gain;");
    const std::string broken = ChangedExample("double gain = 1;", "double gain = ;");
    const struct {
        const char* what;
        std::string script;
        int others;          // renders of the package printing beside it
        std::string failure; // on standard error, the log's record or the instance's
    } rows[] = {
        {"an exception in the second block, 24,000 lines in shutdown", secondBlockThrows, 0,
         "Exception: Index out of bounds in "},
        {"an exception in every block, beside two renders printing", everyBlockThrows, 2,
         "Exception: Index out of bounds in "},
        {"a script that does not compile, beside two renders printing", broken, 2,
         "Error: Expected expression value in "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(row.script.empty());
        const std::string place = row.script == broken ? PlaceInScript(row.script, "gain = ;", 7)
                                                        : PlaceInScript(row.script, "a[2] = 0;");
        Zorvik::Tests::TempFolder folder;
        const std::string home = folder.PathOf("home");
        std::string others;
        for (int i = 0; i < row.others; ++i) {
            const std::string other = "other" + std::to_string(i);
            std::filesystem::create_directories(folder.PathOf(other));
            std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf(other + "/Quill.so"));
            std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf(other + "/Quill data"),
                                  std::filesystem::copy_options::recursive);
            folder.WriteFile(other + "/Quill data/Resources/dsp-scripts/default.cxx",
                             ChangedExample("const double g = gain;", kPrintingBlock));
            others += "(cd '" + folder.PathOf(other) + "' && HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                      "/.config' ASAN_OPTIONS=detect_leaks=0 '" + ZORVIK_RENDER +
                      "' Quill.so in.wav out.wav > /dev/null 2>&1) & ";
        }
        // The others start first, and are waited for before the row's folder goes.
        const int status =
            std::system((others + "(" + PrepareRender(folder, row.script, home) + "); status=$?; wait; exit $status").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(2, WEXITSTATUS(status));
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_NE(std::string::npos, errors.find("The DSP script failed; its log says:\n")) << errors.substr(0, 2000);
        const std::size_t told = errors.find(row.failure + folder.PathOf("Quill data/Resources/dsp-scripts/") + place);
        EXPECT_NE(std::string::npos, told) << "the cause with its place (" << place << "):\n"
                                           << errors.substr(0, 2000) << "\n...\n"
                                           << errors.substr(errors.size() - std::min<std::size_t>(errors.size(), 1000));
        if (row.others == 0) {
            std::string log;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
                if (entry.path().filename() == "plugin.log.old")
                    log = entry.path().string();
            EXPECT_FALSE(log.empty()) << "the log rolled over";
            // Its own home: every file of the log is the run's, and those that went are counted.
            EXPECT_NE(std::string::npos, errors.find(" rolled away before they were read")) << errors.substr(0, 2000);
            EXPECT_EQ(std::string::npos, errors.find("may have rolled away")) << errors.substr(0, 2000);
            EXPECT_EQ(1, CountOccurrences(errors, row.failure)) << "told once";
        }
    }
}

// A script whose shutdown takes long (12,000 lines) delays the render's start at the set-up
// change, where the old script ends and the new one starts: the render is offline, so no block
// passes through meanwhile. The output is the tone processed, at +6 dB; or, should the wait
// have been too long for the plug-in (the watchdog stopped the shutdown), the render says so
// and exits with 2. Never the tone unprocessed with 0.
TEST(RenderTool, ASlowShutdownDelaysTheRenderAndNeverPassesItThrough)
{
    if (Zorvik::Tests::RanCurrentTestBounded(300))
        return;
    const std::string script = ChangedExample("double gain = 1;", kPrintingShutdown);
    ASSERT_FALSE(script.empty());
    for (int run = 0; run < 2; ++run) {
        Zorvik::Tests::TempFolder folder;
        const int status = std::system(PrepareRender(folder, script, folder.PathOf("home")).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const std::string printed = Zorvik::Tests::ReadFile(folder.PathOf("printed.txt"));
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        if (WEXITSTATUS(status) == 0) {
            EXPECT_NE(std::string::npos, printed.find("Level after:  peak -6.00 dBFS, RMS -9.01 dBFS")) << printed;
            EXPECT_EQ("", errors);
        } else {
            EXPECT_EQ(2, WEXITSTATUS(status));
            const bool said = errors.find("passed through the plug-in unprocessed") != std::string::npos ||
                              errors.find("script call aborted") != std::string::npos;
            EXPECT_TRUE(said) << errors.substr(0, 2000);
        }
    }
}

struct CNativeRender {
    std::string module; // where the product finds it
    std::string home;
    int status;
    std::string errors;
};

// A stereo 32-bit float WAV at 44.1 kHz: a level of 0.25 for the frames given, then as many silent.
void WriteSoundThenSilence(const std::string& path, std::uint32_t frames)
{
    const std::uint32_t bytes = frames * 2 * 2 * 4;
    std::ofstream file(path, std::ios::binary);
    const auto put = [&file](auto value) { file.write(reinterpret_cast<const char*>(&value), sizeof value); };
    file.write("RIFF", 4);
    put(std::uint32_t{36 + bytes});
    file.write("WAVEfmt ", 8);
    put(std::uint32_t{16});
    put(std::uint16_t{3}); // IEEE float
    put(std::uint16_t{2});
    put(std::uint32_t{44100});
    put(std::uint32_t{44100 * 8});
    put(std::uint16_t{8});
    put(std::uint16_t{32});
    file.write("data", 4);
    put(bytes);
    for (std::uint32_t n = 0; n < 2 * frames * 2; ++n)
        put(n < 2 * frames ? 0.25f : 0.0f);
}

// Renders the input (a tone the tool makes when it is missing) through the native example with
// the module in place of its own, in the folder. A module that never returns leaves its thread,
// and what it holds, to the tool's exit: neither is reported as a leak.
CNativeRender RenderNativeModule(const Zorvik::Tests::TempFolder& folder, const std::string& module)
{
    std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
    std::filesystem::create_directories(folder.PathOf("Quill data/Resources/dsp-scripts"));
    std::filesystem::copy_file(std::string(ZORVIK_SOURCE_TREE) + "/examples/BiquadNative/Resources/plugin.dat",
                               folder.PathOf("Quill data/Resources/plugin.dat"));
    CNativeRender render{folder.PathOf("Quill data/Resources/dsp-scripts/default.x64"), folder.PathOf("home"), 0, ""};
    std::filesystem::copy_file(module, render.module);
    render.status = std::system(("cd '" + folder.GetPath().string() + "' && HOME='" + render.home +
                                 "' XDG_CONFIG_HOME='" + render.home + "/.config' ASAN_OPTIONS=detect_leaks=0 " +
                                 "TSAN_OPTIONS=\"${TSAN_OPTIONS:+$TSAN_OPTIONS:}report_thread_leaks=0\" '" +
                                 ZORVIK_RENDER + "' Quill.so in.wav out.wav > /dev/null 2> errors.txt")
                                    .c_str());
    render.errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
    return render;
}

// A native DSP module whose shutdown() never returns is told on standard error, named by its path,
// and the render exits with 2, every run: it waits for the module after the close no longer than
// the watchdog's limit, and its exit leaves the hung thread behind. A module that exports nothing
// fails to load as a script that does not build does: standard error and the plug-in's log name it
// and what it lacks, and the render exits with 2. A native module that ends as it should renders
// with 0, at once.
TEST(RenderTool, ANativeModuleThatFailsIsToldAndExitsWith2)
{
    // Far less than the render's wait for a module that never goes.
    if (Zorvik::Tests::RanCurrentTestBounded(40))
        return;
    const struct {
        const char* what;
        const char* module;
        int status;
        const char* told;   // on standard error, with the module's path
        const char* lacked; // on standard error and in the plug-in's log
    } rows[] = {
        {"a module that ends", ZORVIK_NATIVE_BIQUAD, 0, nullptr, nullptr},
        {"a shutdown() that never returns", ZORVIK_NATIVE_HANGING_SHUTDOWN, 2,
         "A native DSP module's shutdown() did not return: ", nullptr},
        {"a module that exports nothing", ZORVIK_NATIVE_TEST_MODULES "/NativeExportsNothing.x64", 2,
         "DSP script failed to load: ", "exports neither processSample nor processBlock"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Zorvik::Tests::TempFolder folder;
        const CNativeRender render = RenderNativeModule(folder, row.module);
        const std::string& module = render.module;
        const std::string& home = render.home;
        const std::string& errors = render.errors;
        ASSERT_TRUE(WIFEXITED(render.status));
        EXPECT_EQ(row.status, WEXITSTATUS(render.status)) << errors.substr(0, 2000);
        if (row.told == nullptr) {
            EXPECT_EQ("", errors);
        } else {
            EXPECT_NE(std::string::npos, errors.find(row.told + module)) << errors.substr(0, 2000);
        }
        if (row.lacked != nullptr) {
            EXPECT_NE(std::string::npos, errors.find(row.lacked)) << errors.substr(0, 2000);
            const std::string log =
                Zorvik::Tests::ReadFile(home + "/Documents/Zorvik/Zorvik Examples/Logs/plugin.log");
            EXPECT_NE(std::string::npos, log.find("[Zorvik Biquad Native: Resources/dsp-scripts/default.x64] [DSP] [error] "
                                                  "Error: The native module " + std::string(row.lacked)))
                << log;
        }
        EXPECT_TRUE(std::filesystem::exists(folder.PathOf("out.wav")));
    }
}

// A native module that throws in any entry fails the render as a script that throws there does:
// the plug-in is made and plays on, standard error names the module, the entry and what it
// threw, and the render exits with 2. So does one that ends the plug-in's worker thread in its
// load or at the end. The input ends in silence, for which the module is asked whether it wants
// it.
TEST(RenderTool, ANativeModuleThatThrowsInAnyEntryIsToldAndExitsWith2)
{
    std::vector<std::pair<std::string, std::string>> rows; // the module, what is told of it
    for (const auto& row : Zorvik::Tests::kNativeThrowingEntries)
        rows.emplace_back(std::string("NativeThrowsIn_") + row.entry,
                          std::string(" threw in ") + row.entry + ": " + row.thrown);
    for (const std::string entry : {"initialize", "shutdown"})
        rows.emplace_back("NativeEndsThreadIn_" + entry, " ended the thread it was called on in " + entry);
    for (const auto& [module, told] : rows) {
        SCOPED_TRACE(module);
        Zorvik::Tests::TempFolder folder;
        WriteSoundThenSilence(folder.PathOf("in.wav"), 8192);
        const CNativeRender render =
            RenderNativeModule(folder, std::string(ZORVIK_NATIVE_TEST_MODULES) + "/" + module + ".x64");
        ASSERT_TRUE(WIFEXITED(render.status)) << render.errors.substr(0, 2000);
        EXPECT_EQ(2, WEXITSTATUS(render.status)) << render.errors.substr(0, 2000);
        EXPECT_NE(std::string::npos, render.errors.find("The native module " + render.module + told))
            << render.errors.substr(0, 2000);
        EXPECT_TRUE(std::filesystem::exists(folder.PathOf("out.wav")));
    }
}

// What the pages say of a render, as an author sees it: the output has as many frames as the
// input, the tail the plug-in asks for (4 s) cut; an include may leave the data folder (only a
// path above the file system's root is refused); and the record the module keeps of a script
// that does not compile names the script, as the script's own records do.
TEST(RenderTool, WhatThePagesSayOfARender)
{
    {
        Zorvik::Tests::TempFolder folder;
        const std::string tail = ChangedExample("double gain = 1;", "double gain = 1;\nint getTailSize() { return 4 * 44100; }");
        ASSERT_EQ(0, WEXITSTATUS(std::system(PrepareRender(folder, tail, folder.PathOf("home")).c_str())));
        EXPECT_EQ(std::filesystem::file_size(folder.PathOf("in.wav")), std::filesystem::file_size(folder.PathOf("out.wav")));
    }
    {
        Zorvik::Tests::TempFolder folder;
        folder.WriteFile("outside.cxx", "double twice(double x) { return 2 * x; }\n");
        // From "Quill data/Resources/dsp-scripts": three folders up is the folder of the data folder.
        const std::string including = ChangedExample(
            "double gain = 1;", "#include \"../../../outside.cxx\"\ndouble gain = twice(0.5);");
        ASSERT_EQ(0, WEXITSTATUS(std::system(PrepareRender(folder, including, folder.PathOf("home")).c_str())))
            << Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        std::string up;
        for (int i = 0; i < 64; ++i)
            up += "../";
        const std::string above = ChangedExample("double gain = 1;", "#include \"" + up + "x.cxx\"\ndouble gain = 1;");
        Zorvik::Tests::TempFolder other;
        ASSERT_EQ(2, WEXITSTATUS(std::system(PrepareRender(other, above, other.PathOf("home")).c_str())));
        EXPECT_NE(std::string::npos,
                  Zorvik::Tests::ReadFile(other.PathOf("errors.txt")).find("': the path goes above the root"));
    }
    {
        Zorvik::Tests::TempFolder folder;
        const std::string home = folder.PathOf("home");
        const std::string broken = ChangedExample("double gain = 1;", "double gain = ;");
        ASSERT_EQ(2, WEXITSTATUS(std::system(PrepareRender(folder, broken, home).c_str())));
        std::string log;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
            if (entry.path().filename() == "plugin.log")
                log = Zorvik::Tests::ReadFile(entry.path().string());
        EXPECT_NE(std::string::npos,
                  log.find("] [Zorvik Gain: Resources/dsp-scripts/default.cxx] [module] [error] DSP script failed to load: "))
            << log;
    }
}

// The size of the header of the float WAV the tool writes.
constexpr std::uintmax_t kFloatWaveHeader = 112;

// The render's command in a folder holding the product's copy "Quill.so" and its data folder and
// a take "in.wav", writing OUTPUT; standard error into "errors.txt".
std::string PrepareOutputRender(const Zorvik::Tests::TempFolder& folder, const std::string& output)
{
    folder.WriteFile("in.wav", Zorvik::Tests::RecordedTakeBytes({}));
    std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
    std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"), std::filesystem::copy_options::recursive);
    return "ASAN_OPTIONS=detect_leaks=0 '" ZORVIK_RENDER "' Quill.so in.wav '" + output + "' Gain=0.5 > /dev/null 2> errors.txt";
}

// The render is written where OUTPUT points, never in its place: a link's target in another
// folder (the link stays a link), a FIFO's reader (it stays a FIFO); a folder is refused before
// the render, named with its reason.
TEST(RenderTool, TheRenderIsWrittenWhereOutputPoints)
{
    for (const Zorvik::Tests::CToolOutputCase& row : Zorvik::Tests::ToolOutputCases()) {
        Zorvik::Tests::TempFolder folder;
        row.make(folder);
        Zorvik::Tests::RunToolOutputCase(folder, row, PrepareOutputRender(folder, folder.PathOf("out")),
                                         [](const std::string& written) {
                                             EXPECT_EQ(kFloatWaveHeader + 8 * Zorvik::Tests::CRecordedTake{}.frames,
                                                       std::filesystem::file_size(written))
                                                 << "as many frames as the input, in stereo floats";
                                         });
    }
}

// A character device as OUTPUT (the null device, made in a file system of the test's own in a
// mount namespace of its own: never the machine's) is written in place and stays a device.
TEST(RenderTool, ACharacterDeviceAsOutputIsWrittenInPlace)
{
    Zorvik::Tests::TempFolder folder;
    std::filesystem::create_directory(folder.PathOf("dev"));
    const std::string devices = folder.PathOf("dev");
    const std::string makeDevice = "mount -t tmpfs tmpfs '" + devices + "' && mknod '" + devices + "/null' c 1 3";
    if (std::system(("unshare -m sh -c \"" + makeDevice + "\" 2> /dev/null").c_str()) != 0)
        GTEST_SKIP() << "no mount namespace with a device of its own here (it takes root and unshare)";
    const std::string inside = makeDevice + " && " + PrepareOutputRender(folder, devices + "/null") +
                               "; status=\\$?; [ -c '" + devices + "/null' ] && echo device > kind.txt; exit \\$status";
    const int status = std::system(("cd '" + folder.GetPath().string() + "' && unshare -m sh -c \"" + inside + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << Zorvik::Tests::ReadFile(folder.PathOf("errors.txt")).substr(0, 2000);
    EXPECT_EQ("device\n", Zorvik::Tests::ReadFile(folder.PathOf("kind.txt"))) << "still a character device";
    EXPECT_TRUE(std::filesystem::is_empty(devices)) << "the namespace's file system went with it";
}

// The render's command in the folder with those arguments, in a home of the folder's; standard
// output into "printed.txt", standard error into "errors.txt".
std::string RenderCommand(const Zorvik::Tests::TempFolder& folder, const std::string& arguments)
{
    return "cd '" + folder.GetPath().string() + "' && HOME='" + folder.PathOf("home") + "' XDG_CONFIG_HOME='" +
           folder.PathOf("home") + "/.config' ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=suppressions='" ZORVIK_SOURCE_TREE
           "/tests/UndefinedBehaviorSuppressions.txt' '" ZORVIK_RENDER "' " + arguments + " > printed.txt 2> errors.txt";
}

// The same, the folder holding the product's copy "Quill.so" with the example, its script the one
// given (the example's when empty).
std::string PrepareRenderWith(const Zorvik::Tests::TempFolder& folder, const std::string& script,
                              const std::string& arguments)
{
    std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
    std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"), std::filesystem::copy_options::recursive);
    if (!script.empty())
        folder.WriteFile("Quill data/Resources/dsp-scripts/default.cxx", script);
    return RenderCommand(folder, arguments);
}

// The peak of the "Level <which>" line the render printed, in dBFS; NaN when it is missing.
double PrintedPeak(const std::string& printed, const std::string& which)
{
    const std::size_t at = printed.find("Level " + which + " peak ");
    return at == std::string::npos ? std::nan("") : std::atof(printed.c_str() + at + which.size() + 12);
}

// An input that holds less audio than its header declares (a copy cut inside its data) is a file
// that failed, told with its name and how much of it is there, and nothing is written; one cut
// inside its header cannot be read at all. The whole file renders.
TEST(RenderTool, AnInputCutShortFailsAndSaysHowMuchIsThere)
{
    Zorvik::Tests::TempFolder folder;
    ASSERT_EQ(0, WEXITSTATUS(std::system(PrepareRenderWith(folder, "", "Quill.so in.wav whole.wav").c_str())));
    const std::string tone = Zorvik::Tests::ReadFile(folder.PathOf("in.wav"));
    ASSERT_EQ(kFloatWaveHeader + 705600, tone.size()) << "two seconds of stereo floats after the header";
    folder.WriteFile("cut.wav", tone.substr(0, 1001));
    folder.WriteFile("header.wav", tone.substr(0, 30));
    const struct {
        const char* input;
        int status;
        const char* told; // where standard error begins; null: nothing on it
    } rows[] = {
        {"cut.wav", 1, "cannot read cut.wav: it is cut short: 889 of the 705600 bytes of audio its header declares are "
                       "there (111 frames)\n"},
        {"header.wav", 1, "cannot read header.wav: "},
        {"in.wav", 0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.input);
        std::filesystem::remove(folder.PathOf("out.wav"));
        const int status = std::system(RenderCommand(folder, std::string("Quill.so ") + row.input + " out.wav").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(row.status, WEXITSTATUS(status));
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_EQ(0u, row.told == nullptr ? errors.size() : errors.find(row.told)) << errors;
        EXPECT_EQ(row.status == 0, std::filesystem::exists(folder.PathOf("out.wav")));
    }
}

// The transport the script sees: none (a null handle) unless a tempo is stated, then that tempo
// and time signature (4/4 unless stated), its position in samples and in quarter notes moving
// with each block. The script's gain shows what it saw: 1 without a transport, else
// bpm / 240 x top / bottom.
TEST(RenderTool, TheScriptSeesNoTransportOrTheStatedOne)
{
    // A block whose position does not follow the last one, a block further, at the tempo, is
    // left as it came in: the input's peak would show.
    std::string script = ChangedExample("double gain = 1;", "double gain = 1;\nint64 next = 0;");
    const auto change = [&script](const std::string& from, const std::string& to) {
        const std::size_t at = script.find(from);
        script = at == std::string::npos ? std::string() : script.replace(at, from.size(), to);
    };
    change("const double g = gain;",
           "const TransportInfo@ t = data.transport; "
           "const double g = t is null ? 1.0 : t.bpm / 240 * t.timeSigTop / t.timeSigBottom;");
    change("const uint count = data.samplesToProcess;",
           "const uint count = data.samplesToProcess; "
           "if (t !is null) { "
           "  const double quarters = double(t.positionInSamples) / sampleRate * t.bpm / 60; "
           "  if (t.positionInSamples != next || abs(t.positionInQuarterNotes - quarters) > 1e-9) return; "
           "  next += count; }");
    ASSERT_FALSE(script.empty());
    const struct {
        const char* options;
        double gain;
    } rows[] = {
        {"", 1.0},
        {"--tempo 120", 0.5},
        {"--tempo 90 --time-signature 3/4", 90.0 / 240 * 3 / 4},
        {"--tempo 180 --time-signature 6/8", 180.0 / 240 * 6 / 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.options);
        Zorvik::Tests::TempFolder folder;
        const int status =
            std::system(PrepareRenderWith(folder, script, std::string(row.options) + " Quill.so in.wav out.wav").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status)) << Zorvik::Tests::ReadFile(folder.PathOf("errors.txt")).substr(0, 2000);
        const std::string printed = Zorvik::Tests::ReadFile(folder.PathOf("printed.txt"));
        EXPECT_NEAR(20 * std::log10(row.gain), PrintedPeak(printed, "after: ") - PrintedPeak(printed, "before:"), 0.02)
            << printed;
    }
}

// A call that is not right writes nothing, the missing input's tone included: arguments in the
// wrong order, an option the tool does not have, a tempo of 0 or a time signature without a tempo
// (each refused with 2 before anything is loaded), a module that does not load.
TEST(RenderTool, AWrongCallWritesNothing)
{
    const struct {
        const char* arguments;
        int status;
        const char* told;
    } rows[] = {
        {"--state x.preset Quill.so", 2, "--state: no such option"},
        {"x.preset Quill.so out.wav", 1, "cannot read Quill.so: "},
        {"--tempo 0 Quill.so in.wav out.wav", 2, "--tempo 0: expected the tempo in beats per minute"},
        {"--tempo -120 Quill.so in.wav out.wav", 2, "--tempo -120: expected the tempo in beats per minute"},
        {"--tempo 120 --time-signature 4/3 Quill.so in.wav out.wav", 2, "--time-signature 4/3: expected N/D"},
        {"--time-signature 3/4 Quill.so in.wav out.wav", 2, "--time-signature needs --tempo"},
        {"--tempo", 2, "--tempo: its value is missing"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        Zorvik::Tests::TempFolder folder;
        const std::string command = PrepareRenderWith(folder, "", row.arguments);
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(row.status, WEXITSTATUS(status));
        EXPECT_NE(std::string::npos, Zorvik::Tests::ReadFile(folder.PathOf("errors.txt")).find(row.told))
            << Zorvik::Tests::ReadFile(folder.PathOf("errors.txt")).substr(0, 2000);
        for (const char* file : {"x.preset", "in.wav", "out.wav"})
            EXPECT_FALSE(std::filesystem::exists(folder.PathOf(file))) << file;
    }
}

// A missing INPUT is never made where OUTPUT holds a file: with INPUT and OUTPUT swapped, OUTPUT
// is the user's recording, and a render of the test tone would replace it. Such a call keeps the
// recording's bytes, makes nothing and says why, with or without assignments, OUTPUT being the
// recording or a link to it.
TEST(RenderTool, AMissingInputNeverCostsTheUserAFile)
{
    const struct {
        const char* arguments;
        const char* output; // as told
    } rows[] = {
        {"Quill.so out.wav mine.wav", "mine.wav"},
        {"Quill.so out.wav mine.wav Gain=0.5", "mine.wav"},
        {"--tempo 120 Quill.so out.wav take.wav Gain=0.5", "take.wav"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        Zorvik::Tests::TempFolder folder;
        const std::string recording = Zorvik::Tests::RecordedTakeBytes({});
        folder.WriteFile("mine.wav", recording);
        std::filesystem::create_symlink("mine.wav", folder.PathOf("take.wav"));
        const int status = std::system(PrepareRenderWith(folder, "", row.arguments).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(1, WEXITSTATUS(status));
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_EQ(0u, errors.find(std::string("cannot read out.wav: it does not exist, and OUTPUT ") + row.output +
                                  " is a file the render would replace"))
            << errors.substr(0, 2000);
        EXPECT_TRUE(recording == Zorvik::Tests::ReadFile(folder.PathOf("mine.wav"))) << "the recording's bytes kept";
        EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("take.wav")));
        EXPECT_FALSE(std::filesystem::exists(folder.PathOf("out.wav")));
        for (const auto& entry : std::filesystem::directory_iterator(folder.GetPath()))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".zorvik-render-")) << entry.path();
    }
}

// A recorder writing to a pipe cannot go back to its header, and leaves a placeholder for a
// length it does not know: the audio then runs to the end of the file, every frame of it read,
// in a WAV, an RF64 and an AIFF file alike. A file cut inside a length that is real fails, named
// with how much of it is there, whatever its container's size says.
TEST(RenderTool, ALengthLeftOpenRunsToTheFilesEndAndACutOneFails)
{
    using Zorvik::Tests::ERecordedFormat;
    constexpr std::uint32_t kAudio = 4410 * Zorvik::Tests::kRecordedFrameBytes;
    // sox's AIFF stream: the whole frames of 0x7F000000 bytes, after the chunk's offset and block size.
    constexpr std::uint64_t kSoxSound = 8 + 0x7F000000u;
    const struct {
        const char* what;
        Zorvik::Tests::CRecordedTake take;
        bool cut; // inside its audio, 1000 bytes of it left
    } rows[] = {
        {"sox's WAV", {ERecordedFormat::kWav, 4410, 0x7FFFF024u, 0x7FFFF000u}, false},
        {"arecord's WAV", {ERecordedFormat::kWav, 4410, 0x7FFFFFFFu, 0x7FFFFFFFu}, false},
        {"a WAV stream's all-ones", {ERecordedFormat::kWav, 4410, 0xFFFFFFFFu, 0xFFFFFFFFu}, false},
        {"a WAV whose RIFF size alone is open", {ERecordedFormat::kWav, 4410, 0x7FFFFFFFu, std::nullopt}, false},
        {"an RF64 file whose ds64 data size is open", {ERecordedFormat::kRf64, 4410, std::nullopt, 0xFFFFFFFFu}, false},
        {"sox's AIFF", {ERecordedFormat::kAiff, 4410, 0x7F000000u + 46, kSoxSound}, false},
        {"an AIFF stream's all-ones", {ERecordedFormat::kAiff, 4410, 0xFFFFFFFFu, 0xFFFFFFFFu}, false},
        {"a WAV cut", {}, true},
        {"a WAV cut, its RIFF size open", {ERecordedFormat::kWav, 4410, 0x7FFFF000u, std::nullopt}, true},
        {"an RF64 file cut", {ERecordedFormat::kRf64, 4410, std::nullopt, std::nullopt}, true},
        {"an AIFF file cut", {ERecordedFormat::kAiff, 4410, std::nullopt, std::nullopt}, true},
    };
    Zorvik::Tests::TempFolder folder;
    const std::string render = PrepareRenderWith(folder, "", "Quill.so take out.wav");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string bytes = Zorvik::Tests::RecordedTakeBytes(row.take);
        if (row.cut)
            bytes.resize(bytes.size() - kAudio + 1000);
        folder.WriteFile("take", bytes);
        std::filesystem::remove(folder.PathOf("out.wav"));
        const int status = std::system(render.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_EQ(row.cut ? 1 : 0, WEXITSTATUS(status)) << errors.substr(0, 2000);
        if (row.cut) {
            EXPECT_EQ("cannot read take: it is cut short: 1000 of the 17640 bytes of audio its header declares are "
                      "there (250 frames)\n", errors);
            EXPECT_FALSE(std::filesystem::exists(folder.PathOf("out.wav")));
        } else {
            EXPECT_EQ("", errors);
            std::error_code missing;
            EXPECT_EQ(kFloatWaveHeader + 8 * 4410, std::filesystem::file_size(folder.PathOf("out.wav"), missing))
                << "every frame";
        }
    }
}

// The same call writes the same bytes, the tone it makes and the render alike: a Makefile or a
// test that compares renders sees no change. The second call runs in a later second than the
// first one wrote, so that a time stamp kept in a file would show.
TEST(RenderTool, TheSameCallWritesTheSameBytes)
{
    Zorvik::Tests::TempFolder first;
    Zorvik::Tests::TempFolder second;
    ASSERT_EQ(0, WEXITSTATUS(std::system(PrepareRenderWith(first, "", "Quill.so in.wav out.wav Gain=0.625").c_str())));
    const std::time_t written = std::time(nullptr);
    const std::string call = PrepareRenderWith(second, "", "Quill.so in.wav out.wav Gain=0.625");
    while (std::time(nullptr) == written)
        std::this_thread::yield();
    ASSERT_EQ(0, WEXITSTATUS(std::system(call.c_str())));
    for (const char* file : {"in.wav", "out.wav"}) {
        const std::string bytes = Zorvik::Tests::ReadFile(first.PathOf(file));
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_TRUE(bytes == Zorvik::Tests::ReadFile(second.PathOf(file))) << file;
    }
}

} // namespace
