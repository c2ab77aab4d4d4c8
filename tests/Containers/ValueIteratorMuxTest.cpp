/*
 * Checks two iterators that chain others into one sequence: one takes components added one by one,
 * the other takes exactly two in its constructor. Over builds a component from a list, and Walk
 * joins what comes out into one text, so a wrong order, a gap or a repeat shows in a single
 * comparison. Null and empty components must be passed over without ending the walk early.
 */
#include "Zorvik/Containers/TConstValueIteratorMux.h"
#include "Zorvik/Containers/TConstValueIteratorStdMux.h"
#include "Zorvik/Containers/TStdConstValueIterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorvik::Containers;

namespace {

using Texts = std::vector<const char*>;
using Iterator = IConstValueIterator<const char*>;

// A component over a list; a null list stands for a null component.
Iterator* Over(const Texts* list)
{
    // The iterator walks the caller's list, so the list has to outlive it; the lists used here are
    // constants at namespace scope.
    return list != nullptr ? new TStdConstValueIterator<const char*, Texts>(*list) : nullptr;
}

// Starts from the beginning itself, so it can be called again on the same iterator.
std::string Walk(Iterator& iterator)
{
    std::string walked;
    for (iterator.MoveToBegin(); !iterator.IsAtEnd(); iterator.MoveNext())
        walked += iterator.GetValue();
    return walked;
}

const Texts Empty;
const Texts AB = {"a", "b"};
const Texts C = {"c"};

} // namespace

TEST(TConstValueIteratorStdMux, WalksEveryComponentWithValues)
{
    struct Row {
        const char* what;
        std::vector<const Texts*> components;
        const char* walked;
    };
    // In the fourth row, the step after "c" must cross a null and an empty component at once to
    // reach "a", giving "cab".
    const Row rows[] = {
        {"no component", {}, ""},
        {"components in order", {&AB, &C}, "abc"},
        {"an empty first component is passed over", {&Empty, &AB}, "ab"},
        {"null and empty components between", {&C, nullptr, &Empty, &AB}, "cab"},
        {"only empty components", {&Empty, nullptr}, ""},
    };
    for (const Row& row : rows) {
        TConstValueIteratorStdMux<const char*> mux;
        for (const Texts* list : row.components)
            mux.AddIterator(Over(list));
        EXPECT_TRUE(mux.IsAtEnd()) << "a new mux is at its end: " << row.what;
        EXPECT_EQ(Walk(mux), row.walked) << row.what;
        // The first walk ended in the last component; going back to the beginning has to return to
        // the first one.
        EXPECT_EQ(Walk(mux), row.walked) << "walked again: " << row.what;
        mux.MoveToBegin();
        mux.MoveToEnd();
        EXPECT_TRUE(mux.IsAtEnd()) << row.what;
    }
}

TEST(TConstValueIteratorMux, WalksFirstThenSecond)
{
    struct Row {
        const char* what;
        const Texts* first;
        const Texts* second;
        const char* walked;
    };
    const Row rows[] = {
        {"both", &AB, &C, "abc"},
        {"an empty first is passed over", &Empty, &C, "c"},
        {"a null first is passed over", nullptr, &AB, "ab"},
        {"an empty second", &AB, &Empty, "ab"},
        {"nothing at all", &Empty, nullptr, ""},
    };
    // MoveToEnd is called from the start position, so it has to skip the second part as well as
    // the rest of the first.
    for (const Row& row : rows) {
        TConstValueIteratorMux<const char*> mux(Over(row.first), Over(row.second));
        EXPECT_EQ(Walk(mux), row.walked) << row.what;
        mux.MoveToBegin();
        mux.MoveToEnd();
        EXPECT_TRUE(mux.IsAtEnd()) << row.what;
    }
}
