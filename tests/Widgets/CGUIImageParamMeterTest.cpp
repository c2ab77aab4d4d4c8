/*
 * Checks that a film-strip meter shows the frame matching its parameter's value and switches to
 * the inactive strip when disabled. The two strips use greys that do not overlap, so a single
 * corner pixel tells both the frame and the strip.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamMeter.h"

#include "DataModel/Controls/TypedParam.h"
#include "Widgets/FilmStrips.h"

#include <gtest/gtest.h>

using Zorvik::DataModel::GUIWidgets::CGUIImageParamMeter;
namespace InactiveWidget = Zorvik::DataModel::GUIWidgets::InactiveWidget;

namespace {

// A 32-frame meter whose active strip runs grey 0, 4, 8... and inactive strip 1, 5, 9...
struct Meter {
    explicit Meter(double value) : param(2, 0.0, 1.0, value)
    {
        // The strips are members declared after the meter, so they exist only by the time this
        // body runs; they could not be handed over in the initialiser list.
        meter.GetMeterGraphics().SetImagesCount(32);
        meter.GetMeterGraphics().SetStateImage(InactiveWidget::kActive, *active);
        meter.GetMeterGraphics().SetStateImage(InactiveWidget::kInactive, *inactive);
        meter.GetMeterGraphics().UpdateSize();
    }
    // One colour channel is enough, since the brightest grey is 4 * 31 + 1 = 125.
    std::uint32_t Shown() { return DrawnCorner(meter.GetMeterGraphics()) & 0xFF; }

    CTypedParam param;
    CGUIImageParamMeter meter{&param};
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> active = MakeFilmStrip({4, 4}, 32, true, 4, 0);
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> inactive = MakeFilmStrip({4, 4}, 32, true, 4, 1);
};

} // namespace

TEST(CGUIImageParamMeter, ShowsTheFrameOfTheValueAndTheInactiveImageWhenDisabled)
{
    struct Case {
        double value;
        int frame;
    };
    // 0.51 * 31 = 15.81, so the nearest frame is 16, where cutting off the fraction would give 15.
    for (const Case& c : {Case{1.0, 31}, Case{0.0, 0}, Case{0.51, 16}}) {
        Meter m(c.value);
        EXPECT_EQ(m.Shown(), static_cast<std::uint32_t>(4 * c.frame)) << c.value;
    }

    Meter m(0.0);
    m.param.SetValue(1.0);
    EXPECT_EQ(m.Shown(), 4u * 31) << "the frame follows every change";
    m.meter.Enable(false);
    EXPECT_EQ(m.Shown(), 4u * 31 + 1) << "the inactive image at the same frame";
    EXPECT_EQ(m.meter.GetMeterGraphics().GetSize(), Zorvik::Core::C2DSize(4, 4));
    EXPECT_FALSE(m.meter.IsMouseSensitive()) << "pointer events go to what lies below";
}
