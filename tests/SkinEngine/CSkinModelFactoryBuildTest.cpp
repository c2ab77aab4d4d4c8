/*
 * Checks which passes BuildModel runs, in which order, and how that set differs between a root
 * model, an item that has a parent and an item begun with true. The script engine, the collection
 * and the queued steps are recording doubles that write into the same log.events list as the log
 * messages, so one comparison covers the order across all of them. A test may give the root an
 * engine, queues its steps, calls BuildModel and compares the list. Item tests clear the list
 * after the engine is made, so that it starts with the build's own events.
 */
#include "SkinModelFactoryFixture.h"
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/SkinEngine/IPreCompiledCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Zorvik;
using namespace Zorvik::Tests;
using AppEngine::CSkinModel;
using AppEngine::CSkinModelFactory;

namespace {

// A script engine that records its calls; the names it is shown are listed sorted.
class CRecordingEngine : public AppEngine::IAppScriptEngine {
public:
    explicit CRecordingEngine(Texts& events) : m_events(events) {}
    bool CompileScripts(Core::IMessageLog*) override { return Record("compile", true); }
    Core::ICommand* CreateScriptCommand(const char*, const char*, const AppEngine::CTextSource&) override { return nullptr; }
    bool LoadScriptText(const char*, const char*, Core::IMessageLog*, const AppEngine::CTextSource&) override { return true; }
    bool LoadScriptFile(const char*, Core::IMessageLog*) override { return true; }
    bool EnableExtension(const char*) override { return false; }
    void Disconnect() override {}
    bool PreCompile(const Runtime::IConstDynamicObjectsDictionary& objects, Core::IMessageLog*) override
    {
        // The names become part of the event: "engine pre-compile gain" shows that the engine was
        // handed "gain" and not "hidden".
        return Record("pre-compile" + NamesOf(objects), true);
    }
    bool Build(const Runtime::IConstDynamicObjectsDictionary& scriptObjects, int) override
    {
        return Record("build" + NamesOf(scriptObjects), buildResult);
    }
    bool DeclareObjectClass(const char*, const char*) override { return true; }

    bool buildResult = true;

private:
    bool Record(const std::string& call, bool result)
    {
        // The event is stored before the result is returned, so a call that answers false is still
        // listed.
        m_events.push_back("engine " + call);
        return result;
    }
    static std::string NamesOf(const Runtime::IConstDynamicObjectsDictionary& objects)
    {
        Texts names;
        // BuildNamesIterator hands over a new iterator, which the unique_ptr deletes when the
        // function ends.
        std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator(objects.BuildNamesIterator());
        for (iterator->MoveToBegin(); !iterator->IsAtEnd(); iterator->MoveNext())
            names.push_back(iterator->GetValue());
        // Sorting keeps the expected text independent of the order in which the dictionary walks
        // its names.
        std::sort(names.begin(), names.end());
        std::string text;
        // Each name brings its own leading space, so "build" with "gain" reads "build gain", and
        // with no names it stays "build" without a trailing space.
        for (const std::string& name : names)
            text += " " + name;
        return text;
    }
    Texts& m_events;
};

class CRecordingEngineFactory : public AppEngine::IAppScriptEngineFactory {
public:
    explicit CRecordingEngineFactory(Texts& events) : m_events(events) {}
    // Every engine made here writes to the one list the factory was given, so that list has to
    // outlive the engines too.
    AppEngine::IAppScriptEngine* CreateScriptEngine() override { return new CRecordingEngine(m_events); }

private:
    Texts& m_events;
};

// A collection that records what the build asks of it.
class CRecordingCollection : public AppEngine::IPreCompiledCollection {
public:
    CRecordingCollection(Texts& events, std::string name) : m_events(events), m_name(std::move(name)) {}
    // The count is zero, yet the root build still asks the collection to pre-compile: being queued
    // is what matters, not having rows.
    int GetCount() const override { return 0; }
    void Disconnect() override {}
    // Both event providers are members, so the returned pointers hold as long as the collection
    // does.
    Core::TIArgEventProvider<int>* GetCountChangingEvent() override { return &m_countChanging; }
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }
    bool PreCompile() override
    {
        m_events.push_back("pre-compile " + m_name);
        return true;
    }
    void DisconnectPreCompiledItem() override { m_events.push_back("disconnect item of " + m_name); }
    void RemovePreCompiledItem() override { m_events.push_back("remove item of " + m_name); }

private:
    Texts& m_events;
    std::string m_name;
    Core::TArgEventProvider<int> m_countChanging;
    Core::CEventProvider m_changed;
};

