/*
 * Creates the parameters that expose a setting of another object, and checks their ranges,
 * defaults, texts and the way writes pass through. Such a parameter reads and writes the object it
 * was made for, so the tests change one side and look at the other. The objects are declared
 * before their settings, which are therefore freed first. The last test follows a written number
 * format through to the texts of a parameter description.
 */
#include "Zorvik/Core/CEnable.h"
#include "Zorvik/DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "Zorvik/SkinEngine/ModelSettings.h"

#include "DataModel/ModelValueTestTypes.h"
#include "DataModel/TestCollection.h"
#include "NotificationCounter.h"

#include "DataModel/ModelTestSupport.h"

#include "SkinEngine/ElementFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

using namespace Zorvik;
using namespace Zorvik::AppEngine;
using DataModel::Objects::IConstParamInfo;

namespace {



} // namespace

TEST(ModelSettings, BooleanSettingsShowTheirTwoStates)
{
    Core::CEnable enable(false);
    DataModel::Objects::CCaptureParamLink link;
    // Switched on beforehand, so the mode row starts at 1 while the other rows start at 0.
    link.SetMode(true);
    struct Row {
        const char* what;
        std::unique_ptr<DataModel::Objects::ICaptureParam> setting;
        const char* off;
        const char* on;
        double value;
    };
    Row rows[] = {
        {"enabled", std::unique_ptr<DataModel::Objects::ICaptureParam>(CreateEnabledSetting(enable, "a.enabled")), "disabled", "enabled", 0},
        {"alive", std::unique_ptr<DataModel::Objects::ICaptureParam>(CreateAliveSetting(enable)), "asleep", "alive", 0},
        {"reverse", std::unique_ptr<DataModel::Objects::ICaptureParam>(CreateReverseSetting(link, "l.reverse")), "normal", "reverse", 0},
        {"mode", std::unique_ptr<DataModel::Objects::ICaptureParam>(CreateModeSetting(link, "l.mode")), "normal", "diff", 1},
    };
    for (Row& row : rows) {
        const IConstParamInfo& info = row.setting->GetInfo();
        EXPECT_EQ(0, info.GetType()) << row.what;
        EXPECT_EQ(0, info.GetMin()) << row.what;
        EXPECT_EQ(1, info.GetMax()) << row.what;
        EXPECT_EQ(row.off, TextOf(*info.GetValueToText(), 0)) << row.what;
        EXPECT_EQ(row.on, TextOf(*info.GetValueToText(), 1)) << row.what;
        EXPECT_EQ(row.value, row.setting->GetValue()) << row.what;
    }
    EXPECT_STREQ("a.enabled", rows[0].setting->GetInfo().GetName());
    // The default does not follow the current state: the flag was built as off, so the value is 0
    // and the default 1.
    EXPECT_EQ(1, rows[1].setting->GetInfo().GetDefaultValue()) << "a model is alive by default";
    EXPECT_STREQ("alive", rows[1].setting->GetInfo().GetName());

    // Written through the setting, told by the object's own event.
    CNotificationCounter changed;
    rows[0].setting->GetValueChangedEvent()->AddListener(&changed);
    // Two writes take the flag from off to on, and the listener hears of one change only.
    rows[0].setting->SetValue(0.4);
    rows[0].setting->SetValue(1);
    EXPECT_TRUE(enable.IsEnabled());
    EXPECT_EQ(1, changed.count);
    // The counter was declared after the rows and goes first, so it must not stay registered with
    // a setting that outlives it.
    rows[0].setting->GetValueChangedEvent()->RemoveListener(&changed);
}

