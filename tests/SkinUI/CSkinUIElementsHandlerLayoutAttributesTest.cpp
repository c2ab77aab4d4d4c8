/*
 * Feeds text attributes to the handler's layout readers and checks what arrives in a layout cell
 * or an options object. Numbers, percentages, exact words and formulas are parsed first, and
 * missing or unusable text falls back to a default. When an element has an id, the same read also
 * publishes parameters named id.property for the names passed to Use, and writing to such a
 * parameter changes the cell behind it. The names therefore have to be registered before the read
 * that creates the parameters.
 */
#include "SkinUI/CHandlerFixture.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Layout/CGroupLayoutCell.h"
#include "Zorvik/Layout/CLayoutOptions.h"

#include <climits>
#include <string>

namespace {

using Zorvik::Layout::CGroupLayoutCell;
using Zorvik::Layout::CLayoutOptions;

class LayoutAttributes : public CHandlerFixture {
protected:
    // The 3 comes back as the default of c.h_margin and the 5 as the default of g.spacing, so
    // changing these arguments changes the values expected below.
    CGroupLayoutCell cell{0, 0, 3, 4, 5, Zorvik::Layout::kLayoutVertical};
    CLayoutOptions options;
};

TEST_F(LayoutAttributes, OnlyAPercentageThatEndsTheTextSetsARelativeSize)
{
    struct Row {
        const char* text;
        float relative;
    };
    // -1 stands for no relative size. "50%" gives 50 / 100 = 0.5, while "50%%" has text after its
    // first sign and "%" has no number before it.
    const Row rows[] = {{"50%", 0.5f}, {"50", -1.0f}, {"50%%", -1.0f}, {"%", -1.0f}, {"nan%", -1.0f}, {"", -1.0f}};
    for (const Row& row : rows) {
        // New options for each row, so that the 0.5 of the first row cannot be mistaken for the
        // result of a later one.
        CLayoutOptions fresh;
        EXPECT_TRUE(handler.ReadCellAttributes(&fresh, Attributes({{"width", row.text}, {"height", row.text}})));
        EXPECT_FLOAT_EQ(fresh.GetRelativeWidth(), row.relative) << '"' << row.text << '"';
        EXPECT_FLOAT_EQ(fresh.GetRelativeHeight(), row.relative) << '"' << row.text << '"';
    }
    // Null options are accepted and count as success, even with a valid percentage to read.
    EXPECT_TRUE(handler.ReadCellAttributes(nullptr, Attributes({{"width", "50%"}})));
}

TEST_F(LayoutAttributes, APositionOfZeroIsStillSetAndAlignmentsAreExactWords)
{
    // "Top" does not match because of its capital letter, so the vertical alignment stays centred.
    handler.ReadCellAttributes(&options, Attributes({{"h_position", "0"}, {"h_align", "right"}, {"v_align", "Top"}}));
    EXPECT_TRUE(options.IsHPositionSet());
    EXPECT_FALSE(options.IsVPositionSet());
    EXPECT_EQ(options.GetHPosition(), 0);
    EXPECT_EQ(options.GetHAlign(), Zorvik::Core::Align::kHAlignRight);
    EXPECT_EQ(options.GetVAlign(), Zorvik::Core::Align::kVAlignCenter);
    // The presence of the attribute marks the position as set, even though "x" is no number and
    // reads as 0. An infinite flex also becomes 0.
    handler.ReadCellAttributes(&options, Attributes({{"v_position", "x"}, {"flex", "inf"}}));
    EXPECT_TRUE(options.IsVPositionSet());
    EXPECT_EQ(options.GetVPosition(), 0);
    EXPECT_EQ(options.GetFlex(), 0.0f);
}

TEST_F(LayoutAttributes, InternalAlignmentStartsCentredAndNumbersTakeTheirDefaults)
{
    // "False" is not the exact word "false", so the cell stays displayed. A missing offset
    // component becomes 0, a missing size component -1.
    EXPECT_TRUE(handler.ReadLayoutAttributes(
        cell, Attributes({{"internal_h_align", "right"}, {"h_offset", "7"}, {"min_width", "20"}, {"display", "False"}})));
    EXPECT_EQ(cell.GetInternalHAlign(), Zorvik::Core::Align::kHAlignRight);
    EXPECT_EQ(cell.GetInternalVAlign(), Zorvik::Core::Align::kVAlignCenter);
    EXPECT_EQ(cell.GetOffset(), Zorvik::Core::C2DVector(7, 0));
    EXPECT_EQ(cell.GetMinSize(), Zorvik::Core::C2DSize(20, -1));
    EXPECT_EQ(cell.GetMaxSize(), Zorvik::Core::C2DSize(-1, -1));
    EXPECT_TRUE(cell.IsDisplayed());
}

TEST_F(LayoutAttributes, ScalingIsANumberOrAFormulaAndAnInvalidOneFailsAtScaleOne)
{
    EXPECT_TRUE(handler.ReadLayoutAttributes(cell, Attributes({{"scaling", "2"}})));
    EXPECT_EQ(cell.GetScaling(), 2.0);
    EXPECT_TRUE(handler.ReadLayoutAttributes(cell, Attributes({{"scaling", "3*0.5"}})));
    EXPECT_EQ(cell.GetScaling(), 1.5);
    EXPECT_TRUE(handler.ReadLayoutAttributes(cell, Attributes({{"scaling", "nan"}})));
    EXPECT_EQ(cell.GetScaling(), 1.0) << "a number that is not finite leaves the cell unscaled";

    // Starts from 4 so that the 1 found afterwards can only come from the failed read, not from
    // the value before it.
    cell.SetScaling(4.0);
    EXPECT_FALSE(handler.ReadLayoutAttributes(cell, Attributes({{"scaling", "(("}})));
    EXPECT_EQ(cell.GetScaling(), 1.0);
    // A single error in the whole test also shows that "nan" above was replaced without an error
    // message.
    ASSERT_EQ(log.GetMessageCount(Zorvik::Core::kMessageError), 1);
    EXPECT_NE(std::string(log.GetMessageAt(log.GetMessageCount() - 1)->text.GetString()).find("'((' is an invalid formula."),
              std::string::npos);
}

TEST_F(LayoutAttributes, TheExposedScalingRangesUpToItsValueOrAHundred)
{
    Use({"a.scaling", "b.scaling"});
    CGroupLayoutCell other(0, 0, 0, 0, 0, Zorvik::Layout::kLayoutVertical);
    ASSERT_TRUE(handler.ReadLayoutAttributes(cell, Attributes({{"id", "a"}, {"scaling", "150"}})));
    ASSERT_TRUE(handler.ReadLayoutAttributes(other, Attributes({{"id", "b"}, {"scaling", "2"}})));
    ASSERT_NE(Param("a.scaling"), nullptr);
    // The maximum is the larger of the value read and 100: 150 gives 150, and 2 gives 100.
    EXPECT_EQ(Param("a.scaling")->GetInfo().GetMax(), 150.0);
    EXPECT_EQ(Param("b.scaling")->GetInfo().GetMax(), 100.0);
    EXPECT_EQ(Param("b.scaling")->GetInfo().GetDefaultValue(), 2.0);
    Param("b.scaling")->SetValue(3.0);
    EXPECT_EQ(other.GetScaling(), 3.0);
}

TEST_F(LayoutAttributes, SizeComponentsArePublishedOneByOneAndPositionsReadOnly)
{
    Use({"c.width", "c.min_height", "c.h_position", "c.v_offset", "c.h_margin", "c.internal_v_align"});
    ASSERT_TRUE(handler.ReadLayoutAttributes(
        cell, Attributes({{"id", "c"}, {"min_width", "10"}, {"min_height", "20"}, {"min_h_margin", "-5"}})));
    // The size is set after the read, so c.width returning 30 shows that the parameter looks at
    // the cell and not at a stored copy.
    cell.SetSize({30, 40});
    ASSERT_NE(Param("c.width"), nullptr);
    EXPECT_EQ(Param("c.width")->GetValue(), 30.0);
    // Writing one component keeps the other: (30, 40) becomes (33, 40).
    Param("c.width")->SetValue(33.0);
    EXPECT_EQ(cell.GetSize(), Zorvik::Core::C2DSize(33, 40));
    Param("c.min_height")->SetValue(25.0);
    EXPECT_EQ(cell.GetMinSize(), Zorvik::Core::C2DSize(10, 25));
    Param("c.v_offset")->SetValue(-4.0);
    EXPECT_EQ(cell.GetOffset(), Zorvik::Core::C2DVector(0, -4));
    // A read-only parameter is found by the const lookup only; the writable lookup returns null
    // for it.
    EXPECT_EQ(Param("c.h_position"), nullptr);
    EXPECT_NE(ConstParam("c.h_position"), nullptr);

    Zorvik::DataModel::Objects::ICaptureParam* margin = Param("c.h_margin");
    ASSERT_NE(margin, nullptr);
    // The lower bound is taken from min_h_margin, and the default is the margin the cell already
    // had.
    EXPECT_EQ(margin->GetInfo().GetMin(), -5.0);
    EXPECT_EQ(margin->GetInfo().GetMax(), 100.0);
    EXPECT_EQ(margin->GetInfo().GetDefaultValue(), 3.0);
    margin->SetValue(8.0);
    EXPECT_EQ(cell.GetHMargin(), 8);
    Param("c.internal_v_align")->SetValue(2.0);
    EXPECT_EQ(cell.GetInternalVAlign(), Zorvik::Core::Align::kVAlignBottom);
}

TEST_F(LayoutAttributes, GroupAndPlacementPropertiesAndARefusalStopsTheRest)
{
    Use({"g.layout_type", "g.spacing", "g.reflow", "g.h_align", "g.v_align", "g.flex"});
    ASSERT_TRUE(handler.ReadGroupLayoutAttributes(cell, Attributes({{"id", "g"}, {"reflow", "true"}})));
    EXPECT_TRUE(cell.GetReflow());
    Param("g.layout_type")->SetValue(2.0);
    EXPECT_EQ(cell.GetLayoutType(), Zorvik::Layout::kLayoutStack);
    EXPECT_EQ(Param("g.spacing")->GetInfo().GetDefaultValue(), 5.0);

    // Occupies the name first, so that the handler's own attempt to publish g.h_align is refused.
    // The flex of 2 still reaches the options, but the names after the refused one are not
    // published.
    ASSERT_TRUE(Model().AddCaptureParam("g.h_align", new Zorvik::DataModel::Objects::CCaptureParam, nullptr, true));
    EXPECT_FALSE(handler.ReadCellAttributes(&options, Attributes({{"id", "g"}, {"flex", "2"}})));
    EXPECT_EQ(options.GetFlex(), 2.0f);
    EXPECT_FALSE(Exists("g.v_align"));
    EXPECT_FALSE(Exists("g.flex"));
}

// The layout adds lengths up in ints: hostile ones are held where a bitmap could still measure.
TEST_F(LayoutAttributes, LengthsAreHeldWithinWhatABitmapMeasures)
{
    // Offsets and sizes are clamped to 32767 either way: 99999999999, which no 32-bit int can
    // hold, becomes 32767 and -2147483648 becomes -32767. Components that are not given keep their
    // defaults of 0 and -1.
    handler.ReadLayoutAttributes(cell, Attributes({{"h_offset", "99999999999"}, {"min_width", "-2147483648"},
                                                   {"max_height", "40000"}}));
    EXPECT_EQ(cell.GetOffset(), Zorvik::Core::C2DVector(32767, 0));
    EXPECT_EQ(cell.GetMinSize(), Zorvik::Core::C2DSize(-32767, -1));
    EXPECT_EQ(cell.GetMaxSize(), Zorvik::Core::C2DSize(-1, 32767));
    handler.ReadCellAttributes(&options, Attributes({{"h_position", "2147483647"}, {"v_position", "12"}}));
    EXPECT_EQ(options.GetHPosition(), 32767);
    EXPECT_EQ(options.GetVPosition(), 12);
}

} // namespace
