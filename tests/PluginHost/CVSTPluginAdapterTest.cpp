/*
 * Follows a plug-in from loading to release: entry points, product description, shell contents,
 * programs, saved state, and the order of the requests that let it go. A test fills the module's
 * settings, loads an adapter and compares the adapter's answers with the module's log. The module
 * object outlives the adapter, so the log can still be read after the plug-in has been released.
 * Several tests depend on the position of a request in that log and not just on its presence.
 */
#include "TestVst2Module.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"
#include "Zorvik/Audio/VSTHost/VSTHostCallback.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace PluginHostTests;
namespace Vst2 = Platform::Vst2;
using Zorvik::Audio::VSTHost::EnumerateVSTShellPlugins;
using Zorvik::Audio::VSTHost::CVSTPluginAdapter;
using Zorvik::Serialization::CMemDataObject;

// The module calls back for sample rate and block size while its entry point still runs, before
// there is an adapter to ask. The host then has to answer with defaults, 44100 and 512. After
// that, effOpen has to be the first request.
TEST(CVSTPluginAdapter, LoadsThroughEitherEntryPointAndDescribesThePlugin)
{
    for (const char* variant : {"TestVst2", "TestVst2MainOnly"}) {
        SCOPED_TRACE(variant);
        CTestVst2Module module(variant);
        ASSERT_TRUE(module.IsOpen());
        auto plugin = module.Load();
        ASSERT_NE(plugin, nullptr);
        const auto& product = plugin->GetProductInfo();
        EXPECT_STREQ(product.GetName(), "Test Plug");
        EXPECT_STREQ(product.GetManufacturer(), "Test Maker");
        EXPECT_STREQ(product.GetComment(), "Test Product");
        EXPECT_EQ(product.GetCategory(), 0);
        EXPECT_EQ(plugin->GetEditor(), nullptr);
        EXPECT_EQ(module.Log().opcodes[0], Vst2::effOpen) << "the first request";
        EXPECT_EQ(module.Log().sampleRateAtEntry, 44100) << "no adapter yet";
        EXPECT_EQ(module.Log().blockSizeAtEntry, 512);
    }
}

// The synth flag wins over the category answer, so {2, 1} gives 1. Without it the plug-in's number
// is translated into the host's own numbering: 3 and 4 stay, while 6 becomes 9 and 11 becomes 12.
// An empty name is replaced by the module's file name without its extension.
TEST(CVSTPluginAdapter, WithoutANameTheModulesFileNameAndTheCategoryFromTheAnswerAndTheSynthFlag)
{
    struct Case {
        int category;
        int synth;
        int expected;
    };
    const Case cases[] = {{2, 1, 1}, {1, 1, 1}, {0, 0, 13}, {3, 0, 3}, {4, 0, 4}, {6, 0, 9}, {11, 0, 12}, {5, 0, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << ", synth " << c.synth);
        CTestVst2Module module("TestVst2");
        module.Config().category = c.category;
        module.Config().isSynth = c.synth;
        module.Config().emptyName = 1;
        auto plugin = module.Load();
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->GetProductInfo().GetCategory(), c.expected);
        EXPECT_STREQ(plugin->GetProductInfo().GetName(), "TestVst2");
    }
}

// The name is shortened to 255 characters instead of being refused. Comparing whole strings checks
// the length as well as the text.
TEST(CVSTPluginAdapter, ATextPastItsSizeIsCut)
{
    CTestVst2Module module("TestVst2");
    module.Config().longName = 1;
    auto plugin = module.Load();
    EXPECT_EQ(std::string(plugin->GetProductInfo().GetName()), std::string(255, 'x'));
}

// A shell answers with pairs of ID and name, an empty shell with none, and an ordinary module with
// itself under ID 0. A path that cannot be opened gives an empty list, not an error.
TEST(CVSTPluginAdapter, ShellsListTheirSubPluginsAndLoadOneByItsID)
{
    using List = std::vector<std::pair<int, std::string>>;
    CTestVst2Module shell("TestVst2Shell");
    EXPECT_EQ(EnumerateVSTShellPlugins(shell.GetPath()),
              (List{{1001, "Shell Part 1001"}, {1002, "Shell Part 1002"}, {1003, "Shell Part 1003"}}));
    CTestVst2Module empty("TestVst2EmptyShell");
    EXPECT_EQ(EnumerateVSTShellPlugins(empty.GetPath()), List{});
    CTestVst2Module plain("TestVst2");
    EXPECT_EQ(EnumerateVSTShellPlugins(plain.GetPath()), (List{{0, "Test Plug"}}));
    EXPECT_EQ(plain.CountOpcode(Vst2::effClose), 1) << "the listing closes what it opened";
    EXPECT_TRUE(EnumerateVSTShellPlugins("/nonexistent/module.so").empty());

    // 1234 is not among the listed parts, which shows that the ID is handed on as given. The
    // module asks for it inside its entry point, so it must be available during the load, and it
    // goes back to 0 afterwards.
    auto part = shell.Load(1234);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(shell.Log().currentIdAtEntry, 1234) << "asked inside the entry point";
    EXPECT_EQ(Zorvik::Audio::VSTHost::VSTHostCallback(nullptr, Vst2::audioMasterCurrentId, 0, 0, nullptr, 0.0f), 0)
        << "asked later";
}

