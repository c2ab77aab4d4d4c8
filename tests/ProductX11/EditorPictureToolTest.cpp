// The editor picture tool given a module: the module's editor shown in a window of the tool's
// own on the tests' display server, read back into a PNG file; and a clear failure otherwise.
#include <gtest/gtest.h>

#include "PinnedFonts.h"
#include "ProductEditor/GainEditorLayout.h"
#include "HeadlessProductEditor.h"
#include "CountOccurrences.h"
#include "RecordedWaveFiles.h"
#include "TempFolder.h"
#include "ToolOutputCases.h"

#include <cairo.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ProductX11Tests::CHeadlessProductEditor;
using Zorvik::Tests::CountOccurrences;

// The example's panel.
constexpr int kPanelWidth = GainEditorLayout::kWidth, kPanelHeight = GainEditorLayout::kHeight;

// A tenth of a second of stereo silence at 44.1 kHz, as 16-bit PCM.
void WriteSilence(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << Zorvik::Tests::RecordedTakeBytes({});
}

// A PNG file's pixels as 0xRRGGBB, row by row; empty when it cannot be read or has another size.
std::vector<std::uint32_t> ReadPng(const std::string& path, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(image) == width &&
        cairo_image_surface_get_height(image) == height) {
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu);
    }
    cairo_surface_destroy(image);
    return pixels;
}

// A picture as 0xRRGGBB pixels with its size; empty when it cannot be read.
struct CPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

CPicture ReadPicture(const std::string& path)
{
    CPicture picture;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(image);
        picture.height = cairo_image_surface_get_height(image);
    }
    cairo_surface_destroy(image);
    picture.pixels = ReadPng(path, picture.width, picture.height);
    return picture;
}

// The pixels black in the picture where the other one of the same size is not.
int CountBlackWhereDrawn(const CPicture& picture, const CPicture& other)
{
    int black = 0;
    for (std::size_t i = 0; i < picture.pixels.size() && i < other.pixels.size(); ++i)
        black += picture.pixels[i] == 0 && other.pixels[i] != 0 ? 1 : 0;
    return black;
}

// A shared library that is no plug-in: the drawing library this program uses.
std::string LibraryWithoutEntry()
{
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(&cairo_surface_destroy), &info) != 0 && info.dli_fname != nullptr
               ? info.dli_fname
               : "";
}

struct CPictureCase {
    const char* what;
    std::string module;
    const char* environment; // before the command
    int status;
    const char* told;        // on standard error
};

TEST(EditorPictureTool, DrawsTheModulesEditorFromTheDisplayOrSaysWhyNot)
{
    Zorvik::Tests::TempFolder folder;
    WriteSilence(folder.PathOf("silence.wav"));
    const std::string notes = folder.WriteFile("notes.so", "not a library");
    const std::string library = LibraryWithoutEntry();
    ASSERT_FALSE(library.empty());
    // The tool draws its text with the fonts this program is pinned to.
    const std::string fonts = "FONTCONFIG_FILE='" + folder.WriteFile("fonts.conf", Zorvik::Tests::kPinnedFontsConfig) + "' ";
    std::vector<std::uint32_t> drawn;
    {
        CHeadlessProductEditor headless;
        ASSERT_TRUE(headless.Open());
        headless.RunTimers();
        drawn = headless.GetPixels(kPanelWidth, kPanelHeight);
    }
    const CPictureCase cases[] = {
        {"the product module", ZORVIK_PRODUCT_MODULE, fonts.c_str(), 0, ""},
        {"a missing module", folder.PathOf("missing.so"), "", 1, "cannot load"},
        {"a file that is no library", notes, "", 1, "cannot load"},
        {"a library that is no plug-in", library, "", 1, "cannot load"},
        {"no display", ZORVIK_PRODUCT_MODULE, "DISPLAY=:none ", 1, "cannot open the X display \":none\""},
    };
    for (const CPictureCase& row : cases) {
        const std::string picture = folder.PathOf("editor.png");
        std::filesystem::remove(picture);
        // The tool is a demo program: a leak report at its exit would only change its status.
        const std::string command = std::string(row.environment) + "ASAN_OPTIONS=detect_leaks=0 '" +
                                    ZORVIK_EDITOR_PICTURE + "' '" + row.module + "' '" + folder.PathOf("silence.wav") +
                                    "' '" + picture + "' > /dev/null 2> '" + folder.PathOf("errors.txt") + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << row.what;
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_EQ(row.status, WEXITSTATUS(status)) << row.what << ":\n" << errors.substr(0, 2000);
        EXPECT_NE(std::string::npos, errors.find(row.told)) << row.what << ":\n" << errors;
        if (row.status == 0) {
            const std::vector<std::uint32_t> shown = ReadPng(picture, kPanelWidth, kPanelHeight);
            EXPECT_TRUE(shown == drawn) << row.what << ": the skin's pixels differ first "
                                        << ProductX11Tests::FirstDifference(shown, drawn, kPanelWidth);
        } else
            EXPECT_FALSE(std::filesystem::exists(picture)) << row.what;
        EXPECT_FALSE(std::filesystem::exists(picture + ".part")) << row.what;
    }
}

