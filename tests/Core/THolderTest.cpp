/*
 * Checks that an object held in a base class exists before the later bases are built and outlives
 * them, and that holders copy their values. The lifetime test compares a journal of constructions
 * and destructions with the whole expected sequence.
 */
#include "Zorvik/Core/THolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zorvik::Core::THolder;

std::vector<std::string>& Journal()
{
    static std::vector<std::string> entries;
    return entries;
}

struct CHeld {
    CHeld() { Journal().push_back("held built"); }
    ~CHeld() { Journal().push_back("held gone"); }
    int value = 7;
};

// A base that is handed the held object's address and uses it in its constructor and destructor.
struct CUser {
    explicit CUser(CHeld& held) : held(held) { Journal().push_back("user read " + std::to_string(held.value)); }
    ~CUser() { Journal().push_back("user gone, held " + std::to_string(held.value)); }
    CHeld& held;
};

// Bases are built in declaration order and destroyed in reverse, so THolder must stay first;
// otherwise CUser would read m_held before it is constructed.
struct CHolderFirst : public THolder<CHeld>, public CUser {
    CHolderFirst() : CUser(m_held) {}
};

TEST(THolder, TheHeldObjectIsBuiltBeforeAndDestroyedAfterTheLaterBases)
{
    Journal().clear();
    {
        CHolderFirst object;
        // The new value separates the two reads: 7 in CUser's constructor, 8 in its destructor.
        object.GetHeld().value = 8;
        EXPECT_EQ(&object.held, &object.GetHeld());
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"held built", "user read 7", "user gone, held 8", "held gone"}));
}

TEST(THolder, HoldsACopyOfTheValueItIsGiven)
{
    const THolder<std::vector<int>> empty;
    EXPECT_TRUE(empty.GetHeld().empty());
    std::vector<int> source{1, 2};
    THolder<std::vector<int>> holder(source);
    THolder<std::vector<int>> copy(holder);
    source.push_back(3);
    holder.GetHeld().push_back(4);
    EXPECT_EQ(holder.GetHeld(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(copy.GetHeld(), (std::vector<int>{1, 2}));
}

} // namespace
