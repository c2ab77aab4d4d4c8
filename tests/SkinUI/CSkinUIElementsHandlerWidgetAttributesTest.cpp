/*
 * Checks how the handler applies general, buffering and offscreen attributes to widgets, and how
 * it exposes widget properties as model parameters. Light widgets serve for the first two groups,
 * a recording native widget for the offscreen ones. Exposure needs both an id on the element and a
 * name registered through Use beforehand; after that, changes pass between parameter and widget in
 * both directions.
 */
#include "SkinUI/CHandlerFixture.h"

#include "NotificationCounter.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/CColorDrawer.h"

#include <string>

namespace {

using Zorvik::GUI::LightWidgets::CGraphicsLightWidget;

// The caller owns the returned widget; the fixture puts it straight into a unique_ptr.
CGraphicsLightWidget* NewLightWidget()
{
    return new CGraphicsLightWidget(new Zorvik::Graphics::CColorDrawer({0, 0, 0}, false), true);
}

// A native widget that records whether it was asked to update itself.
class CRecordingWidget : public Zorvik::GUI::CWidget {
public:
    bool CreateInWidget(Zorvik::GUI::IWidget& parent) override { return CreateChildWindow(parent, true, false, 0); }
    void SetAutoUpdate(bool update) override
    {
        // The request is noted before the base class handles it, so the flag shows what was asked
        // for, whatever the base does with it.
        autoUpdate = update;
        CWidget::SetAutoUpdate(update);
    }
    bool autoUpdate = false;
};

class WidgetAttributes : public CHandlerFixture {
protected:
    std::unique_ptr<CGraphicsLightWidget> widget{NewLightWidget()};
};

TEST_F(WidgetAttributes, OpacityIsAFractionOrAPercentageClampedAndANonNumberIsOpaque)
{
    struct Row {
        const char* text;
        float expected;
    };
    // A trailing percent sign divides by 100, so 25% is 0.25, and 150% is 1.5 before it is clamped
    // to 1. Text that gives no finite number counts as opaque, but an empty value changes nothing
    // and keeps the preset 0.5.
    const Row rows[] = {{"0.25", 0.25f}, {"25%", 0.25f}, {"150%", 1.0f}, {"-3", 0.0f}, {"", 0.5f},
                        {"abc", 1.0f},   {"abc%", 1.0f}, {"nan", 1.0f},  {"inf", 1.0f}, {"1e999%", 1.0f}};
    for (const Row& row : rows) {
        // Starting from 0.5 tells an untouched opacity apart from the results 0 and 1.
        widget->SetOpacity(0.5f);
        EXPECT_TRUE(handler.ReadWidgetAttributes(*widget, Attributes({{"opacity", row.text}})));
        EXPECT_FLOAT_EQ(widget->GetOpacity(), row.expected) << '"' << row.text << '"';
    }
}

TEST_F(WidgetAttributes, OnlyExactWordsHideDisableOrStopAutoFocus)
{
    handler.ReadWidgetAttributes(*widget, Attributes({{"visible", "False"}, {"enabled", "FALSE"}}));
    EXPECT_TRUE(widget->IsShown());
    EXPECT_TRUE(widget->IsEnabled());
    EXPECT_FALSE(widget->IsAutoFocus()) << "absent leaves it";
    // Unlike an absent attribute, a present word other than "false" switches auto focus on, even
    // "no".
    handler.ReadWidgetAttributes(*widget, Attributes({{"auto_focus", "no"}}));
    EXPECT_TRUE(widget->IsAutoFocus());
    handler.ReadWidgetAttributes(*widget, Attributes({{"visible", "false"}, {"enabled", "false"}, {"auto_focus", "false"}}));
    EXPECT_FALSE(widget->IsShown());
    EXPECT_FALSE(widget->IsEnabled());
    EXPECT_FALSE(widget->IsAutoFocus());
}

TEST_F(WidgetAttributes, PropertiesAreExposedUnderTheIdOnlyWhenTheSkinNamesThem)
{
    // The bare ".opacity" is registered too, so that the check below would notice a property
    // exposed with an empty id in front.
    Use({"k.opacity", "k.focus", "k.mouse_over", "k.enabled", ".opacity"});
    EXPECT_TRUE(handler.ReadWidgetAttributes(*widget, Attributes({{"opacity", "0.75"}})));
    EXPECT_FALSE(Exists(".opacity")) << "no id, nothing exposed";

    CGraphicsLightWidget other(new Zorvik::Graphics::CColorDrawer({0, 0, 0}, false), true);
    ASSERT_TRUE(handler.ReadWidgetAttributes(other, Attributes({{"id", "j"}})));
    EXPECT_FALSE(Exists("j.opacity"));

    ASSERT_TRUE(handler.ReadWidgetAttributes(*widget, Attributes({{"id", "k"}, {"opacity", "0.75"}})));
    Zorvik::DataModel::Objects::ICaptureParam* opacity = Param("k.opacity");
    ASSERT_NE(opacity, nullptr);
    EXPECT_EQ(opacity->GetInfo().GetType(), 2);
    // The default is the opacity from the attributes, so these must be applied before the
    // parameter is made.
    EXPECT_EQ(opacity->GetInfo().GetDefaultValue(), 0.75);
    opacity->SetValue(0.5);
    EXPECT_FLOAT_EQ(widget->GetOpacity(), 0.5f);
    // The widget's own change reaches the model's listeners.
    CNotificationCounter changed;
    opacity->GetValueChangedEvent()->AddListener(&changed);
    widget->SetOpacity(0.25f);
    EXPECT_EQ(opacity->GetValue(), 0.25);
    EXPECT_EQ(changed.count, 1);
    // The counter is a local that dies before the fixture's model, so it must not stay registered.
    opacity->GetValueChangedEvent()->RemoveListener(&changed);

    ASSERT_NE(ConstParam("k.mouse_over"), nullptr);
    EXPECT_EQ(Param("k.mouse_over"), nullptr) << "read-only";
    ASSERT_NE(Param("k.focus"), nullptr);
    Zorvik::DataModel::Objects::ICaptureParam* enabled = Param("k.enabled");
    ASSERT_NE(enabled, nullptr);
    enabled->SetValue(0.0);
    EXPECT_FALSE(widget->IsEnabled());
}

TEST_F(WidgetAttributes, ARefusedExposureFailsTheReaderAndStopsTheRest)
{
    Use({"k.focus", "k.opacity"});
    // Taking the name "k.focus" in advance makes the widget's own exposure under it fail.
    ASSERT_TRUE(Model().AddCaptureParam("k.focus", new Zorvik::DataModel::Objects::CCaptureParam, nullptr, true));
    EXPECT_FALSE(handler.ReadWidgetAttributes(*widget, Attributes({{"id", "k"}, {"opacity", "0.5"}})));
    EXPECT_FLOAT_EQ(widget->GetOpacity(), 0.5f) << "attributes already applied stay";
    // "k.opacity" is in use and free, so its absence shows that the reader stopped at the refused
    // focus parameter.
    EXPECT_FALSE(Exists("k.opacity"));
}

TEST_F(WidgetAttributes, BufferedWinsOverAntiFlickerAndTheBlendModeIsAWord)
{
    handler.ReadBufferingAttributes(*widget, Attributes({{"anti_flicker", "true"}, {"buffered", "false"}}));
    EXPECT_FALSE(widget->IsBuffered());
    // Without "buffered", anti_flicker decides and turns buffering on. The unknown blend word is
    // expected to give mode 2.
    handler.ReadBufferingAttributes(*widget, Attributes({{"anti_flicker", "true"}, {"blend_mode", "bogus"}}));
    EXPECT_TRUE(widget->IsBuffered());
    EXPECT_EQ(widget->GetBlendMode(), 2);
    // An absent or other switch leaves the buffering as it was.
    handler.ReadBufferingAttributes(*widget, Attributes({{"buffered", "True"}}));
    EXPECT_TRUE(widget->IsBuffered());
}

TEST_F(WidgetAttributes, OffscreenModesAndHighPriorityUpdates)
{
    struct Row {
        Pairs attributes;
        int mode;
    };
    // With no attributes the mode is 2, and a type in the wrong case falls back to it. The
    // switches outrank the type: "card" alone gives 1, but with anti_flicker off it gives 0. A
    // present but empty "buffered" also counts as off.
    const Row rows[] = {{{}, 2},
                        {{{"offscreen_type", "card"}}, 1},
                        {{{"offscreen_type", "none"}}, 0},
                        {{{"offscreen_type", "Card"}}, 2},
                        {{{"offscreen_type", "card"}, {"anti_flicker", "false"}}, 0},
                        {{{"buffered", ""}}, 0},
                        {{{"buffered", "true"}}, 2}};
    for (const Row& row : rows) {
        CRecordingWidget native;
        EXPECT_TRUE(handler.ReadOffscreenAttributes(native, Attributes(row.attributes)));
        EXPECT_EQ(native.GetOffscreenMode(), row.mode);
        EXPECT_FALSE(native.autoUpdate);
    }
    // The priority is read from the skin data while the attributes are applied, so it has to be
    // set before the call.
    host.skinData.SetRefreshPriority(2);
    CRecordingWidget native;
    handler.ReadOffscreenAttributes(native, Attributes({}));
    EXPECT_TRUE(native.autoUpdate);
}

} // namespace
