/*
 * Builds formulas from text and compares what they evaluate to, bit for bit, with known numbers or
 * with direct calls to the function library. Plain builders accept only pi, library functions and
 * the variables they were given, and return null for anything else. Parametrized builders turn
 * unknown names into parameters, which are listed through iterators and set by name before the
 * formula is evaluated again. The last tests push the parser's depth limits, guard against
 * exponential build time and build on two threads at once.
 */
#include "Zorvik/Math/FormulaBuilders.h"

#include "Zorvik/Math/CBinaryFunctionFormulaBuilder.h"
#include "Zorvik/Math/CFormulaParser.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Math/TFunction.h"

#include "Math/DoubleMatch.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <latch>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Zorvik::Math {
namespace {

using Testing::SameDouble;
namespace L = FunctionsLibrary;

// Takes ownership of the iterator and deletes it on return. Collecting into a set makes the
// comparisons independent of the order in which names are listed, but it also hides a name listed
// twice.
std::set<std::string> Names(Containers::IConstValueIterator<const char*>* iterator)
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> owned(iterator);
    std::set<std::string> names;
    for (owned->MoveToBegin(); !owned->IsAtEnd(); owned->MoveNext())
        names.insert(owned->GetValue());
    return names;
}

struct ConstantCase {
    const char* what;
    const char* text;
    double value;
};

// Several rows fix choices on which formula languages differ. In "-2^2" the sign is applied first,
// so the result is (-2)^2 = 4 and not -4, and "2^3^2" is (2^3)^2 = 64 where right association
// would give 512. Comparisons and logic yield 1 or 0, which lets them be added like numbers. An
// integer too long for 64 bits is read as a double.
const ConstantCase constantCases[] = {
    {"pi is the double nearest to it", "2*pi", 6.283185307179586},
    {"* before +", "1 + 2 * 3", 7},
    {"the sign binds tighter than ^", "-2^2", 4},
    {"^ is left-associative", "2^3^2", 64},
    {"negative exponent", "2^-2", 0.25},
    {"modulo", "10 % 4", 2},
    {"difference is left-associative, first operand first", "1 - 2 - 3", -4},
    {"division is left-associative", "8 / 2 / 2", 2},
    {"max", "max(3, 4)", 4},
    {"min", "min(3, 4)", 3},
    {"booleans are 1 and 0", "true + true + false", 2},
    {"a float", "3.0", 3},
    {"a float without integer part", ".25", 0.25},
    {"an integer past 64 bits", "100000000000000000000", 1e20},
    {"negation of a negation", "-(-1)", 1},
    {"not of 0", "!0", 1},
    {"not of a non-zero value", "not 2", 0},
    {"lower than", "1 < 2", 1},
    {"lower than or equal", "2 <= 1", 0},
    {"greater than", "2 > 1", 1},
    {"greater than or equal", "1 >= 1", 1},
    {"equality in its short form", "1 = 1", 1},
    {"inequality", "1 <> 1", 0},
    {"and", "1 > 0 && 0", 0},
    {"or", "0 or 1", 1},
    {"exp", "exp(0)", 1},
    {"natural log", "log(exp(2))", 2},
    {"sqrt", "sqrt(16)", 4},
    {"abs", "abs(-3)", 3},
    {"floor", "floor(2.7)", 2},
    {"ceil", "ceil(2.1)", 3},
    {"cos, cosh", "cos(0) + cosh(0)", 2},
    {"sin, sinh, tan, tanh", "sin(0) + sinh(0) + tan(0) + tanh(0)", 0},
    {"round", "round(2.4)", 2},
};

TEST(FormulaBuildersTest, ConstantFormulasEvaluate)
{
    for (const ConstantCase& c : constantCases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<IConstant> constant(BuildConstantFormula(c.text));
        // Stops the test at the first formula that does not build, because the next line
        // dereferences the pointer.
        ASSERT_NE(constant, nullptr);
        EXPECT_TRUE(SameDouble(constant->GetValue(), c.value));
    }
}

struct FailureCase {
    const char* what;
    const char* text;
};

// These texts must give null rather than a partial result: "1 | 2" may not quietly evaluate to 1.
// A name with the wrong case or a library function with the wrong number of arguments is simply
// unknown here, since without parameters there is nothing else it could stand for.
const FailureCase constantFailures[] = {
    {"no variables", "x"},
    {"min takes two arguments", "min(3)"},
    {"max takes two arguments", "max(1, 2, 3)"},
    {"no function takes three arguments", "if(1, 2, 3)"},
    {"a call without arguments", "f()"},
    {"an unknown function", "sec(1)"},
    {"two arguments to a one-argument function", "sin(1, 2)"},
    {"names are case-sensitive: functions", "Sin(0)"},
    {"names are case-sensitive: pi", "PI"},
    {"names are case-sensitive: min and max", "Max(1, 2)"},
    {"a string", "'a'"},
    {"a string deep inside", "1 + abs(-'a')"},
    {"a date", "#2020-01-01#"},
    {"a float without fraction leaves nothing to parse", "3."},
    {"a syntax error", "--1"},
    {"an empty text", ""},
    {"a single bar drops the rest of the text", "1 | 2"},
    {"a character that begins no token", "1 + 2 ?"},
};

