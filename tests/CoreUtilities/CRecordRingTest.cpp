/*
 * Fills a small record ring until it refuses, then drains it and checks order, content and the
 * number of refused records. The local TakeAll turns the ring's reader callback into a vector, so
 * that the test can compare entries by position.
 */
#include "Zorvik/CoreUtilities/CRecordRing.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvik::CoreUtilities::CRecordRing;

namespace {

struct CTaken {
    int severity;
    unsigned level;
    std::string text; // empty for a count of left-out records
    std::size_t count;
};

std::vector<CTaken> TakeAll(CRecordRing& ring)
{
    std::vector<CTaken> taken;
    // A null text marks the entry for left-out records; its length argument then carries their
    // number instead of a text size.
    ring.TakeAll([&taken](int severity, unsigned level, const char* text, std::size_t length) {
        taken.push_back(text != nullptr ? CTaken{severity, level, std::string(text, length), 0}
                                        : CTaken{severity, level, std::string(), length});
    });
    return taken;
}

} // namespace

// A full ring leaves records out without allocating and counts them; the reader gets the records
// in order, then the count, and the room comes back, across the ring's end too.
TEST(CRecordRing, LeavesOutWhatFindsNoRoomAndCountsIt)
{
    CRecordRing ring(64);
    int pushed = 0;
    {
        // The texts pushed here are short enough for the in-place storage of common standard
        // strings, so building them adds nothing to the count.
        Zorvik::Tests::AllocationCounter counter;
        while (ring.TryPush(pushed % 3, 1, ("record " + std::to_string(pushed)).c_str()))
            ++pushed;
        EXPECT_FALSE(ring.TryPush(0, 0, "another"));
        EXPECT_EQ(0, counter.GetCount());
    }
    ASSERT_GT(pushed, 1);
    EXPECT_TRUE(ring.HasRecords());
    std::vector<CTaken> taken = TakeAll(ring);
    ASSERT_EQ(static_cast<std::size_t>(pushed) + 1, taken.size());
    for (int i = 0; i < pushed; ++i) {
        EXPECT_EQ("record " + std::to_string(i), taken[static_cast<std::size_t>(i)].text);
        EXPECT_EQ(i % 3, taken[static_cast<std::size_t>(i)].severity);
        EXPECT_EQ(1u, taken[static_cast<std::size_t>(i)].level);
    }
    EXPECT_EQ(2u, taken.back().count) << "the one that found the ring full, and the other";
    EXPECT_FALSE(ring.HasRecords());

    // Ten rounds put 140 characters of "across the end" alone through a ring of 64, so the
    // positions must wrap.
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(ring.TryPush(2, 0, "across the end"));
        ASSERT_TRUE(ring.TryPush(2, 0, nullptr));
        taken = TakeAll(ring);
        ASSERT_EQ(2u, taken.size());
        EXPECT_EQ("across the end", taken[0].text);
        EXPECT_EQ("", taken[1].text);
        // A null text is stored as an empty record; count 0 tells it from the left-out entry.
        EXPECT_EQ(0u, taken[1].count);
    }
    EXPECT_FALSE(ring.TryPush(0, 0, std::string(64, 'x').c_str())) << "a record larger than the ring";
}
