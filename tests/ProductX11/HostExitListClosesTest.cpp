// A host that closes its plug-ins from its own exit list, as hosts built on C++ application objects
// do: from the destructor of a static object, or from an exit function, made or registered before
// it loaded the module, so that they run after everything the module registered. Two instances,
// each with its editor shown in a window of the host's; the exit list closes each editor, then each
// instance. In every row each effEditClose returns with nothing of ours left in the host's window,
// the process ends by itself with 0, and every line the scripts' shutdown() printed reaches
// plugin.log. Each row is a process of its own. (What the closes cost is measured in
// bench/HostExitListClosesX11Bench.cpp.)
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace HostExitListClosesTests {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;
using Clock = std::chrono::steady_clock;

// Where in the exit list the host closes.
enum class EFrom {
    kStaticDestructor, // the destructor of a static object made before the module was loaded
    kEarlyExitFunction, // an exit function registered before the module was loaded
};

struct CRow {
    const char* name;
    EFrom from;
};

const CRow kRows[] = {
    {"closed from a static object's destructor", EFrom::kStaticDestructor},
    {"closed from an exit function registered before the module was loaded", EFrom::kEarlyExitFunction},
};

constexpr char kRowVariable[] = "ZORVIK_TEST_EXIT_LIST_ROW";
constexpr char kFolderVariable[] = "ZORVIK_TEST_EXIT_LIST_FOLDER";
constexpr int kInstances = 2;
constexpr int kShutdownLines = 1000;
// The status of a row whose editor left a window of ours in the host's.
constexpr int kWindowLeft = 4;
// A bound on a hang only, generous for a loaded machine running the sanitized tests.
constexpr auto kRowLimit = std::chrono::seconds(180);

// Added to the example's script, whose skin needs its parameters. Every script started shuts down
// once: a set-up's reload too starts one and shuts down the one before.
const std::string kScriptEnds = "void initialize() { print(\"started\"); }\n"
                                "void shutdown() {\n"
                                "    for (int i = 0; i < " + std::to_string(kShutdownLines) + "; ++i)\n"
                                "        print(\"shut down, line \" + i);\n"
                                "}\n";

fs::path PluginLog(const fs::path& home)
{
    return home / "Documents" / "Zorvik" / "Zorvik Examples" / "Logs" / "plugin.log";
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

Vst2::VstIntPtr Dispatch(Vst2::AEffect* effect, int opcode, int index = 0, Vst2::VstIntPtr value = 0,
                         void* ptr = nullptr, float opt = 0.0f)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

// The host's instances and their windows, left to the process's end as a host's are.
struct CHostInstances {
    Vst2::AEffect* effects[kInstances] = {};
    CX11TestHost* windows[kInstances] = {};
};
CHostInstances g_instances;

// What the host's exit list does: each editor closed, then each instance. A window of ours still
// in the host's window after effEditClose ends the process with kWindowLeft.
void CloseAll()
{
    for (int i = 0; i < kInstances; ++i) {
        if (g_instances.effects[i] == nullptr)
            return;
        Dispatch(g_instances.effects[i], Vst2::effEditClose);
        if (g_instances.windows[i]->GetEditorWindow() != None)
            std::_Exit(kWindowLeft);
    }
    for (Vst2::AEffect* effect : g_instances.effects) {
        Dispatch(effect, Vst2::effMainsChanged, 0, 0);
        Dispatch(effect, Vst2::effClose);
    }
}

// The host's application object, whose destructor closes.
struct CHostApplication {
    ~CHostApplication() { CloseAll(); }
};

// The module copied into the row's folder, the example beside it with the row's script.
std::string CopyModule(const fs::path& folder)
{
    const fs::path built(ZORVIK_PRODUCT_MODULE);
    const fs::path module = folder / "ExitList.so";
    fs::copy_file(built, module);
    const fs::path data = folder / "ExitList data";
    fs::copy(built.parent_path() / (built.stem().string() + " data"), data, fs::copy_options::recursive);
    std::ofstream(data / "Resources" / "dsp-scripts" / "default.cxx", std::ios::app) << kScriptEnds;
    return module.string();
}

// One row, in this process: it ends by its exit.
void RunRow(const CRow& row, const fs::path& folder)
{
    ::setenv("HOME", folder.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const std::string module = CopyModule(folder);
    // Before the module registers anything: they run after all of it at the exit.
    if (row.from == EFrom::kStaticDestructor)
        static CHostApplication application;
    else
        std::atexit(&CloseAll);
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(loaded, nullptr) << dlerror();
    const auto entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(loaded, "VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    for (int i = 0; i < kInstances; ++i) {
        Vst2::AEffect* effect = entry(&ZorvikTest::Answer);
        ASSERT_NE(effect, nullptr);
        Dispatch(effect, Vst2::effOpen);
        Dispatch(effect, Vst2::effMainsChanged, 0, 1);
        auto* window = new CX11TestHost(400, 300);
        ASSERT_NE(window->GetDisplay(), nullptr);
        Vst2::ERect* rect = nullptr;
        EXPECT_EQ(Dispatch(effect, Vst2::effEditGetRect, 0, 0, &rect), 1);
        ASSERT_EQ(Dispatch(effect, Vst2::effEditOpen, 0, 0, window->GetWindowId()), 1);
        ASSERT_TRUE(IdleUntil([window] { return window->IsShown(window->GetEditorWindow()); },
                              [effect] { Dispatch(effect, Vst2::effEditIdle); }));
        g_instances.effects[i] = effect;
        g_instances.windows[i] = window;
    }
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(HostExitListCloses, EachCloseLeavesNothingOfOursInTheHostsWindowAndTheShutdownsReachTheLog)
{
    if (const char* index = std::getenv(kRowVariable)) {
        RunRow(kRows[std::stoul(index)], std::getenv(kFolderVariable));
        return;
    }
    Zorvik::Tests::TempFolder folder;
    std::vector<std::pair<std::size_t, pid_t>> running;
    for (std::size_t index = 0; index < std::size(kRows); ++index) {
        const fs::path home = folder.GetPath() / std::to_string(index);
        fs::create_directories(home);
        std::vector<std::string> variables{std::string(kRowVariable) + "=" + std::to_string(index),
                                           std::string(kFolderVariable) + "=" + home.string()};
        // The exit leaves the parked editor thread and what it holds to the process's end.
        for (const auto& [name, option] : {std::pair{"ASAN_OPTIONS", "detect_leaks=0"},
                                           std::pair{"TSAN_OPTIONS", "report_thread_leaks=0"}}) {
            const char* given = std::getenv(name);
            variables.push_back(std::string(name) + "=" + (given != nullptr ? std::string(given) + ":" : "") + option);
        }
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "HostExitListCloses.EachCloseLeavesNothingOfOursInTheHostsWindowAndTheShutdownsReachTheLog",
            std::move(variables), (home / "output.txt").string());
        EXPECT_GT(process, 0) << kRows[index].name;
        if (process > 0)
            running.emplace_back(index, process);
    }
    for (const auto& [index, process] : running) {
        const CRow& row = kRows[index];
        const fs::path home = folder.GetPath() / std::to_string(index);
        int status = 0;
        pid_t ended = 0;
        const auto deadline = Clock::now() + kRowLimit;
        while ((ended = ::waitpid(process, &status, WNOHANG)) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ended == 0) {
            ::kill(process, SIGKILL);
            ::waitpid(process, &status, 0);
            ADD_FAILURE() << row.name << ": the host hangs";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != kWindowLeft)
            << row.name << ": a window of ours stayed in the host's window after effEditClose";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << row.name << ": the host " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
            << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
            << ReadText(home / "output.txt").substr(0, 6000);
        const std::string log = ReadText(PluginLog(home));
        const int started = CountOf(log, "] [DSP] [info] started\n");
        EXPECT_GE(started, kInstances) << row.name;
        EXPECT_EQ(started * kShutdownLines, CountOf(log, "] [DSP] [info] shut down, line "))
            << row.name << ": every line of the shutdowns reaches plugin.log";
        EXPECT_EQ(started, CountOf(log, "] [DSP] [info] shut down, line " + std::to_string(kShutdownLines - 1) + "\n"))
            << row.name << ": the last line of each shutdown reaches plugin.log";
    }
}

} // namespace HostExitListClosesTests
