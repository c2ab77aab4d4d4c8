// The hosting example, as a host loads it, its slot restored from the user's default preset or
// from the host's chunk with a plug-in that fails in our calls: a VST 2 plug-in whose dispatcher
// throws (every call but effOpen) or ends the calling thread in effGetParamName, a VST 3 plug-in
// whose component throws in setState or whose controller ends the calling thread in
// getParameterInfo, and plug-ins of both kinds that load whole and throw later, as their state is
// saved. The plug-in leaves its slot (the later ones while the instance runs on, without a load of
// the slot), plugin.log names it and the call once, the slot's record keeps the state it was
// given, and the instance and the host go on. A plug-in that ends the host's thread ends that
// thread only, as it asked, and the restore with it: an instance being made is not made, nothing
// of it is freed twice, and the host makes its next instance; an instance being restored lives on
// and takes the next state whole. A plug-in that saves its state as a chunk now, given the
// parameters an earlier version saved, stays with them set, and plugin.log says why its state is
// not whole. Whatever failed, a session saved and reopened keeps the slot and its mapping. A
// plug-in restored whole that fails in the calls that let it go,
// as the host closes the instance (it ends the thread or throws as it is suspended or closed, or
// as its component is terminated), leaves the host running: the host's close returns, the host
// exits as it would, and plugin.log tells the failure once. Each row runs in a process of its
// own, with a home of its own.
#include "Plugins/TestVst2/TestVst2Control.h"
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace HostedPluginFailsInProductTests {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using ZorvikTest::CPlainHost;

constexpr char kRowVariable[] = "ZORVIK_TEST_HOSTED_FAILS_ROW";
constexpr char kHomeVariable[] = "ZORVIK_TEST_HOSTED_FAILS_HOME";
constexpr int kFrames = 64;
constexpr auto kHostLimit = std::chrono::seconds(120);

// How the plug-in fails: it throws as the slot restores it, ends the thread there, throws later,
// once restored, as the host saves its session, or takes the state it is given only in part.
enum class EFailure { kThrows, kEndsThread, kThrowsOnSave, kTakesPart };

struct CRow {
    const char* name;
    const char* plugin; // the test plug-in's variant
    bool vst3;
    bool fromDefault; // the user's default preset, else the host's chunk
    EFailure failure;
    const char* told; // what plugin.log says of the failure
};

constexpr char kVst2Throws[] = "threw an exception: the test plug-in's own failure";
constexpr char kVst2EndsThread[] = "its dispatcher (effGetParamName, opcode 8) ended the thread it was called on";
constexpr char kVst3Throws[] = "its IComponent::setState threw an exception: the test plug-in's own failure";
constexpr char kVst3EndsThread[] = "its IEditController::getParameterInfo ended the thread it was called on";
constexpr char kVst2ThrowsOnSave[] =
    "its dispatcher (effGetProgramName, opcode 5) threw an exception: the test plug-in's own failure, after its load";
constexpr char kVst2ChunkThrowsOnSave[] =
    "its dispatcher (effGetChunk, opcode 23) threw an exception: the test plug-in's own failure, after its load";
constexpr char kVst2TakesPart[] = "The hosted plug-in Test Plug took only part of its stored settings: The plug-in "
                                  "now saves its settings as a whole";
constexpr char kVst3ThrowsOnSave[] =
    "its state (IComponent::getState, IEditController::getState) threw an exception: the test plug-in's own failure";

constexpr EFailure kThrows = EFailure::kThrows;
constexpr EFailure kEndsThread = EFailure::kEndsThread;
constexpr EFailure kThrowsOnSave = EFailure::kThrowsOnSave;
constexpr EFailure kTakesPart = EFailure::kTakesPart;

const CRow kRows[] = {
    {"throws, default preset", "TestVst2Throws", false, true, kThrows, kVst2Throws},
    {"throws, host's chunk", "TestVst2Throws", false, false, kThrows, kVst2Throws},
    {"ends the thread, default preset", "TestVst2EndsThread", false, true, kEndsThread, kVst2EndsThread},
    {"ends the thread, host's chunk", "TestVst2EndsThread", false, false, kEndsThread, kVst2EndsThread},
    {"fails after its load, default preset", "TestVst2FailsLater", false, true, kThrowsOnSave, kVst2ThrowsOnSave},
    {"fails after its load, host's chunk", "TestVst2FailsLater", false, false, kThrowsOnSave, kVst2ThrowsOnSave},
    {"saves chunks now, default preset", "TestVst2Chunks", false, true, kTakesPart, kVst2TakesPart},
    {"saves chunks now, host's chunk", "TestVst2Chunks", false, false, kTakesPart, kVst2TakesPart},
    {"saves chunks now and fails in effGetChunk", "TestVst2ChunksFailLater", false, false, kThrowsOnSave,
     kVst2ChunkThrowsOnSave},
    {"VST 3 throws, default preset", "TestVst3Throws", true, true, kThrows, kVst3Throws},
    {"VST 3 throws, host's chunk", "TestVst3Throws", true, false, kThrows, kVst3Throws},
    {"VST 3 ends the thread, default preset", "TestVst3EndsThread", true, true, kEndsThread, kVst3EndsThread},
    {"VST 3 ends the thread, host's chunk", "TestVst3EndsThread", true, false, kEndsThread, kVst3EndsThread},
    {"VST 3 fails after its load, default preset", "TestVst3ThrowsOnSave", true, true, kThrowsOnSave, kVst3ThrowsOnSave},
    {"VST 3 fails after its load, host's chunk", "TestVst3ThrowsOnSave", true, false, kThrowsOnSave, kVst3ThrowsOnSave},
};

// The slot's record as the product writes it, with a state of the plug-in's own: for VST 2 its
// first parameter at 0.25, for VST 3 its component's state 5 (and its gain at 0.25).
std::string MakeRecord(const CRow& row, const std::string& plugin)
{
    if (!row.vst3)
        return "<Y29udGVudHszN0IzRTM3NS0yMjU4LTQxODktODUwNy0zNTAwODhCNjhGNEN9 type=\"vst\" path=\""
               + std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + plugin + "\" pluginID=\"1416852530\" savedState=\"1\""
               " pluginName=\"" + plugin + "\"><ioMap inputsCount=\"-1\" outputsCount=\"-1\" muteUnusedChannels=\"0\"/>"
               "<plugin1416852530 version=\"2\" bypassed=\"0\" uniqueID=\"1416852530\" p0=\"0.25\" p1=\"0.5\""
               " p2=\"0.5\" p3=\"0.5\" programNumber=\"0\" programName=\"Mine\"/>"
               "</Y29udGVudHszN0IzRTM3NS0yMjU4LTQxODktODUwNy0zNTAwODhCNjhGNEN9>";
    return "<Y29udGVudHtGM0UyMDIyRC1BMjg1LTRGNjgtOUQ5QS05QkQwMUMzQzE0Nzl9 type=\"vst3\" path=\""
           + std::string(ZORVIK_TEST_VST3_FOLDER) + "/" + plugin + "\" pluginID=\"7E57A000565354334845524500000001\""
           " savedState=\"1\" pluginName=\"TestVst3\"><ioMap inputsCount=\"-1\" outputsCount=\"-1\""
           " muteUnusedChannels=\"0\"/><plugin7E57A000565354334845524500000001 version=\"1\" bypassed=\"0\""
           " chunk=\"BQAAAA==\" controllerChunk=\"BgAAAA==\"><params count=\"1\" id0=\"100\" value0=\"0.25\"/>"
           "</plugin7E57A000565354334845524500000001></Y29udGVudHtGM0UyMDIyRC1BMjg1LTRGNjgtOUQ5QS05QkQwMUMzQzE0Nzl9>";
}

// What of that state the host's chunk shows: a plug-in that took it in part saves its own.
const char* StateMark(const CRow& row)
{
    if (row.failure == EFailure::kTakesPart)
        return "chunk=\"Y2h1bmsA\"";
    return row.vst3 ? "chunk=\"BQAAAA==\"" : "p0=\"0.25\"";
}

// The example's knob mapped to the slot's first parameter, as the session holds it.
constexpr char kMapping[] = "<m0 pluginPropIndex=\"0\" paramIndex=\"0\"/>";

// The example's slot holding the plug-in, with its first parameter mapped to the example's knob,
// as the product saves it.
std::string MakeSession(const CRow& row, const std::string& plugin)
{
    const char* type = row.vst3 ? "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}" : "{37B3E375-2258-4189-8507-350088B68F4C}";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Preset version=\"4\" progName=\"Default Settings\">"
           "<inputParams count=\"2\" p0=\"0\" p1=\"-1\"/>"
           "<GUI version=\"1\" useDefault=\"0\" skinFile=\"%FACTORY_SKINS_PATH%/default.xml\" skinZoom=\"1\">"
           "<skin version=\"2\"><state version=\"5\"><properties pCount=\"2\"><p0 name=\"dsp.input_property0\">"
           "<value isNull=\"0\" type=\"" + std::string(type) + "\">" + MakeRecord(row, plugin) + "</value></p0>"
           "<p1 name=\"slot_map\"><value isNull=\"0\" type=\"{D0A22DA4-83B1-4dd4-A037-7509D066EE26}\">"
           "<Y29udGVudHtEMEEyMkRBNC04M0IxLTRkZDQtQTAzNy03NTA5RDA2NkVFMjZ9><map mCount=\"1\">"
           + std::string(kMapping) + "</map>"
           "</Y29udGVudHtEMEEyMkRBNC04M0IxLTRkZDQtQTAzNy03NTA5RDA2NkVFMjZ9></value></p1>"
           "</properties></state></skin></GUI></Preset>";
}

// The library of the plug-in's module.
std::string ModuleLibrary(const CRow& row)
{
    if (!row.vst3)
        return std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + row.plugin + ".so";
    return std::string(ZORVIK_TEST_VST3_FOLDER) + "/" + row.plugin + ".vst3/Contents/x86_64-linux/" + row.plugin + ".so";
}

bool IsLibraryLoaded(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

fs::path UserFolder(const fs::path& home)
{
    return home / "Documents" / "Zorvik" / "Zorvik Examples";
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs the call on a thread of the host's own, as a host's worker would; whether it returned
// (false: the thread ended inside it).
template <typename Call>
bool ReturnsOnHostThread(Call call)
{
    struct CJob {
        Call call;
        bool returned = false;
    } job{call};
    pthread_t thread;
    if (pthread_create(&thread, nullptr, [](void* data) -> void* {
            auto* running = static_cast<CJob*>(data);
            running->call();
            running->returned = true;
            return nullptr;
        }, &job) != 0)
        return true;
    pthread_join(thread, nullptr);
    return job.returned;
}

// The parameters the host set on the test plug-in, through the control its module offers.
int CountParameterSets(const std::string& library)
{
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return -1;
    auto get = reinterpret_cast<TestVst2GetControl>(::dlsym(handle, "TestVst2_GetControl"));
    const int count = get != nullptr ? get()->log->setParameterCalls : -1;
    ::dlclose(handle);
    return count;
}

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string TakeChunk(Vst2::AEffect* effect)
{
    void* data = nullptr;
    const auto size = effect->dispatcher(effect, Vst2::effGetChunk, 0, 0, &data, 0.0f);
    return size > 0 && data != nullptr ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : "";
}

// The example installed in the home, which becomes this process's: the module's path.
std::string InstallExample(const fs::path& home)
{
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const fs::path folder = home / "module";
    fs::create_directories(folder);
    const std::string module = (folder / "Hosted.so").string();
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    fs::copy(ZORVIK_HOSTED_EXAMPLE, folder / "Hosted data", fs::copy_options::recursive);
    return module;
}

void GiveChunk(Vst2::AEffect* effect, const std::string& chunk)
{
    effect->dispatcher(effect, Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(chunk.size() + 1),
                       const_cast<char*>(chunk.c_str()), 0.0f);
}

// The host, in this process (a new one, with its own home).
void RunHost(const fs::path& home, const CRow& row)
{
    const std::string module = InstallExample(home);
    const std::string session = MakeSession(row, row.plugin);
    const fs::path presets = UserFolder(home) / "ZorvikHostedPlugin" / "Presets";
    fs::create_directories(presets);
    if (row.fromDefault)
        std::ofstream(presets / "Default.preset") << session;
    const bool endsThread = row.failure == EFailure::kEndsThread;

    CPlainHost host;
    if (endsThread && row.fromDefault) {
        // The instance is made on the thread the plug-in ends: that thread ends, as the plug-in
        // asked, and no instance is made for it.
        EXPECT_FALSE(ReturnsOnHostThread([&] { host.Load(module); }));
        EXPECT_EQ(host.effect, nullptr);
        // The host goes on: without the default preset, its next instance is whole.
        fs::remove(presets / "Default.preset");
        host.effect = host.MakeEffect();
    } else {
        ASSERT_TRUE(host.Load(module)) << dlerror();
    }
    ASSERT_NE(host.effect, nullptr);
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, kFrames);
    if (!row.fromDefault) {
        const auto restore = [&] {
            host.effect->dispatcher(host.effect, Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(session.size() + 1),
                                    const_cast<char*>(session.c_str()), 0.0f);
        };
        if (endsThread)
            EXPECT_FALSE(ReturnsOnHostThread(restore)) << "the thread ended in the host's call";
        else
            restore();
    }
    if (row.failure == EFailure::kThrowsOnSave) {
        // Restored whole, the plug-in fails as the host saves: that save holds the slot's plug-in
        // with its last whole state, and the slot lets the plug-in go on its own, while the
        // instance runs.
        EXPECT_TRUE(IsLibraryLoaded(ModuleLibrary(row))) << "the plug-in was not restored";
        const std::string saved = TakeChunk(host.effect);
        EXPECT_NE(saved.find("/" + std::string(row.plugin) + "\""), std::string::npos) << saved;
        EXPECT_NE(saved.find(StateMark(row)), std::string::npos) << saved;
        EXPECT_TRUE(ZorvikTest::EventuallyTrue([&] { return !IsLibraryLoaded(ModuleLibrary(row)); },
                                               std::chrono::seconds(20)))
            << "the plug-in stays in its slot";
    }
    // The plug-in that threw left its slot, and its module went with it. One that ended a thread
    // keeps its module: the thread's exit may still run code of it. One that took its state in
    // part stays, with the parameters it was given set.
    const bool stays = row.failure == EFailure::kTakesPart;
    if (!endsThread) {
        EXPECT_EQ(IsLibraryLoaded(ModuleLibrary(row)), stays) << "the plug-in is held, or not";
    }
    if (stays) {
        EXPECT_GT(CountParameterSets(ModuleLibrary(row)), 0) << "the record's parameters were set";
    }
    // The instance lives: it plays, and its state keeps the slot's plug-in, the state it was
    // given and the mapping. Where the thread ended, the restore ended with it: the instance takes
    // the next one whole.
    EXPECT_TRUE(host.Play(4, kFrames));
    const std::string kept = endsThread ? (row.vst3 ? "TestVst3" : "TestVst2") : row.plugin;
    if (endsThread)
        GiveChunk(host.effect, MakeSession(row, kept));
    const std::string chunk = TakeChunk(host.effect);
    EXPECT_NE(chunk.find("/" + kept + "\""), std::string::npos) << chunk;
    EXPECT_NE(chunk.find(StateMark(row)), std::string::npos) << chunk;
    EXPECT_NE(chunk.find(kMapping), std::string::npos) << chunk;
    EXPECT_TRUE(host.Play(4, kFrames));
    host.Close();

    // The session saved then, reopened in a new instance (without the default preset), keeps
    // the slot, its state and its mapping. A plug-in that fails there again is told again, once;
    // one that took its state in part saved its own, which it takes whole.
    fs::remove(presets / "Default.preset");
    host.effect = host.MakeEffect();
    ASSERT_NE(host.effect, nullptr);
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, kFrames);
    GiveChunk(host.effect, chunk);
    const std::string reopened = TakeChunk(host.effect);
    EXPECT_NE(reopened.find("/" + kept + "\""), std::string::npos) << reopened;
    EXPECT_NE(reopened.find(StateMark(row)), std::string::npos) << reopened;
    EXPECT_NE(reopened.find(kMapping), std::string::npos) << reopened;
    host.Close();
    host.Unload();
    const std::string log = ReadText(UserFolder(home) / "Logs" / "plugin.log");
    const std::size_t times = endsThread || stays ? 1 : 2;
    EXPECT_NE(log.find(row.told), std::string::npos) << log;
    EXPECT_EQ(CountOf(log, stays ? std::string(row.told) : std::string("The hosted plug-in ") + row.plugin + " failed: "),
              times) << log;
}

// A plug-in that fails as the host closes the instance.
struct CEndRow {
    const char* name;
    const char* plugin;
    bool vst3;
    int opcode; // TestVst2FailsAsTold's request to fail in
    bool endsThread;
    const char* told;
};

const CEndRow kEndRows[] = {
    {"ends the thread in effClose", "TestVst2FailsAsTold", false, Vst2::effClose, true,
     "its dispatcher (effClose, opcode 1) ended the thread it was called on"},
    {"throws in effClose", "TestVst2FailsAsTold", false, Vst2::effClose, false,
     "its dispatcher (effClose, opcode 1) threw an exception: the test plug-in's own failure, as told"},
    {"ends the thread as it suspends", "TestVst2FailsAsTold", false, Vst2::effMainsChanged, true,
     "its dispatcher (effMainsChanged, opcode 12) ended the thread it was called on"},
    {"throws as it suspends", "TestVst2FailsAsTold", false, Vst2::effMainsChanged, false,
     "its dispatcher (effMainsChanged, opcode 12) threw an exception: the test plug-in's own failure, as told"},
    {"VST 3 ends the thread as it terminates", "TestVst3EndsAsItEnds", true, -1, true,
     "its IComponent::terminate ended the thread it was called on"},
    {"VST 3 throws as it terminates", "TestVst3ThrowsAsItEnds", true, -1, false,
     "its IComponent::terminate threw an exception: the test plug-in's own failure, as it ends"},
};

// The host, in this process (a new one, with its own home): the slot restored from the host's
// chunk, the instance played and closed.
void RunClosingHost(const fs::path& home, const CEndRow& row)
{
    const std::string module = InstallExample(home);
    const CRow slot{row.name, row.plugin, row.vst3, false, EFailure::kThrows, row.told};
    const std::string library = ModuleLibrary(slot);
    // The VST 2 plug-in learns where to fail before the slot loads it: the same module, opened
    // here first.
    void* plugin = nullptr;
    TestVst2Control* control = nullptr;
    if (!row.vst3) {
        plugin = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(plugin, nullptr) << dlerror();
        control = reinterpret_cast<TestVst2GetControl>(::dlsym(plugin, "TestVst2_GetControl"))();
        control->config->failOpcode = row.opcode;
        control->config->failEndsThread = row.endsThread ? 1 : 0;
    }

    CPlainHost host;
    ASSERT_TRUE(host.Load(module)) << dlerror();
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, kFrames);
    const std::string session = MakeSession(slot, row.plugin);
    GiveChunk(host.effect, session);
    // Held here too, the VST 2 module shows its load in its own log.
    EXPECT_TRUE(control != nullptr ? control->log->opcodeCount > 0 : IsLibraryLoaded(library))
        << "the plug-in was not restored";
    EXPECT_TRUE(host.Play(4, kFrames));
    // The slot lets its plug-in go within the host's close, on the host's thread.
    host.Close();
    host.Unload();
    // Told as the plug-in goes, after the instance's own lines: the log's writer, which holds
    // the module, may still be writing it.
    const fs::path logFile = UserFolder(home) / "Logs" / "plugin.log";
    const std::string line = std::string("The hosted plug-in ") + row.plugin + " failed: " + row.told;
    EXPECT_TRUE(ZorvikTest::EventuallyTrue([&] { return ReadText(logFile).find(line) != std::string::npos; },
                                           std::chrono::seconds(20)))
        << ReadText(logFile);
    const std::string log = ReadText(logFile);
    EXPECT_EQ(CountOf(log, std::string("The hosted plug-in ") + row.plugin + " failed: "), 1u) << log;
    if (plugin != nullptr)
        ::dlclose(plugin);
}