// A copy of the tool, or of the module, with a data folder of its own in the folder (its skin
// replaced when one is given), and the command that draws its editor after the silence into
// "editor.png" there (or the output given), its standard output into "printed.txt" and its
// standard error into "errors.txt". The data folder's path is data; options go before the
// module and the input.
std::string PreparePictureRun(Zorvik::Tests::TempFolder& folder, bool givenModule, const char* skin,
                              const std::string& assignment, std::string& data, const std::string& options = "",
                              const std::string& output = "editor.png")
{
    const std::filesystem::path original(givenModule ? ZORVIK_PRODUCT_MODULE : ZORVIK_EDITOR_PICTURE);
    WriteSilence(folder.PathOf("silence.wav"));
    const std::string program = givenModule ? "Drive.so" : "picture";
    std::filesystem::copy_file(original, folder.PathOf(program));
    data = givenModule ? "Drive data" : "picture data";
    std::filesystem::copy(original.parent_path() / (original.stem().string() + " data"), folder.PathOf(data),
                          std::filesystem::copy_options::recursive);
    if (skin != nullptr)
        folder.WriteFile(data + "/Skins/default.xml", skin);
    const std::string run = givenModule ? "'" + std::string(ZORVIK_EDITOR_PICTURE) + "' " + options + " '" +
                                              folder.PathOf(program) + "'"
                                        : "'" + folder.PathOf(program) + "' " + options;
    return "ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=suppressions='" ZORVIK_UBSAN_SUPPRESSIONS "' " + run + " '" +
           folder.PathOf("silence.wav") + "' '" + folder.PathOf(output) + "' " + assignment + " > '" +
           folder.PathOf("printed.txt") + "' 2> '" + folder.PathOf("errors.txt") + "'";
}

struct CSkinCase {
    const char* what;
    const char* skin;          // the data folder's "Skins/default.xml"; null: the example's own
    const char* scriptFrom;    // a text of the example's script replaced, or null
    const char* scriptTo;
    const char* assignment;
    int status;
    const char* told;          // on standard error
    bool written;              // the picture
};

// A skin whose script fails each time its timer runs it.
const char kSkinScriptFailing[] =
    "<SKIN width=\"100\" height=\"80\">\n<TIMER id=\"tick\" refresh_time_ms=\"50\"/>\n"
    "<ACTION_TRIGGER event_id=\"tick.elapsed\" script=\"array&lt;int&gt; a(1); int b = 0; b = a[1];\"/>\n</SKIN>";

