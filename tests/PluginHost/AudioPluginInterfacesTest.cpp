/*
 * Checks the fake plug-in that other plug-in host tests build on, so that a failure there can be
 * told from a fault in the fake. Calls go through the plug-in interfaces where possible, and the
 * fake's own records are then read back. Set-ups, bypass notifications and the saved state are
 * each covered by one test.
 */
#include "FakeAudioPlugin.h"

#include "NotificationCounter.h"
#include "Zorvik/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>

using namespace PluginHostTests;

namespace {

DSP::CProcessInfo StereoAndMonoInfo()
{
    const DSP::CIOConfiguration configurations[] = {DSP::CIOConfiguration(2, 2, "Stereo"),
                                                    DSP::CIOConfiguration(1, 1, "Mono")};
    return DSP::CProcessInfo(2, configurations, 0);
}

} // namespace

TEST(AudioPluginInterfaces, TheFakeRecordsSetupsAndFollowsTheChosenConfiguration)
{
    std::unique_ptr<Plugin::IAudioPlugin> plugin(new CFakeAudioPlugin("Fake", StereoAndMonoInfo()));
    Plugin::IAudioProcessor& processor = plugin->GetAudioProcessor();
    // The cast holds because the plug-in was made as a CFakeAudioPlugin above; it gives access to
    // the recorded calls.
    auto& fake = static_cast<CFakeAudioProcessor&>(processor);

    Plugin::CAudioProcessSetup mono;
    mono.maxBlockSize = 256;
    mono.configurationIndex = 1;
    processor.Setup(48000.0, mono);
    EXPECT_STREQ(processor.GetIOConfiguration().GetName(), "Mono");

    // Index 7 is past the two configurations, so the processor falls back to "Stereo", while the
    // record keeps the 7 as it was asked for.
    Plugin::CAudioProcessSetup pastTheLast;
    pastTheLast.configurationIndex = 7;
    processor.Setup(44100.0, pastTheLast);
    EXPECT_STREQ(processor.GetIOConfiguration().GetName(), "Stereo") << "the default one";

    ASSERT_EQ(fake.setups.size(), 2u);
    EXPECT_EQ(fake.setups[0].sampleRate, 48000.0);
    EXPECT_EQ(fake.setups[0].setup.maxBlockSize, 256);
    EXPECT_EQ(fake.setups[1].setup.configurationIndex, 7);
    EXPECT_STREQ(plugin->GetProductInfo().GetName(), "Fake");
}

TEST(AudioPluginInterfaces, BypassNotifiesOnlyChanges)
{
    CFakeAudioProcessor processor(StereoAndMonoInfo());
    CNotificationCounter counter;
    processor.GetBypassChangedEvent()->AddListener(&counter);

    // Off to on notifies, on to on does not, and on to off notifies again: 2 in total.
    processor.SetBypass(true);
    processor.SetBypass(true);
    processor.SetBypass(false);
    EXPECT_EQ(counter.count, 2);
    EXPECT_FALSE(processor.IsBypassed());
    // The counter is declared after the processor and so destroyed before it; it must leave the
    // event first.
    processor.GetBypassChangedEvent()->RemoveListener(&counter);
}

TEST(AudioPluginInterfaces, ThePluginStateTravelsThroughItsSerializers)
{
    CFakeAudioPlugin source("Fake", StereoAndMonoInfo());
    source.state = 42;
    Zorvik::Serialization::CMemDataObject stored;
    ASSERT_TRUE(static_cast<const Zorvik::Serialization::ISerialize&>(source).SerializeTo(stored));

    // The second plug-in is a separate object, so the 42 can reach it only through the stored
    // record.
    CFakeAudioPlugin restored("Fake", StereoAndMonoInfo());
    ASSERT_TRUE(static_cast<Zorvik::Serialization::IDeSerialize&>(restored).DeSerializeFrom(stored));
    EXPECT_EQ(restored.state, 42);
}
