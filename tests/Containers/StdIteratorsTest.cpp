/*
 * Checks the iterators that wrap standard and boost containers behind the library's own iterator
 * interfaces. A converter given as a template argument decides which part of an element is shown:
 * the element itself, the key or mapped value of a pair, or the object behind a pointer. A new
 * position has to be set with MoveToBegin or MoveToLast before reading, and IsAtEnd has to be
 * asked before each access.
 */
#include "Zorvik/Containers/PairConverters.h"
#include "Zorvik/Containers/TStd2WaysIterator.h"
#include "Zorvik/Containers/TStdConstIterator.h"
#include "Zorvik/Containers/TStdConstValueIterator.h"
#include "Zorvik/Containers/TStdIterator.h"

#include <gtest/gtest.h>

#include <boost/unordered_map.hpp>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Zorvik::Containers;
using Zorvik::Core::TPointerToRefConverter;
using Zorvik::Core::TPointerToValueConverter;

namespace {

// Rewinds the iterator first, so its earlier position does not matter, and leaves it at the end.
// Items are copied out through the pointer that GetItem returns.
template <class T>
std::vector<T> Collect(IConstIterator<T>& iterator)
{
    std::vector<T> items;
    for (iterator.MoveToBegin(); !iterator.IsAtEnd(); iterator.MoveNext())
        items.push_back(*iterator.GetItem());
    return items;
}

TEST(StdIterators, WalkFromBeginToEnd)
{
    const std::vector<int> numbers{3, 1, 4};
    TStdConstIterator<int, std::vector<int>> iterator(numbers);
    EXPECT_EQ(Collect<int>(iterator), numbers);
    // Collect left the iterator at the end, so this step tries to go past it.
    iterator.MoveNext();
    EXPECT_TRUE(iterator.IsAtEnd()) << "stays at the end";
    iterator.MoveToBegin();
    iterator.MoveToEnd();
    EXPECT_TRUE(iterator.IsAtEnd());

    const std::vector<int> none;
    TStdConstIterator<int, std::vector<int>> empty(none);
    empty.MoveToBegin();
    EXPECT_TRUE(empty.IsAtEnd());
}

TEST(StdIterators, ConvertersChooseWhatAnEntryShows)
{
    const std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    // For the entry {"a", 1} this converter shows "a" and CSecondAdapt shows 1.
    TStdConstIterator<std::string, std::map<std::string, int>, CFirstAdapt> keys(map);
    EXPECT_EQ(Collect<std::string>(keys), (std::vector<std::string>{"a", "b"}));
    TStdConstIterator<int, std::map<std::string, int>, CSecondAdapt> mapped(map);
    EXPECT_EQ(Collect<int>(mapped), (std::vector<int>{1, 2}));

    boost::unordered_map<int, std::string> hashed{{7, "seven"}};
    TStdIterator<std::string, boost::unordered_map<int, std::string>, CSecondAdapt> writable(hashed);
    // GetItem points into the container itself, so writing through it must change the mapped
    // string in place.
    writable.MoveToBegin();
    *writable.GetItem() = "SEVEN";
    EXPECT_EQ(hashed[7], "SEVEN");

    const std::set<std::pair<int, int>> pairs{{1, 10}, {2, 20}};
    // Delivers values through GetValue instead of pointers; from {1, 10} and {2, 20} it takes 1
    // and 2.
    TStdConstValueIterator<int, std::set<std::pair<int, int>>, TStdPairFirstValueAccess<int>> firsts(pairs);
    std::vector<int> values;
    for (firsts.MoveToBegin(); !firsts.IsAtEnd(); firsts.MoveNext())
        values.push_back(firsts.GetValue());
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
}

TEST(StdIterators, PointerElementsShownAsReferencesOrValues)
{
    double a = 1.0;
    double b = 2.0;
    std::vector<double*> pointers{&a, &b};
    TStdIterator<double, std::vector<double*>, TPointerToRefConverter<double>> refs(pointers);
    refs.MoveToBegin();
    // The result must be the address of the double itself, not that of the vector's slot holding
    // the pointer.
    EXPECT_EQ(refs.GetItem(), &a);
    TStdConstValueIterator<double, std::vector<double*>, TPointerToValueConverter<double>> values(pointers);
    values.MoveToBegin();
    values.MoveNext();
    EXPECT_EQ(values.GetValue(), 2.0);
}

TEST(StdIterators, TwoWaysIteratorWalksBackAndEndsBeforeTheFirst)
{
    std::list<int> numbers{1, 2, 3};
    std::unique_ptr<I2WaysIterator<int>> iterator =
        std::make_unique<TStd2WaysIterator<int, std::list<int>>>(numbers);
    std::vector<int> backward;
    // IsAtEnd also ends a backward walk: the step back from the first element leads to the same
    // end state as running off the back.
    for (iterator->MoveToLast(); !iterator->IsAtEnd(); iterator->MovePrevious())
        backward.push_back(*iterator->GetItem());
    EXPECT_EQ(backward, (std::vector<int>{3, 2, 1}));

    iterator->MoveToBegin();
    iterator->MovePrevious();
    EXPECT_TRUE(iterator->IsAtEnd()) << "back from the first element";
    // Another step back from there must not wrap round to the last element.
    iterator->MovePrevious();
    EXPECT_TRUE(iterator->IsAtEnd()) << "stays at the end";

    std::list<int> none;
    TStd2WaysIterator<int, std::list<int>> empty(none);
    empty.MoveToLast();
    EXPECT_TRUE(empty.IsAtEnd());
    empty.MoveToBegin();
    EXPECT_TRUE(empty.IsAtEnd());
}

} // namespace
