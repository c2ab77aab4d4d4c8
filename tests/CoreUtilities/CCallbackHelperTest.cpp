#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/CoreUtilities/CCallbackHelper.h"

#include "System/TestCommand.h"

#include <gtest/gtest.h>

using Zorvik::Core::CEventProvider;
using Zorvik::CoreUtilities::CCallbackHelper;
using ZorvikTest::CFunctionCommand;

TEST(CCallbackHelper, KeepsTheListenerConnectedForItsLifetime)
{
    CEventProvider source;
    CFunctionCommand listener;
    {
        CCallbackHelper guard(&source, &listener);
        source.Notify();
        EXPECT_EQ(listener.runs, 1);
    }
    source.Notify();
    EXPECT_EQ(listener.runs, 1);
}
