/*
 * Runs the parsing steps that read enabled, reverse and refresh time attributes and the attributes
 * of the model element itself. Each step writes its setting to a plain object, and publishes it as
 * a parameter in the model if the element has an id and the used names ask for it. The tests
 * therefore fill the set of used names before they call a step, then check both the object and the
 * model's dictionary.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CEnable.h"
#include "Zorvik/DataModel/Objects/CCaptureParamLink.h"
#include "Zorvik/SkinEngine/CAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"

#include "SkinEngine/ElementFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Zorvik;
using namespace Zorvik::AppEngine;
using Containers::CNamedAttributes;

namespace {



// Gives null for a name the model does not have, so a test can assert that a setting was or was
// not published.
DataModel::Objects::IConstCaptureParam* ParamOf(CSkinModel& model, const char* name)
{
    Runtime::IDynamicObject* object = model.GetObjects()->GetObject(name);
    return object != nullptr ? Runtime::InterfaceOf<DataModel::Objects::IConstCaptureParam>(*object) : nullptr;
}

} // namespace

// The two attributes lean opposite ways: enabled is on unless the text is exactly "false", reverse
// is off unless it is exactly "true". So "False" and "0" leave the object on, and "TRUE" and "1"
// do not reverse.
TEST(ModelSettingSteps, OnlyTheExactTextsSwitch)
{
    struct Row {
        const char* enabled;
        bool isEnabled;
        const char* reverse;
        bool isReversed;
    };
    const Row rows[] = {{"false", false, "true", true}, {"False", true, "TRUE", false}, {"0", true, "1", false}, {nullptr, true, nullptr, false}};
    for (const Row& row : rows) {
        CSkinModel model(nullptr, nullptr, nullptr, nullptr);
        CSkinModelExposure used;
        CNamedAttributes attributes = ZorvikTest::Attributes({{"id", "link"}});
        // A null entry leaves the attribute out altogether, which is another case than an empty
        // text.
        if (row.enabled != nullptr)
            attributes.SetAttribute("enabled", row.enabled);
        if (row.reverse != nullptr)
            attributes.SetAttribute("reverse", row.reverse);
        // Starts in the opposite state, so the step has to write the result in each row, even when
        // the attribute is absent.
        Core::CEnable enable(!row.isEnabled);
        DataModel::Objects::CCaptureParamLink link;
        EXPECT_TRUE(ParseEnabledAttribute(enable, attributes, nullptr, model, used));
        EXPECT_TRUE(ParseReverseAttribute(link, attributes, nullptr, model, used));
        EXPECT_EQ(row.isEnabled, enable.IsEnabled()) << (row.enabled ? row.enabled : "none");
        EXPECT_EQ(row.isReversed, link.IsReversed()) << (row.reverse ? row.reverse : "none");
        EXPECT_EQ(nullptr, model.GetObjects()->GetObject("link.enabled")) << "not used, not built";
    }
}

TEST(ModelSettingSteps, UsedSettingsArePublishedUnderTheId)
{
    CSkinModel model(nullptr, nullptr, nullptr, nullptr);
    CSkinModelExposure used;
    used.AddName("timer.refresh_time_ms");
    used.AddName("timer.enabled");
    ZorvikTest::CRefreshedObject timer;
    Core::CEnable enable(true);
    const CNamedAttributes attributes = ZorvikTest::Attributes({{"id", "timer"}, {"refresh_time_ms", "40"}});
    EXPECT_TRUE(ParseRefreshTimeAttribute(timer, attributes, nullptr, model, used));
    EXPECT_TRUE(ParseEnabledAttribute(enable, attributes, nullptr, model, used));
    EXPECT_EQ(40, timer.GetRefreshTime());
    auto* refresh = ParamOf(model, "timer.refresh_time_ms");
    ASSERT_NE(nullptr, refresh);
    EXPECT_EQ(40, refresh->GetValue());
    // The attribute sets the value to 40, but the default stays at 20, the period of a fresh
    // object.
    EXPECT_EQ(20, refresh->GetInfo().GetDefaultValue());
    auto* enabled = ParamOf(model, "timer.enabled");
    ASSERT_NE(nullptr, enabled);
    EXPECT_EQ(1, enabled->GetValue());

    // Without an id nothing is published, and the step succeeds.
    ZorvikTest::CRefreshedObject anonymous;
    EXPECT_TRUE(ParseRefreshTimeAttribute(anonymous, ZorvikTest::Attributes({{"refresh_time_ms", "5"}}), nullptr, model, used));
    EXPECT_EQ(5, anonymous.GetRefreshTime());
    // The timer and the enable flag were declared after the model and would be destroyed before
    // it, so the settings published over them are dropped here first.
    model.Clear();
}

// The plain refresh time goes to the meter, and a name in front of "_refresh_time" picks the
// object: scope gets 10 although the model has 30. A period of -1 leaves the meter at 20, as does
// a missing attribute.
TEST(ModelSettingSteps, TheModelElementSetsTheHostObjectsPeriods)
{
    ZorvikTest::CRefreshedObject meter;
    ZorvikTest::CRefreshedObject scope;
    struct Row {
        std::vector<std::pair<const char*, const char*>> attributes;
        int meter, scope;
    };
    const Row rows[] = {
        {{{"id", "main"}, {"refresh_time_ms", "30"}, {"scope_refresh_time", "10"}}, 30, 10},
        {{{"refresh_time_ms", "-1"}, {"scope_refresh_time", "15"}}, 20, 15},
        {{}, 20, 20},
    };
    for (const Row& row : rows) {
        CSkinModel model(nullptr, nullptr, nullptr, nullptr);
        CSkinModelExposure used;
        // Both objects are shared by all rows, so each row starts again from 20.
        meter.period = scope.period = 20;
        for (auto [name, object] : {std::pair{"meter", &meter}, std::pair{"scope", &scope}}) {
            auto* published = new Runtime::CDynamicObject;
            published->AddRefreshTime(object, false);
            // The objects must be in the dictionary before the model's attributes are read, as the
            // periods are applied to what is found there.
            model.GetObjects()->AddObject(name, published, true);
        }
        EXPECT_TRUE(BeginModelAttributes(model, ZorvikTest::Attributes(row.attributes), used, true));
        EXPECT_FALSE(model.IsEnabled()) << "enabled when built";
        EXPECT_EQ(row.meter, meter.GetRefreshTime());
        EXPECT_EQ(row.scope, scope.GetRefreshTime());
        EXPECT_EQ(nullptr, model.GetObjects()->GetObject("alive")) << "not used";
    }
    CSkinModel named(nullptr, nullptr, nullptr, nullptr);
    CSkinModelExposure used;
    used.AddName("alive");
    EXPECT_TRUE(BeginModelAttributes(named, ZorvikTest::Attributes({{"id", "main"}}), used, true));
    EXPECT_STREQ("main", named.GetName());
    auto* alive = Runtime::InterfaceOf<DataModel::Objects::ICaptureParam>(named.GetObjects()->GetObject("alive"));
    ASSERT_NE(nullptr, alive);
    // The published parameter drives the model both ways: 1 enables it, 0 disables it.
    alive->SetValue(1);
    EXPECT_TRUE(named.IsEnabled());
    alive->SetValue(0);
    EXPECT_FALSE(named.IsEnabled());
    named.Clear();

    CSkinModel item(nullptr, nullptr, nullptr, nullptr);
    // The used names still contain "alive" here, so it is the false flag that keeps the parameter
    // out.
    EXPECT_TRUE(BeginModelAttributes(item, ZorvikTest::Attributes({}), used, false));
    EXPECT_EQ(nullptr, item.GetObjects()->GetObject("alive")) << "a collection item's model has none";
}
