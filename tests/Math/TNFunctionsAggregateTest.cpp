/*
 * Tests aggregates that hold numbered function members and either fold their results with an
 * operation or chain them as a composition. The tests go from evaluation through resizing and
 * replacing members to reading stored aggregates from complete and incremental streams. Ownership
 * matters throughout: built with 1 an aggregate deletes the members it drops, built with 0 it
 * leaves them alone, and clones and successful reads end up owning their members. Tracked
 * functions count their deletions in a variable of the test, which makes this visible.
 */
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/CFunctionsComposition.h"
#include "Zorvik/Math/TFunction.h"
#include "Zorvik/Math/TFunctionsOperation.h"

#include "Math/DoubleMatch.h"
#include "Math/LibraryClone.h"
#include "Math/MathStreams.h"
#include "Math/TrackedFunction.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>

namespace Zorvik::Math {
namespace {

using Testing::CIncrementalView;
using Testing::CTrackedFunction;
using Testing::FromXml;
using Testing::Library;
using Testing::SameDouble;
using Testing::ToXml;
namespace L = FunctionsLibrary;

using CSum = TFunctionsOperation<&L::Sum>;
using CProduct = TFunctionsOperation<&L::Product>;
using CDifference = TFunctionsOperation<&L::Difference>;
using CDivision = TFunctionsOperation<&L::Division>;

using Testing::inf;
using Testing::nan;

// Owning aggregate with the given members (null for an empty position).
template <class T>
std::unique_ptr<T> Owning(std::initializer_list<const IFunction*> members)
{
    // The count is set first because SetFunction ignores positions outside it. The aggregate owns
    // its members, so each pointer in the list must come from new or Clone and appear only once.
    auto aggregate = std::make_unique<T>(static_cast<int>(members.size()), 1);
    int i = 0;
    for (const IFunction* member : members)
        aggregate->SetFunction(i++, member);
    return aggregate;
}

const IFunction* Constant(double value) { return new CConstantFunction(value); }
const IFunction* Identity() { return TFunction<&L::Identity>::GetInstance()->Clone(); }

TEST(TNFunctionsAggregateTest, OperationsFoldFromTheLeft)
{
    // A fold starts from member 0 and applies the later members in order. An empty position 0
    // counts as 0, so a difference of empty and 3 gives 0 - 3 = -3, and a product of empty and
    // infinity gives 0 * inf = NaN. A later empty position is skipped: 1 + 2 = 3. A composition
    // starts from the argument instead, so it skips an empty position 0 too.
    struct Case {
        const char* what;
        std::unique_ptr<IFunction> function;
        double x;
        double expected;
    } cases[] = {
        {"no members give 0", std::make_unique<CSum>(), 5, 0},
        {"no members give 0 even for a product", std::make_unique<CProduct>(), 5, 0},
        {"(10 - 1) - 2", Owning<CDifference>({Identity(), Constant(1), Constant(2)}), 10, 7},
        {"(100 / 2) / 5", Owning<CDivision>({Identity(), Constant(2), Constant(5)}), 100, 10},
        {"positive / 0", Owning<CDivision>({Identity(), Constant(0)}), 3, inf},
        {"negative / 0", Owning<CDivision>({Identity(), Constant(0)}), -3, -inf},
        {"0 / 0", Owning<CDivision>({Identity(), Constant(0)}), 0, nan},
        {"empty position 0 starts from 0", Owning<CDifference>({nullptr, Constant(3)}), 1, -3},
        {"empty position 0 in a product", Owning<CProduct>({nullptr, Identity()}), 8, 0},
        {"empty position 0 times infinity", Owning<CProduct>({nullptr, Constant(inf)}), 8, nan},
        {"empty positions later are skipped", Owning<CSum>({Identity(), nullptr, Constant(2)}), 1, 3},
        {"composition without members is the argument", std::make_unique<CFunctionsComposition>(), 4, 4},
        {"composition chains f then g",
         Owning<CFunctionsComposition>(
             {TFunction<&L::Square>::GetInstance()->Clone(), TFunction<&L::Negate>::GetInstance()->Clone()}),
         3, -9},
        {"composition skips empty positions", Owning<CFunctionsComposition>({nullptr, Constant(6), nullptr}), 1, 6},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameDouble(c.function->Evaluate(c.x), c.expected)) << c.what;
}

TEST(TNFunctionsAggregateTest, SetCountDeletesOwnedMembersBeyondTheCount)
{
    int deletions = 0;
    CSum sum(4, 1);
    for (int i = 0; i < 4; ++i)
        sum.SetFunction(i, new CTrackedFunction(deletions, i));
    sum.SetCount(4);
    EXPECT_EQ(deletions, 0) << "the current count changes nothing";

    sum.SetCount(2);
    // The members at positions 2 and 3 are the ones deleted.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(sum.GetCount(), 2);
    // A tracked function returns its argument plus its own number, so the members left, 0 and 1,
    // give 10 and 11.
    EXPECT_EQ(sum.Evaluate(10), 10 + 11);

    sum.SetCount(5);
    EXPECT_EQ(sum.GetCount(), 5);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(sum.GetFunctions()[i], nullptr) << "added position " << i << " is empty";
    // The three added positions are empty and add nothing, so the sum is still 21.
    EXPECT_EQ(sum.Evaluate(10), 21);
}

TEST(TNFunctionsAggregateTest, SetFunctionReplacesOnlyInsideTheCount)
{
    int deletions = 0;
    CSum sum(2, 1);
    auto* first = new CTrackedFunction(deletions, 1);
    sum.SetFunction(0, first);
    // Deleting the old member before comparing the pointers would leave the aggregate holding a
    // dead object here.
    sum.SetFunction(0, first);
    EXPECT_EQ(deletions, 0) << "storing the same function keeps it";

    // Lives on the stack, so this owning aggregate must not take it: deleting it would be
    // undefined behavior. Positions 7 and -1 lie outside the count of 2 and are ignored.
    CTrackedFunction outside(deletions, 5);
    sum.SetFunction(7, &outside);
    sum.SetFunction(-1, &outside);
    EXPECT_EQ(sum.GetCount(), 2);
    EXPECT_EQ(sum.Evaluate(0), 1);

    sum.SetFunction(0, new CTrackedFunction(deletions, 2));
    EXPECT_EQ(deletions, 1) << "the owned member it replaces is deleted";
}

TEST(TNFunctionsAggregateTest, NonOwningAggregateNeverDeletesAndClonesOwn)
{
    int deletions = 0;
    CTrackedFunction shared(deletions, 1);
    {
        // The inner scope destroys the aggregate and its clone before the deletions are counted.
        CProduct product(2, 0);
        product.SetFunction(0, &shared);
        // The same pointer may fill two positions only because this aggregate does not own it; an
        // owner would delete it twice.
        product.SetFunction(1, &shared);
        product.SetFunction(1, nullptr);
        product.SetCount(0);
        product.SetCount(1);
        product.SetFunction(0, &shared);

        std::unique_ptr<CProduct> clone(product.Clone());
        EXPECT_EQ(clone->GetOwned(), 1);
        EXPECT_NE(clone->GetFunctions()[0], &shared);
        // One position is left after the resizing, so the product is the single member's value, 2
        // + 1 = 3.
        EXPECT_EQ(clone->Evaluate(2), 3);
    }
    EXPECT_EQ(deletions, 1) << "only the clone's own copy died";
}

TEST(TNFunctionsAggregateTest, StoredSumReadsBackAsOwnedMembersInOrder)
{
    const auto stored = Owning<CSum>({Library<&L::Square>(), Library<&L::Negate>(), Constant(2)});
    const auto document = FromXml(ToXml(*stored));

    // Starts without members, so the count, the members and the ownership below all come from the
    // read.
    CSum fresh;
    ASSERT_TRUE(fresh.DeSerializeFrom(*document));
    ASSERT_EQ(fresh.GetCount(), 3);
    EXPECT_EQ(fresh.GetOwned(), 1);
    // The sum would be the same in any order, so the order is checked by the type at each
    // position.
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(fresh.GetFunctions()[i]->GetTypeGUID(), stored->GetFunctions()[i]->GetTypeGUID()) << i;
    EXPECT_EQ(fresh.Evaluate(3), 9 - 3 + 2);
}

TEST(TNFunctionsAggregateTest, ReadingIntoMembersOfTheSameClassKeepsThem)
{
    const auto stored = Owning<CSum>({Library<&L::Square>(), Constant(2)});
    const auto document = FromXml(ToXml(*stored));

    // Same classes as stored but another constant, so the read can update the members in place.
    // Pointers taken before it stay valid, and the result is 9 + 2 = 11 instead of 9 + 7 = 16.
    auto target = Owning<CSum>({Library<&L::Square>(), Constant(7)});
    const IFunction* square = target->GetFunctions()[0];
    const IFunction* constant = target->GetFunctions()[1];
    ASSERT_TRUE(target->DeSerializeFrom(*document));
    EXPECT_EQ(target->GetFunctions()[0], square);
    EXPECT_EQ(target->GetFunctions()[1], constant);
    EXPECT_EQ(target->Evaluate(3), 11) << "the constant read its stored value";
}

TEST(TNFunctionsAggregateTest, CompleteAndIncrementalReads)
{
    const auto empty = FromXml(ToXml(CSum()));
    const auto without = FromXml("<Root/>");
    // Separates a stored count of 0 from a missing functions entry. The first empties the
    // aggregate in both kinds of read, while the second empties it only in a complete read. The
    // streams are held by reference, so both documents must outlive the table.
    const struct {
        const char* what;
        const Serialization::CXmlDataObject& stream;
        bool incremental;
        bool result;
        int count;
    } cases[] = {
        {"itemCount 0 empties", *empty, false, true, 0},
        {"itemCount 0 empties an incremental read too", *empty, true, true, 0},
        {"a complete stream without functions empties and fails", *without, false, false, 0},
        {"an incremental stream without functions keeps everything", *without, true, true, 2},
    };
    for (const auto& c : cases) {
        // Each case gets a new aggregate of two members, so a read that empties one does not
        // affect the next.
        auto sum = Owning<CSum>({Identity(), Constant(1)});
        const bool result =
            c.incremental ? sum->DeSerializeFrom(CIncrementalView(c.stream)) : sum->DeSerializeFrom(c.stream);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(sum->GetCount(), c.count) << c.what;
    }
}

TEST(TNFunctionsAggregateTest, StoredNullEmptiesThePosition)
{
    const auto stored = Owning<CSum>({nullptr, Library<&L::Identity>()});
    const auto document = FromXml(ToXml(*stored));

    int deletions = 0;
    // The target is filled the other way round from the stored sum: the read has to empty position
    // 0 and create a member at position 1. At 4 that gives 0 + 4 = 4.
    auto owning = Owning<CSum>({new CTrackedFunction(deletions, 10), nullptr});
    ASSERT_TRUE(owning->DeSerializeFrom(*document));
    EXPECT_EQ(deletions, 1) << "the owned member at the null position was deleted";
    EXPECT_EQ(owning->GetFunctions()[0], nullptr);
    EXPECT_EQ(owning->Evaluate(4), 4);

    // An aggregate that only refers to its members takes ownership of what it reads but
    // never of the members it was given.
    CTrackedFunction shared(deletions, 10);
    {
        CSum referring(2, 0);
        referring.SetFunction(0, &shared);
        referring.SetFunction(1, &shared);
        ASSERT_TRUE(referring.DeSerializeFrom(*document));
        // Ownership changes during the read, so the shared members have to be let go without
        // deletion before the flag becomes 1.
        EXPECT_EQ(referring.GetOwned(), 1);
        EXPECT_EQ(referring.GetFunctions()[0], nullptr);
        EXPECT_NE(referring.GetFunctions()[1], &shared);
        EXPECT_EQ(referring.Evaluate(4), 4);
    }
    // The counter still holds the one deletion from the owning aggregate above.
    EXPECT_EQ(deletions, 1) << "the shared member was never deleted";
}

TEST(TNFunctionsAggregateTest, IncrementalUpdateOfSharedMembersWorksOnClones)
{
    const CConstantFunction shared(7);
    const auto stored = Owning<CSum>({Constant(2)});
    const auto document = FromXml(ToXml(*stored));

    CSum referring(1, 0);
    referring.SetFunction(0, &shared);
    // An incremental read updates members in place, which would change a shared function for its
    // other users. The member is therefore replaced by a clone that takes the stored 2, while the
    // shared one keeps 7.
    ASSERT_TRUE(referring.DeSerializeFrom(CIncrementalView(*document)));
    EXPECT_EQ(shared.Evaluate(0), 7);
    EXPECT_NE(referring.GetFunctions()[0], &shared);
    EXPECT_EQ(referring.Evaluate(0), 2);
}

TEST(TNFunctionsAggregateTest, UnknownClassKeepsTheMemberOnlyInAnIncrementalRead)
{
    // Written by hand because the type names no registered class, so no object can be created for
    // the item.
    const std::string text =
        "<Root><functions itemCount=\"1\"><item0 isNull=\"0\" type=\"{unknown}\"/></functions></Root>";
    const auto document = FromXml(text);

    auto incremental = Owning<CSum>({Constant(5)});
    EXPECT_TRUE(incremental->DeSerializeFrom(CIncrementalView(*document)));
    EXPECT_EQ(incremental->Evaluate(0), 5);

    auto complete = Owning<CSum>({Constant(5)});
    // A complete read has nothing to fall back on: it fails and leaves the aggregate empty,
    // without the old member.
    EXPECT_FALSE(complete->DeSerializeFrom(*document));
    EXPECT_EQ(complete->GetCount(), 0);
}

} // namespace
} // namespace Zorvik::Math
