/*
 * Checks the integer rectangle, point, size and vector types against worked values. Rectangles are
 * written as x, y, width and height, with the right and bottom edges lying just outside.
 * Intersection and Subtract run over tables of named cases, and the name is printed on failure.
 */
#include "Zorvik/Core/C2DRectangle.h"

#include <gtest/gtest.h>

#include <climits>

using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DRectangle;
using Zorvik::Core::C2DSize;
using Zorvik::Core::C2DVector;

namespace {
struct RectCase {
    const char* shows;
    C2DRectangle a;
    C2DRectangle b;
    C2DRectangle expected;
};
} // namespace

TEST(C2DRectangle, Intersection)
{
    // The result reaches from the larger left or top edge to the smaller right or bottom edge, and
    // a negative size becomes 0: the disjoint case gives 2 - 5 = -3, so 0. In the extreme case the
    // right edge of a, INT_MAX - 1 + INT_MAX, does not fit an int, yet the width must come out as
    // 1.
    const RectCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {"disjoint gives empty at the larger corner", {0, 0, 2, 2}, {5, 5, 2, 2}, {5, 5, 0, 0}},
        {"touching edges: the right edge lies outside", {0, 0, 5, 5}, {5, 0, 5, 5}, {5, 0, 0, 5}},
        {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {"extreme coordinates do not overflow", {INT_MAX - 1, 0, INT_MAX, 1}, {0, 0, INT_MAX, 1}, {INT_MAX - 1, 0, 1, 1}},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(C2DRectangle::Intersection(c.a, c.b), c.expected) << c.shows;
        EXPECT_EQ(C2DRectangle::Intersection(c.b, c.a), c.expected) << c.shows << " (swapped)";
    }
}

TEST(C2DRectangle, Subtract)
{
    // A cut needs b to span a fully in one direction and to cover one of its edges in the other;
    // otherwise a is left alone. Cut on the left: b ends at -5 + 8 = 3, leaving x 3 and width 7.
    // Fully covered: the top moves to b's bottom, -1 + 12 = 11, and the height stops at 0.
    const RectCase cases[] = {
        {"cut on the right", {0, 0, 10, 10}, {5, -5, 10, 20}, {0, 0, 5, 10}},
        {"cut at the bottom", {0, 0, 10, 10}, {-5, 5, 20, 10}, {0, 0, 10, 5}},
        {"cut on the left", {0, 0, 10, 10}, {-5, -5, 8, 20}, {3, 0, 7, 10}},
        {"cut at the top", {0, 0, 10, 10}, {-5, -5, 20, 8}, {0, 3, 10, 7}},
        {"hole in the middle leaves it", {0, 0, 10, 10}, {2, 2, 2, 2}, {0, 0, 10, 10}},
        {"band through the middle leaves it", {0, 0, 10, 10}, {4, -5, 2, 20}, {0, 0, 10, 10}},
        {"corner overlap leaves it", {0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 10, 10}},
        {"disjoint on the right leaves it", {0, 0, 10, 10}, {20, -5, 5, 20}, {0, 0, 10, 10}},
        {"touching on the right leaves it", {0, 0, 10, 10}, {10, -5, 5, 20}, {0, 0, 10, 10}},
        {"fully covered becomes empty", {0, 0, 10, 10}, {-1, -1, 12, 12}, {0, 11, 10, 0}},
    };
    for (const RectCase& c : cases) {
        C2DRectangle r = c.a;
        r.Subtract(c.b);
        EXPECT_EQ(r, c.expected) << c.shows;
    }
}

TEST(C2DRectangle, ConstructionAndNormalize)
{
    // Both corners belong to the rectangle, so the width is 2 - 2 + 1 = 1.
    EXPECT_EQ(C2DRectangle(C2DPoint(2, 3), C2DPoint(2, 3)), C2DRectangle(2, 3, 1, 1)) << "inclusive corners";
    EXPECT_EQ(C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4)), C2DRectangle(1, 2, 3, 4));
    C2DRectangle r(10, 10, -4, 6);
    // A negative size moves the origin and changes sign, so the same area stays covered: x becomes
    // 10 - 4 = 6 and the width 4.
    r.Normalize();
    EXPECT_EQ(r, C2DRectangle(6, 10, 4, 6));
    r = C2DRectangle(0, 5, 3, -5);
    r.Normalize();
    EXPECT_EQ(r, C2DRectangle(0, 0, 3, 5));
}

TEST(C2DPoint, VectorArithmeticAndComparison)
{
    C2DPoint p(1, 2);
    C2DVector v(3, -4);
    p += v;
    EXPECT_EQ(p, C2DPoint(4, -2));
    v.Negate();
    EXPECT_EQ(v, C2DVector(-3, 4));
    // These pairs differ in one member, which must be enough to make them unequal.
    EXPECT_TRUE(C2DPoint(1, 2) != C2DPoint(1, 3));
    EXPECT_TRUE(C2DSize(1, 2) != C2DSize(0, 2));
    EXPECT_FALSE(C2DSize(1, 2) != C2DSize(1, 2));
}
