/*
 * Checks the function, binary-function and constant objects that are built from other such
 * objects: what they evaluate to, which members they start with, how they clone and how they read
 * a stored document. The flag after the members in a constructor or in the holder's Set says who
 * deletes them: with 1 the new object does, with 0 the caller keeps them. Most reading tests write
 * one object with ToXml, parse it with FromXml, sometimes remove an entry, and read the result
 * into an object with other members. A complete read replaces what the document lacks with
 * defaults, while an incremental one mostly keeps what the object had.
 */
#include "Zorvik/Math/CBinaryFunctionComposition.h"
#include "Zorvik/Math/CBinaryFunctionProxy.h"
#include "Zorvik/Math/CBinaryFunctionsCombination.h"
#include "Zorvik/Math/CConstant.h"
#include "Zorvik/Math/CConstantComposition.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/CConstantsCombination.h"
#include "Zorvik/Math/CFunctionProxy.h"
#include "Zorvik/Math/CFunctionsCombination.h"
#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Math/TFunction.h"

#include "Math/MathStreams.h"
#include "Math/TrackedFunction.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zorvik::Math {
namespace {

using Testing::CEntry;
using Testing::CIncrementalView;
using Testing::CTrackedFunction;
using Testing::CUntypedRecord;
using Testing::FromXml;
using Testing::ToXml;
namespace L = FunctionsLibrary;

// GetInstance hands out one shared object that no owner may delete, so the tests pass a clone of
// it wherever the ownership flag is 1.
template <double (*F)(double)>
IFunction* Owned()
{
    return TFunction<F>::GetInstance()->Clone();
}

template <double (*F)(double, double)>
IBinaryFunction* OwnedBinary()
{
    return TBinaryFunction<F>::GetInstance()->Clone();
}

TEST(TNFunctionsCombinationTest, CombinationsEvaluateFirstMemberFirst)
{
    const CFunctionsCombination sum(Owned<&L::Square>(), Owned<&L::Negate>(), OwnedBinary<&L::Sum>(), 1);
    EXPECT_EQ(sum.Evaluate(3), 9 + -3);
    // Sum gives 6 in either order; Difference gives 12 here and would give -12 with the members
    // swapped.
    const CFunctionsCombination difference(Owned<&L::Square>(), Owned<&L::Negate>(), OwnedBinary<&L::Difference>(), 1);
    EXPECT_EQ(difference.Evaluate(3), 9 - -3);

    const CConstantsCombination constants(new CConstant(8), new CConstant(2), OwnedBinary<&L::Division>(), 1);
    EXPECT_EQ(constants.GetValue(), 4);
    // X passes on 2 and Y passes on 5, so Power gives 2^5 = 32; the other order would give 25.
    const CBinaryFunctionsCombination binary(OwnedBinary<&L::X>(), OwnedBinary<&L::Y>(), OwnedBinary<&L::Power>(), 1);
    EXPECT_EQ(binary.Evaluate(2, 5), 32);
}

TEST(TNFunctionsCombinationTest, CompositionsApplyTheFunctionToTheInnerValue)
{
    const CConstantComposition constant(Owned<&L::Square>(), new CConstant(3), 1);
    EXPECT_EQ(constant.GetValue(), 9);
    // The inner function runs first: 2 * 3 = 6, then Negate makes it -6.
    const CBinaryFunctionComposition binary(Owned<&L::Negate>(), OwnedBinary<&L::Product>(), 1);
    EXPECT_EQ(binary.Evaluate(2, 3), -6);
}

TEST(TNFunctionsCombinationTest, DefaultMembers)
{
    EXPECT_EQ(CConstantsCombination().GetValue(), 0);
    // Average of 7 and 7 is 7, where Sum as the default would give 14.
    EXPECT_EQ(CFunctionsCombination().Evaluate(7), 7);
    EXPECT_EQ(CBinaryFunctionsCombination().Evaluate(1, 2), 1.5);
    EXPECT_EQ(CConstantComposition().GetValue(), 0);
    EXPECT_EQ(CBinaryFunctionComposition().Evaluate(1, 2), 1.5);
    EXPECT_EQ(CFunctionProxy().Evaluate(7), 7);
    EXPECT_EQ(CBinaryFunctionProxy().Evaluate(1, 2), 1.5);

    const CFunctionProxy proxy;
    // A default proxy points at the shared Identity itself and does not own it, so destroying the
    // proxy must leave that instance alone.
    EXPECT_EQ(const_cast<CFunctionProxy&>(proxy).GetHolder().Get(), TFunction<&L::Identity>::GetInstance());
    EXPECT_EQ(const_cast<CFunctionProxy&>(proxy).GetHolder().GetOwned(), 0);
}

TEST(TNFunctionsCombinationTest, ClonesOwnCopiesOfEveryMember)
{
    // Declared before the tracked function, whose destructor still counts through this reference
    // at the end of the test.
    int deletions = 0;
    CTrackedFunction shared(deletions, 1);
    {
        // The same object may stand in both places because the flag is 0. Its clone holds two
        // separate copies: (1 + 1) + (1 + 1) = 4.
        const CFunctionsCombination combination(&shared, &shared, TBinaryFunction<&L::Sum>::GetInstance(), 0);
        std::unique_ptr<IFunction> clone(combination.Clone());
        EXPECT_EQ(clone->Evaluate(1), 4);
        const CFunctionProxy proxy(&shared, 0);
        std::unique_ptr<IFunction> proxyClone(proxy.Clone());
        EXPECT_EQ(proxyClone->Evaluate(1), 2);
    }
    // Two copies from the combination's clone and one from the proxy's make 3. The shared function
    // is still alive at this point.
    EXPECT_EQ(deletions, 3) << "the clones' own members died, the shared one did not";
}

TEST(TNFunctionsCombinationTest, ProxyFollowsItsRebinding)
{
    int deletions = 0;
    CFunctionProxy proxy;
    proxy.GetHolder().Set(new CTrackedFunction(deletions, 10), 1);
    EXPECT_EQ(proxy.Evaluate(1), 11);
    // Set deletes the function held before if the proxy owned it, so the count is 1 as soon as the
    // call returns.
    proxy.GetHolder().Set(TFunction<&L::Identity>::GetInstance(), 0);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(proxy.Evaluate(1), 1);
}

// Reads a stored document completely or as an incremental step.
template <class T>
bool Read(T& object, const Serialization::IReadDataStream& stream, bool incremental)
{
    return incremental ? object.DeSerializeFrom(CIncrementalView(stream)) : object.DeSerializeFrom(stream);
}

TEST(TNFunctionsCombinationTest, MissingCombineFunction)
{
    const CFunctionsCombination stored(Owned<&L::Square>(), Owned<&L::Negate>(), OwnedBinary<&L::Product>(), 1);
    auto withoutCombine = FromXml(ToXml(stored));
    // With only this entry gone, the result tells which combine function is in effect for x = 3:
    // Average gives 3, the target's own Sum gives 6, and the stored Product would give -27.
    withoutCombine->RemoveValue("combineFunction");

    CFunctionsCombination complete(Owned<&L::Identity>(), Owned<&L::Identity>(), OwnedBinary<&L::Sum>(), 1);
    // A failed complete read still leaves an object that can be evaluated.
    EXPECT_FALSE(Read(complete, *withoutCombine, false));
    EXPECT_EQ(complete.Evaluate(3), (9 + -3) * 0.5) << "combined with Average";

    CFunctionsCombination incremental(Owned<&L::Identity>(), Owned<&L::Identity>(), OwnedBinary<&L::Sum>(), 1);
    EXPECT_TRUE(Read(incremental, *withoutCombine, true));
    EXPECT_EQ(incremental.Evaluate(3), 9 + -3) << "kept Sum";
}

TEST(TNFunctionsCombinationTest, ReadsIntoOwnedMembersOfTheSameClass)
{
    const CFunctionsCombination stored(new CConstantFunction(5), Owned<&L::Identity>(), OwnedBinary<&L::Sum>(), 1);
    const auto document = FromXml(ToXml(stored));

    int deletions = 0;
    // The pointer is kept only to compare addresses; the combination owns the object.
    auto* constant = new CConstantFunction(1);
    CFunctionsCombination owning(constant, new CTrackedFunction(deletions), OwnedBinary<&L::Product>(), 1);
    ASSERT_TRUE(owning.DeSerializeFrom(*document));
    EXPECT_EQ(owning.GetFunc1(), constant) << "same class: read in place";
    EXPECT_EQ(deletions, 1) << "another class replaced the tracked member";
    // Left unread, the target would give 1 * 2 = 2.
    EXPECT_EQ(owning.Evaluate(2), 5 + 2);
}

// A default combination starts with shared members it does not own. Reading makes it an owner, and
// as one flag covers its members, none of the shared instances may remain among them.
TEST(TNFunctionsCombinationTest, RegistryCreatedCombinationsNeverDeleteSharedDefaults)
{
    const CFunctionsCombination stored(Owned<&L::Square>(), nullptr, OwnedBinary<&L::Sum>(), 1);
    const auto document = FromXml(ToXml(stored));
    {
        CFunctionsCombination created;
        ASSERT_TRUE(created.DeSerializeFrom(*document));
        EXPECT_EQ(created.GetOwned(), 1);
        EXPECT_NE(created.GetFunc2(), TFunction<&L::Identity>::GetInstance()) << "a stored null gets a fresh default";
        EXPECT_EQ(created.Evaluate(3), 9 + 3);
    }
    {
        // The incremental read starts from the shared defaults too, so it also must not end up
        // owning them.
        CFunctionsCombination created;
        ASSERT_TRUE(created.DeSerializeFrom(CIncrementalView(*document)));
        EXPECT_EQ(created.Evaluate(3), 9 + 3);
    }
    // Both combinations are destroyed by now; had either deleted a shared default, these calls
    // would use a dead object.
    EXPECT_EQ(TFunction<&L::Identity>::GetInstance()->Evaluate(4), 4);
    EXPECT_EQ(TBinaryFunction<&L::Average>::GetInstance()->Evaluate(1, 2), 1.5);
}

TEST(TNFunctionsCombinationTest, CompositionAndProxyResults)
{
    const CConstantComposition constantStored(Owned<&L::Negate>(), new CConstant(3), 1);
    auto constantWithoutInner = FromXml(ToXml(constantStored));
    constantWithoutInner->RemoveValue("constFunction");
    const CBinaryFunctionComposition binaryStored(Owned<&L::Negate>(), OwnedBinary<&L::Sum>(), 1);
    auto binaryWithoutInner = FromXml(ToXml(binaryStored));
    binaryWithoutInner->RemoveValue("binaryFunction");
    const auto empty = FromXml("<Root/>");

    CConstantComposition constant(Owned<&L::Identity>(), new CConstant(4), 1);
    EXPECT_FALSE(Read(constant, *constantWithoutInner, true)) << "a missing entry fails even incrementally";
    // The failed read still took the stored Negate, which now applies to the kept 4.
    EXPECT_EQ(constant.GetValue(), -4) << "the constant was kept";

    CBinaryFunctionComposition binary(Owned<&L::Identity>(), OwnedBinary<&L::Product>(), 1);
    EXPECT_TRUE(Read(binary, *binaryWithoutInner, true));
    // Negate was read and Product kept: -(2 * 3) = -6. The stored Sum would have given -5.
    EXPECT_EQ(binary.Evaluate(2, 3), -6);
    // Reads into the object the incremental step left, so Product is still there to be replaced:
    // -(1 + 2 + 2) / 2 = -2.5 comes from Average of 2 and 3.
    EXPECT_FALSE(Read(binary, *binaryWithoutInner, false));
    EXPECT_EQ(binary.Evaluate(2, 3), -2.5) << "Average in place of the missing function";

    CFunctionProxy proxy(Owned<&L::Square>(), 1);
    EXPECT_TRUE(Read(proxy, *empty, true));
    EXPECT_EQ(proxy.Evaluate(3), 9);
    EXPECT_FALSE(Read(proxy, *empty, false));
    // Identity has taken the place of Square, which gave 9.
    EXPECT_EQ(proxy.Evaluate(3), 3);
    CBinaryFunctionProxy binaryProxy(OwnedBinary<&L::Sum>(), 1);
    EXPECT_FALSE(Read(binaryProxy, *empty, false));
    EXPECT_EQ(binaryProxy.Evaluate(1, 2), 1.5);
}

// Reading in place would change an object that belongs to the caller. The proxy therefore clones
// the function, reads into the clone and owns it from then on, while the caller's function still
// returns 1.
TEST(TNFunctionsCombinationTest, ProxyUpdatesACloneOfAFunctionItDoesNotOwn)
{
    const CConstantFunction shared(1);
    const auto document = FromXml(ToXml(CEntry("value", CUntypedRecord(CConstantFunction(9)))));

    CFunctionProxy proxy(&shared, 0);
    ASSERT_TRUE(proxy.DeSerializeFrom(CIncrementalView(*document)));
    EXPECT_EQ(shared.Evaluate(0), 1);
    EXPECT_NE(proxy.GetHolder().Get(), &shared);
    EXPECT_EQ(proxy.GetHolder().GetOwned(), 1);
    EXPECT_EQ(proxy.Evaluate(0), 9);
}

// A stored null counts like a missing entry: a complete read fails and falls back to Identity, an
// incremental one succeeds and keeps Square. Either way the proxy has a function to evaluate.
TEST(TNFunctionsCombinationTest, StoredNullMemberOfAProxyKeepsItValid)
{
    const auto document = FromXml(ToXml(CEntry("value", Serialization::CTypeSerializer(nullptr))));
    CFunctionProxy complete(Owned<&L::Square>(), 1);
    EXPECT_FALSE(complete.DeSerializeFrom(*document));
    EXPECT_EQ(complete.Evaluate(3), 3) << "Identity";
    CFunctionProxy incremental(Owned<&L::Square>(), 1);
    EXPECT_TRUE(incremental.DeSerializeFrom(CIncrementalView(*document)));
    EXPECT_EQ(incremental.Evaluate(3), 9);
}

} // namespace
} // namespace Zorvik::Math
