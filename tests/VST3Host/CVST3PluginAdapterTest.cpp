/*
 * Loads the test bundle through CVST3PluginAdapter and checks the adapter's whole life: load
 * checks, refusals, product information, controller choice, processing, state and unloading.
 * CVST3TestBehaviour switches how the test plug-in behaves and gives back what the plug-in
 * counted, so flags are set before the step they should affect and the counts are read after it.
 * Tests of unloading destroy the adapter first and then ask whether the library is still in the
 * process. Failures are compared by their reason text as well as by the null adapter.
 */
#include "VST3HostBlock.h"
#include "VST3TestBundle.h"

#include "AllocationCounter.h"

#include "../Serialization/StreamFixtures.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/PluginHost/CPluginLoadCheck.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3AudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3HostApplication.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VST3Host/VST3Module.h"
#include "Zorvik/Audio/VST3Host/VST3Strings.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Zorvik::Audio::VST3Host::CVST3PluginAdapter;
using Zorvik::Serialization::CMemDataObject;

TEST(VST3PluginAdapter, ABundleOrItsLibraryLoadsAndUnloadsWithTheAdapter)
{
    // A plug-in can be named by its bundle folder or by the shared library itself; both must give
    // the same product information and both must unload the same library.
    for (const std::string& path : {GetTestVst3Bundle(), std::string(GetTestVst3Path())}) {
        SCOPED_TRACE(path);
        std::string reason;
        auto adapter = std::unique_ptr<CVST3PluginAdapter>(
            CVST3PluginAdapter::LoadPlugin(path.c_str(), GetTestVst3ClassID(TestVst3Full), &reason));
        ASSERT_NE(adapter, nullptr) << reason;
        EXPECT_TRUE(IsLibraryLoaded(GetTestVst3Path()));
        EXPECT_STREQ(adapter->GetProductInfo().GetName(), "TestVst3");
        EXPECT_EQ(adapter->GetProductInfo().GetCategory(), 4) << "Fx|Dynamics";
        EXPECT_STREQ(adapter->GetProductInfo().GetManufacturer(), "Zorvik Tests");
        EXPECT_STREQ(adapter->GetProductInfo().GetVersion(), "1.0.0");
        EXPECT_EQ(adapter->GetAudioProcessor().GetParams().GetCount(), 5);
        // The adapter keeps the module loaded, so it has to go before the library can be expected
        // to be gone.
        adapter.reset();
        EXPECT_FALSE(IsLibraryLoaded(GetTestVst3Path()));
    }
}

TEST(VST3PluginAdapter, BundlesThatCannotComeUpAreRefusedWithTheirReasonAndLeaveNothingLoaded)
{
    Zorvik::Tests::TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("Empty.vst3/Contents"));
    // An empty library marks the cases in which there is no library to look for afterwards. The
    // others get as far as a real library, which must be unloaded again when its factory, its
    // entry or the class asked for fails.
    const struct {
        std::string path;
        Steinberg::FUID classID;
        const char* reason;
        std::string library;
    } cases[] = {
        {folder.PathOf("Empty.vst3"), GetTestVst3ClassID(0), "no library for this machine", ""},
        {folder.PathOf("Missing.so"), GetTestVst3ClassID(0), "No such file or directory", ""},
        {folder.PathOf("Missing.vst3"), GetTestVst3ClassID(0), "No such file or directory", ""},
        {folder.WriteFile("Text.so", "not a library"), GetTestVst3ClassID(0), "cannot be loaded", ""},
        {GetTestVst3Bundle("TestVst3NoFactory"), GetTestVst3ClassID(0), "no plug-in factory",
         GetTestVst3Bundle("TestVst3NoFactory") + "/Contents/x86_64-linux/TestVst3NoFactory.so"},
        {GetTestVst3Bundle("TestVst3EntryFails"), GetTestVst3ClassID(0), "refused to start",
         GetTestVst3Bundle("TestVst3EntryFails") + "/Contents/x86_64-linux/TestVst3EntryFails.so"},
        {GetTestVst3Bundle(), Steinberg::FUID(1u, 2u, 3u, 4u), "no plug-in of this class", GetTestVst3Path()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        std::string reason;
        EXPECT_EQ(CVST3PluginAdapter::LoadPlugin(test.path.c_str(), test.classID, &reason), nullptr);
        // The reason is searched for a part of its text, since the rest may hold paths or the
        // system's own words.
        EXPECT_NE(reason.find(test.reason), std::string::npos) << reason;
        if (!test.library.empty()) {
            EXPECT_FALSE(IsLibraryLoaded(test.library));
        }
    }
}

