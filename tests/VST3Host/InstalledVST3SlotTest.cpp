#include "VST3HostBlock.h"

#include "../Serialization/StreamFixtures.h"

#include "Zorvik/Audio/DSP/IAudioInit.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/IIOConfiguration.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "TempFolder.h"
#include "RunTestInNewProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>


namespace {

using Zorvik::Audio::VST3Host::CVST3PluginAdapter;
using Zorvik::Audio::VST3Host::CVST3PluginPropertyValue;

constexpr const char* kZamCompBundle = "/usr/lib/vst3/ZamComp.vst3";
constexpr const char* kStateVariable = "ZORVIK_VST3_SLOT_STATE";

CVST3PluginAdapter& HeldAdapter(CVST3PluginPropertyValue& slot)
{
    return *static_cast<CVST3PluginAdapter*>(slot.GetPlugin()->GetItem());
}

// Runs one test of this program in a new process with the variable set; its exit status.
int RunInNewProcess(const char* test, const std::string& value)
{
    return Zorvik::Tests::RunTestInNewProcess(test, {std::string(kStateVariable) + "=" + value});
}

TEST(InstalledVST3Slot, ZamCompLoadsAsItDescribesItself)
{
    if (!std::filesystem::exists(kZamCompBundle))
        GTEST_SKIP() << "ZamComp.vst3 is not installed";
    const auto classes = CVST3PluginAdapter::ListAudioModuleClasses(kZamCompBundle);
    ASSERT_EQ(classes.size(), 1u);
    const auto start = std::chrono::steady_clock::now();
    std::string reason;
    std::unique_ptr<CVST3PluginAdapter> adapter(
        CVST3PluginAdapter::LoadPlugin(kZamCompBundle, classes[0].first, &reason));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_NE(adapter, nullptr) << reason;
    std::printf("ZamComp.vst3 load: %.1f ms\n", std::chrono::duration<double, std::milli>(elapsed).count());
    EXPECT_EQ(adapter->GetProductInfo().GetCategory(), 4) << "Fx|Dynamics|Mono";
    EXPECT_EQ(adapter->GetPresets().GetCount(), 0) << "no IUnitInfo";
    EXPECT_EQ(adapter->GetController()->getParameterCount(), 13);
}

// The second half of the test below, in its own process.
TEST(InstalledVST3Slot, ZamCompSlotRestoredFromAFile)
{
    const char* file = std::getenv(kStateVariable);
    if (file == nullptr)
        GTEST_SKIP() << "run by ZamCompStateSurvivesANewProcess";
    Zorvik::Serialization::CXmlDataObject xml("State", 0);
    ASSERT_TRUE(xml.LoadFromFile(file));
    CVST3PluginPropertyValue slot;
    ASSERT_TRUE(slot.DeSerializeFrom(xml));
    ASSERT_NE(slot.GetPlugin(), nullptr);
    // The plug-in's state as restored is the state it was saved with.
    void* before = nullptr;
    void* after = nullptr;
    std::size_t beforeSize = 0;
    std::size_t afterSize = 0;
    ZorvikTest::FnReader saved([&](const Zorvik::Serialization::IReadDataStream& stream) {
        return stream.ReadData("chunk", &before, &beforeSize);
    });
    ASSERT_TRUE(xml.ReadObject("plugin2046504473616C63504D435A00000000", saved));
    Zorvik::Serialization::CMemDataObject restored;
    ASSERT_TRUE(HeldAdapter(slot).SerializeTo(restored));
    ASSERT_TRUE(restored.ReadData("chunk", &after, &afterSize));
    std::unique_ptr<char[]> ownedBefore(static_cast<char*>(before));
    std::unique_ptr<char[]> ownedAfter(static_cast<char*>(after));
    EXPECT_EQ(std::string(ownedBefore.get(), beforeSize), std::string(ownedAfter.get(), afterSize));
}

TEST(InstalledVST3Slot, ZamCompStateSurvivesANewProcess)
{
    if (!std::filesystem::exists(kZamCompBundle) || std::getenv(kStateVariable) != nullptr)
        GTEST_SKIP() << "ZamComp.vst3 is not installed";
    Zorvik::Tests::TempFolder folder;
    const std::string file = folder.PathOf("state.xml");
    {
        const auto classes = CVST3PluginAdapter::ListAudioModuleClasses(kZamCompBundle);
        ASSERT_FALSE(classes.empty());
        CVST3PluginPropertyValue slot;
        ASSERT_TRUE(slot.LoadPlugin(kZamCompBundle, classes[0].first)) << slot.GetLoadError();
        slot.InitAudio({44100.0, 512, 1, 1, 1, 1});
        Zorvik::Audio::Plugin::IAudioProcessor& processor = HeldAdapter(slot).GetAudioProcessor();
        processor.SetBypass(true);
        CVST3HostBlock block(processor.GetIOConfiguration().GetInputs().GetCount(),
                             processor.GetIOConfiguration().GetOutputs().GetCount(), 512);
        processor.StartProcessing();
        processor.Process(block.Data());
        processor.StopProcessing();
        Zorvik::Serialization::CXmlDataObject xml("State", 0);
        ASSERT_TRUE(slot.SerializeTo(xml));
        ASSERT_TRUE(xml.SaveToFile(file.c_str()));
    }
    EXPECT_EQ(RunInNewProcess("InstalledVST3Slot.ZamCompSlotRestoredFromAFile", file), 0);
}

// A parameter set through the slot (as the host's automation, learning and mapping do) and
// saved at once, before any block or the idle flush, is in the record: a slot read from it has
// it in its controller and in its component.
TEST(InstalledVST3Slot, AParameterSetRightBeforeSavingIsInTheRecord)
{
    if (!std::filesystem::exists(kZamCompBundle))
        GTEST_SKIP() << "ZamComp.vst3 is not installed";
    const auto classes = CVST3PluginAdapter::ListAudioModuleClasses(kZamCompBundle);
    ASSERT_FALSE(classes.empty());
    for (const bool audioSetUp : {true, false}) {
        SCOPED_TRACE(audioSetUp ? "audio set up" : "no audio set up");
        CVST3PluginPropertyValue slot;
        ASSERT_TRUE(slot.LoadPlugin(kZamCompBundle, classes[0].first)) << slot.GetLoadError();
        if (audioSetUp)
            slot.InitAudio({44100.0, 512, 1, 1, 1, 1});
        auto& params = HeldAdapter(slot).GetAudioProcessor().GetParams();
        ASSERT_GT(params.GetCount(), 3);
        auto* threshold = params.GetAt(3);
        const double before = threshold->GetValue();
        const auto& info = threshold->GetInfo();
        const double wanted = info.GetMin() + 0.25 * (info.GetMax() - info.GetMin());
        threshold->BeginCapture();
        threshold->SetValue(wanted);
        threshold->EndCapture();
        ASSERT_NE(threshold->GetValue(), before);
        const double set = threshold->GetValue();

        Zorvik::Serialization::CXmlDataObject xml("State", 0);
        ASSERT_TRUE(slot.SerializeTo(xml));
        CVST3PluginPropertyValue restored;
        ASSERT_TRUE(restored.DeSerializeFrom(xml));
        ASSERT_NE(restored.GetPlugin(), nullptr);
        EXPECT_DOUBLE_EQ(HeldAdapter(restored).GetAudioProcessor().GetParams().GetAt(3)->GetValue(), set);
    }
}

} // namespace
