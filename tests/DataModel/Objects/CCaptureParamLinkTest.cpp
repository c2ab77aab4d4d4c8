/*
 * Exercises one-way links that write a source's value to a target. The parameter link can map the
 * value by normalisation, reversal and response curve, or, in diff mode, pass on only the source's
 * change. Besides source changes, enabling the link, altering a setting or altering the target's
 * range can also write the target, unless the link is set to react to modifications only. A string
 * link shows the plain copying kind at the end.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CaptureObjectLinks.h"

#include "DataModel/Objects/RangedParam.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::Objects;

TEST(CCaptureParamLink, MapsTheSourceIntoTheTarget)
{
    struct Row {
        const char* what;
        double sourceMin, sourceMax, targetMin, targetMax;
        bool normalized, reversed;
        int curve; // -1: the identity it starts with
        double source, expected;
    };
    const Row rows[] = {
        {"normalized and reversed across ranges", 0, 10, 100, 200, true, true, -1, 2.5, 175},
        {"normalized across ranges", 0, 10, 100, 200, true, false, -1, 2.5, 125},
        {"reversed within the target's range", 0, 1, 0, 1, false, true, -1, 0.25, 0.75},
        {"plain copy", 0, 10, 0, 10, false, false, -1, 2.5, 2.5},
        {"square root response curve, normalized", 0, 1, 0, 100, true, false, 4, 0.25, 50},
    };
    // In the first row 2.5 is 0.25 of the source range, reversed it is 0.75, and in 100 to 200
    // that gives 175. In the last row the root of 0.25 is 0.5, which is 50 in 0 to 100.
    for (const Row& row : rows) {
        CRangedParam source(row.sourceMin, row.sourceMax, 0);
        CRangedParam target(row.targetMin, row.targetMax, row.targetMin);
        CCaptureParamLink link(&source, &target);
        link.SetNormalized(row.normalized);
        link.SetReversed(row.reversed);
        if (row.curve >= 0)
            link.SetResponseCurve(row.curve);
        // Enabled after the settings, so the expected value results from the source change under
        // the complete mapping.
        link.Enable(true);
        source.SetValue(row.source);
        EXPECT_DOUBLE_EQ(target.GetValue(), row.expected) << row.what;
    }
}

TEST(CCaptureParamLink, DiffModeMovesTheTargetByTheSourcesChangeWithinItsRange)
{
    CRangedParam source(0, 1, 0.2);
    CRangedParam target(0, 1, 0.5);
    CCaptureParamLink link(&source, &target);
    link.SetMode(true);
    link.Enable(true);
    EXPECT_DOUBLE_EQ(target.GetValue(), 0.5) << "enabling a diff link moves nothing";
    source.SetValue(0.3);
    EXPECT_DOUBLE_EQ(target.GetValue(), 0.6);
    source.SetValue(1.0);
    // The source rises by 0.7, which would carry the target from 0.6 to 1.3.
    EXPECT_DOUBLE_EQ(target.GetValue(), 1.0) << "held at the target's maximum";
    source.SetValue(0.9);
    // The fall of 0.1 is taken from the held 1.0. An overshoot remembered as 1.3 would have left
    // the target at its maximum.
    EXPECT_DOUBLE_EQ(target.GetValue(), 0.9);

    link.SetMode(false);
    EXPECT_DOUBLE_EQ(target.GetValue(), 0.9) << "back to normal writes the mapped source at once";
    source.SetValue(0.4);
    EXPECT_DOUBLE_EQ(target.GetValue(), 0.4);
}

TEST(CCaptureParamLink, AChangeOfTheTargetsRangeWritesItAgain)
{
    CRangedParam source(0, 10, 5);
    CRangedParam target(0, 1, 0);
    CCaptureParamLink link(&source, &target); // the ends come with the constructor
    link.SetNormalized(true);
    link.Enable(true);
    EXPECT_DOUBLE_EQ(target.GetValue(), 0.5);
    target.GetWritableInfo().SetMax(4);
    // The source stays at half of its range, so the new range of 0 to 4 turns the target's 0.5
    // into 2.0 without any source change.
    EXPECT_DOUBLE_EQ(target.GetValue(), 2.0);

    link.SetTarget(nullptr);
    target.GetWritableInfo().SetMax(8);
    // Still watched, the new maximum would have produced 4.0.
    EXPECT_DOUBLE_EQ(target.GetValue(), 2.0) << "a detached target's description is no longer watched";
}

TEST(CCaptureParamLink, OnModificationOnlyWritesOnlyRealChanges)
{
    CRangedParam source(0, 10, 5);
    CRangedParam target(0, 10, 1);
    CCaptureParamLink link;
    // Set before the ends are attached, because each of the following calls could otherwise write
    // the target. It has to keep its starting 1.0 until the source itself changes.
    link.SetTriggerOnModificationOnly(true);
    link.Enable(true);
    link.SetCaptureObject(&source);
    link.SetTarget(&target);
    link.SetReversed(true);
    EXPECT_DOUBLE_EQ(target.GetValue(), 1.0) << "attaching, enabling and settings write nothing";
    source.SetValue(3);
    // Reversed within 0 to 10, the source's 3 becomes 7. The reversal set earlier is therefore in
    // force although it wrote nothing.
    EXPECT_DOUBLE_EQ(target.GetValue(), 7.0);
}

TEST(CCaptureParamLink, ASettingWritesTheTargetEvenWhileDisabled)
{
    CRangedParam source(0, 10, 2);
    CRangedParam target(0, 10, 0);
    CCaptureParamLink link(&source, &target);
    link.SetReversed(true);
    // The link was never enabled, yet the setting writes the reversed 2, which is 8. The source
    // change to 4 below would give 6 if it passed.
    EXPECT_DOUBLE_EQ(target.GetValue(), 8.0);
    source.SetValue(4);
    EXPECT_DOUBLE_EQ(target.GetValue(), 8.0) << "the disabled link ignores the source itself";
}

TEST(CaptureObjectLinks, TheCopyingLinksPassTheValueOn)
{
    CCaptureString source("first");
    CCaptureString target;
    CCaptureStringLink link(&source, &target);
    link.Enable(true);
    EXPECT_STREQ(target.GetValue(), "first");
    source.SetValue("second");
    EXPECT_STREQ(target.GetValue(), "second");
    link.Disconnect();
    source.SetValue("third");
    EXPECT_STREQ(target.GetValue(), "second");
}
