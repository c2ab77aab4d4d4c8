/*
 * Objects are put into a CSkinModel under names, and the tests check what the model then
 * publishes, notifies, stores and frees. An object goes in with a name, an exposure filter or
 * null, and a flag that hands over ownership; it is read back by name from the model's dictionary,
 * or watched through listeners that count events. Parameters made with new are the model's to
 * free, while those on the stack stay with the test, which is why several tests end with Clear.
 * The fixture gives a test its own model and message log, and further models are created where one
 * takes objects or state from another.
 */
#include "NotificationCounter.h"

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/CObjectsGroup.h"
#include "Zorvik/DataModel/IDisconnectAndPause.h"
#include "Zorvik/DataModel/IProxyValueUpdate.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Serialization/CIncrementalMemDataObject.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/SkinEngine/CModelState.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::DataModel::Objects;
using AppEngine::CSkinModel;
using AppEngine::CSkinModelExposure;

namespace {

// Collects the published names into strings of its own, so the result stays usable after the model
// is changed or cleared. The iterator belongs to the caller and is freed here.
std::vector<std::string> DictionaryNames(const AppEngine::IConstAppObjectsDictionary& dictionary)
{
    std::vector<std::string> names;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator(dictionary.BuildNamesIterator());
    for (iterator->MoveToBegin(); !iterator->IsAtEnd(); iterator->MoveNext())
        names.emplace_back(iterator->GetValue());
    // Sorting makes the expected lists independent of the dictionary's own order. The comparison
    // is by character code, so capitals come before small letters: "p.BeginCapture" stands before
    // "p.capturing".
    std::sort(names.begin(), names.end());
    return names;
}

class SkinModel : public ::testing::Test {
protected:
    // The model holds a pointer to this log, so the log is declared first: members are destroyed
    // in reverse order, and the model goes while its log still exists.
    CoreUtilities::CMemMessageLog log;
    CSkinModel model{nullptr, nullptr, nullptr, &log};

