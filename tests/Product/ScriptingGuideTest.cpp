#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CVstTestHost;

const std::string kTree = ZORVIK_SOURCE_TREE;

struct CFencedBlock {
    std::string language;
    std::string text;
};

// The fenced blocks of a page, in order.
std::vector<CFencedBlock> FencedBlocks(const std::string& page)
{
    std::vector<CFencedBlock> blocks;
    std::istringstream lines(page);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) {
            if (!inside)
                blocks.push_back({line.substr(3), ""});
            inside = !inside;
        } else if (inside) {
            blocks.back().text += line + "\n";
        }
    }
    return blocks;
}

// The fenced blocks of the guide whose language is one of the examples' own.
std::vector<std::string> CodeExcerpts(const std::string& guide)
{
    std::vector<std::string> excerpts;
    for (const CFencedBlock& block : FencedBlocks(guide))
        if (block.language == "angelscript" || block.language == "c" || block.language == "xml")
            excerpts.push_back(block.text);
    return excerpts;
}

// The guide shows nothing that is not in an example, so what it shows is what the next test runs.
TEST(ScriptingGuide, EveryExcerptIsPartOfAnExample)
{
    const std::string guide = Zorvik::Tests::ReadFile(kTree + "/docs/scripting.md");
    const std::string examples[] = {
        Zorvik::Tests::ReadFile(kTree + "/examples/Gain/Resources/dsp-scripts/default.cxx"),
        Zorvik::Tests::ReadFile(kTree + "/examples/Gain/Resources/plugin.dat"),
        Zorvik::Tests::ReadFile(kTree + "/examples/Biquad/Resources/dsp-scripts/default.cxx"),
        Zorvik::Tests::ReadFile(kTree + "/examples/BiquadNative/Source/biquad.c"),
    };
    const std::vector<std::string> excerpts = CodeExcerpts(guide);
    ASSERT_FALSE(excerpts.empty());
    for (const std::string& excerpt : excerpts) {
        bool found = false;
        for (const std::string& example : examples)
            found = found || example.find(excerpt) != std::string::npos;
        EXPECT_TRUE(found) << excerpt;
    }
}

// The skin guide too shows only what the example skins and the look they share hold, which the
// editor tests load.
TEST(SkinGuide, EveryExcerptIsPartOfAnExampleSkin)
{
    const std::string guide = Zorvik::Tests::ReadFile(kTree + "/docs/skins.md");
    std::vector<std::string> skins;
    for (const char* file : {"Skins/look.xml", "Skins/biquad.xml", "Gain/Skins/default.xml", "Biquad/Skins/default.xml",
                             "BiquadNative/Skins/default.xml"})
        skins.push_back(Zorvik::Tests::ReadFile(kTree + "/examples/" + file));
    const std::vector<std::string> excerpts = CodeExcerpts(guide);
    ASSERT_FALSE(excerpts.empty());
    for (const std::string& excerpt : excerpts) {
        bool found = false;
        for (const std::string& skin : skins)
            found = found || skin.find(excerpt) != std::string::npos;
        EXPECT_TRUE(found) << excerpt;
    }
}

// The hosting guide's skin excerpts are the hosting example's skin, which the X11 host's tests
// load with a plug-in in its slot; its other blocks are paths and report lines, not skins.
TEST(HostingGuide, EveryExcerptIsPartOfTheHostingExample)
{
    const std::string guide = Zorvik::Tests::ReadFile(kTree + "/docs/hosting.md");
    const std::string skin = Zorvik::Tests::ReadFile(kTree + "/examples/HostedPlugin/Skins/default.xml");
    const std::vector<std::string> excerpts = CodeExcerpts(guide);
    ASSERT_GE(excerpts.size(), 4u);
    for (const std::string& excerpt : excerpts)
        EXPECT_NE(skin.find(excerpt), std::string::npos) << excerpt;
}

// The page gives the example's skin in full: each of its lines but the comments and the XML
// declaration is in one of the page's excerpts.
TEST(HostingGuide, TheExcerptsHoldTheWholeSkin)
{
    std::string skin = Zorvik::Tests::ReadFile(kTree + "/examples/HostedPlugin/Skins/default.xml");
    for (std::size_t start = skin.find("<!--"); start != std::string::npos; start = skin.find("<!--", start))
        skin.erase(start, skin.find("-->", start) + 3 - start);
    std::string shown;
    for (const std::string& excerpt : CodeExcerpts(Zorvik::Tests::ReadFile(kTree + "/docs/hosting.md")))
        shown += "\n" + excerpt;
    std::istringstream lines(skin);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(' ') != std::string::npos && line.rfind("<?xml", 0) != 0) {
            EXPECT_NE(shown.find("\n" + line + "\n"), std::string::npos) << line;
        }
    }
}

struct CExample {
    const char* name;
    const char* shortName;
    // At its default of 0 dB the gain keeps everything; the biquads keep DC and remove the
    // highest frequency.
    double dcGain;
    double nyquistGain;
    // The native module installed as its script; null: the example's own script.
    const char* native;
};