// The example's Gain, and the same with its skin or its script spoilt.
const CSkinCase kSkinCases[] = {
    {"the example's skin", nullptr, nullptr, nullptr, "Gain=0.5", 0, "", true},
    {"a skin naming no parameter",
     "<SKIN width=\"100\" height=\"80\">\n<IMAGE_PARAM_KNOB param_id=\"dsp.input7\" image=\"knob.png\"/>\n</SKIN>",
     nullptr, nullptr, "Gain=0.5", 2,
     "BRENZ Loading Error: There were errors while loading default.xml:\n- error: default.xml(2:", true},
    {"a skin with a misspelt element",
     "<SKIN width=\"100\" height=\"80\">\n<IMAGE_PARAM_NOB param_id=\"dsp.input1\"/>\n</SKIN>", nullptr, nullptr,
     "Gain=0.5", 0,
     "BRENZ Warning: There were warnings while loading default.xml:\n- warning: default.xml(2:41): Skipping "
     "'IMAGE_PARAM_NOB': unknown tag",
     true},
    {"a name of no parameter", nullptr, nullptr, nullptr, "Volume=0.5", 2,
     "no parameter for Volume=0.5\nthe plug-in's parameters are: \"Bypass\"", false},
    {"a script that does not compile", nullptr, "double gain = 1;", "double gain = ;", "", 2,
     "  Error: failed to initialize script\n", true},
    {"a script that does not compile under the example's skin", nullptr, "double gain = 1;", "double gain = exp(1);",
     "", 2,
     "BRENZ Loading Error: The DSP script failed to load: default.cxx(21:15): No matching symbol 'exp'\n"
     "There were errors while loading default.xml, which follow from it:\n",
     true},
    {"a script whose initialize refuses", nullptr, "double gain = 1;", "double gain = 1; bool initialize() { return false; }",
     "", 2, "  Error: 'initialize' returned false in ", true},
    {"a script failing while it plays", nullptr, "samples[i] = value;", "samples[i + 1] = value;", "Gain=0.5", 2,
     "  Exception: Index out of bounds in ", true},
    {"a skin script failing while it runs", kSkinScriptFailing, nullptr, nullptr, "Gain=0.5", 2,
     "Skin script: default.xml(3:83): Exception: Index out of bounds", true},
    {"a SCRIPT whose file is missing", "<SKIN width=\"100\" height=\"80\">\n<SCRIPT src=\"missing.as\"/>\n</SKIN>",
     nullptr, nullptr, "Gain=0.5", 2, "- error: default.xml(2:27): Error: Failed to open script file '", true},
    {"a text field naming no parameter",
     "<SKIN width=\"100\" height=\"80\">\n<PARAM_TEXT_CONTROL param_id=\"dsp.inptu1\" width=\"50\" height=\"20\"/>\n</SKIN>",
     nullptr, nullptr, "Gain=0.5", 2,
     "- error: default.xml(2:67): param_id=\"dsp.inptu1\": Unknown identifier (object does not exist).\n- error: Fatal", true},
};

// The picture tool tells what the editor told and the DSP script's messages, and fails when the
// skin, the script or a skin script did (to load or while the input played through it): without
// a module, of the product built into it with a data folder of its own; given a module, of that
// module, whose boxes show on the display where nobody reads them. Both read what the run
// appended to the log the product keeps, each message once, and nobody is offered a skin
// chooser: no file dialog's failure is told. A failing skin's panel is drawn whole given the
// module too, whatever box shows over it: as the headless picture has it, never a black hole.
TEST(EditorPictureTool, TellsWhatTheEditorAndTheScriptToldAndFailsWithThem)
{
    const std::filesystem::path tool(ZORVIK_EDITOR_PICTURE);
    {
        Zorvik::Tests::TempFolder folder;
        const std::string help = folder.PathOf("help.txt");
        ASSERT_EQ(0, WEXITSTATUS(std::system(("'" + tool.string() + "' --help > '" + help + "'").c_str())));
        const std::string text = Zorvik::Tests::ReadFile(help);
        EXPECT_NE(std::string::npos, text.find("in your own folders, as in a host"));
        // A call without its arguments prints the same on standard error, with the status it gives.
        EXPECT_NE(std::string::npos, text.find("Called without INPUT\n  and OUTPUT.png, it prints this on standard "
                                               "error and exits with 2.")) << text;
        const std::string usage = folder.PathOf("usage.txt");
        ASSERT_EQ(2, WEXITSTATUS(std::system(("'" + tool.string() + "' 2> '" + usage + "'").c_str())));
        EXPECT_EQ(text, Zorvik::Tests::ReadFile(usage));
    }
    std::map<std::string, CPicture> headlessPictures;
    for (const bool givenModule : {false, true})
        for (const CSkinCase& row : kSkinCases) {
            const std::string what = std::string(row.what) + (givenModule ? ", given the module" : "");
            Zorvik::Tests::TempFolder folder;
            std::string data;
            const std::string command = PreparePictureRun(folder, givenModule, row.skin, row.assignment, data);
            if (row.scriptFrom != nullptr) {
                const std::string scriptPath = data + "/Resources/dsp-scripts/default.cxx";
                std::string script = Zorvik::Tests::ReadFile(folder.PathOf(scriptPath));
                const std::size_t at = script.find(row.scriptFrom);
                ASSERT_NE(std::string::npos, at) << what;
                folder.WriteFile(scriptPath, script.replace(at, std::strlen(row.scriptFrom), row.scriptTo));
            }
            const std::string picture = folder.PathOf("editor.png");
            const int status = std::system(command.c_str());
            ASSERT_TRUE(WIFEXITED(status)) << what;
            const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
            EXPECT_EQ(row.status, WEXITSTATUS(status)) << what << ":\n" << errors.substr(0, 2000);
            EXPECT_NE(std::string::npos, errors.find(row.told)) << what << ":\n" << errors;
            EXPECT_EQ(row.written, std::filesystem::exists(picture)) << what;
            if (std::strstr(row.told, "Loading Error") != nullptr && std::filesystem::exists(picture)) {
                const CPicture shown = ReadPicture(picture);
                if (!givenModule)
                    headlessPictures[row.what] = shown;
                else if (const auto headless = headlessPictures.find(row.what); headless != headlessPictures.end()) {
                    EXPECT_EQ(shown.width, headless->second.width) << what;
                    EXPECT_EQ(shown.height, headless->second.height) << what;
                    EXPECT_EQ(0, CountBlackWhereDrawn(shown, headless->second))
                        << what << ": black where the headless picture has the panel";
                }
            }
            EXPECT_EQ(std::string::npos, errors.find("File Dialog")) << what << ":\n" << errors;
            EXPECT_EQ(std::string::npos, errors.find("Directory:")) << what << ":\n" << errors;
            EXPECT_EQ(std::string::npos, errors.find("(0:0)")) << what << ": a place that is none:\n" << errors;
            EXPECT_LE(CountOccurrences(errors, "Loading script file: "), 1) << what << ":\n" << errors;
            EXPECT_LE(CountOccurrences(errors, "  Error: failed to initialize script"), 1) << what << ":\n" << errors;
            // Each list of a report names one message at one place once.
            std::set<std::string> listed;
            std::istringstream lines(errors);
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("- ", 0) != 0)
                    listed.clear();
                else
                    EXPECT_TRUE(listed.insert(line).second) << what << ": listed twice: " << line;
            }
            if (row.skin == nullptr && row.scriptFrom == nullptr && row.status == 0) {
                EXPECT_EQ(std::string::npos, errors.find("BRENZ")) << "the example's skin loads cleanly:\n" << errors;
            }
        }
}

