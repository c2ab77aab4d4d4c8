#include "Zorvik/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"

#include "System/TestClock.h"
#include "System/TestTimerProvider.h"
#include "Widgets/SampledFunctions.h"
#include "Widgets/SolidImages.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include <gtest/gtest.h>

using Zorvik::Core::C2DSize;
using Zorvik::DataModel::GUIWidgets::CGUICurveOverTimeColorMap;
using Zorvik::DataModel::Objects::CCaptureCurve;
using Zorvik::DataModel::Objects::CParamInfo;

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

std::uint32_t OpaqueGrey(int level)
{
    return 0xFF000000u | static_cast<std::uint32_t>(level) * 0x010101u;
}

// A map over a curve whose level the test sets (or of the form given), black to white, ticked
// by hand on a counter the test moves: one count is a millisecond.
struct CTimeMap {
    explicit CTimeMap(C2DSize size, std::function<double(double)> form = {})
        : counts(std::make_shared<SampledFunctions::CCounts>()),
          curve(new SampledFunctions::CCurve(form ? form : [this](double) { return level; }, counts))
    {
        curve.GetWritableInfo().SetXInfo(CParamInfo(2, 0, 1));
        curve.GetWritableInfo().SetYInfo(CParamInfo(2, 0, 1));
        map.SetSize(size);
        Tick(0); // the first tick sizes the picture and starts the time
    }
    // Moves the time on and ticks the timer.
    void Tick(int milliseconds)
    {
        counter.Advance(milliseconds);
        counts->evaluations = 0;
        timers.TickAll();
    }
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> Picture() { return DrawnPicture(*map.GetGraphics(), map.GetSize()); }
    // The middle row (or column when vertical) of the picture.
    std::vector<std::uint32_t> Middle(bool vertical = false)
    {
        const auto picture = Picture();
        const C2DSize size = map.GetSize();
        std::vector<std::uint32_t> pixels;
        for (int i = 0; i < (vertical ? size.height : size.width); ++i)
            pixels.push_back(vertical ? PixelOf(*picture, size.width / 2, i) : PixelOf(*picture, i, size.height / 2));
        return pixels;
    }
    // How many pixels of the middle line were drawn.
    int Drawn(bool vertical = false)
    {
        const auto pixels = Middle(vertical);
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p != 0; }));
    }

    double level = 0.0;
    std::shared_ptr<SampledFunctions::CCounts> counts;
    CCaptureCurve curve;
    ZorvikTest::CManualCounter counter;
    ZorvikTest::CRecordingTimers timers;
    CGUICurveOverTimeColorMap map{&timers, &curve, &counter};
};

std::vector<std::uint32_t> Tail(const std::vector<std::uint32_t>& pixels, std::size_t count)
{
    return std::vector<std::uint32_t>(pixels.end() - static_cast<std::ptrdiff_t>(count), pixels.end());
}

} // namespace

TEST(CGUICurveOverTimeColorMap, NewLinesFollowTheElapsedTimeAndShadeBetweenTicks)
{
    // 200 pixels for 5000 ms: a line every 25 ms.
    CTimeMap m({200, 100});
    EXPECT_EQ(m.timers.calls, std::vector<std::string>{"add 50"});
    m.Tick(50);
    EXPECT_EQ(m.Drawn(), 2) << "two lines at the right edge";
    EXPECT_EQ(Tail(m.Middle(), 2), (std::vector<std::uint32_t>{kBlack, kBlack}));

    // A late tick: 8 lines, the newest white, the 7 before it shading from black in time.
    m.level = 1.0;
    m.Tick(200);
    EXPECT_EQ(m.counts->evaluations, 100) << "only the newest line is sampled";
    EXPECT_EQ(Tail(m.Middle(), 10),
              (std::vector<std::uint32_t>{kBlack, kBlack, OpaqueGrey(31), OpaqueGrey(63), OpaqueGrey(95), OpaqueGrey(127), OpaqueGrey(159),
                                          OpaqueGrey(191), OpaqueGrey(223), kWhite}));
}

