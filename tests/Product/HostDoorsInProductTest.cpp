// The product's script reads the host's transport in every block, and the host's transport
// callback throws there, every time. The blocks return whole, another thread of the host's then
// plays and closes the instance without waiting for ever (nothing of the block stays held), the
// process lives, nothing of ours stays behind, and plugin.log tells the failing call once. The
// host runs in a process of its own, with a home of its own.
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace HostDoorsInProductTests {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using ZorvikTest::CPlainHost;
using Clock = std::chrono::steady_clock;

const char kScript[] = "double playing = 0;\n"
                       "void processBlock(BlockData& data) {\n"
                       "    if (data.transport !is null && data.transport.isPlaying) playing += 1;\n"
                       "}\n";
constexpr char kHomeVariable[] = "ZORVIK_TEST_PRODUCT_DOORS_HOME";
constexpr char kThrown[] = "the host's own failure";
constexpr int kFrames = 64;
// Bounds on a hang only, generous for a loaded machine running the sanitized tests.
constexpr auto kHostLimit = std::chrono::seconds(120);
constexpr auto kWriteLimit = std::chrono::seconds(60);

Vst2::VstTimeInfo g_timeInfo{};
// The host was asked for its transport: the script has loaded.
std::atomic<bool> g_transportAsked{false};
// From then on the transport callback throws.
std::atomic<bool> g_throwing{false};

Vst2::VstIntPtr Callback(Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void* ptr, float)
{
    if (opcode == Vst2::audioMasterGetTime) {
        g_transportAsked.store(true);
        if (g_throwing.load())
            throw std::runtime_error(kThrown);
    }
    switch (opcode) {
    case Vst2::audioMasterVersion: return 2400;
    case Vst2::audioMasterCanDo:
        return ptr != nullptr && std::strcmp(static_cast<const char*>(ptr), "sendVstTimeInfo") == 0 ? 1 : 0;
    case Vst2::audioMasterGetTime: return reinterpret_cast<Vst2::VstIntPtr>(&g_timeInfo);
    default: return 0;
    }
}

fs::path PluginLog(const fs::path& home)
{
    return home / "Documents" / "Zorvik" / "Zorvik Examples" / "Logs" / "plugin.log";
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The host, in this process (a new one, with its own home).
void RunHost(const fs::path& home)
{
    g_timeInfo.flags = Vst2::kVstTransportPlaying;
    g_timeInfo.sampleRate = 44100.0;
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const fs::path folder = home / "module";
    fs::create_directories(folder);
    const std::string module = (folder / "Doors.so").string();
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    fs::copy(ZORVIK_EXAMPLE_PROJECT, folder / "Doors data", fs::copy_options::recursive);
    std::ofstream(folder / "Doors data" / "Resources" / "dsp-scripts" / "default.cxx", std::ios::trunc) << kScript;

    CPlainHost host;
    host.callback = &Callback;
    ASSERT_TRUE(host.Load(module)) << dlerror();
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, kFrames);
    // The script loads beside the first blocks, which pass through meanwhile.
    ASSERT_TRUE(ZorvikTest::EventuallyTrue([&host] { return host.Play(1, kFrames) && g_transportAsked.load(); },
                                           kWriteLimit))
        << "the script reads the transport";

    g_throwing.store(true);
    bool passed = false;
    std::thread([&host, &passed] { passed = host.Play(10, kFrames); }).join();
    EXPECT_TRUE(passed) << "the blocks passed through";

    // Another thread of the host's plays on, and lets go.
    bool finite = false;
    std::thread([&host, &finite] { finite = host.Play(5, kFrames); }).join();
    EXPECT_TRUE(finite);
    host.Close();
    host.Unload();
    EXPECT_TRUE(ZorvikTest::ModuleGoes(module, kWriteLimit)) << "nothing of ours stays behind";
    const std::string told = "A call of the host (opcode " + std::to_string(Vst2::audioMasterGetTime) + ") failed: ";
    EXPECT_EQ(CountOccurrences(ReadText(PluginLog(home)), told + kThrown), 1) << ReadText(PluginLog(home));
}

TEST(HostDoorsInProduct, TheScriptsTransportCallThrowingLeavesTheBlocksAndTheLogWhole)
{
    if (const char* home = std::getenv(kHomeVariable)) {
        RunHost(home);
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    Zorvik::Tests::TempFolder folder;
    const fs::path home = folder.GetPath() / "home";
    fs::create_directories(home);
    const pid_t process = Zorvik::Tests::StartTestInNewProcess(
        "HostDoorsInProduct.TheScriptsTransportCallThrowingLeavesTheBlocksAndTheLogWhole",
        {std::string(kHomeVariable) + "=" + home.string()}, (home / "output.txt").string());
    ASSERT_GT(process, 0);
    const auto started = Clock::now();
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(process, &status, WNOHANG)) == 0 && Clock::now() - started < kHostLimit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(process, SIGKILL);
        ::waitpid(process, &status, 0);
        FAIL() << "the host hangs\n" << ReadText(home / "output.txt").substr(0, 4000);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the host " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
        << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
        << ReadText(home / "output.txt").substr(0, 6000);
}

} // namespace HostDoorsInProductTests
