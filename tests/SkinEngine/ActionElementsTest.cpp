/*
 * Creates script actions, function actions and action triggers from attribute sets through the
 * skin model factory, then runs them and checks their effect. References by id are resolved in
 * BuildModel, so an element may name another that is created later. The fixture serves as the
 * script engine factory, and scripts that ran are collected in ranScripts. Refused elements return
 * false and log an error, which the tests compare in call order.
 */
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinEngine/ElementFixtures.h"
#include "SkinEngine/ModelElementFixture.h"
#include "SkinEngine/SkinParserTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorvik;
using ZorvikTest::Attributes;

namespace {

class ActionElements : public ZorvikTest::CModelElementFixture {
protected:
    void Set(const char* id, double value) { model.GetObjects()->GetParam(id, true)->SetValue(value); }
};

TEST_F(ActionElements, ScriptActionsNeedAnEngine)
{
    // Has to run before the engine factory is set: the attributes are complete, so the missing
    // engine is what makes it fail.
    EXPECT_FALSE(factory.CreateAction(Attributes({{"type", "Script"}, {"id", "a"}})));
    model.SetScriptEngineFactory(this);
    EXPECT_FALSE(factory.CreateAction(Attributes({{"type", "Script"}})));
    EXPECT_TRUE(factory.CreateAction(Attributes({{"type", "Script"}, {"id", "go"}, {"script", "Go();"}, {"requires", "x;y"}})));
    // The type is matched with its case, so "script" is as unknown as a missing type, which
    // appears as an empty name in the log.
    EXPECT_FALSE(factory.CreateAction(Attributes({{"type", "script"}, {"id", "lower"}})));
    EXPECT_FALSE(factory.CreateAction(Attributes({{"id", "untyped"}})));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"no script engine available, cannot use script actions.",
                                                  "cannot create script action, id field is empty",
                                                  "script: unkown action type", ": unkown action type"}));
    // The "requires" list is split at the semicolon, and its parts become script names of the
    // model.
    EXPECT_TRUE(model.GetScriptNames()->HasName("y"));
    model.GetObjects()->GetAction("go", true)->Execute();
    EXPECT_EQ(ranScripts, std::vector<std::string>{"Go();"});
}

// The desktop opener is the headless driver's, which must come before any folder redirection.
TEST(ActionElementsOpenUrl, AQuotedAddressOrAString)
{
    Platform::Headless::CHeadlessDriver driver;
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinModel model(nullptr, nullptr, nullptr, &log);
    model.GetUsedNames()->AddName("*");
    AppEngine::CSkinModelFactory factory(&log, nullptr, &model, nullptr);
    // Single quotes mark the address itself. Without them, as in the next action, the text is the
    // id of a string element, here one that is created afterwards.
    EXPECT_TRUE(factory.CreateFunctionInvokeAction(Attributes({{"id", "site"}, {"function", "OpenUrl"}, {"arg_url", "'https://example.org'"}})));
    EXPECT_TRUE(factory.CreateFunctionInvokeAction(Attributes({{"id", "mail"}, {"function", "OpenUrl"}, {"arg_url", "address"}})));
    EXPECT_TRUE(factory.CreateString(Attributes({{"id", "address"}, {"default", "mailto:a@example.org"}})));
    // An empty arg_url is accepted here and fails in BuildModel, while an absent one is refused at
    // creation.
    EXPECT_TRUE(factory.CreateFunctionInvokeAction(Attributes({{"id", "empty"}, {"function", "OpenUrl"}, {"arg_url", ""}})));
    EXPECT_FALSE(factory.CreateFunctionInvokeAction(Attributes({{"id", "lower"}, {"function", "openurl"}, {"arg_url", "'x'"}})));
    EXPECT_FALSE(factory.CreateFunctionInvokeAction(Attributes({{"id", "none"}, {"arg_url", "'x'"}})));
    EXPECT_FALSE(factory.CreateFunctionInvokeAction(Attributes({{"id", "nourl"}, {"function", "OpenUrl"}})));
    EXPECT_EQ(Tests::MessagesOf(log, Core::kMessageError),
              (std::vector<std::string>{"openurl: unkown function", "Cannot create action, 'function' field is empty.",
                                        "Cannot create action, 'arg_url' field is empty."}));
    EXPECT_FALSE(factory.BuildModel()) << "the empty url names no string";
    // The failed build does not disable the other actions: both valid ones still find their
    // address.
    EXPECT_TRUE(model.GetObjects()->GetAction("site", true)->Execute());
    EXPECT_TRUE(model.GetObjects()->GetAction("mail", true)->Execute());
    EXPECT_EQ(driver.GetOpenedTargets(), (std::vector<std::string>{"https://example.org", "mailto:a@example.org"}));
    model.Clear();
}