TEST(CGUICurveOverTimeColorMap, LowXAtTheBottomOrLeftNewestAtTheRightOrBottom)
{
    CTimeMap across({20, 5}, [](double x) { return x; });
    across.map.GetDrawer().SetDuration(1000); // a line every 50 ms
    across.Tick(50);
    const auto picture = across.Picture();
    EXPECT_EQ(PixelOf(*picture, 19, 4), kBlack) << "x 0 at the bottom";
    EXPECT_EQ(PixelOf(*picture, 19, 2), OpaqueGrey(127));
    EXPECT_EQ(PixelOf(*picture, 19, 0), kWhite);

    CTimeMap down({5, 20}, [](double x) { return x; });
    down.map.GetDrawer().SetDuration(1000);
    down.map.GetDrawer().SetOrientation(1);
    down.Tick(50);
    const auto vertical = down.Picture();
    EXPECT_EQ(PixelOf(*vertical, 0, 19), kBlack) << "x 0 at the left, the newest line at the bottom";
    EXPECT_EQ(PixelOf(*vertical, 4, 19), kWhite);
    EXPECT_EQ(down.Drawn(true), 1);
}

TEST(CGUICurveOverTimeColorMap, PositionsCountGivesTheSamplesOfALine)
{
    CTimeMap m({200, 100});
    m.map.GetViewer().GetXConfig().SetPositionsCount(16);
    m.Tick(50);
    m.Tick(50);
    EXPECT_EQ(m.counts->evaluations, 16);
}

TEST(CGUICurveOverTimeColorMap, PauseKeepsThePictureAndResumeStartsEmpty)
{
    CTimeMap m({200, 100});
    m.Tick(50);
    m.map.GetDrawer().SetPaused(true);
    EXPECT_TRUE(m.map.GetDrawer().IsPaused());
    m.Tick(500);
    EXPECT_EQ(m.counts->evaluations, 0);
    EXPECT_EQ(m.Drawn(), 2) << "kept";

    m.map.GetDrawer().SetPaused(false);
    EXPECT_EQ(m.Drawn(), 0) << "a resume starts empty";
    m.Tick(50);
    EXPECT_EQ(m.Drawn(), 2) << "and the time restarts at the resume";

    CTimeMap paused({200, 100});
    paused.map.GetDrawer().SetPaused(true);
    paused.Tick(50);
    EXPECT_EQ(paused.Drawn(), 0) << "paused from the start renders nothing";
}

TEST(CGUICurveOverTimeColorMap, DurationAndOrientationChangesStartEmpty)
{
    CTimeMap m({200, 100});
    m.Tick(50);
    m.map.GetDrawer().SetDuration(5000);
    EXPECT_EQ(m.Drawn(), 2) << "the same duration changes nothing";
    m.map.GetDrawer().SetDuration(2000);
    EXPECT_EQ(m.Drawn(), 0);
    m.Tick(50);
    m.map.GetDrawer().SetOrientation(1);
    EXPECT_EQ(m.Drawn(), 0);
}

