/*
 * Publishes a plug-in's parameters, texts, curves, surfaces, properties and MIDI settings into a
 * skin model through ExposePluginObjects, then checks both directions of traffic. Writes made
 * through the model reach the plug-in at once, while changes made on the plug-in side show up in
 * the model when the recorded timers are ticked. Most tests therefore change one side, tick if
 * needed, and compare values and notification counts. The later tests build their own connections
 * or fixture to cover output objects, read-only marks, locking and sparsely filled records.
 */
#include "Zorvik/Audio/Plugin/Editor/PluginObjectsExposure.h"

#include "Audio/Plugin/InternalsFixture.h"
#include "NotificationCounter.h"
#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Audio/Plugin/IMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/Audio/Plugin/TMTCaptureObjectFactory.h"
#include "Zorvik/Core/TNCDynamicVector.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Zorvik;
using Audio::Plugin::CGUIConnections;
using Audio::Plugin::ExposePluginObjects;

// The caller owns the iterator that BuildNamesIterator returns, so it is held in a unique_ptr.
// Sorting makes comparisons independent of the dictionary's own order.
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
    // Searching backwards from position 0 can only match at the start of the name, so
    // "midi.output0.cc" has the prefix "midi.output0" but "x.midi.output0" does not.
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
}

// A connected plug-in (two channels, "Bypass" and two script parameters, no host outputs) and
// a model whose timers the test ticks.
struct ExposureFixture : ::testing::Test {
    Tests::TempFolder folder;
    ZorvikTest::CInternalsFixture plugin{folder};
    ZorvikTest::CRecordingTimers timers;
    CoreUtilities::CMemMessageLog log;
    // Held by pointer so that a test can destroy the model early and look at the plug-in
    // afterwards. It is declared after the plug-in, timers and log, so it is also destroyed before
    // them.
    std::unique_ptr<AppEngine::CSkinModel> model =
        std::make_unique<AppEngine::CSkinModel>(&timers, nullptr, nullptr, &log);
    CNotificationCounter value;
    CNotificationCounter second;
    CNotificationCounter midiInput;

    // Nothing is published until a test calls this, which leaves room to adjust the plug-in's
    // parameter descriptions first. With no exposure given, the publication is not limited to a
    // set of names.
    void Expose(AppEngine::ISkinModelExposure* exposure = nullptr, bool poll = false)
    {
        ExposePluginObjects(plugin.internals->GetConnections(), *model, exposure, &value, &second, &midiInput, nullptr,
                            poll);
    }
    AppEngine::IAppObjectsDictionary& Objects() { return *model->GetObjects(); }
};

TEST_F(ExposureFixture, AnExposureSetLimitsThePublicationToItsNamesAndTheLastMessage)
{
    // Two names go in and three objects come out: "midi.last_message" is published without being
    // asked for, but its parts such as "midi.last_message.channel" are not. The pause switch has
    // to be named separately from its input.
    AppEngine::CSkinModelExposure exposure;
    exposure.AddName("dsp.input0");
    exposure.AddName("dsp.input0.paused");
    Expose(&exposure);
    EXPECT_EQ(Names(Objects()), (std::vector<std::string>{"dsp.input0", "dsp.input0.paused", "midi.last_message"}));
}

// The count of output settings is asserted first, because without at least one setting the missing
// "midi.output0" names would prove nothing.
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
    // The maximum is the fixture's channel count, so it comes from the plug-in's process
    // information.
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

    // The value is set on the plug-in's own parameter, so the proxy needs a tick to pick it up.
    plugin.Param(1).SetValue(1.0);
    timers.TickAll();
    EXPECT_EQ(input->GetValue(), 1.0);

    // The plug-in moves on to 2 while the proxy stays at 1 through a tick. The change is not lost:
    // after the release, the next tick brings in 2 without another write on the plug-in side.
    paused->SetValue(1.0);
    plugin.Param(1).SetValue(2.0);
    timers.TickAll();
    EXPECT_EQ(input->GetValue(), 1.0);

    paused->SetValue(0.0);
    timers.TickAll();
    EXPECT_EQ(input->GetValue(), 2.0);
}