// Runs the test's rows each in a process of its own, with a home of its own: the row's name goes
// to the process in kRowVariable.
template <class Row, std::size_t count>
void RunRowsInProcesses(const Row (&rows)[count], const char* test, bool (*endsThread)(const Row&))
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Zorvik::Tests::TempFolder folder;
        const fs::path home = folder.GetPath() / "home";
        fs::create_directories(home);
        std::vector<std::string> variables{std::string(kRowVariable) + "=" + row.name,
                                           std::string(kHomeVariable) + "=" + home.string()};
        if (endsThread(row)) {
            // A plug-in that ended the thread is left as it is, with what it made: the leak check
            // looks past what was made in the plug-in's code, and at all of ours.
            const fs::path suppressions = home / "leaks.txt";
            std::ofstream(suppressions) << "leak:" << row.plugin << "\n";
            const char* given = std::getenv("LSAN_OPTIONS");
            variables.push_back("LSAN_OPTIONS=" + (given != nullptr ? std::string(given) + ":" : std::string())
                                + "suppressions=" + suppressions.string());
        }
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(test, std::move(variables),
                                                                   (home / "output.txt").string());
        ASSERT_GT(process, 0);
        int status = 0;
        if (!Zorvik::Tests::AwaitTestProcess(process, kHostLimit, status)) {
            ADD_FAILURE() << "the host hangs\n" << ReadText(home / "output.txt").substr(0, 4000);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the host " << (WIFSIGNALED(status) ? "died by signal " : "ended with status ")
            << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
            << ReadText(home / "output.txt").substr(0, 8000);
    }
}

TEST(HostedPluginFailsInProduct, ThePluginLeavesItsSlotAndTheInstanceAndTheHostGoOn)
{
    if (const char* rowName = std::getenv(kRowVariable)) {
        for (const CRow& row : kRows)
            if (row.name == std::string(rowName))
                RunHost(std::getenv(kHomeVariable), row);
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    RunRowsInProcesses(kRows, "HostedPluginFailsInProduct.ThePluginLeavesItsSlotAndTheInstanceAndTheHostGoOn",
                       +[](const CRow& row) { return row.failure == EFailure::kEndsThread; });
}

TEST(HostedPluginFailsInProduct, APluginThatFailsAsTheHostClosesLeavesTheHostRunning)
{
    if (const char* rowName = std::getenv(kRowVariable)) {
        for (const CEndRow& row : kEndRows)
            if (row.name == std::string(rowName))
                RunClosingHost(std::getenv(kHomeVariable), row);
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    RunRowsInProcesses(kEndRows, "HostedPluginFailsInProduct.APluginThatFailsAsTheHostClosesLeavesTheHostRunning",
                       +[](const CEndRow& row) { return row.endsThread; });
}

} // namespace HostedPluginFailsInProductTests
