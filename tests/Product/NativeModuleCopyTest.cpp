// A native DSP module runs from a copy of its own, which nothing of the process outlives: a host
// that ends without effClose, however it ends, leaves the temporary folder as it found it. Each
// row is a host process of its own, with a home and a temporary folder of its own, playing two
// instances of the native example, one of them after a set-up change (a second copy).
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace NativeModuleCopyTests {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CPlainHost;
namespace fs = std::filesystem;

enum class EEnd {
    kExit,   // exit() without effClose
    kQuickExit, // _exit(): no exit handler runs, as a host that crashes on its way out
    kKilled, // SIGKILL from outside
};

struct CRow {
    const char* name;
    EEnd end;
};

const CRow kRows[] = {
    {"exiting without effClose", EEnd::kExit},
    {"leaving by _exit without effClose", EEnd::kQuickExit},
    {"killed", EEnd::kKilled},
};

constexpr char kRowVariable[] = "ZORVIK_TEST_NATIVE_COPY_ROW";
constexpr char kHomeVariable[] = "ZORVIK_TEST_NATIVE_COPY_HOME";

// What the folder holds, but the test program's own folders (TempFolder), which a host process of
// this program makes for itself at its start and leaves as it ends without its own clean-up.
std::vector<std::string> ListFolder(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind("zorvik-test-", 0) != 0)
            names.push_back(it->path().filename().string());
    return names;
}

// The host's part: two instances play, and the row's end comes without effClose.
[[noreturn]] void RunHost(const CRow& row, const fs::path& home)
{
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const fs::path folder = home / "vst";
    const std::string data = (folder / "BiquadN data").string();
    fs::create_directories(data + "/Resources/dsp-scripts");
    fs::copy_file(ZORVIK_PRODUCT_MODULE, folder / "BiquadN.so");
    fs::copy(std::string(ZORVIK_SOURCE_TREE) + "/examples/BiquadNative/Resources", data + "/Resources",
             fs::copy_options::recursive);
    fs::copy_file(ZORVIK_NATIVE_BIQUAD, data + "/Resources/dsp-scripts/default.x64");
    CPlainHost host;
    if (!host.Load((folder / "BiquadN.so").string()))
        std::_Exit(3);
    CPlainHost second = host;
    second.effect = host.MakeEffect();
    if (second.effect == nullptr)
        std::_Exit(3);
    for (CPlainHost* each : {&host, &second}) {
        each->Dispatch(Vst2::effOpen);
        each->Start(44100.0f, 64);
        each->Play(20, 64);
    }
    second.Dispatch(Vst2::effMainsChanged, 0, 0);
    second.Start(48000.0f, 512);
    second.Play(5, 512);
    switch (row.end) {
    case EEnd::kExit: std::exit(0);
    case EEnd::kQuickExit: ::_exit(0);
    case EEnd::kKilled:
        std::ofstream(home / "ready") << "ready";
        for (;;)
            ::pause();
    }
    std::_Exit(4);
}

