// The hosting example, as a host loads it, its slot restored from the user's default preset or
// from the host's chunk with a plug-in that fails in our calls: one whose dispatcher throws (every
// call but effOpen), one that ends the calling thread in effGetParamName, one that loads whole and
// throws later, as its state is saved. The plug-in leaves its slot (the later one while the
// instance runs on, without a load of the slot), plugin.log names it and the call once, the slot's
// record keeps the state it was given, and the instance and the host go on. A plug-in that ends
// the host's thread ends that thread only, as it asked, and the restore with it: an instance being
// made is not made, nothing of it is freed twice, and the host makes its next instance; an
// instance being restored lives on and takes the next state whole. Each row runs in a process of
// its own, with a home of its own.
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace HostedPluginFailsInProductTests {

namespace Vst2 = Platform::Vst2;
namespace fs = std::filesystem;
using ZorvikTest::CPlainHost;

constexpr char kRowVariable[] = "ZORVIK_TEST_HOSTED_FAILS_ROW";
constexpr char kHomeVariable[] = "ZORVIK_TEST_HOSTED_FAILS_HOME";
constexpr int kFrames = 64;
constexpr auto kHostLimit = std::chrono::seconds(120);

struct CRow {
    const char* name;
    const char* plugin;  // the test plug-in's variant
    bool fromDefault;    // the user's default preset, else the host's chunk
    const char* told;    // what plugin.log says of the failure
};

const CRow kRows[] = {
    {"throws, default preset", "TestVst2Throws", true, "threw an exception: the test plug-in's own failure"},
    {"throws, host's chunk", "TestVst2Throws", false, "threw an exception: the test plug-in's own failure"},
    {"ends the thread, default preset", "TestVst2EndsThread", true,
     "its dispatcher (effGetParamName, opcode 8) ended the thread it was called on"},
    {"ends the thread, host's chunk", "TestVst2EndsThread", false,
     "its dispatcher (effGetParamName, opcode 8) ended the thread it was called on"},
    {"fails after its load, default preset", "TestVst2FailsLater", true,
     "its dispatcher (effGetProgramName, opcode 5) threw an exception: the test plug-in's own failure, after its load"},
    {"fails after its load, host's chunk", "TestVst2FailsLater", false,
     "its dispatcher (effGetProgramName, opcode 5) threw an exception: the test plug-in's own failure, after its load"},
};

// The example's slot holding the plug-in, with a state of its own and its first parameter mapped
// to the example's knob, as the product saves it.
std::string MakeSession(const std::string& plugin)
{
    const std::string path = std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + plugin;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Preset version=\"4\" progName=\"Default Settings\">"
           "<inputParams count=\"2\" p0=\"0\" p1=\"-1\"/>"
           "<GUI version=\"1\" useDefault=\"0\" skinFile=\"%FACTORY_SKINS_PATH%/default.xml\" skinZoom=\"1\">"
           "<skin version=\"2\"><state version=\"5\"><properties pCount=\"2\"><p0 name=\"dsp.input_property0\">"
           "<value isNull=\"0\" type=\"{37B3E375-2258-4189-8507-350088B68F4C}\">"
           "<Y29udGVudHszN0IzRTM3NS0yMjU4LTQxODktODUwNy0zNTAwODhCNjhGNEN9 type=\"vst\" path=\"" + path +
           "\" pluginID=\"1416852530\" savedState=\"1\" pluginName=\"" + plugin + "\">"
           "<ioMap inputsCount=\"-1\" outputsCount=\"-1\" muteUnusedChannels=\"0\"/>"
           "<plugin1416852530 version=\"2\" bypassed=\"0\" uniqueID=\"1416852530\" p0=\"0.25\" p1=\"0.5\""
           " p2=\"0.5\" p3=\"0.5\" programNumber=\"0\" programName=\"Mine\"/>"
           "</Y29udGVudHszN0IzRTM3NS0yMjU4LTQxODktODUwNy0zNTAwODhCNjhGNEN9></value></p0>"
           "<p1 name=\"slot_map\"><value isNull=\"0\" type=\"{D0A22DA4-83B1-4dd4-A037-7509D066EE26}\">"
           "<Y29udGVudHtEMEEyMkRBNC04M0IxLTRkZDQtQTAzNy03NTA5RDA2NkVFMjZ9><map mCount=\"1\">"
           "<m0 pluginPropIndex=\"0\" paramIndex=\"0\"/></map>"
           "</Y29udGVudHtEMEEyMkRBNC04M0IxLTRkZDQtQTAzNy03NTA5RDA2NkVFMjZ9></value></p1>"
           "</properties></state></skin></GUI></Preset>";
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

// The host, in this process (a new one, with its own home).
void RunHost(const fs::path& home, const CRow& row)
{
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const fs::path folder = home / "module";
    fs::create_directories(folder);
    const std::string module = (folder / "Hosted.so").string();
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    fs::copy(ZORVIK_HOSTED_EXAMPLE, folder / "Hosted data", fs::copy_options::recursive);
    const std::string session = MakeSession(row.plugin);
    const fs::path presets = UserFolder(home) / "ZorvikHostedPlugin" / "Presets";
    fs::create_directories(presets);
    if (row.fromDefault)
        std::ofstream(presets / "Default.preset") << session;
    const bool endsThread = std::string(row.plugin) == "TestVst2EndsThread";
    const bool failsLater = std::string(row.plugin) == "TestVst2FailsLater";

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
    // The instance lives: it plays, and its state keeps the slot's plug-in and the state it was
    // given. Where the thread ended, the restore ended with it: the instance takes the next one whole.
    EXPECT_TRUE(host.Play(4, kFrames));
    const std::string kept = endsThread ? "TestVst2" : row.plugin;
    if (endsThread) {
        const std::string whole = MakeSession(kept);
        host.effect->dispatcher(host.effect, Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(whole.size() + 1),
                                const_cast<char*>(whole.c_str()), 0.0f);
    }
    std::string chunk = TakeChunk(host.effect);
    if (failsLater) {
        // The save it failed in kept its last whole state. The slot lets it go on its own, while
        // the instance runs: its record names it as the session did, no longer as it names itself.
        EXPECT_NE(chunk.find("p0=\"0.25\""), std::string::npos) << chunk;
        EXPECT_TRUE(ZorvikTest::EventuallyTrue([&] {
            chunk = TakeChunk(host.effect);
            return chunk.find("pluginName=\"" + kept + "\"") != std::string::npos;
        }, std::chrono::seconds(20))) << "the plug-in stays in its slot\n" << chunk;
    }
    EXPECT_NE(chunk.find("/" + kept + "\""), std::string::npos) << chunk;
    EXPECT_NE(chunk.find("p0=\"0.25\""), std::string::npos) << chunk;
    EXPECT_TRUE(host.Play(4, kFrames));
    host.Close();
    host.Unload();
    const std::string log = ReadText(UserFolder(home) / "Logs" / "plugin.log");
    EXPECT_NE(log.find(std::string("The hosted plug-in ") + row.plugin + " failed: "), std::string::npos) << log;
    EXPECT_NE(log.find(row.told), std::string::npos) << log;
    EXPECT_EQ(CountOf(log, std::string("The hosted plug-in ") + row.plugin + " failed: "), 1u) << log;
}

TEST(HostedPluginFailsInProduct, ThePluginLeavesItsSlotAndTheInstanceAndTheHostGoOn)
{
    if (const char* rowName = std::getenv(kRowVariable)) {
        for (const CRow& row : kRows)
            if (row.name == std::string(rowName))
                RunHost(std::getenv(kHomeVariable), row);
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    for (const CRow& row : kRows) {
        SCOPED_TRACE(row.name);
        Zorvik::Tests::TempFolder folder;
        const fs::path home = folder.GetPath() / "home";
        fs::create_directories(home);
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "HostedPluginFailsInProduct.ThePluginLeavesItsSlotAndTheInstanceAndTheHostGoOn",
            {std::string(kRowVariable) + "=" + row.name, std::string(kHomeVariable) + "=" + home.string()},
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

} // namespace HostedPluginFailsInProductTests