    // The looked-up parameter is dereferenced unchecked, so the name must already be published; a
    // wrong name breaks the test run instead of failing one expectation.
    double ParamValue(const char* name) { return model.GetObjects()->GetConstParam(name, true)->GetValue(); }
};

using Names = std::vector<std::string>;

// With no filter the whole tree under "p" is published, nested levels included: "p.max" is a
// parameter itself and so brings "p.max.value_changed". "p.info" is the sub-object without such an
// event.
TEST_F(SkinModel, ACaptureParamPublishesItsSubObjects)
{
    auto* param = new CCaptureParam;
    param->GetWritableInfo().SetName("Gain");
    EXPECT_TRUE(model.AddCaptureParam("p", param, nullptr, true));
    const Names expected = {
        "p", "p.BeginCapture", "p.EndCapture", "p.capturing", "p.capturing.value_changed", "p.default",
        "p.default.value_changed", "p.info", "p.max", "p.max.value_changed", "p.min", "p.min.value_changed", "p.name",
        "p.name.value_changed", "p.unit", "p.unit.value_changed", "p.value_changed"};
    EXPECT_EQ(DictionaryNames(*model.GetObjects()), expected);
}

TEST_F(SkinModel, ActionsAndCaptureActions)
{
    auto* action = new CAction;
    action->GetActionInfo().SetName("Go");
    EXPECT_TRUE(model.AddAction("a", action, nullptr, true));
    EXPECT_EQ(DictionaryNames(*model.GetObjects()),
              (Names{"a", "a.name", "a.name.value_changed", "a.running", "a.running.value_changed"}));
    // The name given through the action's info before it was added is readable as the string
    // sub-object "a.name".
    EXPECT_STREQ(model.GetObjects()->GetConstString("a.name", true)->GetValue(), "Go");

    auto* param = new CCaptureParam;
    CSkinModelExposure filter;
    // Naming only the sub-action is enough to have it built. Executing it acts on the parameter
    // that was added, which the test can still reach through its own pointer because the model
    // keeps that very object.
    filter.AddName("p.BeginCapture");
    EXPECT_TRUE(model.AddParam("p", param, &filter, true));
    model.GetObjects()->GetAction("p.BeginCapture", true)->Execute();
    EXPECT_TRUE(param->IsCaptured());
}

// A metadata item is made from the object's description; destroyed in hand-over order it would
// outlive the description it reads (AddressSanitizer, at the fixture's end).
TEST_F(SkinModel, MetadataItemsAreExposedAndGoBeforeTheirObject)
{
    CMTSharedMetadata metadata;
    metadata.SetLockedItem(true);
    auto* param = new CCaptureParam;
    // The local metadata goes before the fixture's model does. That works because the description
    // keeps a clone of it rather than this object.
    param->GetWritableInfo().SetMetadata(&metadata);
    CSkinModelExposure filter;
    // Only the deepest name is asked for, yet its owner "p.meta.locked" is published too, since
    // "max" is a sub-object of that item. "p.meta" is a mere part of the name and no entry of its
    // own.
    filter.AddName("p.meta.locked.max");
    EXPECT_TRUE(model.AddParam("p", param, &filter, true));
    EXPECT_EQ(DictionaryNames(*model.GetObjects()), (Names{"p", "p.meta.locked", "p.meta.locked.max"}));
    // The locked flag reads as a number, 1.0 for true, and its upper bound is 1.0 as well.
    EXPECT_EQ(ParamValue("p.meta.locked"), 1.0);
    EXPECT_EQ(ParamValue("p.meta.locked.max"), 1.0);
}

// Removal goes by name and not by object: "x" leaves the model because the other model has that
// name, while "kept" stays although it stands for the same parameter. "y", which only the other
// model has, is passed over, and the other model itself is left unchanged.
TEST_F(SkinModel, RemoveObjectsOfAnotherModelByName)
{
    CSkinModel item(nullptr, nullptr, nullptr, nullptr);
    CCaptureParam shared;
    // The filter holds the bare names alone, which keeps sub-objects such as "x.max" out of the
    // lists compared below.
    CSkinModelExposure onlyNames;
    onlyNames.AddName("x");
    onlyNames.AddName("y");
    onlyNames.AddName("kept");
    model.AddConstParam("x", &shared, &onlyNames, false);
    model.AddConstParam("kept", &shared, &onlyNames, false);
    item.AddConstParam("x", &shared, &onlyNames, false);
    item.AddConstParam("y", &shared, &onlyNames, false);
    model.RemoveObjectsOf(item);
    EXPECT_EQ(DictionaryNames(*model.GetObjects()), (Names{"kept"}));
    EXPECT_EQ(DictionaryNames(*item.GetObjects()), (Names{"x", "y"}));
    model.Clear();
    item.Clear();
}

TEST_F(SkinModel, ParentObjectsAreListedUnderTheParentsNameButTheExcludedRoots)
{
    CSkinModel parent(nullptr, nullptr, nullptr, nullptr);
    CCaptureParam shared;
    // Added without a filter, these names bring their sub-objects along in the parent. Those do
    // not reach the other models below as long as the filter does not name them.
    for (const char* name : {"gain", "alive", "alive.x", "alively", "window.loaded", "unused"})
        parent.AddConstParam(name, &shared, nullptr, false);
    CSkinModelExposure used;
    // "unused" is left out on purpose, and "main.gain" matters only once the parent has a name.
    for (const char* name : {"gain", "alive", "alive.x", "alively", "window.loaded", "main.gain"})
        used.AddName(name);
    // An excluded root covers itself and what follows it after a dot. So "alive" shuts out "alive"
    // and "alive.x" but not "alively", which merely starts with the same letters.
    const std::vector<const char*> excluded = {"alive", "window.loaded"};

    EXPECT_TRUE(model.ExposeParentObjects(parent, &used, excluded));
    EXPECT_EQ(DictionaryNames(*model.GetObjects()), (Names{"alively", "gain"}));
    // The same object is listed in both models, not a copy, so the parent has to keep it for as
    // long as the other model lists it.
    EXPECT_EQ(model.GetObjects()->GetObject("gain", false), parent.GetObjects()->GetObject("gain", false));

    CSkinModel named(nullptr, nullptr, nullptr, nullptr);
    // Once the parent is named, its objects are listed with that prefix and the filter is matched
    // against the prefixed name. "gain" becomes "main.gain" and passes; "alively" becomes
    // "main.alively", which the filter lacks, and drops out.
    parent.SetName("main");
    EXPECT_TRUE(named.ExposeParentObjects(parent, &used, excluded));
    EXPECT_EQ(DictionaryNames(*named.GetObjects()), (Names{"main.gain"}));

    EXPECT_FALSE(named.ExposeParentObjects(parent, &used, excluded)) << "main.gain is taken";
    // The earlier "gain" and "alively" do not collide here, because the parent's name now puts
    // "main." before the new entries.
    EXPECT_TRUE(model.ExposeParentObjects(parent, nullptr, {})) << "no filter, nothing excluded";
    EXPECT_NE(model.GetObjects()->GetObject("main.unused", false), nullptr);
    // The models that borrow objects are cleared before the parent that lent them.
    model.Clear();
    named.Clear();
    parent.Clear();
}

// Being filtered out is no failure: adding "q" returns true although nothing is published for it.
// "p" appears without being named, because the filter names something below it.
TEST_F(SkinModel, TheFilterDecidesWhatIsBuilt)
{
    CSkinModelExposure filter;
    filter.AddName("p.max");
    CCaptureParam param;
    EXPECT_TRUE(model.AddConstParam("p", &param, &filter, false));
    EXPECT_TRUE(model.AddConstParam("q", &param, &filter, false));
    EXPECT_EQ(DictionaryNames(*model.GetObjects()), (Names{"p", "p.max"}));
}

TEST_F(SkinModel, APatternReachesTheSubObjectsOfAnObjectNamedWhole)
{
    CSkinModelExposure filter;
    // A plain "p" publishes the object alone, without its sub-objects; it is the pattern that adds
    // "p.max". The pattern has to match up to the end of the name, so "p.max.value_changed" stays
    // out.
    filter.AddName("p");
    filter.AddName("*max");
    CCaptureParam param;
    EXPECT_TRUE(model.AddConstParam("p", &param, &filter, false));
    EXPECT_EQ(DictionaryNames(*model.GetObjects()), (Names{"p", "p.max"}));
}

TEST_F(SkinModel, BoundsAsSubObjects)
{
    CCaptureParam readOnly;
    readOnly.GetWritableInfo().SetMax(10.0);
    CSkinModelExposure filter;
    filter.AddName("r.max");
    EXPECT_TRUE(model.AddConstParam("r", &readOnly, &filter, false));
    const IConstCaptureParam* max = model.GetObjects()->GetConstParam("r.max", true);
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->GetValue(), 10.0);
    // The bound of a parameter added as const is a fixed value: its minimum, maximum and default
    // all equal the value, 10, which leaves it no range to move in.
    EXPECT_EQ(max->GetInfo().GetMin(), 10.0);
    EXPECT_EQ(max->GetInfo().GetMax(), 10.0);
    EXPECT_EQ(max->GetInfo().GetDefaultValue(), 10.0);

