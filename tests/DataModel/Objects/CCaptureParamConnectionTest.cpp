/*
 * Exercises a two-way connection between parameters A and B. A change of A is mapped to B by
 * response curve, normalisation and reversal, and a change of B goes back through the inverse.
 * Whenever the connection becomes active, A leads and B is brought in line, except in diff mode,
 * where each side moves by the other's change. The constructor takes B first and A second. The
 * parameters are given as minimum, maximum and starting value.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureParamConnection.h"

#include "DataModel/Objects/RangedParam.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::Objects;

TEST(CCaptureParamConnection, AValueBRefusesIsWrittenBackOnlyWhenConstrained)
{
    for (const bool constrained : {true, false}) {
        CRangedParam a(0, 10, 0);
        CRangedParam b(0, 5, 0);
        CCaptureParamConnection connection(&b, &a);
        connection.SetConstrained(constrained);
        connection.Enable(true);
        // B holds the 8 at its maximum of 5. Constrained, the connection writes that 5 back to A;
        // otherwise the two sides stay apart.
        a.SetValue(8);
        EXPECT_EQ(b.GetValue(), 5.0) << "constrained: " << constrained;
        EXPECT_EQ(a.GetValue(), constrained ? 5.0 : 8.0) << "constrained: " << constrained;
    }
}

TEST(CCaptureParamConnection, BToAAppliesTheInverseCurveSoARoundTripGivesABack)
{
    struct Row {
        const char* what;
        int curve;
        bool normalized;
        bool reversed;
    };
    const Row rows[] = {
        {"square root curve, normalized", 4, true, false},
        {"square root curve, normalized and reversed", 4, true, true},
        {"exponential curve, normalized", 7, true, false},
        {"identity, reversed in B's range", 6, false, true},
    };
    // In the first row 2.5 is 0.25 of A's range, its root is 0.5, and B becomes 5. Writing 5 to B
    // must square 0.5 back to 0.25 and return 2.5 to A.
    for (const Row& row : rows) {
        CRangedParam a(0, 10, 0);
        CRangedParam b(0, 10, 0);
        CCaptureParamConnection connection(&b, &a);
        connection.SetResponseCurve(row.curve);
        connection.SetNormalized(row.normalized);
        connection.SetReversed(row.reversed);
        connection.Enable(true);
        a.SetValue(2.5);
        const double mapped = b.GetValue();
        // A mapping without effect would pass the round trip trivially, so the row must first
        // prove that it alters the value.
        EXPECT_NE(mapped, 2.5) << row.what;
        // Moves both sides away, so that writing the mapped value to B is a real change that has
        // to travel back.
        a.SetValue(7);
        b.SetValue(mapped);
        EXPECT_NEAR(a.GetValue(), 2.5, 1e-9) << row.what;
    }
}

TEST(CCaptureParamConnection, EnablingBringsBInLineWithA)
{
    CRangedParam a(0, 1, 0.25);
    CRangedParam b(0, 100, 0);
    CCaptureParamConnection connection;
    connection.SetNormalized(true);
    connection.Enable(true);
    connection.SetParamA(&a);
    EXPECT_EQ(b.GetValue(), 0.0) << "one end is not enough";
    connection.SetParamB(&b);
    // Attaching the second end completes the connection: 0.25 of A's range is 25 in 0 to 100. A
    // keeps its value, which shows the direction of this first write.
    EXPECT_DOUBLE_EQ(b.GetValue(), 25.0);
    EXPECT_DOUBLE_EQ(a.GetValue(), 0.25);
    connection.Disconnect();
    a.SetValue(0.5);
    EXPECT_DOUBLE_EQ(b.GetValue(), 25.0);
}

TEST(CCaptureParamConnection, PausedItIgnoresValuesButPassesGestures)
{
    CRangedParam a(0, 1, 0.25);
    CRangedParam b(0, 1, 0);
    CCaptureParamConnection connection(&b, &a);
    connection.Enable(true);
    connection.Pause(true);
    a.SetValue(0.5);
    // The 0.25 came over when the connection was enabled; the 0.5 written during the pause is held
    // back.
    EXPECT_DOUBLE_EQ(b.GetValue(), 0.25);
    a.BeginCapture();
    EXPECT_TRUE(b.IsCaptured());
    a.EndCapture();
    EXPECT_FALSE(b.IsCaptured());
    connection.Pause(false);
    EXPECT_DOUBLE_EQ(b.GetValue(), 0.5) << "resuming re-synchronises";

    b.BeginCapture();
    EXPECT_TRUE(a.IsCaptured());
    // B's gesture is still open at this point. Its later end could not reach A through a disabled
    // connection, so A would stay captured if disabling did not close it.
    connection.Enable(false);
    EXPECT_FALSE(a.IsCaptured()) << "disabling ends the gesture it passed on";
}

TEST(CCaptureParamConnection, DiffModeMovesEachSideByTheOthersChange)
{
    CRangedParam a(0, 1, 0.2);
    CRangedParam b(0, 1, 0.5);
    CCaptureParamConnection connection(&b, &a);
    connection.SetMode(true);
    connection.Enable(true);
    EXPECT_DOUBLE_EQ(b.GetValue(), 0.5);
    a.SetValue(0.3);
    EXPECT_DOUBLE_EQ(b.GetValue(), 0.6);
    a.SetValue(0.9);
    // A rises by 0.6, which would take B from 0.6 to 1.2.
    EXPECT_DOUBLE_EQ(b.GetValue(), 1.0) << "held within B's range";
    b.SetValue(0.8);
    // B's change is counted from the 1.0 it was held at, not from 1.2: it falls by 0.2 and takes A
    // from 0.9 to 0.7.
    EXPECT_DOUBLE_EQ(a.GetValue(), 0.7);
}
