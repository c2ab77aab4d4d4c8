/*
 * Follows a custom action from its skin element to its destruction. A factory entry first
 * pre-parses the element to learn which ids the action asks for, then creates the wrapped action
 * and hands back a link command, which connects the action once the objects it needs can exist.
 * The test action and factory write what happens to them into a shared record, and the tests read
 * runs, connections and destructions from there. The last test covers the map that holds factories
 * by name and its ownership rules.
 */
#include "SkinEngine/ElementFixtures.h"
#include "SkinEngine/SkinParserTestSupport.h"
#include "SkinPlaces.h"

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/SkinEngine/CCustomActionFactoryMap.h"
#include "Zorvik/SkinEngine/CCustomActionWrapper.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Zorvik;
using AppEngine::CCustomActionFactoryEntry;
using AppEngine::CCustomActionFactoryMap;
using AppEngine::CSkinModel;
using ZorvikTest::Attributes;

namespace {

// What the test actions did, kept beyond their lifetime.
struct CActionRecord {
    std::vector<std::string> found;       // ids that Connect resolved
    Core::IMessageLog* logWhileConnecting = nullptr;
    int runs = 0;
    int disconnects = 0;
    int destroyed = 0;
};

// Asks for each id of its "ids" attribute and logs every one it cannot find.
class CTestAction : public AppEngine::CBaseCustomAction {
public:
    // A missing attribute arrives as null and is treated as an empty list, because a std::string
    // must not be built from null.
    CTestAction(const char* ids, CActionRecord& record) : m_ids(ids != nullptr ? ids : ""), m_record(record) {}
    ~CTestAction() override { ++m_record.destroyed; }

    bool Execute() override
    {
        ++m_record.runs;
        return true;
    }

    bool Connect(AppEngine::IAppModelConnect& model) override
    {
        // Noted on entry, since the log in force during Connect may differ from the one the action
        // has before and after.
        m_record.logWhileConnecting = GetMessageLog();
        // One missing id makes the result false but does not stop the loop, so every id is asked
        // for and every missing one is logged.
        bool all = true;
        for (std::size_t start = 0; start < m_ids.size();) {
            // With no further separator find returns npos, which min turns into the string's
            // length. For "gain;mute;meter.level" the pieces are 0 to 4, 5 to 9 and 10 to 21;
            // start then becomes 22 and the loop ends. An empty list never enters the loop and
            // connects successfully.
            const std::size_t end = std::min(m_ids.find(';', start), m_ids.size());
            const std::string id = m_ids.substr(start, end - start);
            start = end + 1;
            if (model.GetObject(id.c_str()) != nullptr) {
                m_record.found.push_back(id);
            } else {
                LogMessage(Core::kMessageError, ("beep: no object " + id).c_str());
                all = false;
            }
        }
        return all;
    }

    void Disconnect() override { ++m_record.disconnects; }

private:
    std::string m_ids;
    CActionRecord& m_record;
};

// Makes no action when "refuse" is "true".
class CTestActionFactory : public AppEngine::CBaseCustomActionFactory {
public:
    // The counter is optional: only the map test passes one, to see when factories are deleted.
    CTestActionFactory(CActionRecord& record, int* destroyed = nullptr) : m_record(record), m_destroyed(destroyed) {}
    ~CTestActionFactory() override
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }

    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override
    {
        const char* refuse = attributes.GetAttribute("refuse");
        // The null check has to come first, because most elements have no "refuse" attribute.
        // Returning null is how a factory declines to make an action.
        if (refuse != nullptr && std::string(refuse) == "true")
            return nullptr;
        // Actions log to their factory's log unless told otherwise.
        auto* action = new CTestAction(attributes.GetAttribute("ids"), m_record);
        action->SetMessageLog(GetMessageLog());
        return action;
    }

private:
    CActionRecord& m_record;
    int* m_destroyed;
};

class CustomActionEntry : public ::testing::Test {
protected:
    CoreUtilities::CMemMessageLog log;
    CSkinModel model {nullptr, nullptr, nullptr, &log};
    CActionRecord record;
    // The last argument hands the factory to the entry, which is why nothing here deletes it.
    CCustomActionFactoryEntry entry {"Beep", new CTestActionFactory(record), true};
    AppEngine::CCustomActionTarget target {model, *model.GetObjects(), *model.GetUsedNames(), &log};

    // Builds the element's action, read at the place given; the link command runs at once when
    // there is one, outside that place, as a model build's link pass does.
    bool Create(const Containers::CNamedAttributes& attributes, bool* linked = nullptr, const char* place = nullptr)
    {
        // Stays null when the entry has nothing to link, and the result alone does not tell: an
        // unused id gives true and no command.
        Core::TIReturnCommand<bool>* command = nullptr;
        bool result = false;
        {
            // Gives messages their place only until the end of this block, so a link command that
            // reports the place must have kept it from creation.
            const CoreUtilities::CMessageLocation location(place);
            result = entry.CreateModelAction(attributes, target, command);
        }
        // The caller owns the command. It is deleted here even when it was not asked to run.
        std::unique_ptr<Core::TIReturnCommand<bool>> owned(command);
        if (linked != nullptr)
            *linked = owned != nullptr && owned->Execute();
        return result;
    }
};

