/*
 * Checks a text object that turns a semicolon-separated list into names for a parameter's values.
 * Constructing it on a parameter installs its formatter there; after that, a new text or a new
 * minimum changes what the parameter shows. The first name belongs to the rounded minimum, and an
 * empty text brings back the fallback formatter. Disconnecting or destroying the text object ends
 * the updates but leaves the parameter with a working formatter.
 */
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"

#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zorvik::DataModel::Objects;

namespace {

std::vector<std::string> Shown(const IConstParamInfo& param, std::initializer_list<double> values)
{
    std::vector<std::string> texts;
    for (double value : values)
        texts.push_back(TextOf(*param.GetValueToText(), value));
    return texts;
}

// Reads what the parameter shows at the moment the text notifies its change.
struct CShownOnChange : Zorvik::Core::ICommand {
    // Holds a reference to the parameter, which must outlive this listener.
    CShownOnChange(const IConstParamInfo& param, double value) : param(param), value(value) {}
    bool Execute() override
    {
        // The text is read inside the notification, so seen would hold an old name if listeners
        // were called before the entries were rebuilt.
        seen.push_back(TextOf(*param.GetValueToText(), value));
        return true;
    }
    const IConstParamInfo& param;
    double value;
    std::vector<std::string> seen;
};

using Texts = std::vector<std::string>;

} // namespace

TEST(CParamTextEnumValueBuilderString, NamesTheValuesFromTheMinimumOn)
{
    CParamInfo param(1, 1, 3, 1);
    CParamTextEnumValueBuilderString names(&param, nullptr);
    CShownOnChange listener(param, 2);
    names.GetValueChangedEvent()->AddListener(&listener);

    names.SetValue("Low;Mid;High");
    EXPECT_EQ(Shown(param, {1, 2, 3}), (Texts{"Low", "Mid", "High"}));
    EXPECT_EQ(listener.seen, Texts{"Mid"}) << "listeners see the new entries";
    double value = 0;
    // Matching ignores case: "high" finds "High", the third entry, which is 1 + 2 = 3 with a
    // minimum of 1.
    EXPECT_TRUE(param.GetValueToText()->TextToValue("high", value));
    EXPECT_EQ(value, 3);

    param.SetMin(0);
    EXPECT_EQ(Shown(param, {0, 1, 2}), (Texts{"Low", "Mid", "High"})) << "the minimum shifts the entries";
}

TEST(CParamTextEnumValueBuilderString, RoundsNonIntegerMinimumsHalfAwayFromZero)
{
    // The last row does not fit an int, so the first value stops at the largest one, 2147483647,
    // instead of overflowing in the conversion.
    const struct {
        double min;
        int first;
    } rows[] = {{-1.5, -2}, {1.5, 2}, {-1.4, -1}, {0.49, 0}, {1e300, 2147483647}};
    for (const auto& row : rows) {
        CParamInfo param(1, row.min, 10, 0);
        CParamTextEnumValueBuilderString names(&param, nullptr);
        names.SetValue("a;b");
        EXPECT_EQ(names.GetEnumToText().GetFirstValue(), row.first) << row.min;
    }
    CParamInfo param(1, 0, 10, 0);
    CParamTextEnumValueBuilderString names(&param, nullptr);
    names.SetValue("a;b");
    // The minimum changes after the names were set, so the rounding has to run again: -1.5 becomes
    // -2, and the first name moves there.
    param.SetMin(-1.5);
    EXPECT_EQ(TextOf(*param.GetValueToText(), -2), "a") << "a changed minimum is rounded too";
}

TEST(CParamTextEnumValueBuilderString, EmptyTextsShowTheFallback)
{
    CParamInfo param(1, 0, 10, 0);
    CParamTextEnumValueBuilderString names(&param, new CParamValueToText("%.1f", false, "{value}"));
    EXPECT_EQ(TextOf(*param.GetValueToText(), 2), "2.0") << "installed at construction";
    names.SetValue("x;y");
    EXPECT_EQ(TextOf(*param.GetValueToText(), 1), "y");
    // With no entries left, 1 is shown by the fallback as 1.0 rather than as y.
    names.SetValue("");
    EXPECT_EQ(TextOf(*param.GetValueToText(), 1), "1.0");

    CNotificationCounter rebuilds;
    // The counter listens to the parameter, not to the text object, so it counts how often the
    // change reaches the description.
    param.GetChangedEvent()->AddListener(&rebuilds);
    names.SetValue("p;q");
    names.SetValue("p;q");
    EXPECT_EQ(rebuilds.count, 1) << "the same text twice rebuilds once";
    // The counter is declared last and so destroyed first; it must be off the event before names
    // and param go.
    param.GetChangedEvent()->RemoveListener(&rebuilds);
}

TEST(CParamTextEnumValueBuilderString, DisconnectedDescriptionsKeepWhatTheyShow)
{
    CParamInfo param(1, 0, 10, 0);
    auto names = std::make_unique<CParamTextEnumValueBuilderString>(&param, new CParamValueToText("%.1f", false, "{value}"));
    names->SetValue("Off;On");
    names->Disconnect();
    // The text object still stores its new value after the disconnect, but the parameter no longer
    // hears of it and keeps the entries from "Off;On".
    names->SetValue("No;Yes");
    EXPECT_STREQ(names->GetValue(), "No;Yes");
    EXPECT_EQ(TextOf(*param.GetValueToText(), 1), "On") << "the formatter stays";
    names.reset();
    EXPECT_EQ(TextOf(*param.GetValueToText(), 1), "On") << "and outlives the text object";

    CParamInfo other(1, 0, 10, 0);
    {
        // No text is ever set here. The inner scope destroys the text object while the parameter
        // goes on using the fallback it was given.
        CParamTextEnumValueBuilderString fallbackOnly(&other, new CParamValueToText("%.1f", false, "{value}"));
    }
    EXPECT_EQ(TextOf(*other.GetValueToText(), 2), "2.0") << "the fallback too";
}
