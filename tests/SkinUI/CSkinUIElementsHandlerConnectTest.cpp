/*
 * Tests how controls are connected to model objects by the ids in a skin's attributes.
 * ConnectControl() only queues a request; FinishBuild() looks up the ids and makes the
 * connections, and clearing the skin undoes them. ClearStacks() drops whatever is still queued.
 */
#include "SkinUI/CHandlerFixture.h"

#include "Zorvik/DataModel/Controls/CActionControl.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/Controls/CStringViewer.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"

#include <string>

namespace {

using Zorvik::DataModel::Controls::CActionControl;
using Zorvik::DataModel::Controls::CParamControl;
using Zorvik::DataModel::Controls::CStringViewer;
namespace Objects = Zorvik::DataModel::Objects;

// Fills the model with a parameter, a string and two actions, and offers controls that can be
// connected to them.
class ConnectControl : public CHandlerFixture {
protected:
    // The model reports failed lookups to the skin's log, as the skin's host has it do.
    ConnectControl()
    {
        Model().GetObjects()->SetMessageLog(&log);
        Model().AddCaptureParam("p", param, nullptr, true);
        Model().AddString("s", text, nullptr, true);
        Model().AddAction("first", first, nullptr, true);
        Model().AddAction("second", second, nullptr, true);
    }
    // The skin disconnects the controls before they go.
    ~ConnectControl() override
    {
        // The controls are members of this class and are destroyed before the base destructor
        // runs, so its own clearing would come too late for them.
        host.skinData.Clear();
        Model().GetObjects()->SetMessageLog(nullptr);
    }

    std::string LastMessage() const
    {
        const auto* message = log.GetMessageAt(log.GetMessageCount() - 1);
        return message != nullptr ? message->text.GetString() : "";
    }

    // Owned by the model.
    Objects::CCaptureParam* param = new Objects::CCaptureParam;
    Objects::CCaptureString* text = new Objects::CCaptureString;
    Objects::CAction* first = new Objects::CAction;
    Objects::CAction* second = new Objects::CAction;
    CParamControl control;
    CParamControl wrongKind;
    CStringViewer viewer;
    CActionControl action;
};

TEST_F(ConnectControl, ControlsConnectWhenTheBuildFinishesAndDisconnectWithTheSkin)
{
    // The prefix is put before the id's name, so the attribute read is "x_param_id". The viewer
    // below uses the bare name.
    handler.ConnectControl("param_id", control, Attributes({{"x_param_id", "p"}}), "x_");
    handler.ConnectControl("string_id", viewer, Attributes({{"string_id", "s"}}), "");
    EXPECT_EQ(control.GetCaptureObject(), nullptr) << "nothing connects while the skin is read";
    EXPECT_TRUE(handler.FinishBuild());
    EXPECT_EQ(control.GetCaptureObject(), param);
    EXPECT_EQ(viewer.GetCaptureObject(), text);
    host.skinData.Clear();
    EXPECT_EQ(control.GetCaptureObject(), nullptr);
    EXPECT_EQ(viewer.GetCaptureObject(), nullptr);
}

// The id "s" exists but names a string, which a parameter control can't use. The bad request is
// queued first, to show that its failure does not stop the one after it, although FinishBuild()
// reports false for the whole build.
TEST_F(ConnectControl, AnIdOfAnotherKindIsReportedAndLeavesTheControlUnconnected)
{
    handler.ConnectControl("param_id", wrongKind, Attributes({{"param_id", "s"}}), nullptr);
    handler.ConnectControl("param_id", control, Attributes({{"param_id", "p"}}), nullptr);
    EXPECT_FALSE(handler.FinishBuild());
    EXPECT_EQ(wrongKind.GetCaptureObject(), nullptr);
    EXPECT_EQ(control.GetCaptureObject(), param) << "the rest still connects";
    ASSERT_EQ(log.GetMessageCount(Zorvik::Core::kMessageError), 1);
    bool found = false;
    // The loop ends when GetMessageAt() returns null past the last message.
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
        found = found || (message->severity == Zorvik::Core::kMessageError &&
                          std::string(message->text.GetString()) ==
                              "param_id=\"s\": Unknown identifier of the kind this element needs (wrong object type).");
    EXPECT_TRUE(found);
}

TEST_F(ConnectControl, AnActionAttributeWinsOverTheActionId)
{
    // Both attributes name an existing action, so the result shows which one takes precedence and
    // not which one could be found.
    handler.ConnectControl("action_id", action, Attributes({{"action_id", "first"}, {"action", "second"}}), nullptr);
    EXPECT_TRUE(handler.FinishBuild());
    EXPECT_EQ(action.GetAction(), second);
}

TEST_F(ConnectControl, ClearedStacksForgetTheQueuedConnections)
{
    handler.ConnectControl("param_id", control, Attributes({{"param_id", "p"}}), nullptr);
    handler.ClearStacks();
    // With nothing left in the queue the build succeeds, and the control stays unconnected
    // although "p" exists.
    EXPECT_TRUE(handler.FinishBuild());
    EXPECT_EQ(control.GetCaptureObject(), nullptr);
}

} // namespace
