#include "AllocationCounter.h"
#include "CountOccurrences.h"
#include "LoadedObjects.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CVstTestHost;
using Zorvik::Tests::IsObjectLoaded;

// A copy of the product module in a folder of its own, with or without the example project as
// its data folder. The test host keeps the module's user folders out of the real home.
class CQuilloryModuleFixture : public ::testing::Test {
protected:
    void TearDown() override { m_host.Unload(); }

    std::string InstallModule(bool withProject)
    {
        const std::string module = m_folder.PathOf("Quill.so");
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, module);
        if (withProject)
            std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, m_folder.PathOf("Quill data"),
                                  std::filesystem::copy_options::recursive);
        return module;
    }

    std::string Text(int opcode, int index = 0)
    {
        char text[256] = {};
        m_host.Dispatch(opcode, index, 0, text);
        return text;
    }

    Zorvik::Tests::LongTemporaryFolder longTemporaryFolder;
    Zorvik::Tests::TempFolder m_folder;
    CVstTestHost m_host;
};

TEST_F(CQuilloryModuleFixture, ExampleProjectRunsThroughTheEntryPoint)
{
    ASSERT_TRUE(m_host.Load(InstallModule(true).c_str()));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(m_host.Instantiate());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    Vst2::AEffect* effect = m_host.GetEffect();
    EXPECT_EQ(0x5A76476E, effect->uniqueID) << "ZvGn";
    EXPECT_EQ(2, effect->numInputs);
    EXPECT_EQ(2, effect->numOutputs);
    ASSERT_EQ(3, effect->numParams) << "bypass, the script's gain and its peak meter";
    EXPECT_EQ("Gain", Text(Vst2::effGetEffectName));
    EXPECT_EQ("Zorvik", Text(Vst2::effGetVendorString));
    EXPECT_EQ("Gain", Text(Vst2::effGetParamName, 1));
    EXPECT_EQ("dB", Text(Vst2::effGetParamLabel, 1));
    EXPECT_EQ("OUT:Peak", Text(Vst2::effGetParamName, 2));

    m_host.Dispatch(Vst2::effOpen);
    m_host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    m_host.Dispatch(Vst2::effSetBlockSize, 0, 64);
    effect->setParameter(effect, 1, 0.625f);
    EXPECT_EQ("6.0", Text(Vst2::effGetParamDisplay, 1)) << "-24..24 dB";
    m_host.Dispatch(Vst2::effMainsChanged, 0, 1);

    // The set-up of the resume reloaded the script and waited for it: the first block is processed.
    std::vector<float> in(64, 0.25f), outLeft(64), outRight(64);
    float* inputs[] = {in.data(), in.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    // A bound on a hang only: the bypass comes within a few blocks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    m_host.Process(inputs, outputs, 64);
    const float gained = 0.25f * std::pow(10.0f, 6.0f / 20.0f);
    EXPECT_NEAR(gained, outLeft[63], 1e-5f) << "+6 dB";
    EXPECT_NEAR(gained, outRight[0], 1e-5f);

    effect->setParameter(effect, 0, 1.0f);
    do
        m_host.Process(inputs, outputs, 64);
    while (outLeft[63] > 0.26f && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(0.25f, outLeft[63]) << "bypassed";
}

const char kDoublingScript[] = R"(
void processBlock(BlockData& data)
{
    for (uint c = 0; c < audioOutputsCount; ++c)
    {
        array<double>@ samples = data.samples[c];
        for (uint i = 0; i < data.samplesToProcess; ++i)
            samples[i] *= 2;
    }
}
)";

// A host rendering offline calls resume and then processes as fast as it can: the script loaded
// by the resume's set-up processes the render from its first block, and the audio thread neither
// waits for it nor allocates.
// With "Skins/default.xml" in its data folder every instance has a skin editor, sized to the
// skin before the host opens it; without one the plug-in has none. The skin reads the script's
// counts from the product's defines: one parameter, one output, the sixteen string slots.
TEST_F(CQuilloryModuleFixture, TheDefaultSkinGivesEachInstanceAnEditorOfItsSize)
{
    const std::string module = InstallModule(true);
    std::filesystem::create_directories(m_folder.PathOf("Quill data/Skins"));
    std::ofstream(m_folder.PathOf("Quill data/Skins/default.xml"))
        << "<SKIN><WIDGET width=\"$SCRIPT_PARAMS_COUNT$$SCRIPT_OUT_PARAMS_COUNT$0\" "
           "height=\"$SCRIPT_STRINGS_COUNT$0\"/></SKIN>";
    ASSERT_TRUE(m_host.Load(module.c_str()));
    ASSERT_TRUE(m_host.Instantiate());
    ASSERT_NE(0, m_host.GetEffect()->flags & Vst2::effFlagsHasEditor);
    m_host.Dispatch(Vst2::effOpen);
    // A skin not measured within the host's wait is answered a size for the time being.
    EXPECT_TRUE(m_host.AskEditorSizeUntil({110, 160}))
        << m_host.GetEditorSize().first << " x " << m_host.GetEditorSize().second;
    Vst2::ERect* rect = nullptr;

    // A second instance has an editor of its own; the first one's stays as it was.
    CVstTestHost second;
    ASSERT_TRUE(second.Load(module.c_str()));
    ASSERT_TRUE(second.Instantiate());
    EXPECT_NE(0, second.GetEffect()->flags & Vst2::effFlagsHasEditor);
    second.Unload();
    ASSERT_EQ(1, m_host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect));
    EXPECT_EQ(110, rect->right - rect->left);
}