TEST_F(ExposureFixture, WrappersOverProxiesAndPlainValuesWriteReadAndNotifyAsTold)
{
    Expose();
    auto* paused = Objects().GetParam("dsp.input1.paused", true);
    ASSERT_NE(paused, nullptr);
    CNotificationCounter switched;
    paused->GetValueChangedEvent()->AddListener(&switched);
    struct CStep {
        const char* name;
        double written;
        double read; // the proxy's state
    };
    // Each step writes a number and expects the switch to read back as exactly 0 or 1. NaN needs
    // its own row because it compares unequal to zero in C++, so a bare test against zero would
    // read it as true, while the switch must read 0.
    const CStep steps[] = {
        {"0.5 pauses: any number but zero is true", 0.5, 1.0},
        {"0 resumes", 0.0, 0.0},
        {"the same value notifies again", 0.0, 0.0},
        {"-2 pauses", -2.0, 1.0},
        {"NaN resumes", std::nan(""), 0.0},
    };
    // Counts one expected notification per write, whether or not the state changed. After the
    // third step, which repeats 0, the listener must have heard three.
    int notifications = 0;
    for (const CStep& step : steps) {
        paused->SetValue(step.written);
        EXPECT_EQ(paused->GetValue(), step.read) << step.name;
        EXPECT_EQ(switched.count, ++notifications) << step.name;
        EXPECT_FALSE(paused->IsCaptured()) << step.name << ": no capture of its own begun";
    }
    // The listener is a local that dies before the fixture's model, so it has to be detached
    // before the test ends.
    paused->GetValueChangedEvent()->RemoveListener(&switched);

    // A read-only parameter over an int follows its source's own event, not the reads.
    Core::TIValue<int>* source = plugin.internals->GetConnections().GetConnectedInputsCount();
    auto* count = Objects().GetConstParam("dsp.connected_inputs_count", true);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(count, nullptr);
    CNotificationCounter counted;
    count->GetValueChangedEvent()->AddListener(&counted);
    // Starting from 2, this goes to 1 and back to 2, so the source really changes even though it
    // ends where it began. From any other value it goes straight to 2.
    source->SetValue(source->GetValue() == 2 ? 1 : 2);
    source->SetValue(2);
    timers.TickAll();
    EXPECT_EQ(count->GetValue(), 2.0);
    const int afterTick = counted.count;
    // Only a lower bound is checked, since two writes and a tick may be reported once or several
    // times. The exact count is then kept as the baseline for the reads that follow.
    EXPECT_GE(afterTick, 1);
    count->GetValue();
    timers.TickAll();
    EXPECT_EQ(counted.count, afterTick) << "reads notify nothing";
    EXPECT_FALSE(count->IsCaptured());
    count->GetValueChangedEvent()->RemoveListener(&counted);
}

TEST_F(ExposureFixture, AnEnumerationInputFiresOnlyTheFirstValueListener)
{
    // The type and range are changed before Expose, so the parameter is already an enumeration
    // when it is published.
    plugin.Param(2).GetWritableInfo().SetType(3);
    plugin.Param(2).GetWritableInfo().SetMax(3.0);
    Expose();
    Objects().GetParam("dsp.input2", true)->SetValue(1.0);
    EXPECT_EQ(value.count, 1);
    EXPECT_EQ(second.count, 0);
    const auto& info = plugin.Param(1).GetInfo();
    // Picks the end of the range the parameter is not at, so that the write is a real change
    // whatever the starting value.
    const double other = plugin.Param(1).GetValue() == info.GetMax() ? info.GetMin() : info.GetMax();
    Objects().GetParam("dsp.input1", true)->SetValue(other);
    // The counters run on across both writes. The enumeration gave 1 and 0, and the ordinary
    // parameter adds one to each, giving 2 and 1.
    EXPECT_EQ(value.count, 2);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(plugin.Param(1).GetValue(), other) << "writes reach the plug-in";

    // Destroying the model removes every listener it was given.
    model.reset();
    // The parameter sits at one end of its range, so the midpoint is a real change that a listener
    // left behind would hear. The info reference stays usable because it belongs to the plug-in
    // and not to the destroyed model.
    plugin.Param(1).SetValue((info.GetMin() + info.GetMax()) / 2);
    EXPECT_EQ(value.count, 2);
}

TEST_F(ExposureFixture, MIDISettingsArePublishedWithTheirParametersNames)
{
    Expose();
    auto& settings = plugin.internals->GetConnections().GetMIDIController()->GetInputCCSettings();
    // Setting 1 belongs to plug-in parameter 1, which is why its objects are named "midi.input1"
    // and borrow that parameter's name. The number is set after publishing, so the object shows 12
    // only after the tick, while its default stays 65.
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
    // The counter was just cleared, so notifications from the earlier change to 12 cannot be
    // mistaken for this one. The write must reach the setting without a tick and be reported
    // exactly once.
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
    // Two fields are changed before the tick, yet the channel's listener hears nothing until then
    // and exactly one notification afterwards. Both fields are up to date after that single tick.
    message->SetChannel(3);
    message->SetNumber(7);
    EXPECT_EQ(changed.count, 0) << "the MIDI side only marks";
    timers.TickAll();
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(channel->GetValue(), 3.0);
    EXPECT_EQ(number->GetValue(), 7.0);
    channel->GetValueChangedEvent()->RemoveListener(&changed);
}