TEST_F(CustomActionEntry, PreParseMarksEveryIdTheActionAsksForAndLogsNothing)
{
    CoreUtilities::CMemMessageLog ownLog;
    entry.GetFactory()->SetMessageLog(&ownLog);
    // Pre-parsing succeeds although the action's Connect finds none of its ids; what counts is
    // that asking for them marked the names as used.
    EXPECT_TRUE(entry.PreParseAction(Attributes({{"ids", "gain;mute;meter.level"}}), *model.GetUsedNames(), model));
    for (const char* id : {"gain", "mute", "meter.level"})
        EXPECT_TRUE(model.GetUsedNames()->HasName(id)) << id;
    EXPECT_TRUE(record.found.empty()) << "nothing exists while pre-parsing";
    // The action is connected with no log at all, which keeps its "no object" errors out of both
    // the model's log and the factory's own.
    EXPECT_EQ(record.logWhileConnecting, nullptr);
    EXPECT_EQ(log.GetMessageCount(), 0);
    EXPECT_EQ(ownLog.GetMessageCount(), 0);
    // The action made for pre-parsing is temporary: it is disconnected and destroyed before the
    // call returns.
    EXPECT_EQ(record.disconnects, 1);
    EXPECT_EQ(record.destroyed, 1);

    EXPECT_FALSE(entry.PreParseAction(Attributes({{"refuse", "true"}}), *model.GetUsedNames(), model));
}

// A link pass that finds one id of two: the action reports the other to the model factory's
// log, the pass counts it failed, and the action's own log is back afterwards.
TEST_F(CustomActionEntry, LinkConnectsWithTheFactoryLogThenGivesTheActionItsOwnBack)
{
    CoreUtilities::CMemMessageLog ownLog;
    entry.GetFactory()->SetMessageLog(&ownLog);
    Core::CEventProvider clicked;
    model.AddEvent("clicked", &clicked, nullptr, false);
    // The id has to be marked as used, since the entry builds no action for an id that nothing
    // names.
    model.GetUsedNames()->AddName("beep");
    bool linked = true;
    // Creation succeeds and only the link fails: "clicked" was added above, "missing" was not.
    EXPECT_TRUE(Create(Attributes({{"id", "beep"}, {"ids", "clicked;missing"}}), &linked, "look.xml(3:7)"));
    EXPECT_FALSE(linked);
    EXPECT_EQ(record.logWhileConnecting, &log);
    EXPECT_EQ(record.found, std::vector<std::string>({"clicked"}));
    EXPECT_EQ(Zorvik::Tests::MessagesOf(log, Core::kMessageError), std::vector<std::string>({"beep: no object missing"}));
    EXPECT_EQ(std::string(Zorvik::Tests::FirstMessageOf(log, Core::kMessageError)->location.GetString()), "look.xml(3:7)")
        << "the element's place";
    EXPECT_EQ(ownLog.GetMessageCount(), 0);

    auto* wrapper = dynamic_cast<AppEngine::CCustomActionWrapper*>(model.GetObjects()->GetAction("beep", true));
    ASSERT_NE(wrapper, nullptr);
    // SetMessageLog returns the log it replaces, so this reads which log the action had after
    // linking.
    EXPECT_EQ(wrapper->GetCustomAction()->SetMessageLog(nullptr), &ownLog);
}

// The action runs through its wrapper while enabled, is disconnected with the model and dies
// with it.
TEST_F(CustomActionEntry, TheWrappedActionRunsWhileEnabledAndFollowsTheModel)
{
    model.GetUsedNames()->AddName("beep");
    model.GetUsedNames()->AddName("quiet");
    bool linked = false;
    ASSERT_TRUE(Create(Attributes({{"id", "beep"}, {"name", "Beep!"}}), &linked));
    EXPECT_TRUE(linked);
    // No link result is asked for, so the command is deleted without running and this action is
    // never connected.
    ASSERT_TRUE(Create(Attributes({{"id", "quiet"}, {"enabled", "false"}})));
    auto* beep = model.GetObjects()->GetAction("beep", true);
    auto* quiet = model.GetObjects()->GetAction("quiet", true);
    ASSERT_NE(beep, nullptr);
    ASSERT_NE(quiet, nullptr);
    EXPECT_STREQ(beep->GetInfo().GetName(), "Beep!");
    EXPECT_TRUE(beep->Execute());
    EXPECT_FALSE(quiet->IsEnabled());
    EXPECT_FALSE(quiet->Execute());
    // Only the enabled action ran; the disabled wrapper returned false without passing the call
    // on.
    EXPECT_EQ(record.runs, 1);

    model.Disconnect();
    // Both actions are told to disconnect, the one that was never linked included. They live on
    // until the model is cleared.
    EXPECT_EQ(record.disconnects, 2);
    EXPECT_EQ(record.destroyed, 0);
    model.Clear();
    EXPECT_EQ(record.destroyed, 2);
}

