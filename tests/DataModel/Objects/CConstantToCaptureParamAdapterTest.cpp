/*
 * Exercises an adapter that shows a constant as a read-only view of a parameter. It keeps a
 * pointer to the constant and asks it for the value at each call, so nothing has to announce a
 * change. The boolean in its constructor decides whether the adapter destroys the constant.
 */
#include "Zorvik/DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "Zorvik/Math/CConstant.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::Objects;

namespace {

// A constant that counts its live instances.
struct CCountedConstant : Zorvik::Math::CConstant {
    explicit CCountedConstant(double value) : CConstant(value) { ++alive; }
    ~CCountedConstant() override { --alive; }
    static inline int alive = 0;
};

} // namespace

TEST(CConstantToCaptureParamAdapter, ShowsTheConstantAsARealParameter)
{
    const CConstantToCaptureParamAdapter zero;
    EXPECT_EQ(zero.GetValue(), 0) << "a null constant shows 0";

    Zorvik::Math::CConstant formula(4);
    CConstantToCaptureParamAdapter adapter(&formula, false);
    EXPECT_EQ(adapter.GetValue(), 4);
    formula.SetValue(7);
    // The adapter gets no notice of the new 7, so a value cached at construction would still read
    // 4.
    EXPECT_EQ(adapter.GetValue(), 7) << "read anew at every call";
    EXPECT_FALSE(adapter.IsCaptured());
    const IConstParamInfo& info = adapter.GetInfo();
    EXPECT_EQ(info.GetType(), 2);
    EXPECT_EQ(info.GetMin(), 0);
    EXPECT_EQ(info.GetMax(), 0);
    EXPECT_EQ(info.GetDefaultValue(), 0) << "whatever the constant's value";
}

TEST(CConstantToCaptureParamAdapter, ReleasesOnlyAnOwnedConstant)
{
    CCountedConstant borrowed(1);
    {
        CConstantToCaptureParamAdapter showing(&borrowed, false);
        CConstantToCaptureParamAdapter owning(new CCountedConstant(2), true);
        // One instance is borrowed and one owned. Leaving the scope destroys both adapters but
        // only the second constant, which brings the count to 1.
        EXPECT_EQ(CCountedConstant::alive, 2);
    }
    EXPECT_EQ(CCountedConstant::alive, 1);
}