// What the pages say of the module's records: the line a skin script's failure wrote on standard
// error is kept in the plug-in's log naming the skin's file after the plug-in, as the DSP
// script's records name the script.
TEST(EditorPictureTool, TheRecordOfASkinScriptsFailureNamesItsFile)
{
    Zorvik::Tests::TempFolder folder;
    std::string data;
    const std::string command = PreparePictureRun(folder, false, kSkinScriptFailing, "", data);
    const std::string home = folder.PathOf("home");
    const int status = std::system(("HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/.config' " + command).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(2, WEXITSTATUS(status));
    std::string log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        if (entry.path().filename() == "plugin.log")
            log = Zorvik::Tests::ReadFile(entry.path().string());
    EXPECT_NE(std::string::npos,
              log.find(": Skins/default.xml] [module] [error] Skin script: default.xml(3:83): Exception: Index out of bounds"))
        << log;
}

// A picture, drawing or font of the skin that is a FIFO would hold the editor's opening for as
// long as nobody writes to it: each fails the load at its element, in seconds, headless and given
// the module.
TEST(EditorPictureTool, SkinFilesThatWouldNeverEndFailTheLoadAtTheirElement)
{
    const struct {
        const char* what;
        const char* skin;
        const char* fifo; // in the skin's folder
        const char* told; // after the FIFO's path
    } rows[] = {
        {"a FIFO picture", "<SKIN width=\"100\" height=\"80\">\n<IMAGE image=\"pipe.png\"/>\n</SKIN>", "pipe.png",
         "': not a regular file"},
        {"a FIFO drawing", "<SKIN width=\"100\" height=\"80\">\n<IMAGE image=\"pipe.svg\"/>\n</SKIN>", "pipe.svg",
         "': not a regular file"},
        {"a FIFO font", "<SKIN width=\"100\" height=\"80\">\n<LOAD_FONT file=\"pipe.ttf\"/>\n</SKIN>", "pipe.ttf",
         ": not a regular file"},
    };
    for (const bool givenModule : {false, true})
        for (const auto& row : rows) {
            const std::string what = std::string(row.what) + (givenModule ? ", given the module" : "");
            Zorvik::Tests::TempFolder folder;
            std::string data;
            const std::string command = PreparePictureRun(folder, givenModule, row.skin, "", data);
            const std::string fifo = folder.PathOf(data + "/Skins/" + row.fifo);
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << what;
            // Killed past the bound, the tool would exit with 137.
            const int status = std::system(("timeout -s KILL 60 env " + command).c_str());
            ASSERT_TRUE(WIFEXITED(status)) << what;
            EXPECT_EQ(2, WEXITSTATUS(status)) << what;
            const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
            EXPECT_NE(std::string::npos, errors.find("- error: default.xml(2:")) << what << ":\n" << errors;
            EXPECT_NE(std::string::npos, errors.find(fifo + row.told)) << what << ":\n" << errors;
        }
}

// The example's script with its text replaced in the data folder of a picture run.
void ChangeScript(const Zorvik::Tests::TempFolder& folder, const std::string& data, const std::string& from,
                  const std::string& to)
{
    const std::string scriptPath = data + "/Resources/dsp-scripts/default.cxx";
    std::string script = Zorvik::Tests::ReadFile(folder.PathOf(scriptPath));
    const std::size_t at = script.find(from);
    ASSERT_NE(std::string::npos, at) << from;
    folder.WriteFile(scriptPath, script.replace(at, from.size(), to));
}

// The picture tool learns of the DSP script's failure from the instance, whatever the log kept:
// a script that fails in its second block and prints 24,000 lines in its two shutdowns rolls the
// log past the failure's records, in a home of its own, and the cause is told all the same, the
// exception with its line and column; and the input played through is
// processed offline, a slow shutdown at the set-up change never letting blocks through
// unprocessed with a status of 0. Headless and given the module.
TEST(EditorPictureTool, TellsTheScriptsFailureWhateverTheLogKeptAndPassesNothingThrough)
{
    const std::string shutdown =
        "void shutdown() { for (int i = 0; i < 12000; ++i) print(\"a script that says a good deal as it ends: line \" + i); }\n"
        "double gain = 1;\nint blocks = 0;";
    for (const bool givenModule : {false, true}) {
        for (const bool fails : {true, false}) {
            const std::string what = std::string(fails ? "a failing script" : "a slow shutdown") +
                                     (givenModule ? ", given the module" : "");
            Zorvik::Tests::TempFolder folder;
            std::string data;
            const std::string command = PreparePictureRun(folder, givenModule, nullptr, "Gain=0.625", data);
            ChangeScript(folder, data, "double gain = 1;", shutdown);
            if (fails)
                ChangeScript(folder, data, "const double g = gain;",
                             "if (++blocks == 2) { array<int> a(1); a[2] = 0; } const double g = gain;");
            const std::string home = folder.PathOf("home");
            const int status =
                std::system(("HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/.config' " + command).c_str());
            ASSERT_TRUE(WIFEXITED(status)) << what;
            const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
            EXPECT_TRUE(std::filesystem::exists(folder.PathOf("editor.png"))) << what << errors.substr(0, 2000);
            if (fails) {
                EXPECT_EQ(2, WEXITSTATUS(status)) << what << errors.substr(0, 2000);
                EXPECT_NE(std::string::npos, errors.find("of a plug-in whose DSP script failed")) << what << errors.substr(0, 2000);
                EXPECT_NE(std::string::npos, errors.find(" rolled away before they were read")) << what;
                const std::string scriptPath = folder.PathOf(data + "/Resources/dsp-scripts/default.cxx");
                const std::string script = Zorvik::Tests::ReadFile(scriptPath);
                const std::size_t at = script.find("a[2] = 0;");
                const std::size_t line = std::count(script.begin(), script.begin() + at, '\n') + 1;
                const std::size_t column = at - script.rfind('\n', at);
                const std::string cause = "Exception: Index out of bounds in " + scriptPath + "(" +
                                          std::to_string(line) + ":" + std::to_string(column) + ")";
                EXPECT_EQ(1, CountOccurrences(errors, cause)) << what << ": the cause, once:\n"
                                                              << errors.substr(errors.size() - std::min<std::size_t>(errors.size(), 1000));
            } else if (WEXITSTATUS(status) == 2) {
                const bool said = errors.find("passed through the plug-in unprocessed") != std::string::npos ||
                                  errors.find("script call aborted") != std::string::npos;
                EXPECT_TRUE(said) << what << ":\n" << errors.substr(0, 2000);
            } else {
                EXPECT_EQ(0, WEXITSTATUS(status)) << what << errors.substr(0, 2000);
                EXPECT_EQ(std::string::npos, errors.find("unprocessed")) << what << errors.substr(0, 2000);
            }
        }
    }
}

// A state the tool cannot take ends it at once with 1, naming the file and why, and draws
// nothing: a file that is no state (text, XML of another root), an empty file, a folder, and a
// FIFO, which is never opened in a way that waits for a writer. Headless and given the module.
TEST(EditorPictureTool, AStateItCannotTakeEndsItNamingTheFileAndWhy)
{
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* told; // on standard error, after the state's path
    } rows[] = {
        {"a text file", [](const std::string& path) { std::ofstream(path) << "Mix at half, drive up\n"; },
         ": it is neither a preset nor a state: its text is not XML"},
        {"XML whose root is no preset", [](const std::string& path) { std::ofstream(path) << "<Settings zoom=\"2\"/>"; },
         ": it is neither a preset nor a state: its root element is <Settings>, where theirs is <Preset>"},
        {"an empty file", [](const std::string& path) { std::ofstream{path}; }, ": the file is empty"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, ": it is a folder"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600)); },
         ": it is not a regular file (a FIFO, a device or a socket)"},
    };
    for (const bool givenModule : {false, true})
        for (const auto& row : rows) {
            const std::string what = std::string(row.what) + (givenModule ? ", given the module" : "");
            Zorvik::Tests::TempFolder folder;
            const std::string state = folder.PathOf("Heavy Squash.preset");
            row.make(state);
            std::string data;
            const std::string command =
                PreparePictureRun(folder, givenModule, nullptr, "", data, "--state '" + state + "'");
            // Killed past the bound, the tool would exit with 137.
            const int status = std::system(("timeout -s KILL 60 env " + command).c_str());
            ASSERT_TRUE(WIFEXITED(status)) << what;
            const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
            EXPECT_EQ(1, WEXITSTATUS(status)) << what << ":\n" << errors.substr(0, 2000);
            EXPECT_NE(std::string::npos, errors.find(state + row.told)) << what << ":\n" << errors.substr(0, 2000);
            EXPECT_FALSE(std::filesystem::exists(folder.PathOf("editor.png"))) << what;
            EXPECT_EQ(std::string::npos, Zorvik::Tests::ReadFile(folder.PathOf("printed.txt")).find("Wrote the editor"))
                << what;
        }
}