TEST(FormulaBuildersTest, ConstantFormulasFail)
{
    // A null text is refused like a malformed one. It stands outside the loop because the trace
    // table holds real strings.
    EXPECT_EQ(BuildConstantFormula(nullptr), nullptr);
    for (const FailureCase& c : constantFailures) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildConstantFormula(c.text), nullptr);
    }
}

TEST(FormulaBuildersTest, NumbersReadAFullStopWhateverTheThreadLocale)
{
    // This locale writes the decimal separator as a comma. Number parsing that followed it would
    // stop reading "2.5" after the 2.
    const locale_t comma = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (comma == static_cast<locale_t>(0))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    // Changes the locale of the calling thread only, so the rest of the process keeps its own.
    const locale_t previous = uselocale(comma);
    std::unique_ptr<IConstant> constant(BuildConstantFormula("2.5 * 2"));
    // The previous locale is restored before the new one is freed, because freeing a locale still
    // in use is undefined. Both happen ahead of the assertions, so that a failure cannot leave the
    // thread in the wrong locale.
    uselocale(previous);
    freelocale(comma);
    ASSERT_NE(constant, nullptr);
    EXPECT_TRUE(SameDouble(constant->GetValue(), 5));
}

TEST(FormulaBuildersTest, FunctionFormulasTakeTheirVariable)
{
    std::unique_ptr<IFunction> squaredSine(BuildFunctionFormula("sin(x)^2", "x"));
    ASSERT_NE(squaredSine, nullptr);
    // The expected value comes from the same library functions, which makes a bit-exact match
    // possible for an irrational result.
    EXPECT_TRUE(SameDouble(squaredSine->Evaluate(0.7), L::Power(L::Sin(0.7), 2)));

    // The variable is known only by the name passed in, so x means nothing to a builder told about
    // t.
    EXPECT_EQ(BuildFunctionFormula("sin(x)^2", "t"), nullptr);
    std::unique_ptr<IFunction> inT(BuildFunctionFormula("sin(t)^2", "t"));
    ASSERT_NE(inT, nullptr);
    EXPECT_TRUE(SameDouble(inT->Evaluate(0.7), L::Power(L::Sin(0.7), 2)));

    // The argument of a call is computed first, then the function applied to it.
    std::unique_ptr<IFunction> root(BuildFunctionFormula("sqrt(x - 1)", "x"));
    ASSERT_NE(root, nullptr);
    // The root of 5 - 1 is 2. Applying the function before the subtraction would give about 1.236.
    EXPECT_TRUE(SameDouble(root->Evaluate(5), 2));

    std::unique_ptr<IFunction> line(BuildFunctionFormula("-2*x + 1 > 0", "x"));
    ASSERT_NE(line, nullptr);
    // At 0.25 the left side is 0.5, so the comparison yields 1; at 1 it is -1 and yields 0.
    // Evaluating one object twice shows that the variable is read anew on each call.
    EXPECT_TRUE(SameDouble(line->Evaluate(0.25), 1));
    EXPECT_TRUE(SameDouble(line->Evaluate(1), 0));

    // "pi" is looked at before the variable's name.
    std::unique_ptr<IFunction> pi(BuildFunctionFormula("pi", "pi"));
    ASSERT_NE(pi, nullptr);
    EXPECT_TRUE(SameDouble(pi->Evaluate(5), std::numbers::pi));
}