    auto* writable = new CCaptureParam;
    writable->GetWritableInfo().SetMax(1.0);
    EXPECT_TRUE(model.AddCaptureParam("w", writable, nullptr, true));
    // For a writable parameter the bound is writable too, and the new value lands in the
    // parameter's own description. 25 is accepted although the maximum was 1, so the bound is not
    // limited by its present value.
    model.GetObjects()->GetParam("w.max", true)->SetValue(25.0);
    EXPECT_EQ(writable->GetInfo().GetMax(), 25.0);
}

TEST_F(SkinModel, LengthAndCapturing)
{
    CCaptureString text("abc");
    EXPECT_TRUE(model.AddString("s", &text, nullptr, false));
    EXPECT_EQ(ParamValue("s.length"), 3.0);
    CNotificationCounter lengthChanges;
    // The length follows the text: going from "abc" to "abcdef" moves it from 3 to 6 with a single
    // notification.
    model.GetObjects()->GetEventProvider("s.length.value_changed", true)->AddListener(&lengthChanges);
    text.SetValue("abcdef");
    EXPECT_EQ(ParamValue("s.length"), 6.0);
    EXPECT_EQ(lengthChanges.count, 1);

    CNotificationCounter capturing;
    model.GetObjects()->GetEventProvider("s.capturing.value_changed", true)->AddListener(&capturing);
    text.BeginCapture();
    EXPECT_EQ(ParamValue("s.capturing"), 1.0);
    text.EndCapture();
    EXPECT_EQ(ParamValue("s.capturing"), 0.0);
    // Two notifications, one when the capture begins and one when it ends.
    EXPECT_EQ(capturing.count, 2);
    // Cleared while the string and both counters still exist, as the model's event providers refer
    // to them.
    model.Clear();
}

