/*
 * Checks what a wrapper reports with no graphics inside it, and which notifications it passes on
 * once it has one. The second test swaps one inner for another while the same two listeners stay
 * attached to the wrapper, so their counts show which inner is still connected.
 */
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/SkinEngine/UI/GraphicsWrapper.h"

#include "EventLog.h"

#include <gtest/gtest.h>

using Zorvik::AppEngine::GraphicsWrapper;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DRectangle;
using Zorvik::Core::C2DSize;

namespace {

// Counts the rectangles a wrapper relays.
struct CRectangleCounter : Zorvik::Core::TIArgCommand<const C2DRectangle&> {
    bool Execute(const C2DRectangle&) override { return ++count > 0; }
    int count = 0;
};

TEST(GraphicsWrapper, WithoutInnerItIsAnEmptyTransparentPicture)
{
    GraphicsWrapper wrapper;
    EXPECT_TRUE(wrapper.IsTransparent());
    EXPECT_EQ(wrapper.GetSize().width, 0);
    EXPECT_EQ(wrapper.GetSize().height, 0);
    EXPECT_FALSE(wrapper.HitTest(C2DPoint(1, 1)));
    EXPECT_FALSE(wrapper.SetOpacity(0.5));
    wrapper.SetSize(C2DSize(10, 10));
    EXPECT_EQ(wrapper.GetSize().width, 0);
}

TEST(GraphicsWrapper, OnlyTheCurrentInnersChangesReachItsListeners)
{
    // The two inners answer IsTransparent differently, false for this one and true for the second,
    // so the wrapper's answer tells which of them it is asking.
    Zorvik::Graphics::C2DEmptyGraphics first(false, true);
    Zorvik::Graphics::C2DEmptyGraphics second(true, false);
    GraphicsWrapper wrapper;
    CRectangleCounter rectangles;
    wrapper.GetInvalidateRectEvent().AddListener(&rectangles);
    CEventLog log;
    log.Listen(&wrapper.GetSizeChangedEvent(), "size");

    EXPECT_EQ(wrapper.SetGraphics(&first), nullptr);
    wrapper.SetSize(C2DSize(20, 10));
    EXPECT_EQ(first.GetSize().width, 20);
    first.Invalidate();
    EXPECT_EQ(rectangles.count, 1);
    EXPECT_EQ(log.Take(), "size");
    EXPECT_FALSE(wrapper.IsTransparent());

    // The caller keeps the visible size across the swap.
    const C2DSize size = wrapper.GetSize();
    EXPECT_EQ(wrapper.SetGraphics(&second), &first);
    wrapper.SetSize(size);
    // Drops whatever the swap and the resize logged, so that the empty log expected below speaks
    // for the old inner alone.
    log.Take();
    first.Invalidate();
    first.SetSize(C2DSize(1, 1));
    EXPECT_EQ(rectangles.count, 1) << "the old inner is no longer heard";
    EXPECT_EQ(log.Take(), "");
    second.Invalidate();
    EXPECT_EQ(rectangles.count, 2);
    EXPECT_TRUE(wrapper.IsTransparent());
    EXPECT_EQ(wrapper.GetSize().width, 20);

    // The counter is declared after the wrapper and so is destroyed before it; removing it here
    // leaves the wrapper no pointer to a dead listener.
    wrapper.GetInvalidateRectEvent().RemoveListener(&rectangles);
}

} // namespace
