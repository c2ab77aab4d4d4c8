/*
 * Deletes the adapter through its IDestroy interface and checks by a counter that the held object
 * is destroyed then, once and not earlier.
 */
#include "Zorvik/CoreUtilities/TDestroyAdapter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorvik;

TEST(TDestroyAdapter, DestroysWhatItHolds)
{
    struct CWatched {
        explicit CWatched(int& destroyed) : destroyed(destroyed) {}
        ~CWatched() { ++destroyed; }
        int& destroyed;
    };
    int destroyed = 0;
    std::unique_ptr<Core::IDestroy> adapter(new CoreUtilities::TDestroyAdapter<CWatched>(new CWatched(destroyed)));
    EXPECT_EQ(destroyed, 0);
    adapter.reset();
    EXPECT_EQ(destroyed, 1);
    // An adapter that holds null must be deletable too.
    delete new CoreUtilities::TDestroyAdapter<CWatched>(nullptr);
}