TEST_F(CQuilloryModuleFixture, WithoutADefaultSkinThereIsNoEditor)
{
    const std::string module = InstallModule(true);
    std::filesystem::remove(m_folder.PathOf("Quill data/Skins/default.xml"));
    ASSERT_TRUE(m_host.Load(module.c_str()));
    ASSERT_TRUE(m_host.Instantiate());
    EXPECT_EQ(0, m_host.GetEffect()->flags & Vst2::effFlagsHasEditor);
    Vst2::ERect* rect = nullptr;
    EXPECT_EQ(0, m_host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect));
}

TEST_F(CQuilloryModuleFixture, AnUnpacedRenderIsProcessedFromItsFirstBlock)
{
    const std::string module = InstallModule(true);
    std::ofstream(m_folder.PathOf("Quill data/Resources/dsp-scripts/default.cxx"), std::ios::trunc) << kDoublingScript;
    ASSERT_TRUE(m_host.Load(module.c_str()));
    ASSERT_TRUE(m_host.Instantiate());
    Vst2::AEffect* effect = m_host.GetEffect();
    m_host.Dispatch(Vst2::effOpen);
    m_host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    m_host.Dispatch(Vst2::effSetBlockSize, 0, 1024);
    m_host.Dispatch(Vst2::effMainsChanged, 0, 1);

    constexpr int frames = 1024;
    std::vector<float> in(frames, 0.25f), outLeft(frames), outRight(frames);
    float* inputs[] = {in.data(), in.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    int firstUnprocessed = -1;
    long long allocations = -1;
    m_host.RunOnAudioThread([&] {
        Zorvik::Tests::AllocationCounter counter;
        for (int block = 0; block < 200 && firstUnprocessed < 0; ++block) {
            effect->processReplacing(effect, inputs, outputs, frames);
            for (int k = 0; k < frames; ++k)
                if (outLeft[k] != 0.5f || outRight[k] != 0.5f)
                    firstUnprocessed = block;
        }
        allocations = counter.GetCount();
    });
    EXPECT_EQ(-1, firstUnprocessed);
    EXPECT_EQ(0, allocations);
}

// Every plug-in's log under the home, one after the other.
std::string ReadPluginLogs()
{
    std::string logs;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(std::getenv("HOME"), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().filename() == "plugin.log")
            logs += Zorvik::Tests::ReadFile(it->path().string());
    return logs;
}

// A host that scans the module has no display for the error box: standard error tells why
// there is no plug-in, at every attempt, and so does the plug-in's log, once for each: for a
// project whose names cannot be read, the log of the default names, naming the plug-in by its
// module's name.
TEST_F(CQuilloryModuleFixture, DamagedDataFolderMakesNoPluginAndSaysWhy)
{
    const std::string module = InstallModule(true);
    std::ofstream(m_folder.PathOf("Quill data/Resources/plugin.dat"), std::ios::trunc) << "<Root><package";
    ASSERT_TRUE(m_host.Load(module.c_str()));
    const std::string line = "Load Plugin Error: Failed to load plug-in: detected corrupted plug-in data. " +
                             m_folder.PathOf("Quill data/Resources/plugin.dat") +
                             " is not an XML document with the root \"Root\". Data folder: " +
                             m_folder.PathOf("Quill data") + " (the plug-in's log: " + std::getenv("HOME") +
                             "/Documents/Tarnwick Audio/Tarnwick's Quillory/Logs/plugin.log)\n";
    // The record names the file it speaks of after the plug-in, as the DSP's records do.
    const std::string record = "] [Quill: Resources/plugin.dat] [module] [error] " + line;
    const int recordsBefore = Zorvik::Tests::CountOccurrences(ReadPluginLogs(), record);
    const int toldBefore = Zorvik::Tests::CountOccurrences(ReadPluginLogs(), "Load Plugin Error");
    for (int attempt = 0; attempt < 2; ++attempt) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_host.Instantiate());
        EXPECT_EQ(line, testing::internal::GetCapturedStderr());
    }
    m_host.Unload();
    // The log's thread writes the records after the attempts, holding the module until it did.
    EXPECT_TRUE(m_host.AwaitModuleGone(std::chrono::seconds(60)));
    const std::string logs = ReadPluginLogs();
    EXPECT_EQ(recordsBefore + 2, Zorvik::Tests::CountOccurrences(logs, record)) << logs;
    EXPECT_EQ(toldBefore + 2, Zorvik::Tests::CountOccurrences(logs, "Load Plugin Error")) << "each attempt once:\n"
                                                                                          << logs;
}

