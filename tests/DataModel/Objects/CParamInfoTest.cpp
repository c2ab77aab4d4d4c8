/*
 * Checks a parameter description: its range, default, type and texts, together with the formatter
 * and position mapper it uses. Built-in helpers follow later changes of type and range, while
 * supplied ones stay as they were given. Copies get helpers and texts of their own, and the tests
 * change a copy afterwards to see which of them still follow it. Null passed to a helper's setter
 * selects the built-in one again.
 */
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"

#include "DataModel/FakeMetadata.h"
#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorvik::DataModel::Objects;

TEST(CParamInfo, DefaultFormatterFollowsTheTypeAtConstruction)
{
    const CParamInfo real(2, 0, 10, 0);
    const CParamInfo integer(1, 0, 10, 0);
    const CParamInfo boolean(0, 0, 1, 0);
    // Type 2 shows two decimals, type 1 rounds 2.75 to 3, and type 0 turns 0.75 into 1, so one
    // value is enough to tell the formatters apart.
    EXPECT_EQ(TextOf(*real.GetValueToText(), 2.75), "2.75");
    EXPECT_EQ(TextOf(*integer.GetValueToText(), 2.75), "3");
    EXPECT_EQ(TextOf(*boolean.GetValueToText(), 0.75), "1");

    CParamInfo switched(1, 0, 10, 0);
    switched.SetType(2);
    EXPECT_EQ(TextOf(*switched.GetValueToText(), 2.75), "2.75") << "the default formatter follows the type";
    EXPECT_EQ(switched.GetBuiltInMapper().GetType(), 2) << "the built-in mapper follows";
    CParamInfo copy(switched);
    CParamInfo copied;
    copied.CopyFrom(switched);
    // Both ways of copying must carry over that the formatter is a default. If a copy treated it
    // as supplied, SetType(0) would leave the real format in place and show 0.75.
    for (CParamInfo* record : {&copy, &copied}) {
        record->SetType(0);
        EXPECT_EQ(TextOf(*record->GetValueToText(), 0.75), "1") << "a copy of a default stays a default";
    }

    // A formatter of the caller's own stays whatever the type.
    CParamInfo own(2, 0, 10, 0, nullptr, nullptr, nullptr, new CParamValueToText("%.3f", false, "{value}"));
    own.SetType(1);
    EXPECT_EQ(TextOf(*own.GetValueToText(), 2.75), "2.750");
    own.SetValueToText(new CParamValueToText("%.1f", false, "{value}"), 1);
    own.SetType(2);
    EXPECT_EQ(TextOf(*own.GetValueToText(), 2.5), "2.5");
    own.SetValueToText(nullptr, 0);
    own.SetType(1);
    EXPECT_EQ(TextOf(*own.GetValueToText(), 2.75), "3") << "null asked for the default again";
}

TEST(CParamInfo, BuiltInMapperFollowsTheRange)
{
    CParamInfo info(2, 0, 10, 0);
    EXPECT_EQ(info.GetPositionMapper(), &info.GetBuiltInMapper());
    info.SetMin(2);
    // The range is now 2 to 10, so the scale is 1/(10-2), and 6 maps to (6-2)/8 = 0.5.
    EXPECT_DOUBLE_EQ(info.GetBuiltInMapper().GetScale(), 1.0 / 8);
    EXPECT_DOUBLE_EQ(info.GetPositionMapper()->ValueToPosition(6), 0.5);
    // Minimum and maximum are both 10 here. One divided by the width would be a division by zero,
    // so the scale is 1 instead.
    info.SetMin(10);
    EXPECT_EQ(info.GetBuiltInMapper().GetScale(), 1) << "an empty range";
}