TEST(FormulaBuildersTest, BinaryFunctionFormulasTakeBothVariables)
{
    std::unique_ptr<IBinaryFunction> difference(CBinaryFunctionFormulaBuilder("x", "y").Build("x - y"));
    ASSERT_NE(difference, nullptr);
    // Subtraction reveals swapped arguments, which a sum or product would hide.
    EXPECT_TRUE(SameDouble(difference->Evaluate(5, 3), 2));
    // With both variables named x, y is unknown, and this builder has no parameters to turn it
    // into.
    EXPECT_EQ(CBinaryFunctionFormulaBuilder("x", "x").Build("x*y"), nullptr);

    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> product(
        BuildParametrizedBinaryFunctionFormula("-(u*v)", "u", "v"));
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(SameDouble(product->GetFunction()->Evaluate(3, 4), -12));
    EXPECT_TRUE(Names(product->BuildParameterNamesIterator()).empty());

    // With both names the same, the first wins and y is a parameter.
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> sameNames(
        BuildParametrizedBinaryFunctionFormula("x*y", "x", "x"));
    ASSERT_NE(sameNames, nullptr);
    EXPECT_EQ(Names(sameNames->BuildParameterNamesIterator()), std::set<std::string>{"y"});
    // An unset numeric parameter is 0, so the product is 3 * 0.
    EXPECT_TRUE(SameDouble(sameNames->GetFunction()->Evaluate(3, 4), 0));
    EXPECT_TRUE(sameNames->SetParameter("y", 2));
    // The result 3 * 2 = 6 shows that x took the first argument; the second would have given 8.
    EXPECT_TRUE(SameDouble(sameNames->GetFunction()->Evaluate(3, 4), 6));
}

TEST(FormulaBuildersTest, NumericParametersAreSetByName)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> formula(BuildParametrizedConstantFormula("gain * 2 + gain"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->BuildParameterNamesIterator()), std::set<std::string>{"gain"});
    EXPECT_TRUE(SameDouble(formula->GetFunction()->GetValue(), 0));

    EXPECT_TRUE(formula->SetParameter("gain", 1.5));
    // One call reaches both occurrences of the name: 1.5 * 2 + 1.5 = 4.5.
    EXPECT_TRUE(SameDouble(formula->GetFunction()->GetValue(), 4.5));
    EXPECT_FALSE(formula->SetParameter("Gain", 1));
    EXPECT_FALSE(formula->SetParameter(nullptr, 1));
    // The two refused calls must leave the earlier value in place.
    EXPECT_TRUE(SameDouble(formula->GetFunction()->GetValue(), 4.5));
}

TEST(FormulaBuildersTest, PiAndLibraryNamesAreNeverParameters)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> pi(BuildParametrizedConstantFormula("pi"));
    ASSERT_NE(pi, nullptr);
    EXPECT_TRUE(SameDouble(pi->GetFunction()->GetValue(), std::numbers::pi));
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(pi->BuildParameterNamesIterator());
    // With no names to list, the iterator has to be at its end both when new and after being moved
    // to the beginning.
    EXPECT_TRUE(names->IsAtEnd());
    names->MoveToBegin();
    EXPECT_TRUE(names->IsAtEnd());

    // A library name with another argument count is a parameter; one name may stand in
    // several maps.
    std::unique_ptr<TIParametrizedFunction<IFunction>> mixed(
        BuildParametrizedFunctionFormula("max(x) + sin(x, 2) + sin(x) + a + a(x)", "x"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(Names(mixed->BuildParameterNamesIterator()), std::set<std::string>{"a"});
    // Only the one-argument max becomes a function parameter, since the library's max takes two.
    // In the same way sin(x, 2) becomes a two-argument parameter while sin(x) stays the library
    // function, and a is listed both as a number and as a function.
    EXPECT_EQ(Names(mixed->BuildFunctionParameterNamesIterator()), (std::set<std::string>{"max", "a"}));
    EXPECT_EQ(Names(mixed->BuildBinaryFunctionParameterNamesIterator()), std::set<std::string>{"sin"});
}

TEST(FormulaBuildersTest, FunctionParametersEvaluateAClone)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
        BuildParametrizedFunctionFormula("shape(x) * 0.5 + shape(2)", "x"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->BuildFunctionParameterNamesIterator()), std::set<std::string>{"shape"});
    // An unset function parameter is the identity.
    EXPECT_TRUE(SameDouble(formula->GetFunction()->Evaluate(0.8), 2.4));

    // The caller keeps its function: the formula must not depend on it afterwards.
    auto* square = TFunction<&L::Square>::GetInstance()->Clone();
    EXPECT_TRUE(formula->SetFunctionParameter("shape", square));
    delete square;
    // The square gives 0.64 * 0.5 + 4 although the caller has already deleted its object, so the
    // formula must be using a clone.
    EXPECT_TRUE(SameDouble(formula->GetFunction()->Evaluate(0.8), 0.64 * 0.5 + 4));

    // Setting again replaces the clone that every occurrence shares.
    auto* negate = TFunction<&L::Negate>::GetInstance()->Clone();
    EXPECT_TRUE(formula->SetFunctionParameter("shape", negate));
    delete negate;
    EXPECT_TRUE(SameDouble(formula->GetFunction()->Evaluate(0.8), -0.4 - 2));

    EXPECT_FALSE(formula->SetFunctionParameter("Shape", TFunction<&L::Abs>::GetInstance()));
    EXPECT_FALSE(formula->SetFunctionParameter(nullptr, TFunction<&L::Abs>::GetInstance()));
    EXPECT_FALSE(formula->SetFunctionParameter("shape", nullptr));
    // The name exists only as a one-argument parameter, so the setter for two-argument functions
    // does not find it.
    EXPECT_FALSE(formula->SetBinaryFunctionParameter("shape", TBinaryFunction<&L::Max>::GetInstance()));
    // None of the refused calls may disturb the negation set before: -0.8 * 0.5 - 2.
    EXPECT_TRUE(SameDouble(formula->GetFunction()->Evaluate(0.8), -0.4 - 2));
}