TEST_F(ExposureFixture, TextsCurvesSurfacesAndPropertiesGoBothWaysThroughTheirProxies)
{
    Expose();
    for (const char* name : {"dsp.input_curve0", "dsp.input_curve0.paused", "dsp.input_string0", "dsp.input_surface0",
                             "dsp.input_surface0.paused", "dsp.input_property0", "dsp.input_property0.paused"})
        EXPECT_NE(Objects().GetObject(name, false), nullptr) << name;

    auto* label = Objects().GetString("dsp.input_string0", true);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->GetValue(), "default text");
    // No tick follows this write: the text is read back from the plug-in's own factory, not
    // through the proxy, so a value held only in the model would not pass.
    label->SetValue("edited");
    // CreateValue hands over a new character array that the caller must release, hence the array
    // form of unique_ptr.
    const std::unique_ptr<char[]> written(plugin.internals->GetInputStringFactories().GetFactory(0).CreateValue());
    EXPECT_STREQ(written.get(), "edited") << "a write reaches the plug-in at once";
    EXPECT_EQ(value.count, 1);
    EXPECT_EQ(second.count, 1);

    // A change made on the plug-in side reaches the skin at the next tick.
    auto* curve = Objects().GetCurve("dsp.input_curve0", true);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetValue().Evaluate(0.0), 0.25);
    // Set behind the proxy's back, so the model still evaluates to the old 0.25 until the tick
    // replaces it with 0.5. Because the function is constant, evaluating at 0.0 is enough to tell
    // the two apart.
    plugin.internals->GetInputCurveFactories().GetFactory(0).SetValue(Math::CConstantFunction(0.5));
    EXPECT_EQ(curve->GetValue().Evaluate(0.0), 0.25);
    timers.TickAll();
    EXPECT_EQ(curve->GetValue().Evaluate(0.0), 0.5);
}

TEST(ExposePluginObjects, OutputTextsFollowThePluginUnlessPaused)
{
    Tests::TempFolder folder;
    ZorvikTest::CInternalsFixture plugin(folder, {}, true, false, nullptr,
                                         [](ZorvikTest::CInternalsTestFilter& filter) { filter.AddOutputObjects(); });
    AppEngine::CSkinModel model(&plugin.timers, nullptr, nullptr, nullptr);
    ExposePluginObjects(plugin.internals->GetConnections(), model, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    // An output is looked up through the const getter. The writable getter returns null for the
    // same name, though its pause switch is a writable parameter.
    auto* status = model.GetObjects()->GetConstString("dsp.output_string0", true);
    auto* paused = model.GetObjects()->GetParam("dsp.output_string0.paused", true);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(paused, nullptr);
    EXPECT_NE(model.GetObjects()->GetConstCurve("dsp.output_curve0", true), nullptr);
    EXPECT_EQ(model.GetObjects()->GetString("dsp.output_string0", false), nullptr) << "outputs are read-only";

    auto& factory = plugin.internals->GetOutputStringFactories().GetFactory(0);
    factory.SetValue("running");
    plugin.timers.TickAll();
    EXPECT_STREQ(status->GetValue(), "running");
    // "stopped" arrives while the switch is on, so the tick leaves "running" in place. Releasing
    // the switch and ticking again shows "stopped" without the factory being set a second time.
    paused->SetValue(1.0);
    factory.SetValue("stopped");
    plugin.timers.TickAll();
    EXPECT_STREQ(status->GetValue(), "running");
    paused->SetValue(0.0);
    plugin.timers.TickAll();
    EXPECT_STREQ(status->GetValue(), "stopped");
}

TEST(ExposePluginObjects, AnInputPropertyMarkedReadOnlyIsPublishedReadOnlyWithAWritableTwin)
{
    const struct {
        std::optional<double> mark;
        bool readOnly;
    } cases[] = {{std::nullopt, false}, {0.0, false}, {1.0, true}};
    // Only a mark of 1 makes the property read-only. A mark of 0 behaves like no mark at all, so
    // the mere presence of the item decides nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark ? std::to_string(*c.mark) : "no mark");
        // The info is given a pointer to this object, so it is declared first and outlives both
        // the info and the plug-in built from it.
        DataModel::Objects::CMTSharedMetadata metadata;
        if (c.mark)
            metadata.AddConstParamItem("read_only", DataModel::Objects::CParamInfo(1, 0.0, 1.0, *c.mark, "read_only"));
        DataModel::Objects::CCustomPropertyInfo info("Slot");
        info.AttachMetadata(&metadata, 0);
        Tests::TempFolder folder;
        ZorvikTest::CInternalsFixture plugin(folder, {}, true, false, nullptr,
                                             [&](ZorvikTest::CInternalsTestFilter& f) { f.SetCustomPropertyInfo(info); });
        AppEngine::CSkinModel model(&plugin.timers, nullptr, nullptr, nullptr);
        CNotificationCounter value;
        ExposePluginObjects(plugin.internals->GetConnections(), model, nullptr, &value, nullptr, nullptr, nullptr, false);

        const auto& objects = *model.GetObjects();
        EXPECT_NE(objects.GetConstCustomProperty("dsp.input_property0", false), nullptr);
        // Each comparison covers both outcomes. With mark 1 the writable lookup is null and the
        // ".rw" twin exists with its own pause switch; otherwise the plain name is writable,
        // carries the switch and has no twin.
        EXPECT_EQ(objects.GetCustomProperty("dsp.input_property0", false) == nullptr, c.readOnly);
        auto* twin = objects.GetCustomProperty("dsp.input_property0.rw", false);
        EXPECT_EQ(twin != nullptr, c.readOnly);
        EXPECT_EQ(objects.GetObject("dsp.input_property0.rw.paused", false) != nullptr, c.readOnly);
        EXPECT_EQ(objects.GetObject("dsp.input_property0.paused", false) == nullptr, c.readOnly)
            << "the pause switch belongs to the writable object";
        if (twin != nullptr) {
            twin->SetValue(DataModel::Objects::CEmptyDynamicPropertyValue());
            EXPECT_EQ(value.count, 1) << "the listeners hear the writable twin";
        }
    }
}

