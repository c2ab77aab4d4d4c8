/*
 * Checks the value that holds a plug-in in a slot: when it sets the plug-in up, with which rate
 * and channel counts, what its clones share and which interfaces it answers. A requested set-up
 * passes through an optional policy from the metadata and through the channel map before it
 * reaches the processor, and the fake processor records each call. Counters of living policy
 * objects show when the value lets go of them. The last tests cover ConnectDynamicObject, which
 * hands metadata and set-up to an object in a fixed order.
 */
#include "FakeAudioPlugin.h"
#include "TestSlotValue.h"

#include "Zorvik/Audio/DSP/IAudioInitConfig.h"
#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"
#include "Zorvik/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace PluginHostTests;

namespace {

using Zorvik::Audio::DSP::CAudioInitSettings;
using Zorvik::Audio::PluginHost::CAudioPluginPropertyValue;
using Zorvik::Audio::PluginHost::IAudioPluginPropertyValue;
using Zorvik::DataModel::Objects::IDynamicPropertyValue;

// Narrows every set-up to 48 kHz and counts its instances.
class CFakeAudioInitConfig : public DSP::IAudioInitConfig {
public:
    // The counter is held by reference, so the test's integer has to outlive the objects that
    // count in it.
    explicit CFakeAudioInitConfig(int& alive) : m_alive(alive) { ++m_alive; }
    ~CFakeAudioInitConfig() override { --m_alive; }
    CAudioInitSettings& GetAudioInit(CAudioInitSettings& result, const DSP::IProcessInfo&,
                                     const CAudioInitSettings& requested) const override
    {
        // Everything but the rate is passed on as requested, so a recorded 48000 can be traced to
        // the policy.
        result = requested;
        result.sampleRate = 48000.0;
        return result;
    }

private:
    int& m_alive;
};

// Metadata that offers "AudioInitConfig".
class CFakeMetadata : public Zorvik::Runtime::IClonableNamedObjectsFactory {
public:
    explicit CFakeMetadata(int& alive) : m_alive(alive) {}
    void* CreateObject(const char* name, const char* guid) override
    {
        // Both the name and the interface GUID have to match.
        if (std::string(name) != "AudioInitConfig" || std::string(guid) != DSP::IAudioInitConfig::InterfaceGUID)
            return nullptr;
        // The cast to the interface comes before the change to void*, because the receiver turns
        // the pointer back into that interface and not into the concrete class.
        return static_cast<DSP::IAudioInitConfig*>(new CFakeAudioInitConfig(m_alive));
    }
    bool DeleteObject(void*, const char*) override { return false; }
    Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override { return nullptr; }
    // The copy counts in the same integer, so policies made through a clone are counted too.
    IClonableNamedObjectsFactory* Clone() const override { return new CFakeMetadata(m_alive); }

private:
    int& m_alive;
};

// One input and two outputs make clipping visible: a host offering 2 inputs must end up with 1.
DSP::CProcessInfo MonoInStereoOut()
{
    const DSP::CIOConfiguration configurations[] = {DSP::CIOConfiguration(1, 2, "Main")};
    return DSP::CProcessInfo(1, configurations, 0);
}

CAudioInitSettings SetupOf(double rate, int block = 512, int inputs = 2, int outputs = 2)
{
    return {rate, block, inputs, outputs, 0, 0};
}

struct Slot {
    // The raw pointer is kept for looking at the fake after Install. The tests never delete it, as
    // the value and its clones keep the plug-in alive.
    Slot() : plugin(new CFakeAudioPlugin("Fake", MonoInStereoOut())) { value.Install(plugin); }
    std::vector<CFakeAudioProcessor::SetupCall>& Setups() { return plugin->GetFakeProcessor().setups; }

