/*
 * Checks which values new layout options hold, which setter calls reach the listeners, and what a
 * copy carries over. A counting listener on the changed event shows the difference between a call
 * and a real change. Each test builds its own options, so the defaults are the baseline for what
 * counts as a change.
 */
#include "Zorvik/Layout/CLayoutOptions.h"

#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Zorvik::Layout;
using namespace Zorvik::Core::Align;

TEST(CLayoutOptions, StartsCenteredWithoutPositionRelativeSizeOrFlex)
{
    CLayoutOptions options;
    EXPECT_EQ(options.GetHAlign(), kHAlignCenter);
    EXPECT_EQ(options.GetVAlign(), kVAlignCenter);
    EXPECT_FALSE(options.IsHPositionSet());
    EXPECT_FALSE(options.IsVPositionSet());
    EXPECT_EQ(options.GetRelativeWidth(), -1.0f);
    EXPECT_EQ(options.GetRelativeHeight(), -1.0f);
    EXPECT_EQ(options.GetFlex(), 0.0f);
}

TEST(CLayoutOptions, SettersNotifyOnlyWhenAValueChanges)
{
    struct Case {
        const char* what;
        std::function<void(CLayoutOptions&)> set;
        int notifications;
    };
    // Setting 5 twice gives one notification: the first call puts the position in force, the
    // second finds nothing to change.
    const Case cases[] = {
        {"same alignment", [](CLayoutOptions& o) { o.SetHAlign(kHAlignCenter); }, 0},
        {"new alignment", [](CLayoutOptions& o) { o.SetVAlign(kVAlignBottom); }, 1},
        // Position 0 equals the default, but putting it in force is a change.
        {"first position 0", [](CLayoutOptions& o) { o.SetHPosition(0); }, 1},
        {"same position twice", [](CLayoutOptions& o) { o.SetVPosition(5); o.SetVPosition(5); }, 1},
        {"same flex", [](CLayoutOptions& o) { o.SetFlex(0.0f); }, 0},
        {"relative width", [](CLayoutOptions& o) { o.SetRelativeWidth(0.5f); }, 1},
    };
    for (const Case& c : cases) {
        // New options for each case, since a value left by an earlier one could hide a change.
        CLayoutOptions options;
        CNotificationCounter counter;
        options.GetChangedEvent().AddListener(&counter);
        c.set(options);
        EXPECT_EQ(counter.count, c.notifications) << c.what;
        options.GetChangedEvent().RemoveListener(&counter);
    }
}

TEST(CLayoutOptions, ACopyTakesTheValuesButNoListener)
{
    CLayoutOptions options;
    CNotificationCounter counter;
    options.GetChangedEvent().AddListener(&counter);
    options.SetHPosition(7);
    options.SetFlex(2.0f);
    CLayoutOptions copy(options);
    EXPECT_TRUE(copy.IsHPositionSet());
    EXPECT_EQ(copy.GetHPosition(), 7);
    EXPECT_EQ(copy.GetFlex(), 2.0f);
    copy.SetFlex(3.0f);
    // The two are SetHPosition and the first SetFlex; a copy that kept the listener would make it
    // three.
    EXPECT_EQ(counter.count, 2);
}
