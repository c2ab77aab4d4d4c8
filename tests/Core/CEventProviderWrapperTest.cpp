/*
 * A wrapper listens to one source provider and notifies its own listeners in turn; the run count
 * of a single listener shows which notifications get through. The source is missing at first, then
 * set twice, switched, cleared, and finally left by destroying the wrapper.
 */
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/CEventProviderWrapper.h"

#include "System/TestCommand.h"

#include <gtest/gtest.h>

using Zorvik::Core::CEventProvider;
using Zorvik::Core::CEventProviderWrapper;
using ZorvikTest::CFunctionCommand;

TEST(CEventProviderWrapper, ReEmitsTheNotificationsOfItsCurrentSource)
{
    CEventProvider first;
    CEventProvider second;
    CFunctionCommand listener;
    {
        CEventProviderWrapper wrapper;
        wrapper.AddListener(&listener);
        first.Notify();
        EXPECT_EQ(listener.runs, 0) << "no source yet";

        wrapper.SetSource(&first);
        wrapper.SetSource(&first);
        first.Notify();
        EXPECT_EQ(listener.runs, 1) << "setting the same source again connects it once";

        wrapper.SetSource(&second);
        first.Notify();
        second.Notify();
        EXPECT_EQ(listener.runs, 2) << "the old source is disconnected";

        wrapper.SetSource(nullptr);
        second.Notify();
        EXPECT_EQ(listener.runs, 2);
        // Connects again so that the wrapper is destroyed while it still has a source.
        wrapper.SetSource(&second);
    }
    second.Notify(); // the destroyed wrapper left its source
    EXPECT_EQ(listener.runs, 2);
}