    CTestSlotValue value;
    CFakeAudioPlugin* plugin;
};

TEST(CAudioPluginPropertyValue, AGivenSetupIsAppliedOnceAndAChangedRequestAgain)
{
    int alive = 0;
    CFakeMetadata metadata(alive);
    Slot slot;
    slot.value.InitAudio(SetupOf(44100.0));
    slot.value.InitAudio(SetupOf(44100.0));
    ASSERT_EQ(slot.Setups().size(), 1u) << "the same set-up twice";
    EXPECT_EQ(slot.Setups()[0].sampleRate, 44100.0);
    // The plug-in was installed before any rate was known, so this first set-up does not count as
    // one after loading.
    EXPECT_FALSE(slot.Setups()[0].setup.afterLoad);
    EXPECT_EQ(slot.Setups()[0].setup.maxBlockSize, 512);
    EXPECT_EQ(slot.Setups()[0].setup.mode, 2);

    // The policy maps both requests to 48 kHz, yet the request differs.
    slot.value.ConnectMetadata(metadata);
    // One set-up from 44100 and one for each later request make 3. Comparing the narrowed results
    // instead would skip the last one, as both are 48000.
    slot.value.InitAudio(SetupOf(96000.0));
    slot.value.InitAudio(SetupOf(88200.0));
    ASSERT_EQ(slot.Setups().size(), 3u);
    EXPECT_EQ(slot.Setups()[2].sampleRate, 48000.0);
    EXPECT_EQ(slot.value.GetRequestedSetup().sampleRate, 88200.0);
    EXPECT_EQ(slot.value.GetEffectiveSetup().sampleRate, 48000.0);
    // Disconnecting must release the policy while the slot is still alive, which the counter
    // shows.
    slot.value.DisconnectMetadata();
    EXPECT_EQ(alive, 0);
}

TEST(CAudioPluginPropertyValue, TheMapNarrowsTheChannelsWithinTheProcessor)
{
    struct Case {
        const char* shows;
        int mapInputs, mapOutputs;
        int inputs, outputs;
    };
    // The host offers 2 inputs and 2 outputs, and -1 stands for automatic. The plug-in takes at
    // most 1 input and 2 outputs.
    const Case cases[] = {
        {"an automatic map leaves the host's counts, clipped to the processor", -1, -1, 1, 2},
        {"a map of 2 inputs on a mono-input processor gives 1", 2, -1, 1, 2},
        {"a map of 0 inputs and 1 output replaces both", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        Slot slot;
        slot.value.InitAudio(SetupOf(44100.0, 256, 2, 2));
        DSP::CProcessorIOMap map;
        map.SetInputsCount(c.mapInputs);
        map.SetOutputsCount(c.mapOutputs);
        slot.value.SetIOMap(map);
        const auto& last = slot.Setups().back().setup;
        EXPECT_EQ(last.inputsCount, c.inputs);
        EXPECT_EQ(last.outputsCount, c.outputs);
        // The slot starts with an automatic map, so the first row changes nothing and stays at 1
        // set-up. The second row sets the plug-in up again although its counts stay at 1 and 2,
        // because the map itself differs.
        EXPECT_EQ(slot.Setups().size(), c.mapInputs == -1 && c.mapOutputs == -1 ? 1u : 2u)
            << "an equal map touches nothing";
    }
}

TEST(CAudioPluginPropertyValue, ASetupWithoutAUsableRateOrBlockIsKeptButNotApplied)
{
    // NaN needs its own row: every ordered comparison with it is false, so a test for rates of 0
    // or less would let it through.
    const CAudioInitSettings refused[] = {
        SetupOf(0.0), SetupOf(-44100.0), SetupOf(std::numeric_limits<double>::quiet_NaN()),
        SetupOf(std::numeric_limits<double>::infinity()), SetupOf(44100.0, -1)};
    for (const CAudioInitSettings& setup : refused) {
        SCOPED_TRACE(std::to_string(setup.sampleRate) + " Hz, block " + std::to_string(setup.maxBlockSize));
        Slot slot;
        slot.value.InitAudio(setup);
        EXPECT_TRUE(slot.Setups().empty());
        // The block size is compared and not the rate, since NaN does not equal itself.
        EXPECT_EQ(slot.value.GetRequestedSetup().maxBlockSize, setup.maxBlockSize);
        slot.value.InitAudio(SetupOf(44100.0));
        EXPECT_EQ(slot.Setups().size(), 1u) << "a usable one follows";
    }
}

TEST(CAudioPluginPropertyValue, ANewPluginIsSetUpAfterLoadOnlyOnceARateIsKnown)
{
    CTestSlotValue value;
    auto* first = new CFakeAudioPlugin("First", MonoInStereoOut());
    value.Install(first);
    EXPECT_TRUE(first->GetFakeProcessor().setups.empty());
    value.InitAudio(SetupOf(44100.0));
    auto* second = new CFakeAudioPlugin("Second", MonoInStereoOut());
    // A rate is known by now, so the new plug-in is set up during Install and marked as loaded.
    // The first one is not used past this point, as the slot may no longer hold it.
    value.Install(second);
    ASSERT_EQ(second->GetFakeProcessor().setups.size(), 1u);
    EXPECT_TRUE(second->GetFakeProcessor().setups[0].setup.afterLoad);
}

TEST(CAudioPluginPropertyValue, ClonesShareThePluginAndAreNeverTheSameValue)
{
    int alive = 0;
    CFakeMetadata metadata(alive);
    // Held by pointer so that the source can be destroyed while its clone lives on.
    auto source = std::make_unique<Slot>();
    source->value.ConnectMetadata(metadata);
    std::unique_ptr<IDynamicPropertyValue> clone(source->value.Clone());
    auto& cloned = *static_cast<CAudioPluginPropertyValue*>(clone->GetInterface(CAudioPluginPropertyValue::ClassGUID));
    EXPECT_EQ(cloned.GetPlugin(), source->value.GetPlugin());
    EXPECT_EQ(cloned.GetPlugin()->GetRefCount(), 2);
    EXPECT_FALSE(clone->IsSameType(source->value));
    // Even the same object does not count as the same type as itself.
    EXPECT_FALSE(source->value.IsSameType(source->value));

    // Remembered before the source goes, to show that the clone still holds this very plug-in and
    // not a copy.
    Plugin::IAudioPlugin* plugin = source->plugin;
    source.reset();
    ASSERT_NE(cloned.GetPlugin(), nullptr);
    EXPECT_EQ(cloned.GetPlugin()->GetItem(), plugin);
    EXPECT_STREQ(cloned.GetPlugin()->GetItem()->GetProductInfo().GetName(), "Fake");
    EXPECT_EQ(alive, 1) << "the clone shares the policy";
    clone.reset();
    EXPECT_EQ(alive, 0);
}

TEST(CAudioPluginPropertyValue, AnswersItsInterfacesThePluginWhileHeldAndTheMap)
{
    CTestSlotValue value;
    // With several base classes the address of each interface can differ from that of the object,
    // so answers are compared with the matching cast.
    auto& asSlot = static_cast<IAudioPluginPropertyValue&>(value);
    EXPECT_EQ(value.GetInterface(CAudioPluginPropertyValue::ClassGUID), &value);
    EXPECT_EQ(value.GetInterface(IAudioPluginPropertyValue::InterfaceGUID), &asSlot);
    EXPECT_EQ(value.GetInterface(DSP::IAudioInit::InterfaceGUID), static_cast<DSP::IAudioInit*>(&value));
    EXPECT_EQ(value.GetInterface(Plugin::IPreferencesConnect::InterfaceGUID),
              static_cast<Plugin::IPreferencesConnect*>(&value));
    EXPECT_EQ(value.GetInterface(Plugin::IMetadataConnect::InterfaceGUID),
              static_cast<Plugin::IMetadataConnect*>(&value));
    EXPECT_EQ(value.GetInterface(DSP::CProcessorIOMap::ClassGUID), &value.GetIOMap());
    // Without a plug-in there is nothing to hand out, so the same question gives null here and the
    // plug-in after Install.
    EXPECT_EQ(value.GetInterface(Plugin::IAudioPlugin::InterfaceGUID), nullptr);
    EXPECT_EQ(value.GetInterface(IDynamicPropertyValue::InterfaceGUID), nullptr);
    EXPECT_EQ(value.GetInterface(nullptr), nullptr);

    auto* plugin = new CFakeAudioPlugin("Fake", MonoInStereoOut());
    value.Install(plugin);
    EXPECT_EQ(value.GetInterface(Plugin::IAudioPlugin::InterfaceGUID), static_cast<Plugin::IAudioPlugin*>(plugin));
    // The const overload is a separate function and has to give the same answer.
    const auto& constant = value;
    EXPECT_EQ(constant.GetInterface(Plugin::IAudioPlugin::InterfaceGUID),
              static_cast<const Plugin::IAudioPlugin*>(plugin));
}

// Takes only the sample rate and the whole set-up, recording both.
class CRateAndInitTarget : public Zorvik::Runtime::IDynamicObject,
                           public DSP::ISampleRateTarget,
                           public DSP::IAudioInit {
public:
    const void* GetInterface(const char* guid) const override
    {
        return const_cast<CRateAndInitTarget*>(this)->GetInterface(guid);
    }
    void* GetInterface(const char* guid) override
    {
        // Each base is cast before the pointer becomes void*, so the asker gets the address of the
        // interface it named.
        if (std::string(guid) == DSP::ISampleRateTarget::InterfaceGUID)
            return static_cast<DSP::ISampleRateTarget*>(this);
        if (std::string(guid) == DSP::IAudioInit::InterfaceGUID)
            return static_cast<DSP::IAudioInit*>(this);
        // Requests that get no answer are recorded, which lets a test prove that none were made.
        asked.emplace_back(guid);
        return nullptr;
    }
    // Both setters write to one list, so the order between rate and set-up can be checked.
    void SetSampleRate(double rate) override { calls.push_back("rate " + std::to_string(int(rate))); m_rate = rate; }
    double GetSampleRate() const override { return m_rate; }
    void InitAudio(const CAudioInitSettings& s) override { calls.push_back("init " + std::to_string(int(s.sampleRate))); }

    std::vector<std::string> calls;
    std::vector<std::string> asked;

private:
    // The starting rate decides whether a first set-up at 44100 counts as a change of rate.
    double m_rate = 44100.0;
};

TEST(ConnectDynamicObject, WithOnlyASetupGivesTheRateWhenItDiffersThenTheSetup)
{
    CRateAndInitTarget target;
    // The first set-up matches the target's rate, so only "init 44100" follows. The second
    // differs, and the rate is given before the whole set-up.
    const CAudioInitSettings same = SetupOf(44100.0), other = SetupOf(48000.0);
    Plugin::ConnectDynamicObject(target, nullptr, nullptr, &same);
    Plugin::ConnectDynamicObject(target, nullptr, nullptr, &other);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"init 44100", "rate 48000", "init 48000"}));
    EXPECT_TRUE(target.asked.empty()) << "no connection interface is asked for";
}

TEST(ConnectDynamicObject, TiesASlotToItsDescriptionsPolicyAndTheSetup)
{
    int alive = 0;
    const CFakeMetadata metadata(alive);
    // The description carries the metadata, and the slot gets its policy through it.
    const Zorvik::DataModel::CObjectInfo info("dsp.input_property0", nullptr, &metadata);
    Slot slot;
    const CAudioInitSettings setup = SetupOf(44100.0);
    Plugin::ConnectDynamicObject(slot.value, &info, nullptr, &setup);
    EXPECT_EQ(alive, 1);
    ASSERT_EQ(slot.Setups().size(), 1u);
    // A single set-up at 48000 proves the order: the policy is connected first. Given the other
    // way round, the plug-in would have seen 44100.
    EXPECT_EQ(slot.Setups()[0].sampleRate, 48000.0) << "narrowed by the description's policy";
}

} // namespace