TEST(VST3PluginAdapter, TheLoadCheckRefusesBeforeTheModuleIsLoaded)
{
    using namespace Zorvik::Audio::VST3Host;
    // The load check is shared by the whole process, so the one in place is kept and put back;
    // otherwise the refusing one would stay for the tests that follow.
    const VST3LoadCheck previous = GetVST3LoadCheck();
    // This check refuses without looking at the path. The bundle itself is good, so a null adapter
    // with exactly this reason can come from the check alone.
    SetVST3LoadCheck([](const char*, const Steinberg::TUID, std::string& reason) {
        reason = "checked: bad";
        return false;
    });
    std::string reason;
    EXPECT_EQ(LoadTestVst3(TestVst3Full, &reason), nullptr);
    SetVST3LoadCheck(previous);
    EXPECT_EQ(reason, "checked: bad");
    EXPECT_FALSE(IsLibraryLoaded(GetTestVst3Path()));
}

// Through the process's plug-in load check, whose helper tries each bundle in a child first.
TEST(VST3PluginAdapter, BundlesThatCrashOrRefuseInTheLoadChecksChildAreNeverLoadedHere)
{
    using Zorvik::Audio::PluginHost::CPluginLoadCheck;
    using Zorvik::Audio::PluginHost::SetPluginLoadCheck;
    EXPECT_EQ(Zorvik::Audio::VST3Host::GetVST3LoadCheck(), &Zorvik::Audio::VST3Host::PassesPluginLoadCheck);
    Zorvik::Tests::TempFolder folder;
    // Takes the check away again as the test ends, so later tests in this process load without the
    // helper. It is declared after the folder and therefore destroyed before it, which lets the
    // check go before the folder holding its verdicts.
    struct CCheckInUse {
        explicit CCheckInUse(const std::string& verdicts)
        {
            // Ample time for a load in the helper on a loaded machine.
            SetPluginLoadCheck(
                std::make_shared<CPluginLoadCheck>(ZORVIK_PLUGIN_CHECK, verdicts, std::chrono::seconds(60)));
        }
        ~CCheckInUse() { SetPluginLoadCheck(nullptr); }
    } inUse(folder.PathOf("verdicts.txt"));
    const std::string crashes = GetTestVst3Bundle("TestVst3InitializeCrashes");
    const std::string crashesLibrary = crashes + "/Contents/x86_64-linux/TestVst3InitializeCrashes.so";
    const struct {
        std::string path;
        Steinberg::FUID classID;
        const char* reason; // "": loads
        std::string library;
    } cases[] = {
        {GetTestVst3Bundle(), GetTestVst3ClassID(TestVst3Full), "", GetTestVst3Path()},
        {crashes, GetTestVst3ClassID(TestVst3Full), "crashed while loading (signal 11)", crashesLibrary},
        {GetTestVst3Bundle("TestVst3EntryFails"), GetTestVst3ClassID(0), "The module refused to start (ModuleEntry).",
         GetTestVst3Bundle("TestVst3EntryFails") + "/Contents/x86_64-linux/TestVst3EntryFails.so"},
        {GetTestVst3Bundle(), Steinberg::FUID(1u, 2u, 3u, 4u), "The module has no plug-in of this class.",
         GetTestVst3Path()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        std::string reason;
        auto adapter = std::unique_ptr<CVST3PluginAdapter>(
            CVST3PluginAdapter::LoadPlugin(test.path.c_str(), test.classID, &reason));
        // An empty expected reason means that the load must succeed; the reason string then has to
        // stay empty too, as the next line compares it whole.
        EXPECT_EQ(adapter != nullptr, test.reason[0] == '\0') << reason;
        EXPECT_EQ(reason, test.reason);
        adapter.reset();
        EXPECT_FALSE(IsLibraryLoaded(test.library));
    }
    // Listing the classes needs the module and its factory but initialises no plug-in, so the
    // bundle that crashes in initialize can still be listed in this process.
    EXPECT_EQ(CVST3PluginAdapter::ListAudioModuleClasses(crashes.c_str()).size(), 3u)
        << "its module alone comes up; only its plug-in crashes";
}

TEST(VST3PluginAdapter, ProductInformationFollowsTheFactoryAndTheSubCategories)
{
    // The factory's basic class information has a name but no subcategories, so without the second
    // factory interface "Fx|Reverb" gives 13, while "Fx|Reverb|Stereo" read through it gives 9. An
    // unknown part after "Fx" gives 0, and a text with neither "Fx" nor "Instrument" gives 14, as
    // an empty one does.
    const struct {
        int flags;
        const char* subCategories;
        int category;
    } cases[] = {
        {TestVst3NoFactory2, "Fx|Reverb", 13}, // named from getClassInfo, vendor from getFactoryInfo
        {0, "Fx|Reverb|Stereo", 9},
        {0, "Instrument|Synth", 1},
        {0, "Fx|Foo", 0},
        {0, "Spatial", 14},
        {0, "", 14},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.subCategories);
        CVST3TestBehaviour behaviour;
        behaviour.Set(test.flags, test.subCategories);
        auto adapter = LoadTestVst3();
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->GetProductInfo().GetCategory(), test.category);
        EXPECT_STREQ(adapter->GetProductInfo().GetName(), "TestVst3");
        EXPECT_STREQ(adapter->GetProductInfo().GetManufacturer(), "Zorvik Tests");
        EXPECT_STREQ(adapter->GetProductInfo().GetCopyright(), "Zorvik Tests");
    }
}

