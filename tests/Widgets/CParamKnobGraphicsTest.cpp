/*
 * Checks how a knob picks its picture: the state selects a film strip, and the parameter's
 * position selects the frame within it. A value set on param passes through control to graphics,
 * while a change of state reaches graphics directly. The tests read the result from the drawn
 * corner pixel, whose grey encodes the frame, or count the rectangles that graphics invalidates.
 */
#include "Zorvik/DataModel/GUIWidgets/CParamKnobGraphics.h"

#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"

#include "DataModel/Controls/TypedParam.h"
#include "NotificationCounter.h"
#include "Widgets/FilmStrips.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DSize;
using Zorvik::DataModel::Controls::CParamControl;

namespace {

// Knob graphics over a continuous parameter from 0 to 1.
struct KnobGraphics {
    explicit KnobGraphics(int frames, double value = 0.0) : param(2, 0.0, 1.0, value)
    {
        graphics.SetImagesCount(frames);
        // Must follow SetImagesCount, which writes the frame count into the control as its
        // positions count.
        control.SetPositionsCount(-1); // continuous: the frame alone rounds
        strip = MakeFilmStrip({4, 4}, frames);
        graphics.SetStateImage(PushableWidget::kNormal, *strip);
        graphics.UpdateSize();
    }

    // The strip's default greys rise by 4 per frame, so a corner of 252 means frame 63; the low
    // byte is enough for up to 64 frames.
    int ShownFrame() { return static_cast<int>(DrawnCorner(graphics) & 0xFF) / 4; }

    CTypedParam param;
    CParamControl control{&param};
    Zorvik::Core::TValue<PushableWidget::EStateValue> state{PushableWidget::kNormal};
    // Declared after control and state because members are initialised in declaration order and
    // this one takes both.
    CParamKnobGraphics graphics{control, state};
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> strip;
};

} // namespace

TEST(CParamKnobGraphics, ShowsTheFrameNearestToThePosition)
{
    struct Case {
        int frames;
        double value;
        int frame;
    };
    // The frame is the value times (frames - 1), rounded: 0.5 x 63 = 31.5 gives 32, and 0.49 x 1
    // gives 0. A single frame leaves only index 0.
    const Case cases[] = {
        {64, 0.0, 0}, {64, 0.5, 32}, {64, 1.0, 63},
        {2, 0.49, 0}, {2, 0.5, 1},
        {1, 0.7, 0},
    };
    for (const Case& c : cases) {
        KnobGraphics k(c.frames, c.value);
        EXPECT_EQ(k.ShownFrame(), c.frame) << c.value << " of " << c.frames;
    }
}

TEST(CParamKnobGraphics, AParameterChangeMovesTheFrame)
{
    KnobGraphics k(64);
    CNotificationCounter invalidations;
    struct Counter : Zorvik::Core::TIArgCommand<const Zorvik::Core::C2DRectangle&> {
        bool Execute(const Zorvik::Core::C2DRectangle&) override { return ++count > 0; }
        int count = 0;
    } rectangles;
    k.graphics.GetInvalidateRectEvent().AddListener(&rectangles);
    k.param.SetValue(1.0);
    EXPECT_EQ(k.ShownFrame(), 63);
    EXPECT_EQ(rectangles.count, 1);
    EXPECT_FALSE(k.control.IsCaptured());
    // The listener is destroyed before k, being declared later, so it has to be detached first.
    k.graphics.GetInvalidateRectEvent().RemoveListener(&rectangles);
}

TEST(CParamKnobGraphics, TheKnobIsOneFrameOfTheLargestImage)
{
    struct Case {
        C2DSize frame;
        int frames;
        bool vertical;
    };
    for (const Case c : {Case{{48, 48}, 64, true}, Case{{40, 40}, 10, false}, Case{{30, 20}, 1, true}}) {
        KnobGraphics k(c.frames);
        auto strip = MakeFilmStrip(c.frame, c.frames, c.vertical);
        k.graphics.SetVerticalStrip(c.vertical);
        // The knob stays in the normal state, so the size takes in images that are not being
        // shown. In the horizontal case the widest is 400 and the highest 40, and 400 / 10 gives a
        // 40 x 40 knob.
        k.graphics.SetStateImage(PushableWidget::kPushed, *strip);
        k.graphics.UpdateSize();
        EXPECT_EQ(k.graphics.GetSize(), c.frame) << c.frames;
    }
}

TEST(CParamKnobGraphics, AHorizontalStripShowsFrameFAtFortyTimesF)
{
    KnobGraphics k(10);
    auto strip = MakeFilmStrip({40, 40}, 10, false, 10, 5);
    k.graphics.SetVerticalStrip(false);
    k.graphics.SetStateImage(PushableWidget::kNormal, *strip);
    k.graphics.UpdateSize();
    for (int f : {0, 3, 9}) {
        // With ten frames, f / 9 lands on frame f: 3 / 9 gives frame 3, grey 5 + 30 = 35.
        k.param.SetValue(f / 9.0);
        EXPECT_EQ(DrawnCorner(k.graphics), Grey(5 + 10 * f)) << f;
    }
}

TEST(CParamKnobGraphics, TheStateChoosesTheImage)
{
    KnobGraphics k(2, 1.0);
    auto disabled = MakeFilmStrip({4, 4}, 2, true, 4, 100);
    k.graphics.SetStateImage(PushableWidget::kDisabled, *disabled);
    k.graphics.SetStateImage(PushableWidget::kFocus, *k.strip); // the normal image's bitmap
    struct Counter : Zorvik::Core::TIArgCommand<const Zorvik::Core::C2DRectangle&> {
        bool Execute(const Zorvik::Core::C2DRectangle&) override { return ++count > 0; }
        int count = 0;
    } rectangles;
    k.graphics.GetInvalidateRectEvent().AddListener(&rectangles);

    k.state.SetValue(PushableWidget::kDisabled);
    EXPECT_EQ(DrawnCorner(k.graphics), Grey(104)) << "state 0's image at the same frame";
    EXPECT_EQ(rectangles.count, 1);

    k.state.SetValue(PushableWidget::kNormal);
    // Forgets the return to normal, so that only the step to focus is counted.
    rectangles.count = 0;
    k.state.SetValue(PushableWidget::kFocus);
    EXPECT_EQ(rectangles.count, 0) << "the same bitmap in both states";
    EXPECT_EQ(DrawnCorner(k.graphics), Grey(4));

    k.state.SetValue(PushableWidget::kHover); // no image: nothing drawn
    EXPECT_EQ(DrawnCorner(k.graphics), 0u);
    k.graphics.GetInvalidateRectEvent().RemoveListener(&rectangles);
}

TEST(CParamKnobGraphics, TheImagesCountSetsThePositionsCountAndCountsAtLeastOne)
{
    KnobGraphics k(2);
    k.graphics.SetImagesCount(11);
    EXPECT_EQ(k.control.GetPositionsCount(), 11);
    // A count of 0 is raised to 1, so the 4 x 8 strip is no longer divided.
    k.graphics.SetImagesCount(0);
    EXPECT_EQ(k.graphics.GetImagesCount(), 1);
    k.graphics.UpdateSize();
    EXPECT_EQ(k.graphics.GetSize(), C2DSize(4, 8)) << "the whole image";
}