// A preset file the editor saved holds the state without the session's name: given as the
// state, the editor shows it under the preset's name, as a session's state naming it shows it,
// not under the name of the defaults.
TEST(EditorPictureTool, APresetGivenAsTheStateIsShownUnderItsName)
{
    const struct {
        const char* what;
        const char* file;
        const char* text;
    } states[] = {
        {"the preset", "Heavy Squash.preset", "<Preset version=\"4\"/>"},
        {"a session naming it", "session.xml",
         "<Preset version=\"4\" progName=\"Heavy Squash\" currentPresetFilePath=\"\" currentPresetFileRoot=\"-1\"/>"},
        {"a session of the defaults", "defaults.xml",
         "<Preset version=\"4\" progName=\"Default Settings\" currentPresetFilePath=\"\" currentPresetFileRoot=\"-1\"/>"},
    };
    std::vector<CPicture> pictures;
    for (const auto& state : states) {
        Zorvik::Tests::TempFolder folder;
        const std::string path = folder.WriteFile(state.file, state.text);
        std::string data;
        const int status =
            std::system(PreparePictureRun(folder, false, nullptr, "", data, "--state '" + path + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << state.what;
        EXPECT_EQ(0, WEXITSTATUS(status)) << state.what << ":\n" << Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        const std::string printed = Zorvik::Tests::ReadFile(folder.PathOf("printed.txt"));
        const std::string took = state.file[0] == 'H' ? "Took the preset \"Heavy Squash\" from " + path + "\n"
                                                      : "Took the state in " + path + "\n";
        EXPECT_NE(std::string::npos, printed.find(took)) << state.what << ":\n" << printed;
        pictures.push_back(ReadPicture(folder.PathOf("editor.png")));
        ASSERT_FALSE(pictures.back().pixels.empty()) << state.what;
    }
    EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels) << "the preset's name, as the session naming it shows it";
    EXPECT_FALSE(pictures[0].pixels == pictures[2].pixels) << "not the name of the defaults";
}

// The picture is written where OUTPUT points: a link's target in another folder (the link
// stays), a FIFO's reader; a folder is refused, named, before anything is drawn.
TEST(EditorPictureTool, ThePictureIsWrittenWhereOutputPoints)
{
    for (const Zorvik::Tests::CToolOutputCase& row : Zorvik::Tests::ToolOutputCases()) {
        Zorvik::Tests::TempFolder folder;
        row.make(folder);
        std::string data;
        Zorvik::Tests::RunToolOutputCase(folder, row, PreparePictureRun(folder, false, nullptr, "", data, "", "out"),
                                         [](const std::string& written) {
                                             EXPECT_EQ(kPanelWidth, ReadPicture(written).width);
                                         });
    }
}

// A value that is not a normalised number, and an argument that is no assignment, are told in
// the same words by the picture tool and the render tool, before either loads anything: never as
// a parameter the plug-in does not have.
TEST(EditorPictureTool, ABadValueIsToldInOneMessageByBothTools)
{
    for (const char* assignment : {"Gain=1.5", "Gain=abc", "Gain", "=0.5"}) {
        SCOPED_TRACE(assignment);
        Zorvik::Tests::TempFolder folder;
        WriteSilence(folder.PathOf("silence.wav"));
        std::string told[2];
        const char* const tools[] = {ZORVIK_EDITOR_PICTURE, ZORVIK_RENDER};
        for (int tool = 0; tool < 2; ++tool) {
            const std::string command = "cd '" + folder.GetPath().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                        tools[tool] + "' " + (tool == 1 ? "'" ZORVIK_PRODUCT_MODULE "' " : "") +
                                        "silence.wav out.png '" + assignment + "' > /dev/null 2> errors.txt";
            const int status = std::system(command.c_str());
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(2, WEXITSTATUS(status)) << tools[tool];
            told[tool] = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
            EXPECT_FALSE(std::filesystem::exists(folder.PathOf("out.png"))) << tools[tool];
        }
        EXPECT_EQ(std::string(assignment) + ": expected NAME=VALUE, VALUE being the parameter's normalised value from 0 to 1\n",
                  told[0]);
        EXPECT_EQ(told[0], told[1]);
    }
}

// An input cut inside its data is read alike by both tools, which share the reading: a file that
// failed, named with how much of it is there, before anything is loaded or drawn.
TEST(EditorPictureTool, AnInputCutShortIsToldInOneMessageByBothTools)
{
    Zorvik::Tests::TempFolder folder;
    WriteSilence(folder.PathOf("silence.wav"));
    folder.WriteFile("cut.wav", Zorvik::Tests::ReadFile(folder.PathOf("silence.wav")).substr(0, 44 + 1000));
    const char* const tools[] = {ZORVIK_EDITOR_PICTURE, ZORVIK_RENDER};
    for (const char* tool : tools) {
        SCOPED_TRACE(tool);
        const std::string command = "cd '" + folder.GetPath().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" + tool +
                                    "' " + (tool == tools[1] ? "'" ZORVIK_PRODUCT_MODULE "' " : "") +
                                    "cut.wav out.png > /dev/null 2> errors.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(1, WEXITSTATUS(status));
        EXPECT_EQ("cannot read cut.wav: it is cut short: 1000 of the 17640 bytes of audio its header declares are "
                  "there (250 frames)\n",
                  Zorvik::Tests::ReadFile(folder.PathOf("errors.txt")));
        EXPECT_FALSE(std::filesystem::exists(folder.PathOf("out.png")));
    }
}

// A native module that exports nothing fails to load as a script that does not build does, and one
// that throws in an entry as a script that throws there: both tools name the module and what went
// wrong, and exit with 2.
TEST(EditorPictureTool, ANativeModuleThatExportsNothingOrThrowsFailsBothTools)
{
    Zorvik::Tests::TempFolder folder;
    WriteSilence(folder.PathOf("silence.wav"));
    const std::filesystem::path installed = std::filesystem::path(ZORVIK_PRODUCT_MODULE).parent_path();
    std::filesystem::copy_file(installed / "BiquadNative.so", folder.PathOf("Native.so"));
    std::filesystem::copy(installed / "BiquadNative data", folder.PathOf("Native data"),
                          std::filesystem::copy_options::recursive);
    const std::string module = folder.PathOf("Native data/Resources/dsp-scripts/default.x64");
    const struct {
        const char* module;
        std::string told;
    } rows[] = {
        {"NativeExportsNothing", "DSP script failed to load: " + module +
                                     ": Error: The native module exports neither processSample nor processBlock"},
        {"NativeThrowsIn_initialize", "The native module " + module + " threw in initialize: initialize failed"},
        {"NativeThrowsIn_updateInputParameters",
         "The native module " + module + " threw in updateInputParameters: updateInputParameters failed"},
        {"NativeThrowsIn_shutdown", "The native module " + module + " threw in shutdown: shutdown failed"},
    };
    for (const auto& row : rows) {
        std::filesystem::copy_file(std::string(ZORVIK_NATIVE_TEST_MODULES) + "/" + row.module + ".x64", module,
                                   std::filesystem::copy_options::overwrite_existing);
        for (const char* tool : {ZORVIK_EDITOR_PICTURE, ZORVIK_RENDER}) {
            SCOPED_TRACE(std::string(row.module) + " " + tool);
            const std::string command = "cd '" + folder.GetPath().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                        tool + "' Native.so silence.wav out.png > /dev/null 2> errors.txt";
            const int status = std::system(command.c_str());
            ASSERT_TRUE(WIFEXITED(status));
            const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
            EXPECT_EQ(2, WEXITSTATUS(status)) << errors.substr(0, 2000);
            EXPECT_NE(std::string::npos, errors.find(row.told)) << errors.substr(0, 2000);
        }
    }
}

// An option the picture tool does not take is named as an option, with those it takes, never
// blamed on INPUT as an assignment; a transport option's wrong value is told as the render tool
// tells it. Each exits with 2 before anything is loaded or drawn.
TEST(EditorPictureTool, AnOptionItDoesNotTakeIsNamedAsOne)
{
    const struct {
        const char* options;
        const char* told; // the whole of standard error
    } rows[] = {
        {"--speed 90", "--speed: no such option (the options are --state FILE, --tempo BPM and --time-signature N/D, "
                       "before MODULE or INPUT)\n"},
        {"--tempo 0", "--tempo 0: expected the tempo in beats per minute, a number above 0 and at most 999\n"},
        {"--time-signature 3/4", "--time-signature needs --tempo: without a tempo the plug-in is given no transport\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.options);
        Zorvik::Tests::TempFolder folder;
        WriteSilence(folder.PathOf("silence.wav"));
        const std::string command = "cd '" + folder.GetPath().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                    ZORVIK_EDITOR_PICTURE + "' " + row.options +
                                    " silence.wav out.png > /dev/null 2> errors.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(2, WEXITSTATUS(status));
        EXPECT_EQ(row.told, Zorvik::Tests::ReadFile(folder.PathOf("errors.txt")));
        EXPECT_FALSE(std::filesystem::exists(folder.PathOf("out.png")));
    }
}

// The render before the drawing gives the plug-in the transport the render tool gives it: none
// unless --tempo states one. The script's output, which the editor's meter shows, is the tempo
// it sees over 480 (0.1 without a transport): at 120 beats per minute the editor is drawn as
// under a script whose output is 0.25, and without a tempo otherwise. Headless and given the module.
TEST(EditorPictureTool, TheRenderBeforeTheDrawingHasTheStatedTransport)
{
    const char* const fromTempo = "data.transport is null ? 0.1 : data.transport.bpm / 480";
    const struct {
        const char* options;
        const char* output; // of the script, for every sample
    } rows[] = {
        {"--tempo 120 --time-signature 3/4", fromTempo},
        {"", "0.25"},
        {"", fromTempo},
    };
    for (const bool givenModule : {false, true}) {
        std::vector<CPicture> pictures;
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.options) + ", " + row.output + (givenModule ? ", given the module" : ""));
            Zorvik::Tests::TempFolder folder;
            std::string data;
            const std::string command = PreparePictureRun(folder, givenModule, nullptr, "", data, row.options);
            const std::string scriptPath = data + "/Resources/dsp-scripts/default.cxx";
            std::string script = Zorvik::Tests::ReadFile(folder.PathOf(scriptPath));
            const std::pair<std::string, std::string> changes[] = {
                {"const double g = gain;", "const double g = " + std::string(row.output) + ";"},
                {"samples[i] * g;", "g;"},
            };
            for (const auto& [from, to] : changes) {
                const std::size_t at = script.find(from);
                ASSERT_NE(std::string::npos, at) << from;
                script.replace(at, from.size(), to);
            }
            folder.WriteFile(scriptPath, script);
            const int status = std::system(command.c_str());
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(0, WEXITSTATUS(status)) << Zorvik::Tests::ReadFile(folder.PathOf("errors.txt")).substr(0, 2000);
            pictures.push_back(ReadPicture(folder.PathOf("editor.png")));
            ASSERT_FALSE(pictures.back().pixels.empty());
        }
        EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels) << "the stated tempo reached the script";
        EXPECT_FALSE(pictures[0].pixels == pictures[2].pixels) << "no transport without a tempo";
    }
}

} // namespace
