/*
 * Exercises a link that writes a parameter's value as text, followed by its unit, into a string
 * object, and the formatter that builds such texts from a template. The link rewrites the text
 * when the value changes, which needs it enabled, and when the parameter's description changes,
 * which does not. The formatter replaces the names in braces with the description's fields and
 * with the formatted value.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureParamToStringLink.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CParamDataToText.h"

#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorvik::DataModel::Objects;

namespace {

struct CGainParam : CCaptureParam {
    CGainParam()
    {
        GetWritableInfo().SetMin(-60);
        GetWritableInfo().SetMax(6);
        GetWritableInfo().SetUnit("dB");
        // The template holds the number alone, so the unit in the expected texts comes from the
        // link and not from this formatter.
        GetWritableInfo().SetValueToText(new CParamValueToText("%.1f", false, "{value}"), 1);
        SetValue(-6);
    }
};

} // namespace

TEST(CCaptureParamToStringLink, WritesTheValueTextAndTheUnit)
{
    CGainParam gain;
    CCaptureString text;
    CCaptureParamToStringLink link(&gain, &text);
    link.Enable(true);
    EXPECT_STREQ(text.GetValue(), "-6.0 dB");
    gain.SetValue(-12.25);
    // The value -12.25 is exact in binary and lies midway between two results; the tie goes to the
    // even digit, hence -12.2.
    EXPECT_STREQ(text.GetValue(), "-12.2 dB");
}

TEST(CCaptureParamToStringLink, ADescriptionChangeRewritesTheTextWhileDisabled)
{
    CGainParam gain;
    CCaptureString text;
    CCaptureParamToStringLink link(&gain, &text);
    link.Enable(true);
    link.Enable(false);
    gain.GetWritableInfo().SetUnit("dBFS");
    // Only the unit was changed, but the whole text is built again, so a new unit shows up
    // although the link is off.
    EXPECT_STREQ(text.GetValue(), "-6.0 dBFS");
    gain.SetValue(-3);
    EXPECT_STREQ(text.GetValue(), "-6.0 dBFS") << "a value change waits for the link to be enabled";

    link.SetCaptureObject(nullptr);
    gain.GetWritableInfo().SetUnit("V");
    EXPECT_STREQ(text.GetValue(), "-6.0 dBFS") << "a detached source's description is no longer watched";
}

TEST(CParamDataToText, FillsThePlaceholdersFromTheDescription)
{
    // The numbers are the type, the minimum of -60, the maximum of 6 and the default of -20.
    CParamInfo info(2, -60, 6, -20, "Gain", "dB", "Output level");
    CParamDataToText formatter("%.1f", false, "{name}: {value} {unit} in {min}..{max} ({default}) {comment}");
    formatter.AssignParamInfo(info);
    // The one number format serves the value as well as minimum, maximum and default, so all four
    // show one decimal.
    EXPECT_EQ(TextOf(formatter, -6), "Gain: -6.0 dB in -60.0..6.0 (-20.0) Output level");

    CParamDataToText own("%.1f", false, "[{text_value}]");
    own.AssignParamInfo(info);
    // Two decimals prove that the text did not come from the "%.1f" given to this formatter.
    EXPECT_EQ(TextOf(own, -6), "[-6.00]") << "the description's own formatter";
    std::unique_ptr<IParamValueToText> copy(own.Clone());
    EXPECT_EQ(TextOf(*copy, -6), "[-6.00]") << "a clone formats through a blank real description";
}
