#include "Zorvik/Audio/Plugin/Editor/PluginObjectsExposure.h"

#include "Audio/Plugin/InternalsFixture.h"
#include "NotificationCounter.h"
#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Audio/Plugin/IMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik;
using Audio::Plugin::CGUIConnections;
using Audio::Plugin::ExposePluginObjects;

std::vector<std::string> Names(const AppEngine::IConstAppObjectsDictionary& dictionary)
{
    std::vector<std::string> names;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator(dictionary.BuildNamesIterator());
    for (iterator->MoveToBegin(); !iterator->IsAtEnd(); iterator->MoveNext())
        names.emplace_back(iterator->GetValue());
    std::sort(names.begin(), names.end());
    return names;
}

bool HasPrefix(const std::vector<std::string>& names, const std::string& prefix)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
}

// A connected plug-in (two channels, "Bypass" and two script parameters, no host outputs) and
// a model whose timers the test ticks.
struct ExposureFixture : ::testing::Test {
    Tests::TempFolder folder;
    ZorvikTest::CInternalsFixture plugin{folder};
    ZorvikTest::CRecordingTimers timers;
    CoreUtilities::CMemMessageLog log;
    std::unique_ptr<AppEngine::CSkinModel> model =
        std::make_unique<AppEngine::CSkinModel>(&timers, nullptr, nullptr, &log);
    CNotificationCounter value;
    CNotificationCounter second;
    CNotificationCounter midiInput;

    void Expose(AppEngine::ISkinModelExposure* exposure = nullptr, bool poll = false)
    {
        ExposePluginObjects(plugin.internals->GetConnections(), *model, exposure, &value, &second, &midiInput, nullptr,
                            poll);
    }
    AppEngine::IAppObjectsDictionary& Objects() { return *model->GetObjects(); }
};

TEST_F(ExposureFixture, AnExposureSetLimitsThePublicationToItsNamesAndTheLastMessage)
{
    AppEngine::CSkinModelExposure exposure;
    exposure.AddName("dsp.input0");
    exposure.AddName("dsp.input0.paused");
    Expose(&exposure);
    EXPECT_EQ(Names(Objects()), (std::vector<std::string>{"dsp.input0", "dsp.input0.paused", "midi.last_message"}));
}

TEST_F(ExposureFixture, WithoutOutputParametersNeitherOutputsNorTheirMIDISettingsArePublished)
{
    // The controller keeps a setting for the filter's output parameter, but the host publishes
    // no output parameter: the setting has no parameter to describe it.
    ASSERT_GT(plugin.internals->GetConnections().GetMIDIController()->GetOutputCCSettings().GetCount(), 0);
    Expose();
    const auto names = Names(Objects());
    EXPECT_FALSE(HasPrefix(names, "dsp.output0"));
    EXPECT_FALSE(HasPrefix(names, "midi.output0"));
    for (const char* name : {"dsp.sample_rate", "dsp.max_block_size", "dsp.connected_inputs_count",
                             "dsp.input_busses_count", "dsp.input0", "dsp.input1", "dsp.input1.paused",
                             "midi.last_message", "midi.last_message.channel", "midi.input1.enabled"})
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << name;
    EXPECT_STREQ(Objects().GetConstParam("dsp.sample_rate", true)->GetInfo().GetUnit(), "Hz");
    EXPECT_EQ(Objects().GetConstParam("dsp.connected_inputs_count", true)->GetInfo().GetMax(), 2.0);
}

TEST_F(ExposureFixture, APauseSwitchFreezesItsProxyUntilReleased)
{
    Expose();
    auto* input = Objects().GetConstParam("dsp.input1", true);
    auto* paused = Objects().GetParam("dsp.input1.paused", true);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->GetValue(), 0.0);

    plugin.Param(1).SetValue(1.0);
    timers.TickAll();
    EXPECT_EQ(input->GetValue(), 1.0);

    paused->SetValue(1.0);
    plugin.Param(1).SetValue(2.0);
    timers.TickAll();
    EXPECT_EQ(input->GetValue(), 1.0);

    paused->SetValue(0.0);
    timers.TickAll();
    EXPECT_EQ(input->GetValue(), 2.0);
}