TEST(NativeModuleCopy, AHostThatEndsWithoutCloseLeavesTheTemporaryFolderAsItFoundIt)
{
    if (const char* index = std::getenv(kRowVariable))
        RunHost(kRows[std::stoul(index)], std::getenv(kHomeVariable));
    for (std::size_t index = 0; index < std::size(kRows); ++index) {
        const CRow& row = kRows[index];
        SCOPED_TRACE(row.name);
        Zorvik::Tests::TempFolder home;
        Zorvik::Tests::TempFolder temporary;
        const std::vector<std::string> before = ListFolder(temporary.GetPath());
        const pid_t child = Zorvik::Tests::StartTestInNewProcess(
            "NativeModuleCopy.AHostThatEndsWithoutCloseLeavesTheTemporaryFolderAsItFoundIt",
            {std::string(kRowVariable) + "=" + std::to_string(index),
             std::string(kHomeVariable) + "=" + home.GetPath().string(), "TMPDIR=" + temporary.GetPath().string(),
             // What the instances held is the process's until its end.
             "ASAN_OPTIONS=" + std::string(std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "") +
                 ":detect_leaks=0",
             "TSAN_OPTIONS=" + std::string(std::getenv("TSAN_OPTIONS") != nullptr ? std::getenv("TSAN_OPTIONS") : "") +
                 ":report_thread_leaks=0"},
            home.PathOf("output.txt"));
        ASSERT_GT(child, 0);
        if (row.end == EEnd::kKilled) {
            // A bound on a hang only.
            EXPECT_TRUE(ZorvikTest::EventuallyTrue([&home] { return fs::exists(home.GetPath() / "ready"); },
                                                   std::chrono::minutes(2)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        if (row.end != EEnd::kKilled) {
            std::ifstream output(home.PathOf("output.txt"));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "status " << status << "\n" << std::string(std::istreambuf_iterator<char>(output), {});
        }
        EXPECT_EQ(before, ListFolder(temporary.GetPath())) << "something of the host's run stayed behind";
    }
}

// Each instance runs the native module its product holds, as the file is when the instance loads
// it: two products with modules of their own in one host, their instances made in turn, and one
// module rebuilt between two instances. The first copy of each module stays mapped after its
// instance is gone (it defines a unique symbol), so a later copy may get the descriptor it had.
TEST(NativeModuleCopy, EachInstanceRunsItsProductsModuleAsItIsWhenLoaded)
{
    Zorvik::Tests::TempFolder folder;
    const auto build = [&folder](const std::string& product, const char* module) {
        const fs::path resources = folder.GetPath() / (product + " data") / "Resources";
        fs::create_directories(resources / "dsp-scripts");
        fs::copy_file(std::string(ZORVIK_SOURCE_TREE) + "/examples/BiquadNative/Resources/plugin.dat",
                      resources / "plugin.dat", fs::copy_options::overwrite_existing);
        fs::copy_file(std::string(ZORVIK_NATIVE_TEST_MODULES) + "/" + module + ".x64", resources / "dsp-scripts/default.x64",
                      fs::copy_options::overwrite_existing);
    };
    ZorvikTest::CVstTestHost hosts[2];
    const char* modules[] = {"NativeUniqueTimes2", "NativeUniqueTimes3"};
    for (int product = 0; product < 2; ++product) {
        const std::string name = "Product" + std::to_string(product);
        fs::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf(name + ".so"));
        build(name, modules[product]);
        // Offline, as a render: no block passes through while the module loads.
        hosts[product].processLevel = Vst2::kVstProcessLevelOffline;
        ASSERT_TRUE(hosts[product].Load(folder.PathOf(name + ".so").c_str())) << hosts[product].GetLoadError();
    }
    const struct {
        int product;
        const char* rebuild; // the module the product's file is rebuilt as first; null: as it is
        float factor;
    } steps[] = {
        {0, nullptr, 2.0f}, {1, nullptr, 3.0f}, {0, nullptr, 2.0f}, {0, "NativeUniqueTimes3", 3.0f},
        {1, "NativeUniqueTimes2", 2.0f}, {0, "NativeUniqueTimes2", 2.0f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("product " + std::to_string(step.product) + (step.rebuild != nullptr ? " rebuilt" : ""));
        if (step.rebuild != nullptr)
            build("Product" + std::to_string(step.product), step.rebuild);
        ZorvikTest::CVstTestHost& host = hosts[step.product];
        ASSERT_TRUE(host.Instantiate());
        host.Dispatch(Vst2::effOpen);
        host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        host.Dispatch(Vst2::effSetBlockSize, 0, 64);
        host.Dispatch(Vst2::effMainsChanged, 0, 1);
        std::vector<float> in(64, 0.25f), left(64), right(64);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {left.data(), right.data()};
        host.Process(inputs, outputs, 64);
        EXPECT_FLOAT_EQ(0.25f * step.factor, left[63]);
        EXPECT_FLOAT_EQ(0.25f * step.factor, right[0]);
        host.Dispatch(Vst2::effMainsChanged, 0, 0);
        host.Close();
    }
    for (ZorvikTest::CVstTestHost& host : hosts)
        host.Unload();
}

} // namespace NativeModuleCopyTests