// The ".capturing" relay listens to the object's capture events; the model destroys the object
// before the relay, so the relay is unhooked when the model disconnects (AddressSanitizer).
TEST_F(SkinModel, ClearingAnOwnedObjectWithItsCapturingRelayIsSafe)
{
    EXPECT_TRUE(model.AddCaptureParam("p", new CCaptureParam, nullptr, true));
    model.Clear();
    // Clear also frees the names, so "p" can be added again. That second parameter is left in
    // place and goes with the fixture's model.
    EXPECT_TRUE(DictionaryNames(*model.GetObjects()).empty());
    EXPECT_TRUE(model.AddCaptureParam("p", new CCaptureParam, nullptr, true)) << "usable again";
}

// The caller must not delete an object whose name was refused: the model has taken it over in
// spite of the false result. The one logged error belongs to the refusal; the successful add logs
// nothing.
TEST_F(SkinModel, ATakenNameFailsAndStillTakesOwnership)
{
    EXPECT_TRUE(model.AddParam("p", new CCaptureParam, nullptr, true));
    EXPECT_FALSE(model.AddParam("p", new CCaptureParam, nullptr, true));
    EXPECT_EQ(log.GetMessageCount(Core::kMessageError), 1);
}

// A group the model owns lets its members go before the model frees them, also when its name
// was refused and members reached it afterwards, as a skin's links fill it.
TEST_F(SkinModel, AnOwnedGroupWhoseNameWasRefusedLetsItsMembersGoBeforeTheyAreFreed)
{
    auto* param = new CCaptureParam;
    EXPECT_TRUE(model.AddParam("a", param, nullptr, true));
    auto* group = new DataModel::CObjectsGroup;
    EXPECT_FALSE(model.AddConnectedObjectsGroup("a", group, nullptr, true));
    // The parameter was handed over before the group, and Clear destroys in that order, so the
    // parameter would go while the group still refers to it. The group therefore has to drop its
    // members first.
    ASSERT_TRUE(group->AddObject("a", model.GetObjects()->GetObject("a")));
    // The group reports a capture begun on its member, which shows that it is really linked to the
    // parameter when Clear runs.
    param->BeginCapture();
    EXPECT_TRUE(group->IsCaptured());
    model.Clear();
    EXPECT_TRUE(DictionaryNames(*model.GetObjects()).empty());
}

// Keeps the calls it receives in order, so a test can check their sequence and not just their
// number.
struct CRecordingLink : DataModel::IDisconnectAndPause {
    void Pause(bool pause) override { events.push_back(pause ? "pause" : "resume"); }
    void Disconnect() override { events.push_back("disconnect"); }
    std::vector<std::string> events;
};

struct CRecordingProxy : DataModel::IProxyValueUpdate {
    void UpdateValue() override { ++updates; }
    void EnableUpdate(bool enable) override { enabled = enable; }
    int updates = 0;
    bool enabled = true;
};