// The host's transport costs a request to the host: only a script that reads it makes one.
TEST_F(CQuilloryModuleFixture, TheHostIsAskedForItsTransportOnlyForAScriptThatReadsIt)
{
    const struct {
        const char* script; // null: the example's gain, which reads no transport
        bool asks;
    } rows[] = {
        {nullptr, false},
        {"void processBlock(BlockData& data) {}\n"
         "void updateInputParametersForBlock(const TransportInfo@ transport) {}\n",
         true},
    };
    for (const auto& row : rows) {
        CVstTestHost host;
        host.capabilities = {"sendVstTimeInfo"};
        host.hasTimeInfo = true;
        host.timeInfo.tempo = 120.0;
        host.timeInfo.flags = Vst2::kVstTempoValid | Vst2::kVstTransportPlaying;
        Zorvik::Tests::TempFolder folder;
        const std::string module = folder.PathOf("Quill.so");
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, module);
        std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"), std::filesystem::copy_options::recursive);
        if (row.script != nullptr)
            std::ofstream(folder.PathOf("Quill data/Resources/dsp-scripts/default.cxx"), std::ios::trunc) << row.script;
        ASSERT_TRUE(host.Load(module.c_str()));
        ASSERT_TRUE(host.Instantiate());
        host.Dispatch(Vst2::effOpen);
        host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        host.Dispatch(Vst2::effSetBlockSize, 0, 64);
        host.Dispatch(Vst2::effMainsChanged, 0, 1);
        std::vector<float> in(64, 0.25f), outLeft(64), outRight(64);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        for (int block = 0; block < 50; ++block)
            host.Process(inputs, outputs, 64);
        EXPECT_EQ(row.asks, host.CountCalls(Vst2::audioMasterGetTime) > 0) << (row.script ? row.script : "the gain");
        host.Unload();
    }
}

// Every load of this script adds the rate and block size it saw to a file beside it.
const char kLoadCountingScript[] = R"(
bool initialize()
{
    file f;
    if (f.open(scriptFilePath + ".loads", "a") >= 0)
    {
        f.writeString(formatInt(int(sampleRate)) + " " + formatInt(maxBlockSize) + "\n");
        f.close();
    }
    return true;
}
void processBlock(BlockData& data) {}
)";