TEST_F(ExposureFixture, AnEnumerationInputFiresOnlyTheFirstValueListener)
{
    plugin.Param(2).GetWritableInfo().SetType(3);
    plugin.Param(2).GetWritableInfo().SetMax(3.0);
    Expose();
    Objects().GetParam("dsp.input2", true)->SetValue(1.0);
    EXPECT_EQ(value.count, 1);
    EXPECT_EQ(second.count, 0);
    const auto& info = plugin.Param(1).GetInfo();
    const double other = plugin.Param(1).GetValue() == info.GetMax() ? info.GetMin() : info.GetMax();
    Objects().GetParam("dsp.input1", true)->SetValue(other);
    EXPECT_EQ(value.count, 2);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(plugin.Param(1).GetValue(), other) << "writes reach the plug-in";

    // Destroying the model removes every listener it was given.
    model.reset();
    plugin.Param(1).SetValue((info.GetMin() + info.GetMax()) / 2);
    EXPECT_EQ(value.count, 2);
}

TEST_F(ExposureFixture, MIDISettingsArePublishedWithTheirParametersNames)
{
    Expose();
    auto& settings = plugin.internals->GetConnections().GetMIDIController()->GetInputCCSettings();
    settings.GetAt(1)->SetNumber(12);
    auto* cc = Objects().GetParam("midi.input1.cc", true);
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->GetInfo().GetDefaultValue(), 65.0);
    EXPECT_EQ(cc->GetInfo().GetMax(), 127.0);
    const std::string name = plugin.Param(1).GetInfo().GetName();
    EXPECT_EQ(std::string(cc->GetInfo().GetName()), name + " CC");
    timers.TickAll();
    EXPECT_EQ(cc->GetValue(), 12.0);

    // The setting's one changed event stands for all five of its objects.
    midiInput.count = 0;
    cc->SetValue(20.0);
    EXPECT_EQ(settings.GetAt(1)->GetNumber(), 20);
    EXPECT_EQ(midiInput.count, 1);
    EXPECT_EQ(std::string(Objects().GetParam("midi.input1.min", true)->GetInfo().GetName()), name + " min");
}

TEST_F(ExposureFixture, TheLastMessageFollowsTheControllerAtTheTick)
{
    Expose();
    auto* message = plugin.internals->GetConnections().GetMIDIController()->GetLastCCMessage();
    auto* channel = Objects().GetConstParam("midi.last_message.channel", true);
    auto* number = Objects().GetConstParam("midi.last_message.cc", true);
    ASSERT_NE(channel, nullptr);
    CNotificationCounter changed;
    channel->GetValueChangedEvent()->AddListener(&changed);
    message->SetChannel(3);
    message->SetNumber(7);
    EXPECT_EQ(changed.count, 0) << "the MIDI side only marks";
    timers.TickAll();
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(channel->GetValue(), 3.0);
    EXPECT_EQ(number->GetValue(), 7.0);
    channel->GetValueChangedEvent()->RemoveListener(&changed);
}

TEST(ExposePluginObjects, ARecordWithoutProcessInformationPublishesCountsWithoutMaximum)
{
    CGUIConnections connections;
    Core::TValue<int> inputs(2);
    connections.connectedInputs = &inputs;
    connections.inputBusses = &inputs;
    ZorvikTest::CRecordingTimers timers;
    AppEngine::CSkinModel model(&timers, nullptr, nullptr, nullptr);
    ExposePluginObjects(connections, model, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    for (const char* name : {"dsp.connected_inputs_count", "dsp.input_busses_count"}) {
        auto* count = model.GetObjects()->GetConstParam(name, true);
        ASSERT_NE(count, nullptr) << name;
        EXPECT_EQ(count->GetInfo().GetMax(), 2147483647.0);
        EXPECT_EQ(count->GetValue(), 2.0);
    }
    EXPECT_EQ(model.GetObjects()->GetConstParam("dsp.sample_rate", false), nullptr);
    EXPECT_EQ(model.GetObjects()->GetConstParam("midi.last_message.cc", false), nullptr);
}

} // namespace