TEST(VST3PluginAdapter, ComponentAndControllerAreInitialisedAndTerminatedOnceEach)
{
    // A component that is its own controller makes no separate object, so controllersMade is 0
    // there, yet initialize and terminate must still be counted once. A second call through the
    // controller interface would show as 2.
    const struct {
        int flags;
        int controllersMade;
        int controllerInitializes;
    } cases[] = {
        {0, 1, 1},
        {TestVst3SelfControlled, 0, 1}, // the component initialises its own controller
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.flags);
        CVST3TestBehaviour behaviour;
        behaviour.Set(test.flags);
        auto adapter = LoadTestVst3();
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->GetAudioProcessor().GetParams().GetCount(), 5);
        adapter.reset();
        // Read after the adapter is gone, because the terminate counts and controllersAlive are
        // settled by its destruction.
        const TestVst3Lifecycle life = behaviour.GetLifecycle();
        EXPECT_EQ(life.componentInitializes, 1);
        EXPECT_EQ(life.componentTerminates, 1);
        EXPECT_EQ(life.controllersMade, test.controllersMade);
        EXPECT_EQ(life.controllerInitializes, test.controllerInitializes);
        EXPECT_EQ(life.controllerTerminates, 1);
        EXPECT_EQ(life.controllersAlive, 0);
        EXPECT_EQ(life.controllerSetComponentStates, 1) << "the component's state reached the controller";
    }
}

// A component that throws as it is terminated, let go from a thread of the host's: the thread
// returns, and the ends after it are still made (the controller and
// the component released), so nothing of the plug-in is left behind.
TEST(VST3PluginAdapter, AComponentThatThrowsAsItEndsLeavesTheCallersThreadRunningAndIsReleased)
{
    CVST3TestBehaviour behaviour;
    behaviour.Set(TestVst3TerminateThrows);
    // What the thread shares with the test. The flag is written after the reset, so it stays false
    // if the thread is ended inside it; pthread_join orders that write before the test's read, so
    // a plain bool is enough.
    struct CLetGo {
        std::unique_ptr<CVST3PluginAdapter> adapter;
        bool returned = false;
    } letGo{LoadTestVst3(), false};
    ASSERT_NE(letGo.adapter, nullptr);
    pthread_t host;
    // pthread_create takes a plain function pointer, so the lambda captures nothing and gets its
    // data through the void pointer.
    ASSERT_EQ(pthread_create(&host, nullptr, [](void* data) -> void* {
                  auto* running = static_cast<CLetGo*>(data);
                  running->adapter.reset();
                  running->returned = true;
                  return nullptr;
              }, &letGo), 0);
    pthread_join(host, nullptr);
    EXPECT_TRUE(letGo.returned) << "the host's thread ended in the let-go";
    const TestVst3Lifecycle life = behaviour.GetLifecycle();
    EXPECT_EQ(life.componentTerminates, 1);
    EXPECT_EQ(life.controllerTerminates, 1);
    EXPECT_EQ(life.controllersAlive, 0);
}