// The three programs have the indices 0 to 2, and loading one sends its index with effSetProgram.
TEST(CVSTPluginAdapter, ProgramsLoadOnlyWithinTheirCount)
{
    CTestVst2Module module("TestVst2");
    auto plugin = module.Load();
    auto& presets = plugin->GetPresets();
    ASSERT_EQ(presets.GetCount(), 3);
    EXPECT_STREQ(presets.GetAt(1)->GetName(), "Program 1");
    EXPECT_TRUE(presets.GetAt(2)->Load());
    EXPECT_EQ(module.LastValueOf(Vst2::effSetProgram), 2);
    // Built by hand, since the plug-in's own list ends at index 2. The load must fail before any
    // request goes out, so the count stays the same.
    Zorvik::Audio::VSTHost::CVSTPreset past(plugin->GetEffect(), 3);
    const int before = module.CountOpcode(Vst2::effSetProgram);
    EXPECT_FALSE(past.Load());
    EXPECT_EQ(module.CountOpcode(Vst2::effSetProgram), before);
}

TEST(CVSTPluginAdapter, AResumedPluginIsSuspendedBeforeItCloses)
{
    CTestVst2Module module("TestVst2");
    auto plugin = module.Load();
    // Setup leaves the plug-in resumed, which is the state its release has to undo.
    plugin->GetAudioProcessor().Setup(48000.0, {});
    plugin.reset();
    const TestVst2Log& log = module.Log();
    ASSERT_GE(log.opcodeCount, 2);
    // Read from the end of the log: effClose is last, and just before it comes effMainsChanged
    // with the value 0, which suspends.
    EXPECT_EQ(log.opcodes[log.opcodeCount - 1], Vst2::effClose);
    EXPECT_EQ(log.opcodes[log.opcodeCount - 2], Vst2::effMainsChanged);
    EXPECT_EQ(log.values[log.opcodeCount - 2], 0);
}

// A plug-in that fails in the requests that let it go, its editor open and it resumed: one that
// ends the thread there ends a thread of the slot's own, and one that throws is fenced, so the
// thread of the host's that lets the plug-in go returns from it either way. After a throw the
// plug-in is still closed; after a thread's end it is called no more.
TEST(CVSTPluginAdapter, APluginThatFailsAsItIsLetGoLeavesTheCallersThreadRunning)
{
    // The closes field counts effClose requests that reached the module. It is 0 when the thread
    // ended in an earlier request, because the plug-in is then called no more, and 1 when effClose
    // itself ended the thread, since that request had already arrived.
    struct Case {
        const char* shows;
        int opcode;
        bool endsThread;
        const char* described;
        int closes;
    };
    const Case cases[] = {
        {"ends the thread in effEditClose", Vst2::effEditClose, true,
         "its dispatcher (effEditClose, opcode 15) ended the thread it was called on", 0},
        {"ends the thread as it suspends", Vst2::effMainsChanged, true,
         "its dispatcher (effMainsChanged, opcode 12) ended the thread it was called on", 0},
        {"ends the thread in effClose", Vst2::effClose, true,
         "its dispatcher (effClose, opcode 1) ended the thread it was called on", 1},
        {"throws in effEditClose", Vst2::effEditClose, false,
         "its dispatcher (effEditClose, opcode 15) threw an exception: the test plug-in's own failure, as told", 1},
        {"throws as it suspends", Vst2::effMainsChanged, false,
         "its dispatcher (effMainsChanged, opcode 12) threw an exception: the test plug-in's own failure, as told", 1},
        {"throws in effClose", Vst2::effClose, false,
         "its dispatcher (effClose, opcode 1) threw an exception: the test plug-in's own failure, as told", 1},
    };
    Platform::Headless::CHeadlessDriver driver;
    const Platform::HWND window = driver.CreateHostWindow(0, 0, 640, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        CTestVst2Module module("TestVst2FailsAsTold");
        module.Config().hasEditor = 1;
        module.Config().editorWidthBefore = module.Config().editorWidthAfter = 300;
        module.Config().editorHeightBefore = module.Config().editorHeightAfter = 200;
        // Written before the load, but the chosen requests have to fail during the release;
        // loading, setup and opening the editor below must still succeed.
        module.Config().failOpcode = c.opcode;
        module.Config().failEndsThread = c.endsThread ? 1 : 0;
        // Shared with the thread through a pointer. The returned flag is set after the release, so
        // it stays false if the thread is ended inside it.
        struct CLetGo {
            std::unique_ptr<CVSTPluginAdapter> plugin;
            std::shared_ptr<Zorvik::Audio::VSTHost::CVSTEffectFailure> failure;
            bool returned = false;
        } letGo{module.Load(), nullptr, false};
        ASSERT_NE(letGo.plugin, nullptr);
        // Resumes the plug-in, and the next line opens its editor, so that the release has to send
        // all three requests that the cases make fail.
        letGo.plugin->GetAudioProcessor().Setup(48000.0, {});
        ASSERT_TRUE(letGo.plugin->GetEditor()->Open(window));
        // The record outlives the adapter: the plug-in's effect keeps it while somebody holds it.
        letGo.failure = Zorvik::Audio::VSTHost::AttachEffectFailure(letGo.plugin->GetEffect(), "");
        pthread_t host;
        // A separate thread plays the host's part: if the plug-in did end it, the test itself
        // would go on and report the missing return.
        ASSERT_EQ(pthread_create(&host, nullptr, [](void* data) -> void* {
                      auto* running = static_cast<CLetGo*>(data);
                      running->plugin.reset();
                      running->returned = true;
                      return nullptr;
                  }, &letGo), 0);
        // The join has to come before the checks, as it makes the other thread's writes to letGo
        // visible here.
        pthread_join(host, nullptr);
        EXPECT_TRUE(letGo.returned) << "the host's thread ended in the let-go";
        EXPECT_EQ(letGo.failure->Describe(), c.described);
        EXPECT_EQ(letGo.failure->EndedThread(), c.endsThread);
        EXPECT_EQ(module.CountOpcode(Vst2::effClose), c.closes);
    }
    // The window served all cases and is destroyed after the last plug-in has let go of it.
    Platform::DestroyWindow(window);
}

