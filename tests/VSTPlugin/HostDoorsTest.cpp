// The doors between a host and the module, both ways, when the host breaks off inside them: a host
// thread cancelled (pthread_cancel, acted on in the host's own callback) inside VSTPluginMain,
// inside effMainsChanged or inside a block, or cancelled at any moment while it makes, opens,
// plays and closes instances; the host's transport callback throwing inside every block. In every
// row the host's process lives, a cancelled thread ends (and the host's callback ran with the
// host's own cancellation setting), another of the host's threads then plays and closes the
// instance without waiting for ever, and nothing of ours stays behind. Each row is a process of
// its own; a row that hangs is ended at a bound.
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <pthread.h>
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
#include <vector>

namespace HostDoorsTests {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using ZorvikTest::CPlainHost;
using Clock = std::chrono::steady_clock;

// Where the host's thread is when it breaks off.
enum class EDoor {
    kEntry,         // VSTPluginMain
    kMainsChanged,  // effMainsChanged(1)
    kBlock,         // processReplacing, the filter reading the transport
    kScanning,      // a loop that makes, opens, plays and closes instances, cancelled from outside
};

enum class EBreak { kCancel, kThrow };

struct CRow {
    const char* name;
    EDoor door;
    EBreak how;
    int opcode;  // the callback that breaks off
    int call;    // which of its calls on the thread, from 1
};

const std::vector<CRow>& Rows()
{
    static const std::vector<CRow> rows{
        {"cancelled in the first version call inside VSTPluginMain", EDoor::kEntry, EBreak::kCancel,
         Vst2::audioMasterVersion, 1},
        {"cancelled in the version call after the filter was made", EDoor::kEntry, EBreak::kCancel,
         Vst2::audioMasterVersion, 2},
        {"cancelled in the process-level call inside effMainsChanged", EDoor::kMainsChanged, EBreak::kCancel,
         Vst2::audioMasterGetCurrentProcessLevel, 1},
        {"cancelled in the MIDI call inside effMainsChanged", EDoor::kMainsChanged, EBreak::kCancel,
         Vst2::audioMasterWantMidi, 1},
        {"cancelled in the transport call inside processReplacing", EDoor::kBlock, EBreak::kCancel,
         Vst2::audioMasterGetTime, 3},
        {"the transport call throwing inside every block", EDoor::kBlock, EBreak::kThrow, Vst2::audioMasterGetTime, 1},
        {"cancelled at any moment while making, opening, playing and closing instances", EDoor::kScanning,
         EBreak::kCancel, -1, 0},
    };
    return rows;
}

constexpr char kRowVariable[] = "ZORVIK_TEST_DOORS_ROW";
constexpr char kThrown[] = "the host's own failure";
constexpr int kFrames = 64;
// A bound on a hang only, generous for a loaded machine running the sanitized tests.
constexpr auto kRowLimit = std::chrono::seconds(120);

// The host's callback. Only the thread that is to break off does, at the row's call.
thread_local bool t_breaksOff = false;
thread_local int t_calls = 0;
const CRow* g_row = nullptr;
// The cancellation setting the host's callback found when it broke off; -1 before.
std::atomic<int> g_stateInCallback{-1};
Vst2::VstTimeInfo g_timeInfo{};

Vst2::VstIntPtr Callback(Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void* ptr, float)
{
    if (t_breaksOff && g_row != nullptr && opcode == g_row->opcode && ++t_calls >= g_row->call) {
        if (g_row->how == EBreak::kThrow)
            throw std::runtime_error(kThrown);
        int state = -1;
        pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &state);
        pthread_setcancelstate(state, nullptr);
        g_stateInCallback.store(state);
        pthread_cancel(pthread_self());
        pthread_testcancel();
    }
    switch (opcode) {
    case Vst2::audioMasterVersion: return 2400;
    case Vst2::audioMasterCanDo:
        return ptr != nullptr && std::strcmp(static_cast<const char*>(ptr), "sendVstTimeInfo") == 0 ? 1 : 0;
    case Vst2::audioMasterGetTime: return reinterpret_cast<Vst2::VstIntPtr>(&g_timeInfo);
    default: return 0;
    }
}

// Runs the work on a thread of the host's that breaks off as the row says, and waits for it;
// whether the thread was cancelled.
template <class Work>
bool RunBreakingThread(Work work)
{
    struct CStart {
        Work work;
        static void* Run(void* argument)
        {
            t_breaksOff = true;
            static_cast<CStart*>(argument)->work();
            return nullptr;
        }
    } start{work};
    pthread_t thread;
    if (pthread_create(&thread, nullptr, &CStart::Run, &start) != 0)
        return false;
    void* result = nullptr;
    pthread_join(thread, &result);
    return result == PTHREAD_CANCELED;
}