// The host reads the script's parameters from VSTPluginMain on, so the script is built there;
// the set-ups before the host tells its block size, and resumes that change nothing the script
// saw, build it no more.
TEST_F(CQuilloryModuleFixture, AnInstanceBuildsItsScriptAgainOnlyForSettingsItHasNotSeen)
{
    const std::string module = InstallModule(true);
    const std::string script = m_folder.PathOf("Quill data/Resources/dsp-scripts/default.cxx");
    std::ofstream(script, std::ios::trunc) << kLoadCountingScript;
    const auto loads = [&] {
        std::ifstream file(script + ".loads");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return text;
    };
    ASSERT_TRUE(m_host.Load(module.c_str()));
    ASSERT_TRUE(m_host.Instantiate());
    EXPECT_EQ("44100 64\n", loads()) << "built once in VSTPluginMain";
    const struct {
        float rate;
        int block;
        const char* loads;
    } resumes[] = {
        {44100.0f, 64, "44100 64\n"},
        {44100.0f, 64, "44100 64\n"},
        {44100.0f, 512, "44100 64\n44100 512\n"},
        {48000.0f, 512, "44100 64\n44100 512\n48000 512\n"},
        {48000.0f, 512, "44100 64\n44100 512\n48000 512\n"},
    };
    m_host.Dispatch(Vst2::effOpen);
    for (const auto& resume : resumes) {
        m_host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, resume.rate);
        m_host.Dispatch(Vst2::effSetBlockSize, 0, resume.block);
        m_host.Dispatch(Vst2::effMainsChanged, 0, 1);
        m_host.Dispatch(Vst2::effMainsChanged, 0, 0);
        EXPECT_EQ(resume.loads, loads()) << resume.rate << " Hz, " << resume.block;
    }
}

TEST_F(CQuilloryModuleFixture, MissingProjectMakesNoPlugin)
{
    ASSERT_TRUE(m_host.Load(InstallModule(false).c_str()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_host.Instantiate());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("Load Plugin Error: "));
}

// The libraries the module's dynamic section names as needed, read from its file (its headers,
// its dynamic section and the strings they name, not the whole file).
std::vector<std::string> ReadNeededLibraries(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    const auto read = [&file](std::uint64_t offset, void* data, std::size_t size) {
        file.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(file.read(static_cast<char*>(data), static_cast<std::streamsize>(size)));
    };
    std::vector<std::string> needed;
    Elf64_Ehdr header{};
    if (!read(0, &header, sizeof(header)))
        return needed;
    for (std::size_t index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr dynamic{};
        Elf64_Shdr strings{};
        if (!read(header.e_shoff + index * sizeof(Elf64_Shdr), &dynamic, sizeof(dynamic)) || dynamic.sh_type != SHT_DYNAMIC
            || !read(header.e_shoff + dynamic.sh_link * sizeof(Elf64_Shdr), &strings, sizeof(strings)))
            continue;
        std::string text(strings.sh_size, '\0');
        std::vector<Elf64_Dyn> entries(dynamic.sh_size / sizeof(Elf64_Dyn));
        if (!read(strings.sh_offset, text.data(), text.size())
            || !read(dynamic.sh_offset, entries.data(), entries.size() * sizeof(Elf64_Dyn)))
            continue;
        for (const Elf64_Dyn& entry : entries)
            if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < text.size())
                needed.emplace_back(text.c_str() + entry.d_un.d_val);
    }
    return needed;
}

// The GL libraries are opened when a skin first shows a 3-D view or an OpenGL widget: the module
// loads on a system whose GL libraries are of other versions, or missing.
TEST(QuilloryModule, NeedsNoGLLibrary)
{
    const std::vector<std::string> needed = ReadNeededLibraries(ZORVIK_PRODUCT_MODULE);
    ASSERT_FALSE(needed.empty());
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end()) << "the list was read";
    for (const std::string& library : needed)
        for (const char* gl : {"libGL.", "libGLU", "libGLEW", "libEGL", "libOpenGL", "libGLX"})
            EXPECT_NE(library.rfind(gl, 0), 0u) << library;
}

// The SVG and audio file libraries and what they bring along are loaded only when a document is
// read or a file written: a host loading the module and making an instance pays for neither.
TEST_F(CQuilloryModuleFixture, AnInstanceLoadsNoSVGOrAudioFileLibrary)
{
    ASSERT_TRUE(m_host.Load(InstallModule(true).c_str()));
    ASSERT_TRUE(m_host.Instantiate());
    for (const char* library : {"librsvg", "libgio", "libsndfile"})
        EXPECT_FALSE(IsObjectLoaded(library)) << library;
}

