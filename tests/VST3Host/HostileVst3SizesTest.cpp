// A hosted VST 3 plug-in whose sizes are not to be trusted: a bus of 100,000 channels, 2^30
// buses, 2^30 parameters, a state of 1 TB. Each is refused with its reason before anything is
// made or read for it.
#include "VST3TestBundle.h"

#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "TempFolder.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

using Zorvik::Serialization::CMemDataObject;

TEST(HostileVst3Sizes, MoreChannelsOrParametersThanCanBeHostedAreRefusedAtLoad)
{
    const struct {
        int flags;
        const char* reason;
    } rows[] = {
        {TestVst3HugeChannels, "The plug-in declares more than 1024 inputs or outputs, more than can be connected."},
        {TestVst3HugeBusCount, "The plug-in declares more than 1024 inputs or outputs, more than can be connected."},
        {TestVst3HugeParameterCount, "The plug-in declares 1073741824 parameters: at most 131072 can be hosted."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flags);
        CVST3TestBehaviour behaviour;
        behaviour.Set(row.flags);
        std::string reason;
        EXPECT_EQ(LoadTestVst3(TestVst3Full, &reason), nullptr);
        EXPECT_EQ(reason, row.reason);
        const TestVst3Lifecycle life = behaviour.GetLifecycle();
        EXPECT_EQ(life.componentTerminates, life.componentInitializes);
        EXPECT_EQ(life.controllerTerminates, life.controllerInitializes);
        EXPECT_EQ(life.controllersAlive, 0);
    }
    CVST3TestBehaviour plain;
    plain.Set(0);
    EXPECT_NE(LoadTestVst3(), nullptr) << "the same plug-in with sizes of its own";
}

// As if 1 TB long: the state fails, nothing of it kept, and the plug-in keeps its own when the
// state without a chunk is read back; a preset file of it is refused, the old file kept.
TEST(HostileVst3Sizes, AStateWrittenPastTheBoundIsRefusedUnread)
{
    CVST3TestBehaviour behaviour;
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    behaviour.Set(TestVst3HugeState);
    CMemDataObject state;
    EXPECT_FALSE(adapter->SerializeTo(state));
    EXPECT_FALSE(state.HasValue("chunk"));
    const int setStates = behaviour.GetLifecycle().componentSetStates;
    adapter->DeSerializeFrom(state);
    EXPECT_EQ(behaviour.GetLifecycle().componentSetStates, setStates);
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.WriteFile("a.vstpreset", "earlier preset");
    EXPECT_FALSE(adapter->GetPresetSaver()->SaveFile(path.c_str()));
    EXPECT_EQ(Zorvik::Tests::ReadFile(path), "earlier preset");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()), {}), 1) << "nothing left beside it";
    behaviour.Set(0);
    EXPECT_TRUE(adapter->GetPresetSaver()->SaveFile(path.c_str()));
    CMemDataObject plain;
    EXPECT_TRUE(adapter->SerializeTo(plain));
    EXPECT_TRUE(plain.HasValue("chunk"));
}

// A slot saved meanwhile keeps the rest of its record and answers that the plug-in's state is
// not in it; the plug-in tells the slot why, once.
TEST(HostileVst3Sizes, ASlotRecordWithoutThePluginsStateAnswersFalseAndKeepsWhy)
{
    const struct {
        int flags;
        const char* refusal;
    } rows[] = {
        {TestVst3HugeState, "The plug-in's state is larger than a session can hold."},
        {TestVst3ComponentStateFails, "The plug-in did not give its state."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flags);
        CVST3TestBehaviour behaviour;
        Zorvik::Audio::VST3Host::CVST3PluginPropertyValue slot;
        ASSERT_TRUE(slot.LoadPlugin(GetTestVst3Bundle().c_str(), GetTestVst3ClassID(TestVst3Full)))
            << slot.GetLoadError();
        Zorvik::Audio::Plugin::IAudioPlugin& plugin = *slot.GetPlugin()->GetItem();
        behaviour.Set(row.flags);
        CMemDataObject record;
        EXPECT_FALSE(slot.SerializeTo(record));
        for (const char* name : {"ioMap", "path", "pluginID", "savedState", "pluginName"})
            EXPECT_TRUE(record.HasValue(name)) << name;
        EXPECT_STREQ(plugin.TakeStateRefusal(), row.refusal);
        EXPECT_EQ(plugin.TakeStateRefusal(), nullptr) << "told once";
        behaviour.Set(0);
        EXPECT_TRUE(slot.SerializeTo(record));
        EXPECT_EQ(plugin.TakeStateRefusal(), nullptr);
    }
}

// Texts without a terminator are read to the end of their field and no further.
TEST(HostileVst3Sizes, NamesWithoutTerminatorsEndWithTheirField)
{
    CVST3TestBehaviour behaviour;
    behaviour.Set(TestVst3UnterminatedNames);
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    const auto& info = adapter->GetAudioProcessor().GetParams().GetAt(0)->GetInfo();
    EXPECT_EQ(std::string(info.GetName()), std::string(128, 'x'));
    EXPECT_EQ(std::string(info.GetUnit()), std::string(128, 'u'));
    // Its bus names, read at load as the titles are, reach no further either (AddressSanitizer).
}

} // namespace