TEST(CParamInfo, CopiesOwnSeparateFormatterAndMapper)
{
    CFakeMetadata metadata(4);
    CParamInfo source(1, -5, 5, 1, "name", "Hz", "comment", nullptr, nullptr, &metadata);
    const CParamInfo copy(source);
    // The source uses its built-in mapper, but the copy holds a separate clone of it. Code that
    // compares the two pointers to detect a built-in mapper therefore gets a different answer for
    // a copy.
    EXPECT_NE(copy.GetPositionMapper(), &copy.GetBuiltInMapper()) << "a clone even of a built-in mapper";
    EXPECT_NE(copy.GetPositionMapper(), source.GetPositionMapper());
    EXPECT_NE(copy.GetValueToText(), source.GetValueToText());
    EXPECT_NE(copy.GetUnit(), source.GetUnit());
    EXPECT_STREQ(copy.GetUnit(), "Hz");
    EXPECT_EQ(CFakeMetadata::TagOf(copy.GetMetadata()), 4);
    EXPECT_DOUBLE_EQ(copy.GetPositionMapper()->ValueToPosition(0), 0.5);

    CParamInfo changed(source);
    // The range grows to -5..15, a width of 20. The cloned mapper still works on -5..5, so 0 stays
    // at 0.5, where the new range would put it at 5/20 = 0.25.
    changed.SetMax(15);
    EXPECT_DOUBLE_EQ(changed.GetBuiltInMapper().GetScale(), 1.0 / 20) << "its own built-in mapper follows";
    EXPECT_DOUBLE_EQ(changed.GetPositionMapper()->ValueToPosition(0), 0.5) << "the cloned mapper in use does not";
}

TEST(CParamInfo, CopyFromTakesValuesAsTheyAre)
{
    CFakeMetadata kept(1);
    CParamInfo target(2, 0, 1, 0, "target", nullptr, "", nullptr, nullptr, &kept);
    // The minimum lies above the maximum and the default lies outside both, so a copy that sorted
    // or clamped its values would show up below.
    const CParamInfo source(1, 8, 3, 20, "source", "s", "c");

    target.CopyParamFrom(source);
    EXPECT_STREQ(target.GetName(), "source");
    EXPECT_EQ(CFakeMetadata::TagOf(target.GetMetadata()), 1) << "CopyParamFrom keeps the metadata";
    EXPECT_EQ(target.GetMin(), 8) << "no ordering check";
    EXPECT_EQ(target.GetMax(), 3);
    EXPECT_EQ(target.GetDefaultValue(), 20) << "no clamping";
    EXPECT_EQ(target.GetType(), 1);
    EXPECT_EQ(TextOf(*target.GetValueToText(), 2.4), "2");

    target.CopyFrom(static_cast<const IConstParamInfo&>(source));
    EXPECT_EQ(target.GetMetadata(), nullptr) << "CopyFrom takes the metadata too";

    // Source and target are one object, so the unit and the formatter must survive being replaced
    // by themselves.
    target.CopyFrom(static_cast<const IConstParamInfo&>(target));
    EXPECT_STREQ(target.GetUnit(), "s") << "copying from itself";
    EXPECT_EQ(TextOf(*target.GetValueToText(), 2.4), "2");
}

TEST(CParamInfo, SettersKeepTheirObjectsSound)
{
    CParamInfo info(2, 0, 1, 0, nullptr, "dB");
    info.SetUnit(nullptr);
    EXPECT_EQ(info.GetUnit(), nullptr);

    auto* formatter = new CParamValueToText("%.3f", false, "{value}");
    info.SetValueToText(formatter, 1);
    // The pointer passed in is the one already owned. Deleting the old formatter before storing
    // the new one would leave the description with a dangling pointer.
    info.SetValueToText(formatter, 1);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 1), "1.000") << "replacing an owned formatter with itself keeps it";
    info.SetValueToText(nullptr, 0);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 1), "1.00") << "null selects the default formatter";
    info.SetPositionMapper(nullptr, 0);
    EXPECT_EQ(info.GetPositionMapper(), &info.GetBuiltInMapper()) << "null selects the built-in mapper";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a setter that tests a new value against a held NaN could
    // turn down every later value. The valid values set next must get through.
    CParamInfo copiedNaN(2, nan, 1, nan);
    copiedNaN.SetMin(0);
    copiedNaN.SetDefaultValue(0.5);
    EXPECT_EQ(copiedNaN.GetMin(), 0) << "a NaN held does not block later values";
    EXPECT_EQ(copiedNaN.GetDefaultValue(), 0.5);
}
