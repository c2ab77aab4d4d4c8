/*
 * Checks a guard that connects a listener to an event source until the guard is destroyed or
 * disconnected. Both tests count the listener's runs around calls of Notify.
 */
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/CoreUtilities/CCallbackHelper.h"

#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <memory>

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

TEST(CCallbackHelper, ADisconnectedGuardOutlivesItsSource)
{
    CFunctionCommand listener;
    // On the heap the source can be destroyed while the guard still exists, which requires the
    // Disconnect first.
    auto source = std::make_unique<CEventProvider>();
    CCallbackHelper guard(source.get(), &listener);
    guard.Disconnect();
    source->Notify();
    EXPECT_EQ(listener.runs, 0);
    // The guard's destructor must not reach the destroyed source.
    source.reset();
}
