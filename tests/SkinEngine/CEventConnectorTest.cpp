/*
 * Counts how often a command attached to a parameter's change event runs, before and after the
 * connection is cut.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CEventConnector.h"

#include "NotificationCounter.h"

#include <gtest/gtest.h>

TEST(CEventConnector, RunsTheCommandOnEveryChangeUntilDisconnected)
{
    Zorvik::DataModel::Objects::CCaptureParam param;
    param.GetWritableInfo().SetMax(1);
    CNotificationCounter script;
    Zorvik::AppEngine::CEventConnector connector(param.GetValueChangedEvent(), &script);
    param.SetValue(0.5);
    // Repeating 0.5 is no change, so these three calls give two runs, for 0.5 and for 0.25.
    param.SetValue(0.5);
    param.SetValue(0.25);
    EXPECT_EQ(2, script.count);
    connector.Disconnect();
    connector.Disconnect();
    param.SetValue(1);
    EXPECT_EQ(2, script.count);
    EXPECT_TRUE(script.Execute()) << "the command is still there for its owner";
}