TEST_F(SkinModel, EnableRules)
{
    EXPECT_FALSE(model.IsEnabled());
    CNotificationCounter changes;
    model.GetEnableChangedEvent()->AddListener(&changes);
    // A new model is disabled already, so disabling it changes nothing and raises no event.
    model.Enable(false);
    EXPECT_EQ(changes.count, 0);

    CRecordingLink link;
    model.AddPausable(&link, false);
    EXPECT_EQ(link.events, (std::vector<std::string>{"pause"})) << "paused at once while disabled";
    model.Enable(true);
    // Repeating the current state has no effect: two calls give one change event and a single
    // "resume" for the link.
    model.Enable(true);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(link.events, (std::vector<std::string>{"pause", "resume"}));
    model.Enable(false);
    EXPECT_EQ(link.events.back(), "pause");
    // The counter is a local that goes before the fixture's model, so it is taken off the event
    // first.
    model.GetEnableChangedEvent()->RemoveListener(&changes);
    model.Disconnect();
    EXPECT_EQ(link.events.back(), "disconnect");
}

// A parameter standing for one on another thread.
struct CFakeParamProxy : CCaptureParam, DataModel::TICaptureObjectProxy<IConstCaptureParam, ICaptureParam> {
    // Counts the refresh instead of fetching a value, so the test can tell how often the model
    // asked for one.
    void UpdateValue() override { ++updates; }
    void EnableUpdate(bool enable) override { updatesEnabled = enable; }
    int updates = 0;
    bool updatesEnabled = true;
};

TEST_F(SkinModel, ProxiesAreRefreshedWhenTheModelIsEnabled)
{
    CFakeParamProxy proxy;
    CSkinModelExposure filter;
    filter.AddName("other");
    // The same proxy goes in under two names. The filter drops "hidden", and a refresh for that
    // name as well would raise the count to 2.
    EXPECT_TRUE(model.AddParamProxy("hidden", &proxy, &filter, false));
    EXPECT_TRUE(model.AddParamProxy("p", &proxy, nullptr, false));
    model.Enable(true);
    // The model is already enabled, so this second call refreshes nothing and the count stays at
    // 1.
    model.Enable(true);
    EXPECT_EQ(proxy.updates, 1) << "once, and only for the published name";
    model.EnableProxyUpdates(false);
    EXPECT_FALSE(proxy.updatesEnabled);
    model.Clear();
}

TEST_F(SkinModel, ClearDestroysInHandOverOrderOnce)
{
    std::vector<int> order;
    // Writes its id on destruction into a list the test owns, which is declared first and so is
    // still there when Clear runs the destructors.
    struct CWatched : Core::IDestroy {
        CWatched(std::vector<int>& order, int id) : order(order), id(id) {}
        ~CWatched() override { order.push_back(id); }
        std::vector<int>& order;
        int id;
    };
    for (int id = 1; id <= 3; ++id)
        model.AddOwnedObject(new CWatched(order, id));
    model.Clear();
    // The second Clear finds nothing left to destroy; a repeated pass would add ids after 1, 2, 3.
    model.Clear();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SkinModel, ScriptEngineThroughItsFactory)
{
    struct CEngine : AppEngine::IAppScriptEngine {
        bool CompileScripts(Core::IMessageLog*) override { return true; }
        Core::ICommand* CreateScriptCommand(const char*, const char*, const AppEngine::CTextSource&) override { return nullptr; }
        bool LoadScriptText(const char*, const char*, Core::IMessageLog*, const AppEngine::CTextSource&) override { return true; }
        bool LoadScriptFile(const char*, Core::IMessageLog*) override { return true; }
        bool EnableExtension(const char*) override { return false; }
        bool PreCompile(const Runtime::IConstDynamicObjectsDictionary&, Core::IMessageLog*) override { return true; }
        bool Build(const Runtime::IConstDynamicObjectsDictionary&, int) override { return true; }
        bool DeclareObjectClass(const char*, const char*) override { return true; }
        void Disconnect() override {}
    };
    struct CFactory : AppEngine::IAppScriptEngineFactory {
        // Makes a new engine per call and counts it. The factory keeps no pointer, so the engine
        // is the caller's to free.
        AppEngine::IAppScriptEngine* CreateScriptEngine() override
        {
            ++made;
            return new CEngine;
        }
        int made = 0;
    };
    // Without a factory there is no engine to give, and asking for one yields null.
    EXPECT_EQ(model.GetScriptEngine(), nullptr);
    CFactory factory;
    model.SetScriptEngineFactory(&factory);
    // FindScriptEngine only looks and never creates, so it stays null after the factory is set.
    // GetScriptEngine creates the engine at the first request and hands out the same one
    // afterwards.
    EXPECT_EQ(model.FindScriptEngine(), nullptr);
    AppEngine::IAppScriptEngine* engine = model.GetScriptEngine();
    EXPECT_NE(engine, nullptr);
    EXPECT_EQ(model.GetScriptEngine(), engine);
    model.Clear();
    EXPECT_EQ(model.FindScriptEngine(), nullptr);
    model.GetScriptEngine();
    // One engine from before Clear and one after it: Clear drops the engine but keeps the factory,
    // and the repeated request in between made none.
    EXPECT_EQ(factory.made, 2);
}