// Two instances of a module whose data folder has a default skin, made as a host makes them,
// then both editors sized from the skin at once, each on a thread of its own. Answers 0 when the
// instances loaded neither the XML library nor the GL library, nor what the XML library brings
// along, and both editors were sized, the XML library then loaded; else says what went wrong on
// standard error and answers 1.
int CheckLibrariesLoadedByInstancesAndEditors()
{
    const auto fail = [](const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    };
    Zorvik::Tests::TempFolder folder;
    const std::string module = folder.PathOf("Quill.so");
    std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, module);
    std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder.PathOf("Quill data/Skins"));
    std::ofstream(folder.PathOf("Quill data/Skins/default.xml")) << "<SKIN><WIDGET width=\"110\" height=\"160\"/></SKIN>";
    CVstTestHost first;
    CVstTestHost second;
    if (!first.Load(module.c_str()) || !first.Instantiate() || !second.Load(module.c_str()) || !second.Instantiate())
        return fail("no instance");
    for (const char* library : {"libxerces", "libcurl", "libicuuc", "libgnutls", "libGL.", "libGLX", "libGLdispatch"})
        if (IsObjectLoaded(library))
            return fail(std::string(library) + " was loaded by making the instances");
    std::atomic<int> sized{0};
    const auto sizeEditor = [&sized](CVstTestHost* host) {
        host->Dispatch(Vst2::effOpen);
        // A skin not measured within the host's wait is answered a size for the time being.
        if (host->AskEditorSizeUntil({110, 160}))
            ++sized;
    };
    std::thread firstEditor(sizeEditor, &first);
    std::thread secondEditor(sizeEditor, &second);
    firstEditor.join();
    secondEditor.join();
    if (sized.load() != 2)
        return fail(std::to_string(sized.load()) + " of 2 editors sized from the skin");
    if (!IsObjectLoaded("libxerces"))
        return fail("the skins were read without the XML library loaded");
    first.Unload();
    second.Unload();
    return 0;
}

// The libraries only an editor needs (the XML library with the network, TLS and ICU libraries
// it brings along; GL) are loaded when first needed: a host loading the module and making
// instances pays for none of them, and editors still read their skins, also the first ones,
// on two threads at once. Counted in a process of its own, which has loaded none of them.
TEST(QuilloryModule, OnlyAnEditorReadingItsSkinLoadsTheXmlLibrary)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child ends without running its destructors: the home it makes goes with this folder.
    Zorvik::Tests::LongTemporaryFolder childsTemporaryFolder;
    EXPECT_EXIT(std::_Exit(CheckLibrariesLoadedByInstancesAndEditors()), testing::ExitedWithCode(0), "");
}

TEST(QuilloryModule, ExportsOnlyTheEntryPoint)
{
    FILE* pipe = popen((std::string("nm -D --defined-only '") + ZORVIK_PRODUCT_MODULE + "'").c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::set<std::string> names;
    char line[1024];
    while (fgets(line, sizeof(line), pipe) != nullptr)
    {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    pclose(pipe);
    EXPECT_EQ((std::set<std::string>{"VSTPluginMain", "main"}), names);
}

// A copy of the product in the folder whose data folder holds the given per-instance model
// file; answers the module's path.
std::string InstallWithModelFile(const Zorvik::Tests::TempFolder& folder, const char* modelFile)
{
    const std::string module = folder.PathOf("Quill.so");
    std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, module);
    std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder.PathOf("Quill data/Model"));
    std::ofstream(folder.PathOf("Quill data/Model/model.model")) << modelFile;
    return module;
}

// The state chunk of an instance of a copy of the product whose data folder holds the given
// per-instance model file, after it was given the restored chunk when there is one.
std::string ChunkWithModelFile(const char* modelFile, const std::string& restored = {})
{
    Zorvik::Tests::TempFolder folder;
    const std::string module = InstallWithModelFile(folder, modelFile);
    CVstTestHost host;
    if (!host.Load(module.c_str()) || !host.Instantiate())
        return "no instance";
    host.Dispatch(Vst2::effOpen);
    if (!restored.empty())
        host.Dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(restored.size()), const_cast<char*>(restored.data()));
    void* data = nullptr;
    const auto size = host.Dispatch(Vst2::effGetChunk, 0, 0, &data);
    std::string chunk = data != nullptr && size > 0 ? std::string(static_cast<const char*>(data), size) : std::string();
    host.Unload();
    return chunk;
}