TEST(VST3PluginAdapter, AControllerThatFailsGivesWayToTheFirstControllerClassThatInitialises)
{
    CVST3TestBehaviour behaviour;
    behaviour.Set(TestVst3MonoControllerFails);
    auto adapter = LoadTestVst3(TestVst3Mono);
    ASSERT_NE(adapter, nullptr);
    TestVst3Lifecycle life = behaviour.GetLifecycle();
    // Two were made and one is alive, so the controller that failed to initialise has already been
    // released and not kept beside its replacement.
    EXPECT_EQ(life.controllersMade, 2) << "its own, then the module's first, and no more";
    EXPECT_EQ(life.controllersAlive, 1);
    EXPECT_EQ(adapter->GetAudioProcessor().GetParams().GetCount(), 5) << "the first class's parameters";
    adapter.reset();
    EXPECT_EQ(behaviour.GetLifecycle().controllersAlive, 0);
}

TEST(VST3PluginAdapter, AnEditorOnlyForAViewThatEmbedsInAnXWindow)
{
    // The headless driver stands in for the platform while editors are asked for, so the test
    // needs no display.
    Platform::Headless::CHeadlessDriver driver;
    CVST3TestBehaviour behaviour;
    // Each adapter is a temporary that dies at the end of its statement, so the editor pointer is
    // compared with null and not kept.
    EXPECT_NE(LoadTestVst3()->GetEditor(), nullptr);
    behaviour.Set(TestVst3NoX11View);
    EXPECT_EQ(LoadTestVst3()->GetEditor(), nullptr);
    EXPECT_EQ(LoadTestVst3(TestVst3Mono)->GetEditor(), nullptr) << "no view at all";
}

TEST(VST3PluginAdapter, TheHostIsNamed)
{
    CVST3HostApplication host;
    Steinberg::Vst::String128 name {};
    EXPECT_EQ(host.getName(name), Steinberg::kResultOk);
    EXPECT_EQ(Zorvik::Audio::VST3Host::FromString128(name), "Tarnwick's VST3 Host");
}

TEST(VST3PluginAdapter, StateCarriesBothChunksAndTheBypass)
{
    CVST3TestBehaviour behaviour;
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    // The states are set after the load, so the chunks must be read from the plug-in at the time
    // of saving: 5 from the component and 6 from the controller.
    behaviour.SetStates(5, 6);
    adapter->GetAudioProcessor().SetBypass(true);
    CMemDataObject state;
    EXPECT_TRUE(adapter->SerializeTo(state));
    int version = 0;
    EXPECT_TRUE(state.ReadInt32("version", &version));
    EXPECT_EQ(version, 1);
    EXPECT_TRUE(state.HasValue("controllerChunk"));

    // Everything saved is changed first, so 5, 6 and the bypass can come back from the stream
    // alone.
    behaviour.SetStates(0, 0);
    adapter->GetAudioProcessor().SetBypass(false);
    EXPECT_TRUE(adapter->DeSerializeFrom(state));
    EXPECT_TRUE(adapter->GetAudioProcessor().IsBypassed());
    const TestVst3Lifecycle life = behaviour.GetLifecycle();
    EXPECT_EQ(life.componentValue, 5);
    EXPECT_EQ(life.controllerValue, 6);
}

