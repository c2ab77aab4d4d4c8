/*
 * Reduces a sequence of numbers to one, by extreme, mean or a test of neighbouring order, and
 * looks these functions up by name. Each of them rewinds the caller's iterator and then moves it,
 * so calls can follow one another on the same iterator, but none may run in the middle of another
 * walk over it. The extremes share one folding loop and the order tests share one pairwise loop,
 * each given its comparison as a lambda.
 */
#include "Zorvik/DataModel/Objects/MuxFunctions.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"

namespace Zorvik::DataModel::Objects {

namespace {

// Folds the values from the first with pick(held, next); 0 without values.
template <class F>
double FoldMuxValues(CMuxValues& values, F pick)
{
    values.MoveToBegin();
    if (values.IsAtEnd())
        return 0.0;
    double held = values.GetItem()->GetValue();
    for (values.MoveNext(); !values.IsAtEnd(); values.MoveNext())
        held = pick(held, values.GetItem()->GetValue());
    return held;
}

// 1 when inOrder(value, next) holds for every neighbouring pair.
template <class F>
double AllInOrder(CMuxValues& values, F inOrder)
{
    values.MoveToBegin();
    // Without a pair to break the order the test holds, so an empty sequence gives 1 here, not the
    // 0 of the fold.
    if (values.IsAtEnd())
        return 1.0;
    double previous = values.GetItem()->GetValue();
    for (values.MoveNext(); !values.IsAtEnd(); values.MoveNext()) {
        const double next = values.GetItem()->GetValue();
        // The first failing pair decides: for 1, 3, 2 with "less than", 1 and 3 pass, 3 and 2
        // fail, and the result is 0.
        if (!inOrder(previous, next))
            return 0.0;
        previous = next;
    }
    return 1.0;
}

struct MuxByName {
    const char* name;
    MuxFunction function;
};

const MuxByName MuxNames[] = {
    {"max", &MuxMax},          {"min", &MuxMin},
    {"mean", &MuxMean},        {"-max", &MuxNegMax},
    {"-min", &MuxNegMin},      {"-mean", &MuxNegMean},
    {"<", &MuxAllIncreasing},  {"<=", &MuxAllNonDecreasing},
    {">", &MuxAllDecreasing},  {">=", &MuxAllNonIncreasing},
    {"=", &MuxAllEqual},
};

} // namespace

double MuxMax(CMuxValues& values)
{
    // Comparisons with NaN are false, so a NaN in first place is held to the end, while a later
    // one is passed over.
    return FoldMuxValues(values, [](double held, double next) { return next > held ? next : held; });
}

double MuxMin(CMuxValues& values)
{
    return FoldMuxValues(values, [](double held, double next) { return next < held ? next : held; });
}

double MuxMean(CMuxValues& values)
{
    int count = 0;
    double sum = 0.0;
    for (values.MoveToBegin(); !values.IsAtEnd(); values.MoveNext()) {
        sum += values.GetItem()->GetValue();
        ++count;
    }
    // The count guards the division when there are no values.
    return count > 0 ? sum / count : 0.0;
}

// The result is negated, not the values: 2 and 5 give -5, not -2.
double MuxNegMax(CMuxValues& values) { return -MuxMax(values); }
double MuxNegMin(CMuxValues& values) { return -MuxMin(values); }
double MuxNegMean(CMuxValues& values) { return -MuxMean(values); }

double MuxAllIncreasing(CMuxValues& values)
{
    // Equal neighbours fail here, and so does a NaN on either side.
    return AllInOrder(values, [](double a, double b) { return a < b; });
}

double MuxAllNonDecreasing(CMuxValues& values)
{
    return AllInOrder(values, [](double a, double b) { return a <= b; });
}

double MuxAllDecreasing(CMuxValues& values)
{
    return AllInOrder(values, [](double a, double b) { return a > b; });
}

double MuxAllNonIncreasing(CMuxValues& values)
{
    return AllInOrder(values, [](double a, double b) { return a >= b; });
}

double MuxAllEqual(CMuxValues& values)
{
    // Neither below nor above the next: a NaN neighbour passes.
    return AllInOrder(values, [](double a, double b) { return !(a < b) && !(a > b); });
}

MuxFunction GetMuxFunction(const char* name)
{
    for (const MuxByName& entry : MuxNames) {
        if (name != nullptr && CoreUtilities::StrEqual(name, entry.name))
            return entry.function;
    }
    return &MuxMean;
}

} // namespace Zorvik::DataModel::Objects
