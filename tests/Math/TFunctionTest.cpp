/*
 * Tests the objects that wrap plain library functions, and the constant objects, by calling them
 * directly instead of through the registry. It checks how shared instances relate to their clones,
 * what edge values give, and how a constant reads complete and incremental streams. Results that
 * may be NaN go through SameDouble, because NaN never compares equal to itself.
 */
#include "Zorvik/Math/CConstant.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Math/TFunction.h"

#include "Zorvik/Serialization/CMemDataObject.h"

#include "Math/DoubleMatch.h"
#include "Math/IncrementalView.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace Zorvik::Math {
namespace {

using Testing::CIncrementalView;
using Testing::SameDouble;
namespace L = FunctionsLibrary;

using Testing::nan;

TEST(TFunctionTest, SharedInstanceIsOneObjectAndClonesAreDistinctAndEqual)
{
    using CIdentity = TFunction<&L::Identity>;
    IFunction* shared = CIdentity::GetInstance();
    EXPECT_EQ(shared, CIdentity::GetInstance());
    EXPECT_TRUE(SameDouble(shared->Evaluate(nan), nan));
    EXPECT_TRUE(SameDouble(shared->Evaluate(-0.0), -0.0));

    // Only the clone goes into an owning pointer; the shared instance must not be deleted here.
    std::unique_ptr<IFunction> clone(shared->Clone());
    EXPECT_NE(clone.get(), shared);
    EXPECT_EQ(clone->Evaluate(4.5), 4.5);
    EXPECT_STREQ(clone->GetTypeGUID(), "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}");

    using CSum = TBinaryFunction<&L::Sum>;
    std::unique_ptr<IBinaryFunction> sum(CSum::GetInstance()->Clone());
    EXPECT_NE(sum.get(), CSum::GetInstance());
    EXPECT_EQ(sum->Evaluate(1, 2), 3);
    EXPECT_STREQ(sum->GetTypeGUID(), "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}");
}

TEST(TFunctionTest, ObjectsEvaluateTheirLibraryFunction)
{
    // Halves round away from zero: -2.5 gives -3, not -2.
    EXPECT_TRUE(SameDouble(TFunction<&L::Round>().Evaluate(-2.5), -3.0));
    EXPECT_TRUE(SameDouble(TFunction<&L::Ceil>().Evaluate(-0.5), 0.0));
    // Max is not symmetric for NaN: the second argument wins when the comparison fails, as in a >
    // b ? a : b.
    EXPECT_TRUE(SameDouble(TBinaryFunction<&L::Max>().Evaluate(nan, 3), 3.0));
    EXPECT_TRUE(SameDouble(TBinaryFunction<&L::Max>().Evaluate(3, nan), nan));
    // The remainder takes the sign of the dividend: -7 = -2 * 3 - 1.
    EXPECT_TRUE(SameDouble(TBinaryFunction<&L::Modulo>().Evaluate(-7, 3), -1.0));
}

TEST(CConstantTest, ConstantsGiveTheirValueWhateverTheArguments)
{
    const CConstantFunction function(2.5);
    for (double x : {0.0, -1e300, nan})
        EXPECT_EQ(function.Evaluate(x), 2.5);
    const CConstantBinaryFunction binary(-1);
    EXPECT_EQ(binary.Evaluate(nan, 7), -1);
    EXPECT_TRUE(SameDouble(CConstant(nan).GetValue(), nan));
}

TEST(CConstantTest, CloneIsIndependent)
{
    CConstant first(3);
    std::unique_ptr<IConstant> clone(first.Clone());
    ASSERT_NE(clone.get(), &first);
    EXPECT_EQ(clone->GetValue(), 3);
    // SetValue is called through the concrete class; the reference cast throws if the clone is of
    // another type.
    dynamic_cast<CConstant&>(*clone).SetValue(4);
    EXPECT_EQ(first.GetValue(), 3);
    EXPECT_EQ(clone->GetValue(), 4);
}

TEST(CConstantTest, StoresItsValueUnderValue)
{
    Serialization::CMemDataObject stored;
    // Written by the binary constant and read by the one-argument one, so both must use the same
    // stored form.
    ASSERT_TRUE(CConstantBinaryFunction(-2.5).SerializeTo(stored));
    CConstantFunction read(1);
    EXPECT_TRUE(read.DeSerializeFrom(stored));
    EXPECT_EQ(read.Evaluate(0), -2.5);

    const Serialization::CMemDataObject empty;
    // A failed complete read still changes the object: it returns false and leaves 0, not the
    // earlier 3.
    CConstant complete(3);
    EXPECT_FALSE(complete.DeSerializeFrom(empty));
    EXPECT_EQ(complete.GetValue(), 0) << "a complete stream without value resets it";
    CConstant incremental(3);
    EXPECT_TRUE(incremental.DeSerializeFrom(CIncrementalView(empty)));
    EXPECT_EQ(incremental.GetValue(), 3) << "an incremental stream without value keeps it";
}

} // namespace
} // namespace Zorvik::Math