TEST_F(SkinModel, StateObjectsSaveAndLoadThroughTheStateRecord)
{
    CCaptureParam a;
    // The range reaches 10 so that the values used below, 3 to 9, fit into it.
    a.GetWritableInfo().SetMax(10.0);
    CCaptureParam b;
    b.GetWritableInfo().SetMax(10.0);
    // Declared before the objects it holds: cleared at the end, before they go.
    model.AddParam("a", &a, nullptr, false);
    model.AddParam("b", &b, nullptr, false);
    // The last argument marks the object as tracked. Both objects raise the general state event,
    // but only "a" raises the tracked one, hence 2 and 1 after one change each. The name must
    // already be in the model, or the call returns false.
    EXPECT_TRUE(model.AddStateObject("a", nullptr, true));
    EXPECT_TRUE(model.AddStateObject("b", nullptr, false));
    EXPECT_FALSE(model.AddStateObject("missing", nullptr, false));
    CNotificationCounter changed;
    CNotificationCounter tracked;
    model.GetStateChangedEvent()->AddListener(&changed);
    model.GetTrackedStateChangedEvent()->AddListener(&tracked);
    a.SetValue(3.0);
    b.SetValue(4.0);
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(tracked.count, 1);

    Serialization::CMemDataObject stored;
    EXPECT_TRUE(model.SerializeTo(stored));
    // Both values are moved away from the stored 3 and 4, so finding those again proves that
    // loading wrote them.
    a.SetValue(9.0);
    b.SetValue(9.0);
    EXPECT_TRUE(model.DeSerializeFrom(stored));
    EXPECT_EQ(a.GetValue(), 3.0);
    EXPECT_EQ(b.GetValue(), 4.0);
    // The count is taken afresh because the changes and the load since the last check may have
    // raised it.
    const int trackedBefore = tracked.count;
    EXPECT_TRUE(model.RemoveObject("a"));
    a.SetValue(5.0);
    EXPECT_EQ(tracked.count, trackedBefore) << "a removed object is no longer tracked";
    model.GetStateChangedEvent()->RemoveListener(&changed);
    model.GetTrackedStateChangedEvent()->RemoveListener(&tracked);
    model.Clear();
}

