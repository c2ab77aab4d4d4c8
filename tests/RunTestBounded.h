#pragma once

#include "RunTestInNewProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace Zorvik::Tests {

// Runs the calling test again in a new process, which an alarm ends after the seconds: a test of
// something that could hang fails in bounded time. In that process it sets the alarm and answers
// false, and the test goes on there; here it answers true once that process ended, with its exit
// status (-1 when the alarm, or anything else, killed it).
inline bool RunCurrentTestBounded(unsigned seconds, int& exitStatus)
{
    constexpr const char* kChild = "ZORVIK_BOUNDED_TEST_CHILD";
    if (std::getenv(kChild) != nullptr) {
        ::alarm(seconds);
        return false;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    exitStatus = RunTestInNewProcess(std::string(test->test_suite_name()) + "." + test->name(), {std::string(kChild) + "=1"});
    return true;
}

} // namespace Zorvik::Tests