// Whether the bitmap keeps its size (no positions count: it follows the widget) or swaps its
// axes (a positions count gives the samples of a line), a map switched either way starts
// empty and fills again along its new time axis.
TEST(CGUICurveOverTimeColorMap, AnOrientationChangeEitherWayFillsAgainWhateverTheSizes)
{
    struct Case {
        const char* what;
        C2DSize size;
        int positions; // 0 for none
    };
    const Case cases[] = {
        {"200 x 100, the bitmap's size kept", {200, 100}, 0},
        {"square", {100, 100}, 0},
        {"16 positions, the bitmap's axes swapped", {200, 100}, 16},
    };
    for (const Case& c : cases)
        for (const int from : {0, 1}) {
            const int to = 1 - from;
            const bool vertical = to == 1;
            CTimeMap m(c.size);
            if (c.positions > 0)
                m.map.GetViewer().GetXConfig().SetPositionsCount(c.positions);
            m.map.GetDrawer().SetOrientation(from);
            m.Tick(50);
            m.Tick(50);
            ASSERT_GT(m.Drawn(from == 1), 0) << c.what << ", before the change";
            // Nothing drawn in between: the time runs from the change, not from a later drawing.
            m.map.GetDrawer().SetOrientation(to);
            m.Tick(50);
            // 5000 ms over the time axis: a line every 25 ms of the widget's length along it.
            const int length = vertical ? c.size.height : c.size.width;
            EXPECT_EQ(m.Drawn(vertical), length * 50 / 5000) << c.what << ", from " << from;
            const auto picture = m.Picture();
            const int lastX = vertical ? c.size.width / 2 : c.size.width - 1;
            const int lastY = vertical ? c.size.height - 1 : c.size.height / 2;
            EXPECT_EQ(PixelOf(*picture, lastX, lastY), kBlack) << c.what << ", the newest line at the far end";
        }
}

TEST(CGUICurveOverTimeColorMap, AResizeKeepsThePictureRescaledAndGoesOnFromIt)
{
    // The first lines shade from the empty history: the next two are white all through.
    CTimeMap m({200, 100});
    m.level = 1.0;
    m.Tick(50);
    m.Tick(50);
    m.map.SetSize({400, 100});
    EXPECT_EQ(Tail(m.Middle(), 2), (std::vector<std::uint32_t>{kWhite, kWhite})) << "two lines, twice as wide";

    // 400 pixels: 4 lines in 50 ms after the rescaled newest line, shading from its white.
    m.level = 0.0;
    m.Tick(50);
    EXPECT_EQ(Tail(m.Middle(), 5), (std::vector<std::uint32_t>{kWhite, OpaqueGrey(191), OpaqueGrey(127), OpaqueGrey(63), kBlack}));
}

TEST(CGUICurveOverTimeColorMap, AStallRendersOneTurnAndAccountsAllItsTime)
{
    CTimeMap m({200, 100});
    m.Tick(10 * 3600 * 1000); // ten hours
    EXPECT_EQ(m.counts->evaluations, 100);
    EXPECT_EQ(m.Drawn(), 200) << "one whole turn";

    m.level = 1.0;
    m.Tick(50);
    const auto pixels = m.Middle();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBlack), 198) << "only the two lines of the last 50 ms";
}

TEST(CGUICurveOverTimeColorMap, TooFewLinesOrSamplesOrNoDurationRenderNothing)
{
    for (const auto& [name, size, duration, rate] : {
             std::tuple{"one line", C2DSize(1, 100), 5000, 1.0f},
             std::tuple{"one sample", C2DSize(200, 1), 5000, 1.0f},
             std::tuple{"no duration", C2DSize(200, 100), 0, 1.0f},
             std::tuple{"a sample rate that is not a number", C2DSize(200, 100), 5000, std::nanf("")},
         }) {
        CTimeMap m(size);
        m.map.GetDrawer().SetDuration(duration);
        m.map.GetDrawer().SetSampleRate(rate);
        m.Tick(1000);
        EXPECT_EQ(m.counts->evaluations, 0) << name;
        EXPECT_EQ(m.Drawn(), 0) << name;
    }
}

TEST(CGUICurveOverTimeColorMap, TheTimerFollowsTheRefreshTimeAndGoesWithTheWidget)
{
    ZorvikTest::CRecordingTimers timers;
    {
        CGUICurveOverTimeColorMap map(&timers);
        map.SetRefreshTime(50);
        map.SetRefreshTime(100);
        EXPECT_EQ(timers.timers.size(), 1u);
        EXPECT_EQ(timers.timers.begin()->second, 100);
    }
    EXPECT_EQ(timers.calls, (std::vector<std::string>{"add 50", "remove destroy", "add 100", "remove destroy"}));
    EXPECT_TRUE(timers.timers.empty());
    CGUICurveOverTimeColorMap noTimers(nullptr);
    noTimers.SetRefreshTime(20);
}
