// A hosted VST 3 plug-in that answers null, or kResultFalse, where an object or a description is
// expected. The slot refuses it with a reason or runs it without what it did not give: it is
// described, processes a block, saves and restores its state, and ends with every part it made
// terminated.
#include "VST3HostBlock.h"
#include "VST3TestBundle.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/CAudioProcessSetup.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Zorvik::Audio::VST3Host::CVST3PluginAdapter;
using Zorvik::Audio::VST3Host::CVST3PluginPropertyValue;

constexpr int kNotChecked = -1;

struct CNullAnswerCase {
    int flags;
    const char* refusal; // null: the slot runs the plug-in
    // What the running plug-in shows for it (kNotChecked: as the plain plug-in does).
    int params;
    bool editor;
    const char* name;
};

// The plain full class: ten parameters, an editor, named by its class.
const CNullAnswerCase kCases[] = {
    {TestVst3NullClassInfo, nullptr, kNotChecked, true, "TestVst3"},
    {TestVst3NullComponent, "The module has no plug-in of this class.", 0, false, nullptr},
    {TestVst3NullController, nullptr, 0, false, "TestVst3"},
    {TestVst3NullProcessor, "The plug-in has no audio processor.", 0, false, nullptr},
    {TestVst3NullOptionalInterfaces, nullptr, kNotChecked, true, "TestVst3"},
    {TestVst3NullBusInfo, nullptr, kNotChecked, true, "TestVst3"},
    {TestVst3NullParameterInfo, nullptr, kNotChecked, true, "TestVst3"},
    {TestVst3EmptyState, nullptr, kNotChecked, true, "TestVst3"},
    {TestVst3NullView, nullptr, kNotChecked, false, "TestVst3"},
};

Zorvik::Audio::Plugin::CAudioProcessSetup BlockSetup()
{
    Zorvik::Audio::Plugin::CAudioProcessSetup setup;
    setup.maxBlockSize = 64;
    return setup;
}

// Runs a block through the plug-in and saves its state into a slot made anew from the record.
void RunAndRestore(CVST3PluginPropertyValue& slot)
{
    Zorvik::Audio::Plugin::IAudioPlugin& plugin = *slot.GetPlugin()->GetItem();
    Zorvik::Audio::Plugin::IAudioProcessor& processor = plugin.GetAudioProcessor();
    processor.Setup(44100.0, BlockSetup());
    processor.StartProcessing();
    CVST3HostBlock block(2, 2, 64);
    processor.Process(block.Data());
    processor.StopProcessing();
    Zorvik::Serialization::CMemDataObject record;
    slot.SerializeTo(record);
    CVST3PluginPropertyValue restored;
    EXPECT_TRUE(restored.DeSerializeFrom(record)) << restored.GetLoadError();
    EXPECT_NE(restored.GetPlugin(), nullptr) << "the record brings the plug-in back";
}

TEST(HostileVst3NullAnswers, TheSlotRefusesOrCopesWithEachNullAnswer)
{
    for (const CNullAnswerCase& row : kCases) {
        SCOPED_TRACE(row.flags);
        CVST3TestBehaviour behaviour;
        behaviour.Set(row.flags);
        {
            CVST3PluginPropertyValue slot;
            const bool loaded = slot.LoadPlugin(GetTestVst3Bundle().c_str(), GetTestVst3ClassID(TestVst3Full));
            ASSERT_EQ(loaded, row.refusal == nullptr) << slot.GetLoadError();
            if (!loaded) {
                EXPECT_EQ(slot.GetLoadError(), row.refusal);
            } else {
                Zorvik::Audio::Plugin::IAudioPlugin& plugin = *slot.GetPlugin()->GetItem();
                EXPECT_STREQ(plugin.GetProductInfo().GetName(), row.name);
                if (row.params != kNotChecked) {
                    EXPECT_EQ(plugin.GetAudioProcessor().GetParams().GetCount(), row.params);
                }
                EXPECT_EQ(plugin.GetEditor() != nullptr, row.editor);
                RunAndRestore(slot);
            }
        }
        const TestVst3Lifecycle life = behaviour.GetLifecycle();
        EXPECT_EQ(life.componentTerminates, life.componentInitializes);
        EXPECT_EQ(life.controllerTerminates, life.controllerInitializes);
        EXPECT_EQ(life.controllersAlive, 0);
    }
}

// A module that describes no class offers none to choose from, and its parameters described
// by nobody still reach the host by index.
TEST(HostileVst3NullAnswers, UndescribedClassesAndParametersAreLeftOut)
{
    CVST3TestBehaviour behaviour;
    behaviour.Set(TestVst3NullClassInfo);
    EXPECT_TRUE(CVST3PluginAdapter::ListAudioModuleClasses(GetTestVst3Bundle().c_str()).empty());
    behaviour.Set(TestVst3NullParameterInfo);
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetAudioProcessor().GetParams().GetCount(), 0);
}

} // namespace