// An output text whose lock tells how deep it is held when a copy is taken.
struct CWatchedTextFactory : Audio::Plugin::TMTCaptureObjectFactory<DataModel::Objects::IConstStringInfo,
                                                                    DataModel::Objects::CStringInfo> {
    // Counts instead of blocking, which is enough on a single thread: 1 means held once, 0 means
    // free, and 2 would mean it was taken twice.
    struct CDepthLock : Core::ILock {
        void Lock() override { ++depth; }
        void Unlock() override { --depth; }
        int depth = 0;
    } lock;
    CWatchedTextFactory() { SetSharedLock(&lock); }
    char* CreateValue() const override
    {
        // Notes the depth before the base class makes the copy, so it shows what the caller held
        // and not what the base might take itself.
        depthAtCopy = lock.depth;
        return TMTCaptureObjectFactory::CreateValue();
    }
    // Mutable because CreateValue is const. The starting -1 separates "no copy taken yet" from 0,
    // a copy taken without the lock.
    mutable int depthAtCopy = -1;
};

TEST(ExposePluginObjects, AProxyCopiesItsValueUnderTheLockThePluginWritesUnder)
{
    using IText = DataModel::TIConstCaptureObjectFactory<const char*, DataModel::Objects::IConstStringInfo>;
    CoreUtilities::TDynamicCollection<CWatchedTextFactory, IText, Containers::IVector<IText>,
                                      Core::TNCDynamicVector<CWatchedTextFactory>>
        texts(1);
    CGUIConnections connections;
    // Only the output texts are connected, so the single factory in the collection is the source
    // behind "dsp.output_string0".
    connections.outputStrings = &texts;
    ZorvikTest::CRecordingTimers timers;
    AppEngine::CSkinModel model(&timers, nullptr, nullptr, nullptr);
    ExposePluginObjects(connections, model, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    auto* status = model.GetObjects()->GetConstString("dsp.output_string0", true);
    ASSERT_NE(status, nullptr);

    texts.GetVector()[0].SetValue("copied");
    timers.TickAll();
    EXPECT_STREQ(status->GetValue(), "copied");
    // A depth of 1 shows the lock was held exactly once during the latest copy, and the 0 below
    // shows that each Lock was matched by an Unlock.
    EXPECT_EQ(texts.GetVector()[0].depthAtCopy, 1);
    EXPECT_EQ(texts.GetVector()[0].lock.depth, 0);
}

TEST(ExposePluginObjects, ARecordWithoutProcessInformationPublishesCountsWithoutMaximum)
{
    CGUIConnections connections;
    // One value stands behind both counts, so both must read 2. With no channel count to limit
    // them, their maximum is the largest 32-bit signed integer, 2147483647.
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
    // The record supplies neither process information nor a MIDI controller, so the objects that
    // depend on them are absent instead of being published with placeholder values.
    EXPECT_EQ(model.GetObjects()->GetConstParam("dsp.sample_rate", false), nullptr);
    EXPECT_EQ(model.GetObjects()->GetConstParam("midi.last_message.cc", false), nullptr);
}

} // namespace