// The instance's model comes from "Model/model.model" of the data folder; its state travels in
// the chunk under the model's name. A file that does not load leaves no model, and no state.
TEST(QuilloryModuleModel, TheInstanceModelOfTheDataFolderTravelsInTheChunk)
{
    const struct {
        const char* what;
        const char* file;
        bool hasModel;
    } cases[] = {
        {"a model", "<MODEL id=\"inst\"/>", true},
        {"an XML error", "<MODEL id=\"inst\">", false},
        {"an include that is missing", "<MODEL id=\"inst\"><INCLUDE file=\"missing.model\"/></MODEL>", false},
    };
    for (const auto& c : cases) {
        const std::string chunk = ChunkWithModelFile(c.file);
        ASSERT_FALSE(chunk.empty()) << c.what;
        const auto model = chunk.find("<inst>");
        EXPECT_EQ(model != std::string::npos, c.hasModel) << c.what << ":\n" << chunk;
        if (c.hasModel) {
            EXPECT_NE(chunk.find("state", model), std::string::npos) << chunk;
        }
    }
}

// A persistent PARAM of the model file is saved in the chunk and restored from it; one nothing
// declares persistent is neither.
TEST(QuilloryModuleModel, APersistentParamSurvivesTheChunk)
{
    const char* file = "<MODEL id=\"inst\"><PARAM id=\"gain\" max=\"1\" default=\"0.25\" persistent=\"true\"/>"
                       "<PARAM id=\"other\" max=\"1\" default=\"0.5\"/></MODEL>";
    std::string chunk = ChunkWithModelFile(file);
    const std::string saved = "<p0 name=\"gain\" value=\"0.25\"/>";
    const auto at = chunk.find(saved);
    ASSERT_NE(at, std::string::npos) << chunk;
    EXPECT_EQ(chunk.find("other"), std::string::npos) << chunk;
    chunk.replace(at, saved.size(), "<p0 name=\"gain\" value=\"0.75\"/>");
    const std::string restored = ChunkWithModelFile(file, chunk);
    EXPECT_NE(restored.find("<p0 name=\"gain\" value=\"0.75\"/>"), std::string::npos) << restored;
}

// The instance's model reaches the plug-in under the published names: the host's "Gain" (-24
// to 24 dB) is the model's dsp.input1, the first parameter of the script, which a link copies
// into a value of the model's own state at the model's next tick.
TEST(QuilloryModuleModel, TheInstanceModelFollowsThePluginsParameterUnderItsPublishedName)
{
    Zorvik::Tests::TempFolder folder;
    const std::string module = InstallWithModelFile(folder, "<MODEL id=\"inst\">"
                                                            "<PARAM id=\"level\" min=\"-24\" max=\"24\" persistent=\"true\"/>"
                                                            "<PARAM_LINK from=\"dsp.input1\" to=\"level\"/></MODEL>");
    CVstTestHost host;
    ASSERT_TRUE(host.Load(module.c_str()) && host.Instantiate());
    host.Dispatch(Vst2::effOpen);
    char name[64] = {};
    host.Dispatch(Vst2::effGetParamName, 1, 0, name);
    EXPECT_STREQ(name, "Gain");
    Vst2::AEffect* effect = host.GetEffect();
    effect->setParameter(effect, 1, 0.75f);
    const auto chunk = [&host] {
        void* data = nullptr;
        const auto size = host.Dispatch(Vst2::effGetChunk, 0, 0, &data);
        return data != nullptr && size > 0 ? std::string(static_cast<const char*>(data), size) : std::string();
    };
    // A bound on a hang only.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string state = chunk();
    while (state.find("name=\"level\" value=\"12\"") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state = chunk();
    }
    EXPECT_NE(state.find("name=\"level\" value=\"12\""), std::string::npos) << state;

    host.Unload();
}

} // namespace