TEST(ModelSettings, IntegerSettingsAndTheirRanges)
{
    ZorvikTest::CRefreshedObject timer;
    // Read before the period is set to 40, because it is passed on as the default: the setting
    // shows 40 with a default of 20.
    const int initial = timer.GetRefreshTime();
    timer.SetRefreshTime(40);
    const std::unique_ptr<DataModel::Objects::ICaptureParam> refresh(CreateRefreshTimeSetting(timer, "t.refresh_time_ms", initial));
    EXPECT_EQ(40, refresh->GetValue());
    EXPECT_EQ(20, refresh->GetInfo().GetDefaultValue());
    EXPECT_EQ(1000000, refresh->GetInfo().GetMax());
    EXPECT_STREQ("ms", refresh->GetInfo().GetUnit());
    // Fractions are cut off, not rounded: 12.9 becomes 12.
    refresh->SetValue(12.9);
    EXPECT_EQ(12, timer.GetRefreshTime());

    Runtime::CDynamicObjectsDictionary items;
    ZorvikTest::CTestCollection collection(items, "list", 3);
    struct Row {
        int min, max, count, defaultValue;
    };
    // The default is the given count brought into the range: 10 in [2, 5] gives 5, 1 in [4, 8]
    // gives 4, and 0 in [0, INT_MAX] stays 0.
    for (const Row& row : {Row{2, 5, 10, 5}, Row{0, INT_MAX, 0, 0}, Row{4, 8, 1, 4}}) {
        const std::unique_ptr<DataModel::Objects::ICaptureParam> count(
            CreateCountSetting(collection, collection.GetChangedEvent(), "list.count", row.min, row.max, row.count));
        EXPECT_EQ(row.min, count->GetInfo().GetMin());
        EXPECT_EQ(row.max, count->GetInfo().GetMax());
        EXPECT_EQ(row.defaultValue, count->GetInfo().GetDefaultValue());
    }
    const std::unique_ptr<DataModel::Objects::IConstCaptureParam> constCount(
        CreateConstCountSetting(collection, collection.GetChangedEvent(), "each.count"));
    // The read-only setting takes its value from the collection, which was made with 3 items, and
    // has no limit of its own below INT_MAX.
    EXPECT_EQ(3, constCount->GetValue());
    EXPECT_EQ(INT_MAX, constCount->GetInfo().GetMax());

    ModelValueTestTypes::CTestCaptureProperty properties[3];
    DataModel::CConstPropertySelector selector;
    for (auto& property : properties)
        selector.AddObject(&property);
    // Three objects give the indices 0 to 2, with -1 below them for no selection. The default of 0
    // is only a description; creating the setting selects nothing.
    const std::unique_ptr<DataModel::Objects::ICaptureParam> index(CreateSelectedIndexSetting(selector, "s.selected_index", 3));
    EXPECT_EQ(-1, index->GetInfo().GetMin());
    EXPECT_EQ(2, index->GetInfo().GetMax());
    EXPECT_EQ(0, index->GetInfo().GetDefaultValue());
    EXPECT_EQ(-1, index->GetValue()) << "nothing is selected until the index is written";
    index->SetValue(1);
    EXPECT_EQ(1, selector.GetSelectedIndex());
}

TEST(ModelSettings, WritingTheValueFormatChangesTheValueTexts)
{
    DataModel::Objects::CParamInfo info;
    info.SetMax(10);
    auto* formatter = new DataModel::Objects::CParamValueToText("%.1f", false, "{value}");
    auto* enumValues = new DataModel::Objects::CParamTextEnumValueBuilderString(&info, formatter);
    auto* setting = CreateValueFormatSetting(*formatter, "gain.value_format");
    // Joins the two: when the setting changes, the value texts are built again and the description
    // announces it.
    auto* rebuild = new CValueFormatRebuild(*setting, *enumValues);
    EXPECT_STREQ("%.1f", setting->GetInfo().GetDefaultValue());
    CNotificationCounter descriptionChanged;
    info.GetChangedEvent()->AddListener(&descriptionChanged);

    // The short form is kept as written, while the texts use three decimals: 1.23456 becomes
    // "1.235".
    setting->SetValue(".3");
    EXPECT_STREQ(".3", setting->GetValue());
    EXPECT_EQ("1.235", TextOf(*info.GetValueToText(), 1.23456));
    EXPECT_GE(descriptionChanged.count, 1) << "the description's users hear of new texts";
    info.GetChangedEvent()->RemoveListener(&descriptionChanged);

    // The model disconnects everything before it frees what it owns, in the order handed over:
    // the setting, whose event the rebuild listens to, goes first.
    rebuild->Disconnect();
    delete setting;
    delete rebuild;
    // Freed after the rebuild that refers to it, and before the description it was built over,
    // which is a local and goes at the end of the test.
    delete enumValues;
}
