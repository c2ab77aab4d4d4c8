/*
 * Checks the size, invalidation, hit test and transparency behaviour of the graphics base through
 * C2DEmptyGraphics. Listeners on its events count or record what is announced, and they are
 * removed before they go out of scope.
 */
#include "NotificationCounter.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zorvik::Graphics::Tests {
namespace {

// Keeps a copy of each announced rectangle, in order, so a test can compare the whole sequence at
// once.
struct CRectangleRecorder : Core::TIArgCommand<const Core::C2DRectangle&> {
    bool Execute(const Core::C2DRectangle& rectangle) override
    {
        seen.push_back(rectangle);
        return true;
    }
    std::vector<Core::C2DRectangle> seen;
};

TEST(GraphicsBaseTest, SizesAreNeverNegativeAndEachDifferentSizeIsAnnounced)
{
    // Negative sides are stored as 0. In the third row the size stays (0, 10), yet one
    // notification is expected, because the given (-5, 10) differs from what is stored.
    struct {
        Core::C2DSize start, given, stored;
        int notifications;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, 0},
        {{0, 0}, {-5, 10}, {0, 10}, 1},
        {{0, 10}, {-5, 10}, {0, 10}, 1},
        {{3, 4}, {7, 4}, {7, 4}, 1},
    };
    for (const auto& c : cases) {
        C2DEmptyGraphics graphics(true, true);
        // Set before the counter listens, so the starting size is not counted.
        graphics.SetSize(c.start);
        CNotificationCounter counter;
        graphics.GetSizeChangedEvent().AddListener(&counter);
        graphics.SetSize(c.given);
        EXPECT_EQ(graphics.GetSize(), c.stored);
        EXPECT_EQ(counter.count, c.notifications);
        graphics.GetSizeChangedEvent().RemoveListener(&counter);
    }
}

TEST(GraphicsBaseTest, InvalidateAnnouncesTheWholeArea)
{
    C2DEmptyGraphics graphics(true, true);
    CRectangleRecorder record;
    graphics.GetInvalidateRectEvent().AddListener(&record);
    // With no size yet, the whole area is an empty rectangle, and it is still announced. SetSize
    // adds no rectangle of its own, so two are recorded.
    graphics.Invalidate();
    graphics.SetSize(Core::C2DSize(4, 5));
    graphics.Invalidate();
    EXPECT_EQ(record.seen, (std::vector<Core::C2DRectangle>{{0, 0, 0, 0}, {0, 0, 4, 5}}));
    graphics.GetInvalidateRectEvent().RemoveListener(&record);
}

TEST(GraphicsBaseTest, EmptyGraphicsTakesTheMouseOnlyOverItsAreaWhenSensitive)
{
    C2DEmptyGraphics sensitive(true, true);
    C2DEmptyGraphics deaf(false, false);
    sensitive.SetSize(Core::C2DSize(10, 10));
    deaf.SetSize(Core::C2DSize(10, 10));
    struct {
        Core::C2DPoint point;
        // The right and bottom edges are outside: a width of 10 hits from 0 to 9.
        bool hits;
    } cases[] = {{{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 0}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(sensitive.HitTest(c.point), c.hits) << c.point.x << "," << c.point.y;
        EXPECT_FALSE(deaf.HitTest(c.point));
    }
    EXPECT_TRUE(sensitive.IsTransparent());
    EXPECT_FALSE(deaf.IsTransparent());
    EXPECT_TRUE(sensitive.SetOpacity(0.5));
}

} // namespace
} // namespace Zorvik::Graphics::Tests