TEST_F(ActionElements, TriggersShareTheirScriptAndCondition)
{
    model.SetScriptEngineFactory(this);
    // Each alternative is given twice to show which wins: event_ids over event_id, and script over
    // action_id. The id "unused" names no action, yet the build succeeds.
    EXPECT_TRUE(factory.CreateActionTrigger(Attributes({{"event_ids", "a.value_changed;b.value_changed;c.value_changed"},
                                                         {"event_id", "d.value_changed"},
                                                         {"script", "Run();"},
                                                         {"action_id", "unused"},
                                                         {"condition_formula", "gate"}})));
    for (const char* id : {"a", "b", "c", "d", "gate"})
        EXPECT_TRUE(factory.CreateParam(Attributes({{"id", id}, {"max", "1"}})));
    EXPECT_TRUE(factory.BuildModel());
    // The event fires while gate is 0, so the script is held back. Setting gate to 1 runs nothing
    // by itself, as it is not among the events.
    Set("a", 1.0);
    EXPECT_TRUE(ranScripts.empty()) << "the condition is 0";
    Set("gate", 1.0);
    // 0.5 differs from the 1.0 set before, so this is a real change. With b and c it makes three
    // runs; d adds none.
    Set("a", 0.5);
    Set("b", 0.5);
    Set("c", 0.5);
    Set("d", 0.5);
    EXPECT_EQ(ranScripts, (std::vector<std::string>{"Run();", "Run();", "Run();"})) << "event_ids wins over event_id";
}

TEST_F(ActionElements, ATriggerRunsTheActionOfItsId)
{
    // The begin-capture action of a parameter stands for any action.
    EXPECT_TRUE(factory.CreateActionTrigger(Attributes({{"event_id", "p.value_changed"}, {"action_id", "target.BeginCapture"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "p"}, {"max", "1"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "target"}, {"max", "1"}})));
    EXPECT_TRUE(factory.BuildModel());
    const auto* target = model.GetObjects()->GetConstParam("target", true);
    EXPECT_FALSE(target->IsCaptured());
    // Changing p fires the trigger, which runs the begin-capture action of the other parameter.
    Set("p", 1.0);
    EXPECT_TRUE(target->IsCaptured());

    // Creation needs an action id or a script, an event, and a condition that parses if one is
    // given. Each of the three calls breaks one of these rules and logs its own message.
    EXPECT_FALSE(factory.CreateActionTrigger(Attributes({{"event_id", "p.value_changed"}})));
    EXPECT_FALSE(factory.CreateActionTrigger(Attributes({{"action_id", "go"}})));
    EXPECT_FALSE(factory.CreateActionTrigger(Attributes({{"action_id", "go"}, {"event_id", "e"}, {"condition_formula", "(("}})));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Cannot create action trigger: empty 'action_id' and 'script' attributes.",
                                                  "Cannot create action trigger: 'event_id' field is empty.",
                                                  "Cannot create action trigger, invalid condition formula."}));
}

} // namespace