TEST_F(CustomActionEntry, ElementsThatBuildNoAction)
{
    model.GetUsedNames()->AddName("beep");
    struct Case {
        const char* what;
        Containers::CNamedAttributes attributes;
        bool result;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"the factory refuses: silent failure", Attributes({{"id", "beep"}, {"refuse", "true"}}), false, {}},
        {"no id", Attributes({}), false, {"Cannot create action of type Beep: id field is empty."}},
        {"empty id", Attributes({{"id", ""}}), false, {"Cannot create action of type Beep: id field is empty."}},
        {"nothing in the skin names it", Attributes({{"id", "unused"}}), true, {}},
    };
    // Counts the actions the factory really made. The refusing case adds none; the other three
    // each make one and drop it, so the expected count goes 0, 1, 2, 3.
    int made = 0;
    for (const Case& c : cases) {
        log.Clear();
        bool linked = false;
        EXPECT_EQ(Create(c.attributes, &linked), c.result) << c.what;
        EXPECT_FALSE(linked) << c.what << ": no link command";
        EXPECT_EQ(Zorvik::Tests::MessagesOf(log, Core::kMessageError), c.messages) << c.what;
        // A case made an action if it succeeded or left a message; the silent failure is the one
        // where the factory returned null.
        made += c.result || !c.messages.empty() ? 1 : 0;
        EXPECT_EQ(record.destroyed, made) << c.what << ": the action made is gone";
    }
    EXPECT_EQ(model.GetObjects()->GetObject("unused"), nullptr);
}

// The model refuses a second object of one id; the action it keeps for destruction would never
// be disconnected, so it is not connected either.
TEST_F(CustomActionEntry, AnActionWhoseIdIsTakenIsNotConnected)
{
    Core::CEventProvider clicked;
    model.AddEvent("clicked", &clicked, nullptr, false);
    model.GetUsedNames()->AddName("beep");
    bool linked = false;
    ASSERT_TRUE(Create(Attributes({{"id", "beep"}, {"ids", "clicked"}}), &linked));
    EXPECT_TRUE(linked);
    // Creation still reports success. The taken id shows only in the link result and in the log.
    EXPECT_TRUE(Create(Attributes({{"id", "beep"}, {"ids", "clicked"}}), &linked));
    EXPECT_FALSE(linked);
    EXPECT_EQ(record.found, std::vector<std::string>({"clicked"})) << "only the first action connected";
    EXPECT_EQ(log.GetMessageCount(Core::kMessageError), 1) << "the taken id is reported";
    model.Clear();
    // The refused action was kept by the model too, so clearing destroys both.
    EXPECT_EQ(record.destroyed, 2);
}

TEST(CustomActionFactoryMap, KeepsOneFactoryPerNameAndDeletesTheOwnedOnesItRefuses)
{
    CoreUtilities::CMemMessageLog log;
    CActionRecord record;
    int destroyed = 0;
    // Lives on the stack outside the map's block, so it is still there for the count after the map
    // is gone; a map that deleted it would raise that count.
    CTestActionFactory kept(record, &destroyed);
    {
        CCustomActionFactoryMap map;
        auto* first = new CTestActionFactory(record, &destroyed);
        EXPECT_TRUE(map.Add("Beep", first, true, &log));
        // The replaced log is returned, so getting this one back shows that Add had already set
        // it.
        EXPECT_EQ(first->SetMessageLog(&log), &log) << "the factory got the log";
        EXPECT_EQ(map.Find("Beep")->GetFactory(), first);

        EXPECT_FALSE(map.Add("Beep", new CTestActionFactory(record, &destroyed), true, &log));
        EXPECT_EQ(destroyed, 1) << "a second owned factory of one name is deleted";
        EXPECT_FALSE(map.Add("Beep", &kept, false, &log));
        // An empty or null name is refused like a taken one, and the owned factory is deleted each
        // time: the count goes from 1 to 3.
        EXPECT_FALSE(map.Add("", new CTestActionFactory(record, &destroyed), true, &log));
        EXPECT_FALSE(map.Add(nullptr, new CTestActionFactory(record, &destroyed), true, &log));
        EXPECT_EQ(destroyed, 3) << "a factory not owned stays";
        EXPECT_EQ(map.Find("Beep")->GetFactory(), first);
        EXPECT_EQ(map.Find("Bop"), nullptr);

        EXPECT_TRUE(map.Add("Bop", &kept, false, &log));
        EXPECT_TRUE(map.Remove("Beep"));
        EXPECT_FALSE(map.Remove("Beep"));
        // Removing deletes the owned first factory, the fourth to go; the second Remove finds
        // nothing and deletes nothing.
        EXPECT_EQ(destroyed, 4);
    }
    EXPECT_EQ(destroyed, 4) << "the map never deletes a factory it does not own";
}

} // namespace
