#include "NotificationCounter.h"

#include "Zorvik/CoreUtilities/CEventProviderMux.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorvik;

TEST(CEventProviderMux, RelaysBothSources)
{
    Core::CEventProvider begin;
    Core::CEventProvider end;
    CoreUtilities::CEventProviderMux mux(&begin, &end);
    CNotificationCounter counter;
    mux.AddListener(&counter);
    begin.Notify();
    end.Notify();
    EXPECT_EQ(counter.count, 2);
    mux.Disconnect();
    begin.Notify();
    EXPECT_EQ(counter.count, 2);
    mux.RemoveListener(&counter);
}

// An owner that frees the sources first disconnects the mux before: the mux then never touches
// the freed sources.
TEST(CEventProviderMux, OutlivesItsSourcesOnceDisconnected)
{
    auto begin = std::make_unique<Core::CEventProvider>();
    auto mux = std::make_unique<CoreUtilities::CEventProviderMux>(begin.get(), nullptr);
    mux->Disconnect();
    begin.reset();
    mux.reset();
}