// A state is accepted only for the plug-in whose unique ID it carries. Version 2 holds a bank
// chunk, passed with index 0, and also selects the stored program; version 1 holds a program
// chunk, passed with index 1, and sends no effSetProgram.
TEST(CVSTPluginAdapter, ChunkStatesRestoreByBankOrProgramChunkAndRefuseAnotherPlugin)
{
    CTestVst2Module module("TestVst2Chunks");
    auto plugin = module.Load();
    CMemDataObject state;
    ASSERT_TRUE(plugin->SerializeTo(state));
    int version = 0;
    ASSERT_TRUE(state.ReadInt32("version", &version));
    EXPECT_EQ(version, 2);

    struct Case {
        const char* shows;
        int version;
        int uniqueID;
        bool read;
        int chunkIndex;
    };
    const Case cases[] = {
        {"this adapter's state: a bank chunk", 2, 0x54737432, true, 0},
        {"a version-1 state: a program chunk", 1, 0x54737432, true, 1},
        {"another plug-in's state", 2, 1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        CMemDataObject stored;
        stored.WriteInt32("version", c.version);
        stored.WriteBool("bypassed", false);
        stored.WriteInt32("uniqueID", c.uniqueID);
        // Six bytes are the five letters and the terminating zero.
        stored.WriteData("chunk", "chunk", 6);
        stored.WriteInt32("programNumber", 2);
        // Neither 0 nor 1, so a value of -1 afterwards proves that the refused state sent no chunk
        // to the plug-in.
        module.Log().setChunkIndex = -1;
        // The log keeps growing over the cases, so the check uses the difference.
        const int programs = module.CountOpcode(Vst2::effSetProgram);
        EXPECT_EQ(plugin->DeSerializeFrom(stored), c.read);
        EXPECT_EQ(module.Log().setChunkIndex, c.chunkIndex);
        EXPECT_EQ(module.CountOpcode(Vst2::effSetProgram) - programs, c.read && c.version == 2 ? 1 : 0);
    }
}

// A plug-in without chunks is saved by its parameter values, together with the host's bypass
// state.
TEST(CVSTPluginAdapter, WithoutChunksTheParametersAndTheBypassTravel)
{
    CTestVst2Module module("TestVst2");
    auto source = module.Load();
    source->GetAudioProcessor().SetParamValue(1, 0.25);
    source->GetAudioProcessor().SetBypass(true);
    CMemDataObject state;
    ASSERT_TRUE(source->SerializeTo(state));
    // The first plug-in is gone before the second loads, so the values have to come back through
    // the stored state and not from a live instance.
    source.reset();

    auto restored = module.Load();
    ASSERT_TRUE(restored->DeSerializeFrom(state));
    EXPECT_TRUE(restored->GetAudioProcessor().IsBypassed());
    // 0.25 is exact in a float, so the trip through the plug-in's float parameters costs no
    // precision.
    EXPECT_FLOAT_EQ(static_cast<float>(restored->GetAudioProcessor().GetParams().GetAt(1)->GetValue()), 0.25f);
}

} // namespace