// A plug-in that throws in its blocks is fenced there: the block is silent, the plug-in is
// called no more (its blocks stay silent without allocating), and the failure names the call.
TEST(VST3PluginAdapter, APluginThatThrowsInABlockIsSilentAndCalledNoMore)
{
    CVST3TestBehaviour behaviour;
    behaviour.Set(TestVst3ProcessThrows);
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    auto& processor = adapter->GetAudioProcessor();
    processor.Setup(44100.0, Zorvik::Audio::Plugin::CAudioProcessSetup {});
    // Two channels in, two out and 64 samples; the checks below look at one sample of an output
    // channel.
    CVST3HostBlock block(2, 2, 64);
    processor.Process(block.Data());
    EXPECT_EQ(block.Out(1, 10), 0.0f);
    EXPECT_EQ(adapter->GetFailure().Describe(),
              "its IAudioProcessor::process threw an exception: the test plug-in's own failure");

    CVST3HostBlock again(2, 2, 64);
    {
        // The counter covers the call alone, as the block is built before its scope opens. A
        // failed plug-in is still asked for blocks on the audio thread, where an allocation could
        // stall the sound.
        const Zorvik::Tests::AllocationCounter allocations;
        processor.Process(again.Data());
        EXPECT_EQ(allocations.GetCount(), 0);
    }
    EXPECT_EQ(again.Out(0, 10), 0.0f);
    CMemDataObject state;
    EXPECT_FALSE(adapter->SerializeTo(state)) << "a failed plug-in gives no state";
}

TEST(VST3PluginAdapter, AFailingControllerStateStillSavesTheComponent)
{
    CVST3TestBehaviour behaviour;
    behaviour.Set(TestVst3ControllerStateFails);
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    CMemDataObject state;
    // A controller without state is no failure of the save: the stream then lacks the controller's
    // chunk and nothing else.
    EXPECT_TRUE(adapter->SerializeTo(state));
    EXPECT_TRUE(state.HasValue("version"));
    EXPECT_TRUE(state.HasValue("bypassed"));
    EXPECT_TRUE(state.HasValue("chunk"));
    EXPECT_FALSE(state.HasValue("controllerChunk"));
}

TEST(VST3PluginAdapter, AnEmptyChunkCountsAsReadAndAMissingOneOnlyInIncrementalStreams)
{
    CVST3TestBehaviour behaviour;
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    CMemDataObject state;
    // Written by hand to hold a valid version and bypass but no chunk. The full stream is refused
    // for that, while an incremental view of the same values passes, since there a missing value
    // means no change.
    state.WriteInt32("version", 1);
    state.WriteBool("bypassed", false);
    EXPECT_FALSE(adapter->DeSerializeFrom(state)) << "no chunk";
    EXPECT_TRUE(adapter->DeSerializeFrom(ZorvikTest::IncrementalView(state)));
    // A chunk of zero bytes is present, so the read succeeds, but there is nothing to give to the
    // component. The count of 0 below covers all three reads.
    state.WriteData("chunk", "", 0);
    EXPECT_TRUE(adapter->DeSerializeFrom(state));
    EXPECT_EQ(behaviour.GetLifecycle().componentSetStates, 0) << "the component is left untouched";
}

TEST(VST3PluginAdapter, ListsTheAudioClassesInFactoryOrder)
{
    const auto classes = CVST3PluginAdapter::ListAudioModuleClasses(GetTestVst3Bundle().c_str());
    ASSERT_EQ(classes.size(), 3u);
    const char* names[] = {"TestVst3", "TestVst3 Mono", "TestVst3 Many"};
    // The index is both the place in the list and the test class number, so a list sorted by name
    // or ID would have to match the factory's order to pass.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(classes[i].first, GetTestVst3ClassID(i));
        EXPECT_EQ(classes[i].second, names[i]);
    }
    EXPECT_FALSE(IsLibraryLoaded(GetTestVst3Path()));
    Zorvik::Tests::TempFolder folder;
    // A file that is no library gives an empty list, so callers need not expect an exception.
    EXPECT_TRUE(CVST3PluginAdapter::ListAudioModuleClasses(folder.WriteFile("Text.so", "text").c_str()).empty());
}

} // namespace
