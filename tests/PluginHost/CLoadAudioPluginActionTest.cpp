/*
 * Tests the slot action from its attributes to a hosted plug-in. The first tests need no model:
 * they parse slot numbers and read settings through the factory. The fixture tests connect an
 * action with Make, put a plug-in into the slot with Load, and then watch the parameters that show
 * the slot's state or the record of notifications kept by the editor. Events of hosted parameters
 * reach that record directly or, when raised on another thread, through the invoker, which a test
 * has to run itself.
 */
#include "LoadPluginActionFixture.h"
#include "TestVst2Module.h"


#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace PluginHostTests;
using Zorvik::Audio::PluginHost::CLoadAudioPluginAction;

namespace {

// Flattens the log to one line per message, severity first, as in "0:alive: ...", so a test can
// compare it with an empty string or search it for a whole line.
std::string Messages(const Zorvik::CoreUtilities::CMemMessageLog& log)
{
    std::string text;
    // No count is asked for: the loop ends at the first index where GetMessageAt gives null.
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
        text += std::to_string(message->severity) + ":" + message->text.GetString() + "\n";
    return text;
}

TEST(CLoadAudioPluginAction, SlotIndexIsTheNumberLeftOfThePropertyId)
{
    // The answer -1 means no usable number and stays distinct from slot 0, which is valid.
    // 99999999999 lies above 2147483647, the largest 32-bit int, and must give -1, not a clipped
    // or wrapped index.
    const struct {
        const char* id;
        int index;
        const char* shows;
    } cases[] = {
        {"dsp.input_property3", 3, "the slot's number"},
        {"dsp.input_property0", 0, "slot 0"},
        {"dsp.input_propertyX", -1, "no number after the prefix"},
        {"12", 12, "a purely numeric id is its own number"},
        {"dsp.input_property99999999999", -1, "a number too large for an int"},
        {"dsp.input_property7b", 7, "the number the rest begins with"},
        {"", -1, "no id"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLoadAudioPluginAction::ComputeSlotIndex(c.id), c.index) << c.shows;
}

TEST(CLoadAudioPluginActionFactory, ReadsTheAttributesWithTheirDefaults)
{
    // Reading attributes needs neither of the constructor's two objects, so both are null. The log
    // is there to prove that none of the attribute sets below draws a message.
    Zorvik::Audio::PluginHost::CLoadAudioPluginActionFactory factory(nullptr, nullptr);
    Zorvik::CoreUtilities::CMemMessageLog log;
    factory.SetMessageLog(&log);
    const struct {
        std::vector<std::pair<const char*, const char*>> attributes;
        const char* sampleRateId;
        const char* noPlugin;
        bool copyPaste;
        const char* shows;
    } cases[] = {
        {{}, "dsp.sample_rate", "No Plug-in", true, "the defaults"},
        {{{"sample_rate_param_id", ""}, {"no_plugin_string", ""}}, "dsp.sample_rate", "", true,
         "an empty sample-rate id is the default; an empty no-plug-in text stays empty"},
        {{{"sample_rate_param_id", "rate"}, {"enable_copy_paste", "False"}}, "rate", "No Plug-in", true,
         "only \"false\" itself turns copy and paste off"},
        {{{"enable_copy_paste", "false"}}, "dsp.sample_rate", "No Plug-in", false, "copy and paste off"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so an attribute set by one case cannot hide the default that
        // the next one expects.
        Zorvik::Containers::CNamedAttributes attributes;
        for (const auto& [name, value] : c.attributes)
            attributes.SetAttribute(name, value);
        // The caller owns what CreateAction returns. The cast is needed because the settings
        // belong to the concrete action class.
        std::unique_ptr<CLoadAudioPluginAction> action(
            dynamic_cast<CLoadAudioPluginAction*>(factory.CreateAction(attributes)));
        EXPECT_STREQ(action->GetSettings().sampleRateParamId.GetString(), c.sampleRateId) << c.shows;
        // No case sets this id, so the default must hold whatever the other attributes are.
        EXPECT_STREQ(action->GetSettings().maxBlockSizeParamId.GetString(), "dsp.max_block_size") << c.shows;
        EXPECT_STREQ(action->GetSettings().noPluginString.GetString(), c.noPlugin) << c.shows;
        EXPECT_EQ(action->GetSettings().copyPasteEnabled, c.copyPaste) << c.shows;
    }
    EXPECT_EQ(Messages(log), "");

    Zorvik::Containers::CNamedAttributes lists;
    // Two semicolons in a row enclose an empty id, which is kept: c stays the fourth entry, not
    // the third, so positions in the list survive a gap.
    lists.SetAttribute("mapping_parameters_ids", "a;b;;c");
    lists.SetAttribute("midi_input_ports", "In 1");
    lists.SetAttribute("load_save_object_id", "dsp.input_property3");
    std::unique_ptr<CLoadAudioPluginAction> action(dynamic_cast<CLoadAudioPluginAction*>(factory.CreateAction(lists)));
    std::string ids;
    for (const auto& id : action->GetSettings().mappingParameterIds)
        ids += std::string("[") + id.GetString() + "]";
    EXPECT_EQ(ids, "[a][b][][c]");
    ASSERT_EQ(action->GetSettings().midiInputPorts.size(), 1u);
    EXPECT_EQ(Messages(log), "");
}

TEST_F(CLoadPluginActionFixture, ShowsTheSlotsStateEmptyRunningAndMissing)
{
    EXPECT_TRUE(Make());
    // The number comes from the id of the fixture's slot property, dsp.input_property3.
    EXPECT_EQ(action->GetSlotIndex(), 3);
    EXPECT_STREQ(name->GetValue(), "No Plug-in");
    EXPECT_EQ(loaded->GetValue(), 0.0);
    EXPECT_EQ(error->GetValue(), 0.0);

    Load("Reverb");
    EXPECT_STREQ(name->GetValue(), "Reverb");
    EXPECT_EQ(loaded->GetValue(), 1.0);
    EXPECT_EQ(action->GetRunningPlugin(), plugin);

    // A custom name wins over the plug-in's own name, and clearing it brings the plug-in's name
    // back.
    custom->SetValue("Room");
    EXPECT_STREQ(name->GetValue(), "Room");
    custom->SetValue("");
    EXPECT_STREQ(name->GetValue(), "Reverb");

    // A value whose plug-in did not load.
    CTestSlotValue missing;
    // Differs from the empty slot at the start of the test: neither has a running plug-in, but a
    // value without one raises the error parameter, while an empty slot leaves it at 0.
    slot->SetValue(missing);
    EXPECT_STREQ(name->GetValue(), "Plug-In Missing!");
    EXPECT_EQ(error->GetValue(), 1.0);
    EXPECT_EQ(loaded->GetValue(), 0.0);
    EXPECT_EQ(action->GetRunningPlugin(), nullptr);
}

TEST_F(CLoadPluginActionFixture, TheTitlePrefixTakesTheCustomName)
{
    Make({{"display_prefix", "FX 1: "}});
    Load("Reverb");
    EXPECT_STREQ(action->GetTitlePrefix(), "FX 1: ");
    // With a custom name the prefix becomes "FX 1: " + "Room" + " / ", which leaves room for a
    // further name behind the separator. Without one it stays as configured.
    custom->SetValue("Room");
    EXPECT_STREQ(action->GetTitlePrefix(), "FX 1: Room / ");
}

TEST_F(CLoadPluginActionFixture, AValueHoldingTheRunningPluginChangesNothing)
{
    Make();
    CTestSlotValue& held = Load();
    int reloads = 0;
    // Keeps a reference to the test's own counter, so the total can be read without going through
    // the command.
    struct CCount : Zorvik::Core::ICommand {
        explicit CCount(int& count) : count(count) {}
        bool Execute() override { return ++count > 0; }
        int& count;
    } counter(reloads);
    // Every reload writes the error parameter.
    error->GetValueSetEvent()->AddListener(&counter);
    // The clone is another object holding the same running plug-in, so the comparison must look at
    // the plug-in and not at the value's address.
    std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValue> clone(held.Clone());
    slot->SetValue(*clone);
    EXPECT_EQ(reloads, 0);
    Load();
    EXPECT_EQ(reloads, 1) << "another plug-in reloads";
    // The counter is local to this test while the error parameter belongs to the fixture, so the
    // listener has to come off before the counter goes out of scope.
    error->GetValueSetEvent()->RemoveListener(&counter);
}

TEST_F(CLoadPluginActionFixture, DisconnectReleasesThePlugin)
{
    Make();
    Load();
    auto* holder = value->GetPlugin();
    // Taken while the action is still connected; the drop by exactly one below is the reference
    // the action itself held.
    const int held = holder->GetRefCount();
    action->Disconnect();
    EXPECT_EQ(holder->GetRefCount(), held - 1);
    // A complete gesture, followed by a run of the invoker: without that run an event still
    // waiting in the queue would go unnoticed and the empty record would prove little.
    Hosted(0).BeginCapture();
    Hosted(0).SetValue(0.5);
    Hosted(0).EndCapture();
    invoker.RunPending();
    EXPECT_EQ(editor.Take(), "") << "the plug-in's parameters are no longer followed";
}

TEST_F(CLoadPluginActionFixture, ConnectAnswersWhetherTheSlotCanWork)
{
    // Has to happen before Make, because the action looks up its objects while it connects.
    model.RemoveObject("alive");
    EXPECT_FALSE(Make());
    EXPECT_NE(Messages(log).find("0:alive: Unknown identifier (object does not exist).\n"), std::string::npos);
    // The setup can still be built after the failed connect. A missing block size parameter gives
    // 0, and the missing count of connected inputs gives -1.
    EXPECT_EQ(action->BuildAudioInitSetup().sampleRate, 44100.0);
    EXPECT_EQ(action->BuildAudioInitSetup().maxBlockSize, 0) << "no block size parameter";
    EXPECT_EQ(action->BuildAudioInitSetup().connectedInputs, -1);
    EXPECT_EQ(action->BuildAudioInitSetup().inputBusses, 0);
}

// Each object a slot misses gets, after the lookup's line, one line that says what provides it.
TEST_F(CLoadPluginActionFixture, AMissingObjectIsReportedWithWhatProvidesIt)
{
    model.RemoveObject("alive");
    model.RemoveObject("dsp.input_property3");
    // Two objects were removed above and "show" is named here without being in the model. The
    // lookups of global and dsp.connected_inputs_count fail too, so five explanations are
    // expected.
    Make({{"plugin_show_editor_param_id", "show"}});
    const std::string messages = Messages(log);
    // Each text is searched for by itself, so the order among the objects is left open. The first
    // entry joins two lines and thereby fixes that the explanation directly follows the lookup's
    // message.
    for (const char* line : {
             "0:dsp.input_property3: Unknown identifier (object does not exist).\n"
             "0:dsp.input_property3: needed by the plug-in slot \"dsp.input_property3\"; the plug-in publishes its own "
             "custom properties under this name; where it has none, a PROPERTY element of the skin with this id "
             "(persistent=\"true\" keeps the hosted plug-in with the host's session).\n",
             "0:alive: needed by the plug-in slot \"dsp.input_property3\"; the skin's window publishes it, so a slot "
             "works only in a skin shown in a window.\n",
             "0:global: needed by the plug-in slot \"dsp.input_property3\"; the plug-in's editor publishes it (the "
             "objects of its global model, \"Model/global.model\").\n",
             "0:dsp.connected_inputs_count: needed by the plug-in slot \"dsp.input_property3\"; the plug-in publishes it "
             "to its editor's skins; check the name against the plug-in's parameters.\n",
             "0:show: needed by the plug-in slot \"dsp.input_property3\"; a PARAM element of the skin with this id "
             "declares it.\n",
         })
        EXPECT_NE(messages.find(line), std::string::npos) << line << "\nin\n" << messages;
    EXPECT_EQ(messages.find("sample_rate: needed"), std::string::npos) << "what is there is not reported";
}

TEST_F(CLoadPluginActionFixture, BypassFollowsBothWays)
{
    Make();
    Load();
    // Nothing is pumped between a change and its check, so both directions must take effect within
    // the call.
    bypass->SetValue(1.0);
    EXPECT_TRUE(plugin->GetFakeProcessor().IsBypassed());
    plugin->GetFakeProcessor().SetBypass(false);
    EXPECT_EQ(bypass->GetValue(), 0.0);
}

TEST_F(CLoadPluginActionFixture, AGestureIsOneNotificationAndOneCommit)
{
    Make();
    Load();
    Hosted(0).BeginCapture();
    // Ten values from 0.1 to 1.0 leave a single "changed" from the first of them; the bracketed
    // "changed" is the commit at the end of the gesture.
    for (int i = 1; i <= 10; ++i)
        Hosted(0).SetValue(i / 10.0);
    Hosted(0).EndCapture();
    EXPECT_EQ(editor.Take(), "changed ( changed )");

    // Nested gestures on two parameters commit once, when the last ends.
    Hosted(0).BeginCapture();
    // Parameter 1 is still held when parameter 0 ends, so the record shows just the first change
    // at that point. The commit waits for the last open gesture.
    Hosted(1).BeginCapture();
    Hosted(0).SetValue(0.25);
    Hosted(1).SetValue(0.75);
    Hosted(0).EndCapture();
    EXPECT_EQ(editor.Take(), "changed");
    Hosted(1).EndCapture();
    EXPECT_EQ(editor.Take(), "( changed )");
}

TEST_F(CLoadPluginActionFixture, WithoutTrackingEveryGestureStillAnnouncesItsFirstChange)
{
    Make();
    Load();
    // Tracking ends up off, so the gestures below are expected to lack the bracketed commit seen
    // in the test above.
    track->SetValue(1.0);
    track->SetValue(0.0);
    for (int gesture = 0; gesture < 2; ++gesture) {
        Hosted(0).BeginCapture();
        // The values run 0.5, 0.7, 0.6, 0.8, each unlike the one before, so no call is a repeat
        // that could pass without an event.
        Hosted(0).SetValue(gesture == 0 ? 0.5 : 0.6);
        Hosted(0).SetValue(gesture == 0 ? 0.7 : 0.8);
        Hosted(0).EndCapture();
        EXPECT_EQ(editor.Take(), "changed") << "gesture " << gesture << ": no commit, and the next is announced";
    }
}

TEST_F(CLoadPluginActionFixture, GesturesFromAnotherThreadArePostedToTheSkin)
{
    Make();
    Load();
    // The values climb from 0.00 to 0.59 over three gestures of twenty, for instance (2 * 20 + 19)
    // / 100 in the last call.
    std::thread plugInThread([this] {
        for (int gesture = 0; gesture < 3; ++gesture) {
            Hosted(1).BeginCapture();
            for (int i = 0; i < 20; ++i)
                Hosted(1).SetValue((gesture * 20 + i) / 100.0);
            Hosted(1).EndCapture();
        }
    });
    // Joining first means the other thread is finished when the record is read: an empty record
    // shows that its events are waiting in the invoker.
    plugInThread.join();
    EXPECT_EQ(editor.Take(), "") << "nothing runs on the plug-in's thread";
    invoker.RunPending();
    // The first change is announced once; each gesture's end commits what changed until then.
    const std::string record = editor.Take();
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. How
    // many commits follow is left open.
    EXPECT_EQ(record.rfind("changed ( changed )", 0), 0u) << record;
}

// A slot holding the project's own VST 2 test plug-in, loaded by the slot's loader.
TEST_F(CLoadPluginActionFixture, HostsTheTestPlugin)
{
    CTestVst2Module module("TestVst2");
    ASSERT_TRUE(module.IsOpen());
    Make();
    const std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValue> loadedValue =
        LoadVst2Value(module.GetPath());
    ASSERT_NE(loadedValue, nullptr);
    slot->SetValue(*loadedValue);
    EXPECT_EQ(loaded->GetValue(), 1.0);
    ASSERT_NE(action->GetRunningPlugin(), nullptr);
    EXPECT_STREQ(name->GetValue(), "Test Plug");
    // The value of a fresh custom property empties the slot, and the name must return to the text
    // of an empty slot, not to the one for a missing plug-in.
    slot->SetValue(Zorvik::DataModel::Objects::CCaptureCustomProperty().GetValue());
    EXPECT_STREQ(name->GetValue(), "No Plug-in");
    EXPECT_EQ(loaded->GetValue(), 0.0);
}

} // namespace
