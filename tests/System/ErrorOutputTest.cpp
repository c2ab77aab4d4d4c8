/*
 * Checks that an error text is written to standard error as a single line and that an installed
 * recorder gets the same line. The tests capture standard error around each write and compare the
 * whole output, ending included.
 */
#include "Zorvik/System/ErrorOutput.h"

#include <gtest/gtest.h>

#include <string>

TEST(ErrorOutput, EveryTextBecomesOneLine)
{
    // Each break character turns into one space, so the closing "\r\n" leaves two spaces before
    // the line's own break. A null text counts as an empty one.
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

// The recorder gets each line as written, without its break, and its severity, until it is
// taken away.
TEST(ErrorOutput, TheRecorderGetsEachLine)
{
    // Static, because a lambda without captures can still reach it. It keeps its content between
    // runs of the test in one process, hence the clear.
    static std::string recorded;
    recorded.clear();
    Zorvik::System::SetErrorLineRecorder([](const char* line, int severity, const char*) {
        recorded += std::string(line) + (severity == Zorvik::Core::kMessageError ? "!|" : "|");
    });
    testing::internal::CaptureStderr();
    Zorvik::System::WriteErrorLine("first\nsecond");
    Zorvik::System::WriteErrorLine("third", Zorvik::Core::kMessageError);
    Zorvik::System::SetErrorLineRecorder(nullptr);
    Zorvik::System::WriteErrorLine("not recorded");
    EXPECT_EQ("first second\nthird\nnot recorded\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ("first second|third!|", recorded);
}