// "delete" directly after "run" pins down that a step is destroyed once it has run, before the
// next pass is announced.
const Texts kPreLinkPass = {"log:Pre-Linking objects (managing dynamic collections)...", "run pre-link", "delete pre-link"};
// These passes end every full comparison below, whatever kind of model is built; just the middle
// part differs.
const Texts kLinkPasses = {"log:Linking objects...",           "run link",       "delete link",
                           "log:Executing Post Build Commands", "run post-build", "delete post-build",
                           "log:Cleaning..."};

Texts operator+(Texts first, const Texts& second)
{
    // The left operand was taken by value, so the shared pass lists stay unchanged when an
    // expected list is put together.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A root model holding "gain" (persistent and exposed) and "hidden"; every build step and log
// message lands in one list of events.
class SkinModelBuild : public ::testing::Test {
protected:
    SkinModelBuild()
    {
        // Both parameters are added alike; only the script name added below sets "gain" apart for
        // the engine, and only AddPersistentName sets it apart for the stored state.
        root.AddCaptureParam("gain", new DataModel::Objects::CCaptureParam, nullptr, true);
        root.AddCaptureParam("hidden", new DataModel::Objects::CCaptureParam, nullptr, true);
        root.GetScriptNames()->AddName("gain");
    }

    void GiveRootAnEngine()
    {
        root.SetScriptEngineFactory(&engines);
        // ASSERT_NE leaves just this helper when it fails, so the calling test would still go on.
        ASSERT_NE(root.GetScriptEngine(), nullptr);
    }

    // One step in every queue and one collection to pre-compile.
    void QueueSteps(CSkinModelFactory& factory, bool preLinkResult = true)
    {
        // Both names are marked so that the helper serves the root, which holds "gain", and the
        // items, which hold "item.level". A marked name without an object does not fail the build.
        factory.AddPersistentName("gain");
        factory.AddPersistentName("item.level");
        factory.AddPreLinkCommand(new CRecordedStep(log.events, "pre-link", preLinkResult));
        factory.AddCollectionCountCommand(new CRecordedStep(log.events, "count"));
        factory.AddLinkCommand(new CRecordedStep(log.events, "link"));
        factory.AddPostBuildCommand(new CRecordedStep(log.events, "post-build"));
        // The collection is a fixture member and is only lent to the factory, while the steps
        // above are allocated here and deleted by the factory.
        factory.AddCollectionToPreCompile(&collection);
    }

    // The log comes first because the members below refer to it; destruction runs in reverse, so
    // root goes before the engine factory and the log.
    CEventLog log;
    CRecordingEngineFactory engines{log.events};
    CRecordingCollection collection{log.events, "rows"};
    AppEngine::CSkinParser parser{&log};
    CSkinModel root{nullptr, nullptr, nullptr, &log};
};

TEST_F(SkinModelBuild, ARootModelRunsEveryPassInOrder)
{
    GiveRootAnEngine();
    CSkinModelFactory factory(&log, &parser, &root, nullptr);
    QueueSteps(factory);
    EXPECT_TRUE(factory.BuildModel());
    // The collection's temporary item is disconnected and removed only after the script model has
    // been pre-compiled, and before objects are stored. Counts are set after the scripts are
    // compiled and before anything is linked.
    EXPECT_EQ(log.events, (kPreLinkPass + Texts{
                                 "log:Pre-Compiling Collections...",
                                 "pre-compile rows",
                                 "log:Pre-Compiling Script Model...",
                                 "engine pre-compile gain",
                                 "disconnect item of rows",
                                 "remove item of rows",
                                 "log:Storing objects information...",
                                 "log:Building Script Model...",
                                 "engine build gain",
                                 "log:Compiling Scripts...",
                                 "engine compile",
                                 "log:Setting up collections count...",
                                 "run count",
                                 "delete count",
                                 }) + kLinkPasses);
    EXPECT_NE(root.GetStateObjects()->GetObject("gain"), nullptr) << "persistent";
    EXPECT_EQ(root.GetStateObjects()->GetObject("hidden"), nullptr);
    EXPECT_TRUE(root.IsEnabled());

    // A second build on the same factory still logs its passes, so only events starting with "run"
    // are counted: a step left in a queue would show up here.
    log.events.clear();
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_EQ(std::count_if(log.events.begin(), log.events.end(), [](const std::string& e) { return e.starts_with("run"); }),
              0)
        << "every queue was emptied";
}

TEST_F(SkinModelBuild, OnlyRootModelsGetTheRegisteredScriptEngineFactory)
{
    // The call returns the factory registered before, which is put back below so that later tests
    // do not get this one.
    AppEngine::IAppScriptEngineFactory* before = AppEngine::SetDefaultScriptEngineFactory(&engines);
    CSkinModel item(nullptr, nullptr, nullptr, &log);
    {
        // Constructing the two factories is enough to hand out the engine factory; no build takes
        // place. The fourth argument, the parent, is what tells the item from the root.
        CSkinModelFactory rootFactory(&log, &parser, &root, nullptr);
        CSkinModelFactory itemFactory(&log, &parser, &item, &root);
    }
    AppEngine::SetDefaultScriptEngineFactory(before);
    EXPECT_NE(root.GetScriptEngine(), nullptr);
    EXPECT_EQ(item.GetScriptEngine(), nullptr) << "an item shares its parent's engine";
}

TEST_F(SkinModelBuild, WithoutAnEngineNoScriptPassIsAnnounced)
{
    CSkinModelFactory factory(&log, &parser, &root, nullptr);
    EXPECT_TRUE(factory.BuildModel());
    // Three script messages are absent: pre-compiling, building and compiling. The other passes
    // are announced even though their queues are empty.
    EXPECT_EQ(log.events, (Texts{"log:Pre-Linking objects (managing dynamic collections)...", "log:Pre-Compiling Collections...",
                                 "log:Storing objects information...", "log:Setting up collections count...",
                                 "log:Linking objects...", "log:Executing Post Build Commands", "log:Cleaning..."}));
}

TEST_F(SkinModelBuild, AFailureMakesTheBuildFalseSkipsTheCountsAndEveryLaterPassRuns)
{
    GiveRootAnEngine();
    CSkinModelFactory factory(&log, &parser, &root, nullptr);
    // The pre-link step answers false, so the failure comes in the first pass and everything after
    // it can be observed.
    QueueSteps(factory, false);
    EXPECT_FALSE(factory.BuildModel());
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "run count"), 0);
    // The skipped count step is deleted all the same, so a failed build leaves no step behind in
    // that queue.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "delete count"), 1);
    for (const char* step : {"engine compile", "run link", "run post-build", "log:Cleaning..."})
        EXPECT_EQ(std::count(log.events.begin(), log.events.end(), step), 1) << step;
    EXPECT_TRUE(root.IsEnabled());
}

