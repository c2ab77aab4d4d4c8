/*
 * Checks command objects that tie a target to one of its member functions, so that Execute makes
 * the call and passes the result back. Target offers members of several shapes and counts or sums
 * its calls, which shows whether a call really arrived. Counted and CountedUser track how long an
 * argument bound by a wrapper lives.
 */
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik::Core;

namespace {

struct Target {
    // The count goes up before result is looked at, so a call that returns false is counted too.
    bool Run() { return ++runs > 0 && result; }
    bool Peek() const { return result; }
    void Touch() { ++runs; }
    bool Add(int value) { return (sum += value) > 0; }
    bool Check(int value) const { return value == sum; }
    int Twice() { return 2 * sum; }
    std::string Describe(const std::string& prefix) { return prefix + std::to_string(sum); }

    int runs = 0;
    int sum = 0;
    bool result = true;
};

struct Counted {
    // Counts live objects through an int owned by the test, which can still be read after they are
    // deleted.
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() { --alive; }
    int& alive;
};

struct CountedUser {
    bool Use(Counted* counted) { return counted != nullptr; }
};

} // namespace

TEST(TCommand, CallsTheBoundMemberAndReturnsItsResult)
{
    Target target;
    TCommand<Target> run(&target, &Target::Run);
    EXPECT_TRUE(run.Execute());
    target.result = false;
    EXPECT_FALSE(run.Execute());
    EXPECT_EQ(target.runs, 2);

    // Peek returns false because result was cleared above.
    EXPECT_FALSE(TConstCommand<Target>(&target, &Target::Peek).Execute());
    // The extra parentheses keep the macro from splitting its argument at the comma in the
    // template list.
    EXPECT_TRUE((TCommand<Target, void>(&target, &Target::Touch).Execute())) << "a void member counts as success";
    EXPECT_EQ(target.runs, 3);
}

TEST(TCommand, UnsetTargetOrMemberDoesNothing)
{
    Target target;
    EXPECT_FALSE(TCommand<Target>(nullptr, &Target::Run).Execute());
    EXPECT_FALSE(TCommand<Target>(&target, nullptr).Execute());
    EXPECT_FALSE((TArgCommand<Target, int>(nullptr, &Target::Add).Execute(3)));
    // With no target to call, the command returns 0 for an int result.
    EXPECT_EQ((TReturnCommand<Target, int>(nullptr, &Target::Twice).Execute()), 0);
    EXPECT_EQ(target.runs, 0);
}

TEST(TArgCommand, PassesTheArgument)
{
    Target target;
    TArgCommand<Target, int> add(&target, &Target::Add);
    EXPECT_TRUE(add.Execute(5));
    // The sum is 5 after the first call, so Check(5) holds and Twice gives 10.
    EXPECT_TRUE((TConstArgCommand<Target, int>(&target, &Target::Check).Execute(5)));
    EXPECT_EQ((TReturnCommand<Target, int>(&target, &Target::Twice).Execute()), 10);
    TArgReturnCommand<Target, std::string, const std::string&> describe(&target, &Target::Describe);
    EXPECT_EQ(describe.Execute("sum="), "sum=5");
}

TEST(TArgCommandWrapper, RunsWithTheBoundArgumentAndDeletesItWhenOwned)
{
    Target target;
    TArgCommandWrapper<TArgCommand<Target, int>> wrapper(&target, &Target::Add, 7);
    ICommand& command = wrapper;
    // The bound 7 is used again on each call: 7 + 7 = 14.
    command.Execute();
    command.Execute();
    EXPECT_EQ(target.sum, 14);

    int alive = 0;
    CountedUser user;
    auto* kept = new Counted(alive);
    {
        TArgCommandWrapper<TArgCommand<CountedUser, Counted*>> owning(&user, &CountedUser::Use, new Counted(alive), true);
        // Without the last argument the wrapper does not own the object. Leaving the block
        // therefore deletes the other one alone, and alive goes from 2 to 1.
        TArgCommandWrapper<TArgCommand<CountedUser, Counted*>> borrowing(&user, &CountedUser::Use, kept);
        EXPECT_TRUE(owning.Execute());
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 1);
    // Still the test's to delete, as the borrowing wrapper left it alive.
    delete kept;
}
