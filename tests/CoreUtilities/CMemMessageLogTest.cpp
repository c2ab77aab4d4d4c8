/*
 * Exercises an in-memory message log through its public calls: records go in with LogMessage and
 * come back by index or as counts per severity. One helper fills a log with four records of mixed
 * severity, the other reads all texts back in order, so that a test can compare the whole content
 * at once. Each test builds its own log, so no state passes from one to the next.
 */
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvik::CoreUtilities::CMemMessageLog;
using namespace Zorvik::Core;

namespace {

std::vector<std::string> TextsOf(const CMemMessageLog& log)
{
    std::vector<std::string> texts;
    // The walk needs no count: it ends at the first null, which GetMessageAt gives for an index
    // past the last record.
    for (int i = 0; const auto* m = log.GetMessageAt(i); ++i)
        texts.emplace_back(m->text.GetString());
    return texts;
}

// An error, a warning, an information and another error, each with its own text.
void LogMixed(CMemMessageLog& log)
{
    log.LogMessage(kMessageError, "e1", 0);
    log.LogMessage(kMessageWarning, "w", 1);
    log.LogMessage(kMessageInformation, "i", 2);
    log.LogMessage(kMessageError, "e2", 3);
}

} // namespace

TEST(CMemMessageLog, CountsBySeverityAndInAll)
{
    CMemMessageLog log;
    LogMixed(log);
    EXPECT_EQ(log.GetMessageCount(kMessageError), 2);
    EXPECT_EQ(log.GetMessageCount(kMessageWarning), 1);
    EXPECT_EQ(log.GetMessageCount(kMessageInformation), 1);
    EXPECT_EQ(log.GetMessageCount(7), 0);
    EXPECT_EQ(log.GetMessageCount(), 4);
}

TEST(CMemMessageLog, KeepsRecordsInLoggingOrderWithPrivateTextCopies)
{
    CMemMessageLog log;
    char text[] = "first";
    log.LogMessage(kMessageWarning, text, 5);
    // Changing the caller's buffer after the call tells a kept copy from a kept pointer.
    text[0] = 'X';
    log.LogMessage(kMessageError, nullptr, 0);

    const auto* first = log.GetMessageAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->severity, kMessageWarning);
    EXPECT_STREQ(first->text.GetString(), "first");
    EXPECT_EQ(first->level, 5u);

    const auto* second = log.GetMessageAt(1);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->text.GetString(), "");
    EXPECT_EQ(log.GetMessageAt(2), nullptr);
    EXPECT_EQ(log.GetMessageAt(-1), nullptr);
}

TEST(CMemMessageLog, RemovingASeverityKeepsTheOthersInOrder)
{
    CMemMessageLog log;
    LogMixed(log);
    log.RemoveMessages(kMessageError);
    EXPECT_EQ(TextsOf(log), (std::vector<std::string>{"w", "i"}));
    EXPECT_EQ(log.GetMessageCount(kMessageError), 0);
    EXPECT_EQ(log.GetMessageCount(), 2);
}

TEST(CMemMessageLog, ClearEmptiesEveryCount)
{
    CMemMessageLog log;
    LogMixed(log);
    log.Clear();
    for (int severity : {kMessageError, kMessageWarning, kMessageInformation})
        EXPECT_EQ(log.GetMessageCount(severity), 0) << "severity " << severity;
    EXPECT_EQ(log.GetMessageCount(), 0);
    EXPECT_EQ(log.GetMessageAt(0), nullptr);
}

TEST(CMemMessageLog, AcceptsEveryLevelByDefault)
{
    CMemMessageLog log;
    log.LogMessage(kMessageInformation, "deepest", 0xFFFFFFFFu);
    EXPECT_EQ(log.GetMessageCount(), 1);
}

TEST(CMemMessageLog, MaxLevelDropsNewDetailAndStopsCountingKeptDetail)
{
    CMemMessageLog log;
    log.LogMessage(kMessageError, "kept detail", 5);
    // The limit comes when a record of level 5 is already in. That record stays readable by index
    // but leaves the counts, level 4 is dropped on arrival and level 3 still gets in, so two texts
    // are listed while both counts give 1.
    log.SetMaxLevel(3);
    log.LogMessage(kMessageError, "dropped", 4);
    log.LogMessage(kMessageError, "at the limit", 3);

    EXPECT_EQ(TextsOf(log), (std::vector<std::string>{"kept detail", "at the limit"}));
    EXPECT_EQ(log.GetMessageCount(kMessageError), 1);
    EXPECT_EQ(log.GetMessageCount(), 1);
}