TEST_F(SkinModelBuild, ACollectionItemJoinsItsParentAndKeepsItsCollectionsListed)
{
    GiveRootAnEngine();
    log.events.clear();
    CSkinModel item(nullptr, nullptr, nullptr, &log);
    item.AddCaptureParam("item.level", new DataModel::Objects::CCaptureParam, nullptr, true);
    CSkinModelFactory factory(&log, &parser, &item, &root);
    EXPECT_EQ(factory.GetUsedObjects(), root.GetUsedNames()) << "the parent's sets serve the item";
    // BeginModel comes before the steps are queued, and its second argument decides which passes
    // the build will run.
    factory.BeginModel(ZorvikTest::Attributes({}), false);
    QueueSteps(factory);
    EXPECT_TRUE(factory.BuildModel());
    // The queued collection is neither pre-compiled nor asked to drop its item, and the script
    // model is not built again; only the new scripts are compiled by the parent's engine.
    EXPECT_EQ(log.events, (kPreLinkPass + Texts{
                                 "log:Storing objects information...",
                                 "log:Compiling Scripts...",
                                 "engine compile",
                                 "log:Setting up collections count...",
                                 "run count",
                                 "delete count",
                                 }) + kLinkPasses);
    // Parent and item list the very same object, not a copy.
    EXPECT_EQ(root.GetObjects()->GetObject("item.level"), item.GetObjects()->GetObject("item.level"));
    EXPECT_NE(root.GetStateObjects()->GetObject("item.level"), nullptr) << "stored in the parent";
    EXPECT_TRUE(item.IsEnabled());
    root.RemoveObjectsOf(item); // as the collection does before an item goes
}

TEST_F(SkinModelBuild, AReportItemPreCompilesKeepsItsItemsAndStaysDisabled)
{
    GiveRootAnEngine();
    log.events.clear();
    CSkinModel item(nullptr, nullptr, nullptr, &log);
    item.AddCaptureParam("item.level", new DataModel::Objects::CCaptureParam, nullptr, true);
    CSkinModelFactory factory(&log, &parser, &item, &root);
    // With true, the collection is pre-compiled but not told to drop its item, nothing is stored
    // or compiled, and the count step is deleted without running. The link passes run as usual.
    factory.BeginModel(ZorvikTest::Attributes({}), true);
    QueueSteps(factory);
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_EQ(log.events, (kPreLinkPass + Texts{
                                 "log:Pre-Compiling Collections...",
                                 "pre-compile rows",
                                 "log:Setting up collections count...",
                                 "delete count",
                                 }) + kLinkPasses);
    EXPECT_EQ(root.GetStateObjects()->GetObject("item.level"), nullptr) << "nothing stored";
    EXPECT_FALSE(item.IsEnabled());
    // The item is a local and dies before the fixture's root, so the root has to let go of its
    // objects first.
    root.RemoveObjectsOf(item);
}

} // namespace