// A host's scanning thread: instances made, opened, played and closed on end, until cancelled.
void* Scan(void* argument)
{
    const auto* host = static_cast<const CPlainHost*>(argument);
    for (;;) {
        CPlainHost scan = *host;
        scan.effect = scan.MakeEffect();
        if (scan.effect == nullptr)
            continue;
        scan.Dispatch(Vst2::effOpen);
        scan.Start(44100.0f, kFrames);
        scan.Play(2, kFrames);
        scan.Close();
    }
    return nullptr;
}

// One row, in this process (a new one).
void RunRow(const CRow& row)
{
    g_row = &row;
    g_timeInfo.flags = Vst2::kVstTransportPlaying;
    g_timeInfo.sampleRate = 44100.0;
    CPlainHost host;
    host.callback = &Callback;
    ASSERT_TRUE(host.Load(ZORVIK_VST_TEST_MODULE)) << dlerror();
    host.Dispatch(Vst2::effOpen);

    switch (row.door) {
    case EDoor::kEntry: {
        const auto entry = host.entry;
        EXPECT_TRUE(RunBreakingThread([entry] { entry(&Callback); })) << "the thread ends";
        host.Start(44100.0f, kFrames);
        break;
    }
    case EDoor::kMainsChanged:
        host.Dispatch(Vst2::effSetSampleRate, 0, 0, 44100.0f);
        host.Dispatch(Vst2::effSetBlockSize, 0, kFrames);
        EXPECT_TRUE(RunBreakingThread([&host] { host.Dispatch(Vst2::effMainsChanged, 0, 1); })) << "the thread ends";
        host.Dispatch(Vst2::effMainsChanged, 0, 1);
        break;
    case EDoor::kBlock:
        host.Start(44100.0f, kFrames);
        if (row.how == EBreak::kCancel) {
            EXPECT_TRUE(RunBreakingThread([&host] { host.Play(10, kFrames); })) << "the thread ends";
        } else {
            bool finite = false;
            EXPECT_FALSE(RunBreakingThread([&host, &finite] { finite = host.Play(10, kFrames); }));
            EXPECT_TRUE(finite) << "the blocks passed through";
        }
        break;
    case EDoor::kScanning:
        host.Start(44100.0f, kFrames);
        // From before the first instance to well into the loop.
        for (const int delay : {0, 1, 3, 10, 30, 100, 300}) {
            pthread_t scanner;
            ASSERT_EQ(pthread_create(&scanner, nullptr, &Scan, &host), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            pthread_cancel(scanner);
            void* result = nullptr;
            pthread_join(scanner, &result);
            EXPECT_EQ(result, PTHREAD_CANCELED) << delay << " ms";
        }
        break;
    }
    if (row.how == EBreak::kCancel && row.door != EDoor::kScanning) {
        EXPECT_EQ(g_stateInCallback.load(), PTHREAD_CANCEL_ENABLE)
            << "the host's callback runs with the host's own cancellation setting";
    }

    // Another thread of the host's plays on, and lets go.
    bool finite = false;
    std::thread([&host, &finite] { finite = host.Play(5, kFrames); }).join();
    EXPECT_TRUE(finite);
    host.Close();
    // Another instance comes and goes as ever.
    host.effect = host.MakeEffect();
    ASSERT_NE(host.effect, nullptr);
    host.Start(44100.0f, kFrames);
    EXPECT_TRUE(host.Play(2, kFrames));
    host.Close();
    host.Unload();
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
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

TEST(HostDoors, AHostThatBreaksOffInsideOurCallsLivesOnAndItsOtherThreadsCarryOn)
{
    if (const char* index = std::getenv(kRowVariable)) {
        RunRow(Rows().at(std::stoul(index)));
        return;
    }
    Zorvik::Tests::TempFolder folder;
    for (std::size_t index = 0; index < Rows().size(); ++index) {
        const CRow& row = Rows()[index];
        const fs::path output = folder.GetPath() / (std::to_string(index) + ".txt");
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "HostDoors.AHostThatBreaksOffInsideOurCallsLivesOnAndItsOtherThreadsCarryOn",
            {std::string(kRowVariable) + "=" + std::to_string(index)}, output.string());
        ASSERT_GT(process, 0) << row.name;
        const auto started = Clock::now();
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(process, &status, WNOHANG)) == 0 && Clock::now() - started < kRowLimit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ended == 0) {
            ::kill(process, SIGKILL);
            ::waitpid(process, &status, 0);
            ADD_FAILURE() << row.name << ": the host hangs\n" << ReadText(output).substr(0, 4000);
            continue;
        }
        const std::string text = ReadText(output);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << row.name << ": the host " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
            << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
            << text.substr(0, 6000);
        if (row.how == EBreak::kThrow) {
            EXPECT_EQ(CountOccurrences(text, "A call of the host (opcode " + std::to_string(row.opcode) + ") failed: " +
                                                 kThrown),
                      1)
                << row.name << ": the failure is told once\n" << text.substr(0, 4000);
        }
    }
}

} // namespace HostDoorsTests
