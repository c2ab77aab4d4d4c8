#include "Zorvik/System/ErrorOutput.h"

#include <gtest/gtest.h>

#include <string>

TEST(ErrorOutput, EveryTextBecomesOneLine)
{
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"Script failed", "Script failed\n"},
        {"first\nsecond\r\n", "first second  \n"},
        {"", "\n"},
        {nullptr, "\n"},
    };
    for (const auto& row : cases) {
        testing::internal::CaptureStderr();
        Zorvik::System::WriteErrorLine(row.text);
        EXPECT_EQ(row.line, testing::internal::GetCapturedStderr());
    }
}
