/*
 * Checks how a string is split at a separator and walked item by item in both directions. Two
 * helpers collect a whole walk into a vector, one from First with Next, the other from Last with
 * Previous, and a table compares both with the expected items. The other tests drive one tokenizer
 * by hand: turning round in mid-walk, stepping from the end, and changing the source while the
 * tokenizer stands on an item.
 */
#include "Zorvik/Core/CCharStringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvik::Core::CCharString;
using Zorvik::Core::CCharStringTokenizer;

namespace {

std::vector<std::string> WalkForward(const CCharString& source, char separator)
{
    std::vector<std::string> items;
    CCharStringTokenizer tokens(source, separator);
    // An empty source is at the end right after First, so the body never runs and the list stays
    // empty.
    for (tokens.First(); !tokens.IsAtEnd(); tokens.Next())
        items.emplace_back(tokens.GetString());
    return items;
}

std::vector<std::string> WalkBackward(const CCharString& source, char separator)
{
    std::vector<std::string> items;
    CCharStringTokenizer tokens(source, separator);
    // IsAtEnd stops this direction too, so a step back from the first item has to count as
    // reaching the end.
    for (tokens.Last(); !tokens.IsAtEnd(); tokens.Previous())
        items.emplace_back(tokens.GetString());
    return items;
}

TEST(CCharStringTokenizer, WalksItemsInBothDirections)
{
    using Items = std::vector<std::string>;
    const struct {
        const char* source;
        char separator;
        Items forward;
    } rows[] = {
        {"a;b", ';', {"a", "b"}},
        {";a", ';', {"", "a"}},            // leading separator: empty first item
        {"a;", ';', {"a", ""}},            // trailing separator: empty last item
        {";", ';', {"", ""}},
        {"a;;b", ';', {"a", "", "b"}},     // adjacent separators
        {"", ';', {}},
        {"single", ';', {"single"}},
        {"x.y.zz", '.', {"x", "y", "zz"}},
        {"[1[22", '[', {"", "1", "22"}},
        {"one two", ' ', {"one", "two"}},
    };
    for (const auto& row : rows) {
        const CCharString source(row.source);
        EXPECT_EQ(WalkForward(source, row.separator), row.forward) << row.source;
        // Empty items must survive the reversal: "a;" gives "a", "" forwards and "", "a"
        // backwards.
        const Items backward(row.forward.rbegin(), row.forward.rend());
        EXPECT_EQ(WalkBackward(source, row.separator), backward) << row.source;
    }
}

TEST(CCharStringTokenizer, ChangingDirectionContinuesFromTheCurrentItem)
{
    const CCharString source("a;;b");
    CCharStringTokenizer tokens(source, ';');

    tokens.First();
    tokens.Next();
    tokens.Next();
    ASSERT_TRUE(tokens == "b");
    tokens.Previous();
    EXPECT_TRUE(tokens == "") << "back from 'b' to the empty item";
    EXPECT_FALSE(tokens.IsAtEnd());
    tokens.Previous();
    EXPECT_TRUE(tokens == "a");
    tokens.Next();
    EXPECT_TRUE(tokens == "") << "forward again from 'a'";
    tokens.Next();
    EXPECT_TRUE(tokens == "b");
    tokens.Next();
    EXPECT_TRUE(tokens.IsAtEnd());

    tokens.First();
    tokens.Previous();
    EXPECT_TRUE(tokens.IsAtEnd()) << "after First, Previous ends the walk";
    tokens.Last();
    tokens.Next();
    EXPECT_TRUE(tokens.IsAtEnd()) << "after Last, Next ends the walk";
}

TEST(CCharStringTokenizer, EndStateIsEmptyAndStable)
{
    const CCharString source("a;b");
    CCharStringTokenizer tokens(source, ';');
    // A tokenizer that has not been positioned yet does not report the end.
    EXPECT_FALSE(tokens.IsAtEnd());
    tokens.First();
    tokens.MoveToEnd();
    EXPECT_TRUE(tokens.IsAtEnd());
    EXPECT_EQ(tokens.GetLength(), 0);
    // Next at the end has no effect, so one step too many still leaves IsAtEnd true.
    tokens.Next();
    EXPECT_TRUE(tokens.IsAtEnd());
    tokens.Previous();
    EXPECT_TRUE(tokens == "b") << "stepping back from the end reads the last item";
}

TEST(CCharStringTokenizer, ASourceThatShrinksUnderTheWalkIsNotOverrun)
{
    CCharString source("alpha;beta;gamma");
    CCharStringTokenizer tokens(source, ';');
    tokens.Last();
    // "gamma" started at index 11, which is outside the new one-character string, so Previous has
    // to respect the current length before it reads.
    source = "x";
    tokens.Previous();
    EXPECT_TRUE(tokens == "x");
    tokens.Previous();
    EXPECT_TRUE(tokens.IsAtEnd());
    tokens.First();
    EXPECT_TRUE(tokens == "x");
}

} // namespace