TEST(FormulaBuildersTest, BinaryFunctionParametersEvaluateAClone)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> formula(BuildParametrizedFunctionFormula("blend(x, 1)", "x"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->BuildBinaryFunctionParameterNamesIterator()), std::set<std::string>{"blend"});
    // An unset two-argument function parameter is the average.
    EXPECT_TRUE(SameDouble(formula->GetFunction()->Evaluate(0), 0.5));

    auto* difference = TBinaryFunction<&L::Difference>::GetInstance()->Clone();
    EXPECT_TRUE(formula->SetBinaryFunctionParameter("blend", difference));
    delete difference;
    EXPECT_TRUE(SameDouble(formula->GetFunction()->Evaluate(0), -1));
}

TEST(FormulaBuildersTest, ParametrizedFormulasFail)
{
    EXPECT_EQ(BuildParametrizedConstantFormula(nullptr), nullptr);
    // Parameters widen which names are accepted, not the grammar. Strings, dates, calls with no or
    // three arguments and two names without an operator between them still fail in all three
    // builders.
    for (const char* text : {"gain + 'a'", "#2020# * gain", "f()", "g(1, 2, 3)", "gain gain", "gain |"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(BuildParametrizedConstantFormula(text), nullptr);
        EXPECT_EQ(BuildParametrizedFunctionFormula(text, "x"), nullptr);
        EXPECT_EQ(BuildParametrizedBinaryFunctionFormula(text, "x", "y"), nullptr);
    }
}

TEST(FormulaBuildersTest, FailingLibraryCallsAreNotRetriedAsParameters)
{
    // Each level would double the work if a failed library call were built again as a
    // function parameter: 2^150 builds never finish.
    std::string text = "'s'";
    // The innermost string can never be built, so the failure travels up through all 150 calls.
    // Alternating sin and max covers library calls with one argument and with two.
    for (int i = 0; i < 150; ++i)
        text = (i % 2 == 0 ? "sin(" : "max(1, ") + text + ")";
    EXPECT_EQ(BuildParametrizedFunctionFormula(text.c_str(), "x"), nullptr);
}

TEST(FormulaBuildersTest, TheDeepestFormulasTheParserTakesBuildAndEvaluate)
{
    std::string chain = "1";
    // Starting at 1 leaves exactly kMaxTreeDepth ones in the text, so the sum equals the limit.
    // Each further "+1" puts one more level on top of the left-associative tree.
    for (int i = 1; i < CFormulaParser::kMaxTreeDepth; ++i)
        chain += "+1";
    std::unique_ptr<IConstant> sum(BuildConstantFormula(chain.c_str()));
    ASSERT_NE(sum, nullptr);
    EXPECT_TRUE(SameDouble(sum->GetValue(), CFormulaParser::kMaxTreeDepth));

    std::string nested = "x";
    for (int i = 0; i < CFormulaParser::kMaxNesting; ++i)
        nested = "-(" + nested + ")";
    std::unique_ptr<IFunction> negations(BuildFunctionFormula(nested.c_str(), "x"));
    ASSERT_NE(negations, nullptr);
    // An even number of negations cancels out, so the expected sign follows from the limit and the
    // test stays valid if that changes.
    EXPECT_TRUE(SameDouble(negations->Evaluate(3), CFormulaParser::kMaxNesting % 2 == 0 ? 3 : -3));
}

TEST(FormulaBuildersTest, BuildsOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 2;
    // Holds each thread until both have arrived, so that their first builds are likely to overlap.
    std::latch start(kThreads);
    // Each thread increments only its own element, and the counts are read after the joins, so no
    // lock is needed.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop changes t while the threads are running.
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < 5; ++round) {
                std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
                    BuildParametrizedFunctionFormula("gain * max(sin(x)^2, 0.5) + shape(x)", "x"));
                // With gain 2 and x = 0 the result is 2 * max(0, 0.5) + 0 = 1, where the unset
                // shape acts as the identity.
                if (formula == nullptr || !formula->SetParameter("gain", 2) ||
                    !SameDouble(formula->GetFunction()->Evaluate(0), 1))
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int failure : failures)
        EXPECT_EQ(failure, 0);
}

} // namespace
} // namespace Zorvik::Math
