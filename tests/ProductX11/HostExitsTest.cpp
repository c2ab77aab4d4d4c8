// A host that quits while threads of ours, or its own threads inside calls of ours, are busy: with
// the editor open (before its first frame, after it, with a box or the knob's fine-edit box up),
// while the skin still loads after the rectangle was answered at its bound, while another of its
// threads is held inside VSTPluginMain or closes an instance, from a callback inside VSTPluginMain;
// and a host whose callback throws inside the entry or a dispatcher call. In every row the process
// ends by itself in time with 0: nothing of ours waits for ever at the exit, nothing of ours runs
// into what the exit destroyed (it would die by a signal, or a sanitizer would end it), and no
// exception reaches the host, whose plug-in log says why the call failed. The host's own exit
// function, registered before the module was loaded and so run after everything the module
// registered, then has our threads and its own go on over the module's objects as the exit left
// them, and waits for what they do: the editor's thread, given a click on its knob or the Return
// that would end its box, comes to rest; the held pictures load and the skin's load ends, the
// editor's size asked until told; the held entry or the close returns. Each row is a process of its
// own.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "ProductEditor/GainEditorLayout.h"
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <X11/keysym.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace HostExitsTests {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;
using Clock = std::chrono::steady_clock;

// The moment the host's exit comes at.
enum class EMoment {
    kEditorBeforeFrame, // effEditOpen, then the exit at once
    kEditorAfterFrame,  // the editor shown in the host's window, then the exit
    kEditorWithBox,     // the skin failed, its box waits for the user, then the exit
    kEditorWithFineEdit, // the knob's fine-edit box up, then the exit
    kSkinStillLoading,  // effEditGetRect answered at its bound, the skin's pictures held, then the exit
    kEntryHeld,         // another thread's callback waits inside VSTPluginMain, then the exit
    kExitInEntry,       // the callback exits from inside VSTPluginMain
    kClosing,           // another thread closes an instance whose editor was shown
    kThrowInEntry,      // the callback throws inside VSTPluginMain, then the exit
    kThrowInDispatcher, // the callback throws inside effMainsChanged, then the exit
};

struct CRow {
    const char* name;
    EMoment moment;
};

const std::vector<CRow>& Rows()
{
    static const std::vector<CRow> rows{
        {"exiting with the editor open before its first frame", EMoment::kEditorBeforeFrame},
        {"exiting with the editor shown", EMoment::kEditorAfterFrame},
        {"exiting with the skin's box up", EMoment::kEditorWithBox},
        {"exiting with the knob's fine-edit box up", EMoment::kEditorWithFineEdit},
        {"exiting while the skin still loads after effEditGetRect's bound", EMoment::kSkinStillLoading},
        {"exiting while another thread waits inside VSTPluginMain", EMoment::kEntryHeld},
        {"exiting from a callback inside VSTPluginMain", EMoment::kExitInEntry},
        {"exiting while another thread is in effClose", EMoment::kClosing},
        {"a callback throwing inside VSTPluginMain, then exiting", EMoment::kThrowInEntry},
        {"a callback throwing inside effMainsChanged, then exiting", EMoment::kThrowInDispatcher},
    };
    return rows;
}

constexpr char kRowVariable[] = "ZORVIK_TEST_EXIT_ROW";
constexpr char kFolderVariable[] = "ZORVIK_TEST_EXIT_FOLDER";
// The prefix of the skin's pictures whose opens the preloaded file system holds.
constexpr char kHeldPrefix[] = "held-";
// Bounds on a hang only, generous for a loaded machine running the sanitized tests: a row that has
// not ended by then hangs, and so does what goes on after the exit.
constexpr auto kRowLimit = std::chrono::seconds(180);
constexpr auto kGoOnLimit = std::chrono::seconds(60);
constexpr char kThrown[] = "the host's own failure";

// What the host's callback does besides answering the version.
enum class ECallback { kAnswer, kHold, kExit, kThrowAtVersion, kThrowAtMidi };
std::atomic<ECallback> g_callback{ECallback::kAnswer};
// The held callback: inside, and let go.
std::atomic<bool> g_inside{false};
std::atomic<bool> g_letGo{false};
// The other thread's call returned.
std::atomic<bool> g_returned{false};

Vst2::VstIntPtr Callback(Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void*, float)
{
    switch (g_callback.load()) {
    case ECallback::kHold:
        if (opcode == Vst2::audioMasterVersion) {
            g_inside.store(true);
            g_inside.notify_all();
            g_letGo.wait(false);
        }
        break;
    case ECallback::kExit:
        if (opcode == Vst2::audioMasterVersion)
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        break;
    case ECallback::kThrowAtVersion:
        if (opcode == Vst2::audioMasterVersion)
            throw std::runtime_error(kThrown);
        break;
    case ECallback::kThrowAtMidi:
        if (opcode == Vst2::audioMasterWantMidi)
            throw std::runtime_error(kThrown);
        break;
    case ECallback::kAnswer: break;
    }
    return opcode == Vst2::audioMasterVersion ? 2400 : 0;
}

Vst2::VstIntPtr Dispatch(Vst2::AEffect* effect, int opcode, int index = 0, Vst2::VstIntPtr value = 0,
                         void* ptr = nullptr, float opt = 0.0f)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

// The host's exit function, run after the module's part of the exit, and what it works on.
std::atomic<EMoment> g_moment{EMoment::kEditorBeforeFrame};
CX11TestHost* g_window = nullptr;
Vst2::AEffect* g_effect = nullptr;
Window g_box = None;

template <typename T>
T Shim(const char* name)
{
    return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
}

bool GoesOnAfterTheExit(const std::function<bool()>& done)
{
    return ZorvikTest::EventuallyTrue(done, kGoOnLimit);
}

// Whether the module's editor thread waits (in poll(), or for good once the exit came) at five
// looks in a row: what it was busy with is done. The exit's very end finalises the display library
// of the process, whose locks a thread inside it would find gone.
bool EditorThreadRests()
{
    int still = 0;
    return ZorvikTest::EventuallyTrue(
        [&still] {
            bool waits = false;
            std::error_code error;
            for (fs::directory_iterator it("/proc/self/task", error), end; it != end; it.increment(error)) {
                std::string name;
                std::getline(std::ifstream(it->path() / "comm"), name);
                std::string call;
                std::ifstream(it->path() / "syscall") >> call;
                waits = waits || (name == "editor" && (call == "7" || call == "202"));
            }
            still = waits ? still + 1 : 0;
            return still >= 5;
        },
        kGoOnLimit);
}

// Has our threads or the host's go on, and waits for what they do; ends the process with 3 when
// that is not done in time.
void AfterTheModulesExit()
{
    if (g_window == nullptr)
        return;
    bool wentOn = true;
    CX11TestHost& window = *g_window;
    switch (g_moment.load()) {
    case EMoment::kEditorBeforeFrame:
        wentOn = EditorThreadRests();
        break;
    case EMoment::kEditorAfterFrame:
        window.MovePointerIn(window.GetEditorWindow(), GainEditorLayout::kKnobCentreX, GainEditorLayout::kKnobCentreY);
        window.Button(1, true);
        window.MovePointerIn(window.GetEditorWindow(), GainEditorLayout::kKnobCentreX,
                             GainEditorLayout::kKnobCentreY - 10);
        window.Button(1, false);
        XSync(window.GetDisplay(), False);
        wentOn = EditorThreadRests();
        break;
    case EMoment::kEditorWithBox:
    case EMoment::kEditorWithFineEdit:
        XSetInputFocus(window.GetDisplay(), g_box, RevertToPointerRoot, CurrentTime);
        window.TypeKey(XK_Return);
        XSync(window.GetDisplay(), False);
        wentOn = EditorThreadRests();
        break;
    case EMoment::kSkinStillLoading: {
        // The held picture loads, the skin goes on to the next one, and its load ends: the
        // editor's size, asked until told, is the skin's own. The editor thread opened no window
        // on the display: it has no connection there, and its timers tick on after the exit.
        Shim<void (*)()>("zorvik_hold_release")();
        const auto opened = Shim<int (*)()>("zorvik_hold_opened");
        wentOn = GoesOnAfterTheExit([opened] { return opened() >= 2; }) && GoesOnAfterTheExit([] {
                     Vst2::ERect* rect = nullptr;
                     return Dispatch(g_effect, Vst2::effEditGetRect, 0, 0, &rect) == 1 && rect != nullptr &&
                            rect->right == GainEditorLayout::kWidth && rect->bottom == GainEditorLayout::kHeight;
                 });
        break;
    }
    case EMoment::kEntryHeld:
    case EMoment::kClosing:
        g_letGo.store(true);
        g_letGo.notify_all();
        wentOn = GoesOnAfterTheExit([] { return g_returned.load(); });
        break;
    default: break;
    }
    if (!wentOn)
        std::_Exit(3);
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

// The module copied into the row's folder with the example beside it, the skin as the row needs it.
std::string CopyModule(const fs::path& folder, EMoment moment)
{
    const fs::path built(ZORVIK_PRODUCT_MODULE);
    const fs::path module = folder / "Exits.so";
    fs::copy_file(built, module);
    const fs::path data = folder / "Exits data";
    fs::copy(built.parent_path() / (built.stem().string() + " data"), data, fs::copy_options::recursive);
    const fs::path skin = data / "Skins" / "default.xml";
    if (moment == EMoment::kEditorWithBox) {
        std::ofstream(skin, std::ios::trunc) << "<not a skin";
    } else if (moment == EMoment::kSkinStillLoading) {
        // Two more pictures at the skin's end, the first one's open held (made under another name:
        // this process's own opens of them are held too).
        for (const char* name : {"held-a.png", "held-b.png"}) {
            fs::copy_file(data / "Skins" / "clip.png", data / "Skins" / "copy.png");
            fs::rename(data / "Skins" / "copy.png", data / "Skins" / name);
        }
        std::string text = ReadText(skin);
        text.insert(text.rfind("</SKIN>"), "<IMAGE id=\"held_a\" image=\"held-a.png\" h_position=\"0\" v_position=\"0\"/>\n"
                                           "<IMAGE id=\"held_b\" image=\"held-b.png\" h_position=\"0\" v_position=\"0\"/>\n");
        std::ofstream(skin, std::ios::trunc) << text;
    }
    return module.string();
}

using Entry = Vst2::AEffect* (*)(Vst2::audioMasterCallback);

// effOpen and a resume at 44.1 kHz, blocks of 64.
void Start(Vst2::AEffect* effect)
{
    Dispatch(effect, Vst2::effOpen);
    Dispatch(effect, Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(effect, Vst2::effSetBlockSize, 0, 64);
    Dispatch(effect, Vst2::effMainsChanged, 0, 1);
}

// The editor opened into the host's window; shown too when asked.
void OpenEditor(Vst2::AEffect* effect, CX11TestHost& window, bool shown)
{
    Vst2::ERect* rect = nullptr;
    EXPECT_EQ(Dispatch(effect, Vst2::effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(Dispatch(effect, Vst2::effEditOpen, 0, 0, window.GetWindowId()), 1);
    if (shown) {
        EXPECT_TRUE(IdleUntil([&] { return window.IsShown(window.GetEditorWindow()); },
                              [effect] { Dispatch(effect, Vst2::effEditIdle); }));
    }
}

// Whether the log tells, in the words given, that the call failed with the callback's exception.
bool LogTellsTheFailure(const fs::path& home, const std::string& failure)
{
    return ZorvikTest::EventuallyTrue(
        [&] {
            const std::string log = ReadText(PluginLog(home));
            return log.find(failure) != std::string::npos && log.find(kThrown) != std::string::npos;
        },
        kGoOnLimit);
}

[[noreturn]] void Exit()
{
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

// One row, in this process.
void RunRow(const CRow& row, const fs::path& folder)
{
    ::setenv("HOME", folder.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const std::string module = CopyModule(folder, row.moment);
    g_moment.store(row.moment);
    // Before the module registers anything: it runs after all of it at the exit.
    std::atexit(&AfterTheModulesExit);
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(loaded, nullptr) << dlerror();
    const auto entry = reinterpret_cast<Entry>(dlsym(loaded, "VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    Vst2::AEffect* effect = entry(&Callback);
    ASSERT_NE(effect, nullptr);
    g_effect = effect;
    Start(effect);
    // Left to the process's end, as a host's window is.
    CX11TestHost& window = *new CX11TestHost(400, 300);
    ASSERT_NE(window.GetDisplay(), nullptr);
    g_window = &window;

    switch (row.moment) {
    case EMoment::kEditorBeforeFrame:
        OpenEditor(effect, window, false);
        break;
    case EMoment::kEditorAfterFrame:
        OpenEditor(effect, window, true);
        break;
    case EMoment::kEditorWithBox:
        OpenEditor(effect, window, false);
        EXPECT_TRUE(IdleUntil([&] { return (g_box = window.FindShownTopLevelWindow([](Window) { return true; })) != None; },
                              [effect] { Dispatch(effect, Vst2::effEditIdle); }))
            << "the skin's box shows";
        break;
    case EMoment::kEditorWithFineEdit:
        OpenEditor(effect, window, true);
        window.DoubleClickIn(window.GetEditorWindow(), GainEditorLayout::kKnobCentreX, GainEditorLayout::kKnobCentreY);
        EXPECT_TRUE(IdleUntil([&] { return (g_box = window.FindShownTopLevelWindow([](Window) { return true; })) != None; },
                              [effect] { Dispatch(effect, Vst2::effEditIdle); }))
            << "the fine-edit box shows";
        break;
    case EMoment::kSkinStillLoading: {
        ASSERT_NE(Shim<int (*)()>("zorvik_hold_waiting"), nullptr) << "the holding file system is not preloaded";
        Vst2::ERect* rect = nullptr;
        EXPECT_EQ(Dispatch(effect, Vst2::effEditGetRect, 0, 0, &rect), 1);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(std::make_pair(static_cast<int>(rect->right), static_cast<int>(rect->bottom)),
                  std::make_pair(480, 240))
            << "answered at the bound, the skin still loading";
        const auto waiting = Shim<int (*)()>("zorvik_hold_waiting");
        EXPECT_TRUE(ZorvikTest::EventuallyTrue([waiting] { return waiting() == 1; }, kGoOnLimit))
            << "the skin's load comes to its held picture";
        break;
    }
    case EMoment::kEntryHeld: {
        g_callback.store(ECallback::kHold);
        std::thread([entry] {
            entry(&Callback);
            g_returned.store(true);
        }).detach();
        g_inside.wait(false);
        break;
    }
    case EMoment::kExitInEntry:
        g_callback.store(ECallback::kExit);
        entry(&Callback);
        ADD_FAILURE() << "the callback's exit returned";
        break;
    case EMoment::kClosing: {
        OpenEditor(effect, window, true);
        Dispatch(effect, Vst2::effEditClose);
        std::thread([effect] {
            g_letGo.wait(false);
            Dispatch(effect, Vst2::effMainsChanged, 0, 0);
            Dispatch(effect, Vst2::effClose);
            g_returned.store(true);
        }).detach();
        break;
    }
    case EMoment::kThrowInEntry: {
        g_callback.store(ECallback::kThrowAtVersion);
        try {
            EXPECT_EQ(entry(&Callback), nullptr);
        } catch (const std::exception&) {
            ADD_FAILURE() << "the exception crossed VSTPluginMain";
        }
        EXPECT_TRUE(LogTellsTheFailure(folder, "The host's call VSTPluginMain")) << ReadText(PluginLog(folder));
        break;
    }
    case EMoment::kThrowInDispatcher: {
        g_callback.store(ECallback::kThrowAtMidi);
        Dispatch(effect, Vst2::effMainsChanged, 0, 0);
        try {
            EXPECT_EQ(Dispatch(effect, Vst2::effMainsChanged, 0, 1), 0);
        } catch (const std::exception&) {
            ADD_FAILURE() << "the exception crossed the dispatcher";
        }
        // The call of the host that threw is fenced itself: the rest of the dispatcher's call ran.
        EXPECT_TRUE(LogTellsTheFailure(folder, "A call of the host (opcode " +
                                                   std::to_string(Vst2::audioMasterWantMidi) + ")"))
            << ReadText(PluginLog(folder));
        break;
    }
    }
    Exit();
}

struct CRunning {
    std::size_t row;
    pid_t process;
    fs::path folder;
    Clock::time_point started;
};

TEST(HostExits, AtAnyMomentTheProcessEndsInTimeAndNothingOfOursRunsIntoWhatTheExitDestroyed)
{
    if (const char* index = std::getenv(kRowVariable)) {
        RunRow(Rows().at(std::stoul(index)), std::getenv(kFolderVariable));
        return;
    }
    Zorvik::Tests::TempFolder folder;
    const auto start = [&folder](std::size_t index) {
        const fs::path home = folder.GetPath() / std::to_string(index);
        fs::create_directories(home);
        std::vector<std::string> variables{std::string(kRowVariable) + "=" + std::to_string(index),
                                           std::string(kFolderVariable) + "=" + home.string(),
                                           std::string("ZORVIK_HOLD_OPENS=") + kHeldPrefix,
                                           "LD_PRELOAD=" + ZorvikTest::PreloadWith(ZORVIK_STALL_SHIM)};
        // The threads the exit leaves going, and what only they hold, are never joined or freed.
        for (const auto& [name, option] : {std::pair{"ASAN_OPTIONS", "detect_leaks=0"},
                                           std::pair{"TSAN_OPTIONS", "report_thread_leaks=0"}}) {
            const char* given = std::getenv(name);
            variables.push_back(std::string(name) + "=" + (given != nullptr ? std::string(given) + ":" : "") + option);
        }
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "HostExits.AtAnyMomentTheProcessEndsInTimeAndNothingOfOursRunsIntoWhatTheExitDestroyed",
            std::move(variables), (home / "output.txt").string());
        EXPECT_GT(process, 0) << Rows()[index].name;
        return CRunning{index, process, home, Clock::now()};
    };
    // One at a time: a row looks for its box among the display's windows.
    constexpr std::size_t kAtOnce = 1;
    std::vector<CRunning> running;
    std::size_t next = 0;
    while (next < Rows().size() || !running.empty()) {
        while (next < Rows().size() && running.size() < kAtOnce)
            running.push_back(start(next++));
        for (auto it = running.begin(); it != running.end();) {
            const CRow& row = Rows()[it->row];
            int status = 0;
            const pid_t ended = it->process > 0 ? ::waitpid(it->process, &status, WNOHANG) : it->process;
            if (ended == 0 && Clock::now() - it->started < kRowLimit) {
                ++it;
                continue;
            }
            if (ended == 0) {
                ::kill(it->process, SIGKILL);
                ::waitpid(it->process, &status, 0);
                ADD_FAILURE() << row.name << ": the host hangs\n" << ReadText(it->folder / "output.txt").substr(0, 6000);
            } else {
                EXPECT_TRUE(ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << row.name << ": the host " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
                    << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
                    << ReadText(it->folder / "output.txt").substr(0, 6000);
            }
            it = running.erase(it);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace HostExitsTests