// A history's difference carries only what changed: loading it leaves the other state objects
// as they are, where a full stream that lacks them resets them to their defaults.
TEST_F(SkinModel, AnIncrementalLoadKeepsTheValuesItDoesNotCarry)
{
    // The default of 1 differs from the values the test sets, so a parameter reset to its default
    // can be told from one left alone.
    const auto makeParam = [](CCaptureParam& param, double value) {
        param.GetWritableInfo().SetMax(10.0);
        param.GetWritableInfo().SetDefaultValue(1.0);
        param.SetValue(value);
    };
    CSkinModel source(nullptr, nullptr, nullptr, nullptr);
    CCaptureParam sourceA;
    CCaptureParam sourceB;
    makeParam(sourceA, 3.0);
    makeParam(sourceB, 2.0);
    source.AddParam("a", &sourceA, nullptr, false);
    source.AddStateObject("a", nullptr, false);
    // Written while "a" is the only state object, so this is a full stream that lacks "b".
    Serialization::CIncrementalMemDataObject onlyA;
    ASSERT_TRUE(source.SerializeTo(onlyA));
    source.AddParam("b", &sourceB, nullptr, false);
    source.AddStateObject("b", nullptr, false);
    Serialization::CIncrementalMemDataObject before;
    ASSERT_TRUE(source.SerializeTo(before));
    sourceA.SetValue(4.0);
    // The second snapshot is built upon the first. Between them only "a" moved, from 3 to 4, so
    // the difference carries "a" and not the unchanged 2 of "b".
    Serialization::CIncrementalMemDataObject after(&before, false, nullptr);
    ASSERT_TRUE(source.SerializeTo(after));
    Serialization::CIncrementalMemDataObject difference;
    ASSERT_TRUE(Serialization::CIncrementalMemDataObject::BuildDifference(before, after, difference));
    ASSERT_TRUE(difference.IsIncremental());

    CCaptureParam a;
    CCaptureParam b;
    makeParam(a, 7.0);
    makeParam(b, 7.0);
    model.AddParam("a", &a, nullptr, false);
    model.AddParam("b", &b, nullptr, false);
    model.AddStateObject("a", nullptr, false);
    model.AddStateObject("b", nullptr, false);
    // "a" takes the 4 it carries, and "b" keeps its own 7. The full stream loaded next sets "a" to
    // 3 and, having no "b", puts that back to its default of 1.
    EXPECT_TRUE(model.DeSerializeFrom(difference));
    EXPECT_EQ(a.GetValue(), 4.0);
    EXPECT_EQ(b.GetValue(), 7.0);
    EXPECT_TRUE(model.DeSerializeFrom(onlyA));
    EXPECT_EQ(a.GetValue(), 3.0);
    EXPECT_EQ(b.GetValue(), 1.0);
    model.Clear();
    source.Clear();
}

// The stored metadata of a state object (its "locked" item) notifies the state events like its
// value, the tracked one only for a tracked object, until the object is removed or the model
// disconnects.
TEST_F(SkinModel, MetadataOfStateObjectsNotifiesTheStateEvents)
{
    CMTSharedMetadata metadata;
    // Starts unlocked, so that writing 1.0 later is a real change.
    metadata.SetLockedItem(false);
    CCaptureParam tracked;
    CCaptureParam untracked;
    tracked.GetWritableInfo().SetMetadata(&metadata);
    untracked.GetWritableInfo().SetMetadata(&metadata);
    // Each description keeps its own clone of the metadata, written through its items.
    DataModel::TMetadataItem<ICaptureParam> trackedLock(tracked.GetInfo().GetMetadata(), "locked");
    DataModel::TMetadataItem<ICaptureParam> untrackedLock(untracked.GetInfo().GetMetadata(), "locked");
    // An item converts to false when the metadata lacks it. This is asserted because both items
    // are dereferenced below.
    ASSERT_TRUE(trackedLock);
    ASSERT_TRUE(untrackedLock);
    model.AddParam("t", &tracked, nullptr, false);
    model.AddParam("u", &untracked, nullptr, false);
    EXPECT_TRUE(model.AddStateObject("t", nullptr, true));
    EXPECT_TRUE(model.AddStateObject("u", nullptr, false));
    CNotificationCounter changed;
    CNotificationCounter trackedChanges;
    model.GetStateChangedEvent()->AddListener(&changed);
    model.GetTrackedStateChangedEvent()->AddListener(&trackedChanges);

    trackedLock->SetValue(1.0);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(trackedChanges.count, 1);
    untrackedLock->SetValue(1.0);
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(trackedChanges.count, 1);

    EXPECT_TRUE(model.RemoveObject("t"));
    // 0.0 differs from the 1.0 written before, so the unchanged counts come from the removal and
    // not from an equal value.
    trackedLock->SetValue(0.0);
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(trackedChanges.count, 1);
    // "u" is still a state object at this point; it is the disconnect that silences it.
    model.Disconnect();
    untrackedLock->SetValue(0.0);
    EXPECT_EQ(changed.count, 2);
    model.GetStateChangedEvent()->RemoveListener(&changed);
    model.GetTrackedStateChangedEvent()->RemoveListener(&trackedChanges);
    model.Clear();
}

} // namespace
