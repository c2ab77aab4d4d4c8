// A native DSP module runs from a copy of its own, which nothing of the process outlives: a host
// that ends without effClose, however it ends, leaves the temporary folder as it found it. Each
// row is a host process of its own, with a home and a temporary folder of its own, playing two
// instances of the native example, one of them after a set-up change (a second copy).
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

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

} // namespace NativeModuleCopyTests