// Builds the native module the guide shows from the guide's own text, as it says: its native
// section's C blocks in turn as biquad.c, its command line run in that file's folder. Whether it
// built; the compiler's output is the failure's.
::testing::AssertionResult BuildGuidesNativeModule(const Zorvik::Tests::TempFolder& folder)
{
    const std::string guide = Zorvik::Tests::ReadFile(kTree + "/docs/scripting.md");
    const std::size_t from = guide.find("\n## Native modules\n");
    if (from == std::string::npos)
        return ::testing::AssertionFailure() << "the guide has no section on native modules";
    std::string source;
    std::string command;
    for (const CFencedBlock& block : FencedBlocks(guide.substr(from, guide.find("\n## ", from + 1) - from))) {
        if (block.language == "c")
            source += block.text;
        else if (block.text.rfind("cc ", 0) == 0)
            command = block.text.substr(0, block.text.find('\n'));
    }
    folder.WriteFile("biquad.c", source);
    const std::string run =
        "cd '" + folder.GetPath().string() + "' && export ZORVIK='" + kTree + "' && " + command + " > build.txt 2>&1";
    const int status = std::system(run.c_str());
    if (command.empty() || status != 0 || !std::filesystem::exists(folder.PathOf("default.x64")))
        return ::testing::AssertionFailure() << "\"" << command << "\" failed:\n"
                                             << Zorvik::Tests::ReadFile(folder.PathOf("build.txt"));
    return ::testing::AssertionSuccess();
}

// Each example installed as the guide says, its module a copy of the product's, run by a host:
// it loads without an error and processes the blocks. A load that outlasts the resume's wait (a
// busy machine, the sanitizers) goes on while the blocks pass through: the host plays on until
// the example's own output comes. The native example runs as the build made it, and as an author
// makes it from the guide's text alone.
TEST(ScriptingGuide, EveryExampleLoadsAndRuns)
{
    Zorvik::Tests::TempFolder authorsFolder;
    ASSERT_TRUE(BuildGuidesNativeModule(authorsFolder));
    const std::string authorsModule = authorsFolder.PathOf("default.x64");
    const CExample examples[] = {
        {"Gain", "Gain", 1.0, 1.0, nullptr},
        {"Biquad", "Biquad", 1.0, 0.0, nullptr},
        {"BiquadNative", "BiquadN", 1.0, 0.0, ZORVIK_NATIVE_BIQUAD},
        {"BiquadNative", "BiquadN", 1.0, 0.0, authorsModule.c_str()},
        {"HostedPlugin", "Hosted", 1.0, 1.0, nullptr},
    };
    for (const CExample& example : examples) {
        SCOPED_TRACE(std::string(example.name) + (example.native != nullptr ? std::string(" with ") + example.native : ""));
        Zorvik::Tests::TempFolder vstFolder;
        const std::string module = vstFolder.PathOf(std::string(example.name) + ".so");
        const std::string data = vstFolder.PathOf(std::string(example.name) + " data");
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, module);
        std::filesystem::create_directories(data);
        std::filesystem::copy(kTree + "/examples/" + example.name + "/Resources", data + "/Resources",
                              std::filesystem::copy_options::recursive);
        if (example.native != nullptr) {
            std::filesystem::create_directories(data + "/Resources/dsp-scripts");
            std::filesystem::copy_file(example.native, data + "/Resources/dsp-scripts/default.x64");
        }

        CVstTestHost host;
        ASSERT_TRUE(host.Load(module.c_str()));
        testing::internal::CaptureStderr();
        ASSERT_TRUE(host.Instantiate());
        char text[256] = {};
        host.Dispatch(Vst2::effGetEffectName, 0, 0, text);
        EXPECT_STREQ(example.shortName, text);
        host.Dispatch(Vst2::effOpen);
        host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        host.Dispatch(Vst2::effSetBlockSize, 0, 256);
        host.Dispatch(Vst2::effMainsChanged, 0, 1);

        std::vector<float> in(256), outLeft(256), outRight(256);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        auto run = [&](bool alternate, int blocks) {
            for (int k = 0; k < 256; ++k)
                in[k] = alternate && k % 2 == 1 ? -0.25f : 0.25f;
            for (int block = 0; block < blocks; ++block)
                host.Process(inputs, outputs, 256);
        };
        run(false, 20);
        EXPECT_NEAR(0.25 * example.dcGain, outLeft[255], 1e-3);
        EXPECT_NEAR(0.25 * example.dcGain, outRight[255], 1e-3);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do
            run(true, 20);
        while (std::fabs(std::fabs(outLeft[255]) - 0.25 * example.nyquistGain) > 1e-3
               && std::chrono::steady_clock::now() < deadline);
        EXPECT_NEAR(0.25 * example.nyquistGain, std::fabs(outLeft[255]), 1e-3);
        host.Dispatch(Vst2::effMainsChanged, 0, 0);
        host.Unload();
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
    }
}

} // namespace
