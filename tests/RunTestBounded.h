#pragma once

#include "RunTestInNewProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace Zorvik::Tests {

// Runs the calling test again in a new process, which an alarm ends after the seconds: a test of
// something that could hang fails in bounded time. In that process it sets the alarm and answers
// false, and the test goes on there; here it answers true once that process ended, having
// expected it to pass (an exit status of -1 means the alarm, or anything else, killed it).
inline bool RanCurrentTestBounded(unsigned seconds)
{
    constexpr const char* kChild = "ZORVIK_BOUNDED_TEST_CHILD";
    if (std::getenv(kChild) != nullptr) {
        ::alarm(seconds);
        return false;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const int exitStatus =
        RunTestInNewProcess(std::string(test->test_suite_name()) + "." + test->name(), {std::string(kChild) + "=1"});
    EXPECT_EQ(exitStatus, 0) << "the test in a process of its own, bounded to " << seconds << " s";
    return true;
}

} // namespace Zorvik::Tests
