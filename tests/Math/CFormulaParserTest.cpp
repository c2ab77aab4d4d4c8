/*
 * Feeds formula texts to the parser and compares the tree it builds, written out as one line, with
 * the expected line. Texts that must fail are listed with the counter that has to rise, lexical or
 * syntax. The tables are constant data, so the tree cases also serve as shared input when several
 * threads parse at once. Further tests cover null text, using one parser twice, silence on
 * standard error and the two limits on depth.
 */
#include "Zorvik/Math/CFormulaParser.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace Zorvik::Math {
namespace {

const char* KindName(EFormulaToken kind)
{
    // A kind without a name here prints as a question mark, so the comparison with the expected
    // tree fails and shows where it stood.
    switch (kind) {
    case EFormulaToken::Param: return "PARAM";
    case EFormulaToken::Negate: return "NEGATE";
    case EFormulaToken::String: return "STRING";
    case EFormulaToken::Or: return "OR";
    case EFormulaToken::And: return "AND";
    case EFormulaToken::Equals: return "EQUALS";
    case EFormulaToken::NotEquals: return "NOTEQUALS";
    case EFormulaToken::Lth: return "LTH";
    case EFormulaToken::LtEq: return "LTEQ";
    case EFormulaToken::Gt: return "GT";
    case EFormulaToken::GtEq: return "GTEQ";
    case EFormulaToken::Plus: return "PLUS";
    case EFormulaToken::Minus: return "MINUS";
    case EFormulaToken::Mult: return "MULT";
    case EFormulaToken::Div: return "DIV";
    case EFormulaToken::Mod: return "MOD";
    case EFormulaToken::Pow: return "POW";
    case EFormulaToken::Not: return "NOT";
    case EFormulaToken::Integer: return "INTEGER";
    case EFormulaToken::Float: return "FLOAT";
    case EFormulaToken::DateTime: return "DATETIME";
    case EFormulaToken::Boolean: return "BOOLEAN";
    case EFormulaToken::Ident: return "IDENT";
    default: return "?";
    }
}

// KIND:text(children...); the text is left out where it only repeats the kind (PARAM, NEGATE).
std::string Show(CFormulaNode node)
{
    // A null node has a printed form of its own, so a missing tree shows up as a readable
    // mismatch.
    if (node.IsNull())
        return "<null>";
    std::string shown = KindName(node.GetKind());
    const char* text = node.GetText();
    // The text is compared with the kind's name: a PARAM node whose text is PARAM prints once,
    // while a PLUS node with the text + prints as PLUS:+. A null text leaves the kind alone.
    if (text != nullptr && shown != text)
        shown += std::string(":") + text;
    // A node without children gets no parentheses, which is why the call f() is expected as plain
    // IDENT:f.
    if (node.GetChildCount() > 0) {
        shown += "(";
        // Each child is written by the same function, with one space between neighbours and none
        // before the first; the expected lines must match this to the character.
        for (int i = 0; i < node.GetChildCount(); ++i)
            shown += (i > 0 ? " " : "") + Show(node.GetChild(i));
        shown += ")";
    }
    return shown;
}

std::string Repeat(const std::string& part, int count)
{
    // A count of 0 gives an empty string, so a limit of 1 still works where a test repeats a part
    // limit - 1 times.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

struct TreeCase {
    const char* what;
    const char* text;
    // The expected result in the form that Show writes.
    const char* tree;
};

// The shape of the tree decides the value: 2^3^2 groups as (2^3)^2, which is 64 and not 512, and
// -2^2 groups as (-2)^2, which is 4. Operators with several spellings share a kind but keep their
// own text, so = gives EQUALS:= and == gives EQUALS:==.
const TreeCase treeCases[] = {
    {"^ is left-associative", "2^3^2", "POW:^(POW:^(INTEGER:2 INTEGER:3) INTEGER:2)"},
    {"unary minus binds tighter than ^", "-2^2", "POW:^(NEGATE(INTEGER:2) INTEGER:2)"},
    {"the operand of ^ may carry a sign", "2^-2", "POW:^(INTEGER:2 NEGATE(INTEGER:2))"},
    {"minus is left-associative", "a - b - c",
     "MINUS:-(MINUS:-(PARAM(IDENT:a) PARAM(IDENT:b)) PARAM(IDENT:c))"},
    {"* binds tighter than +", "1 + 2 * 3", "PLUS:+(INTEGER:1 MULT:*(INTEGER:2 INTEGER:3))"},
    {"/ and % share a level, left to right", "8 % 5 / 2", "DIV:/(MOD:%(INTEGER:8 INTEGER:5) INTEGER:2)"},
    {"comparisons are left-associative", "a < b < c",
     "LTH:<(LTH:<(PARAM(IDENT:a) PARAM(IDENT:b)) PARAM(IDENT:c))"},
    {"relations bind tighter than equality", "a <= b == c >= d",
     "EQUALS:==(LTEQ:<=(PARAM(IDENT:a) PARAM(IDENT:b)) GTEQ:>=(PARAM(IDENT:c) PARAM(IDENT:d)))"},
    {"! binds tighter than ==", "!a == b", "EQUALS:==(NOT:!(PARAM(IDENT:a)) PARAM(IDENT:b))"},
    {"not binds tighter than and", "not a and b", "AND:and(NOT:not(PARAM(IDENT:a)) PARAM(IDENT:b))"},
    {"&& binds tighter than ||", "a || b && c", "OR:||(PARAM(IDENT:a) AND:&&(PARAM(IDENT:b) PARAM(IDENT:c)))"},
    {"keyword operators keep their text", "a or b > 1",
     "OR:or(PARAM(IDENT:a) GT:>(PARAM(IDENT:b) INTEGER:1))"},
    {"= is equality", "1 = 1", "EQUALS:=(INTEGER:1 INTEGER:1)"},
    {"<> is inequality", "a <> b", "NOTEQUALS:<>(PARAM(IDENT:a) PARAM(IDENT:b))"},
    {"!= is inequality", "a!=b", "NOTEQUALS:!=(PARAM(IDENT:a) PARAM(IDENT:b))"},
    {"parentheses leave no node", "((a))", "PARAM(IDENT:a)"},
    {"a sign over a parenthesized sign", "-(-1)", "NEGATE(NEGATE(INTEGER:1))"},
    {"not before a parenthesis is the keyword", "not(a)", "NOT:not(PARAM(IDENT:a))"},
    {"a dotted name is one call name", "a.b(1)", "IDENT:a.b(INTEGER:1)"},
    {"a call without arguments has no children", "f()", "IDENT:f"},
    {"arguments in order", "max(1, 2 + x, 3)", "IDENT:max(INTEGER:1 PLUS:+(INTEGER:2 PARAM(IDENT:x)) INTEGER:3)"},
    {"whitespace before the parenthesis of a call", "sin (x)", "IDENT:sin(PARAM(IDENT:x))"},
    {"a keyword prefix of an identifier", "order", "PARAM(IDENT:order)"},
    {"and inside an identifier", "android", "PARAM(IDENT:android)"},
    {"not inside an identifier", "nothing", "PARAM(IDENT:nothing)"},
    {"keywords are lower case only", "True", "PARAM(IDENT:True)"},
    {"a digit continues a keyword into an identifier", "true2", "PARAM(IDENT:true2)"},
    {"a full stop continues a keyword into an identifier", "false.x", "PARAM(IDENT:false.x)"},
    {"pi is an identifier", "pi", "PARAM(IDENT:pi)"},
    {"dotted object id", "dsp.gain_2", "PARAM(IDENT:dsp.gain_2)"},
    {"a dollar may begin an identifier", "$tmp", "PARAM(IDENT:$tmp)"},
    {"true alone", "true", "BOOLEAN:true"},
    {"false alone", "false", "BOOLEAN:false"},
    {"float", "1.5", "FLOAT:1.5"},
    {"float without integer part", ".5", "FLOAT:.5"},
    {"a string keeps its quotes and escapes", "'it\\'s\\u00e9\\n'", "STRING:'it\\'s\\u00e9\\n'"},
    {"bytes from 128 up inside a string", "'\xc3\xa9'", "STRING:'\xc3\xa9'"},
    {"a date keeps its signs and may span lines", "#2020-01-01\n#", "DATETIME:#2020-01-01\n#"},
    {"tab, line breaks and form feed are whitespace", "\ta\r\n+\fb ", "PLUS:+(PARAM(IDENT:a) PARAM(IDENT:b))"},
};

TEST(CFormulaParserTest, BuildsTheTreeOfEachText)
{
    for (const TreeCase& c : treeCases) {
        // Adds the case's description to the failure messages from this round of the loop.
        SCOPED_TRACE(c.what);
        CFormulaParser parser;
        EXPECT_TRUE(parser.Parse(c.text));
        // Both counters are checked besides the result, so a text that parses only after an error
        // was skipped does not pass.
        EXPECT_EQ(parser.GetLexicalErrorCount(), 0u);
        EXPECT_EQ(parser.GetSyntaxErrorCount(), 0u);
        EXPECT_EQ(Show(parser.GetTree()), c.tree);
    }
}

// Names the counter that must rise for a text; the other one is not looked at.
enum class EError { Syntax, Lexical };

struct ErrorCase {
    const char* what;
    const char* text;
    EError error;
};

// A number followed directly by a name, as in 2x or 1e3, belongs to the syntax errors: the
// characters can be read, but two operands stand side by side. The lexical cases hold characters
// or unfinished tokens that cannot be read at all.
const ErrorCase errorCases[] = {
    {"a unary operand is a primary: no double minus", "--1", EError::Syntax},
    {"no double minus with a space", "- -1", EError::Syntax},
    {"no double !", "!!a", EError::Syntax},
    {"no double not", "not not a", EError::Syntax},
    {"no minus under not", "not -x", EError::Syntax},
    {"two identifiers", "x y", EError::Syntax},
    {"an identifier then a number", "x 2", EError::Syntax},
    {"input left over", "1 2", EError::Syntax},
    {"unclosed parenthesis", "(1 + 2", EError::Syntax},
    {"missing right operand", "1 +", EError::Syntax},
    {"empty text", "", EError::Syntax},
    {"spaces only", "   ", EError::Syntax},
    {"no implicit multiplication with a name", "2x", EError::Syntax},
    {"no implicit multiplication with a parenthesis", "2(3)", EError::Syntax},
    {"no exponent part", "1e3", EError::Syntax},
    {"empty argument", "f(1,)", EError::Syntax},
    {"stray closing parenthesis", "a)", EError::Syntax},
    {"a character that begins no token", "1 + 2 ?", EError::Lexical},
    {"a single bar", "a | b", EError::Lexical},
    {"a single ampersand", "a & b", EError::Lexical},
    {"digits and a full stop are a float without fraction", "5.", EError::Lexical},
    {"a full stop before a letter", "5.x", EError::Lexical},
    {"unterminated string", "'abc", EError::Lexical},
    {"a control byte inside a string", "'a\tb'", EError::Lexical},
    {"unterminated date", "#2020", EError::Lexical},
    {"vertical tab is not whitespace", "a\v+ b", EError::Lexical},
    {"a byte from 128 up outside a string", "a + \xc3\xa9", EError::Lexical},
};

TEST(CFormulaParserTest, CountsErrorsAndFailsOnThem)
{
    for (const ErrorCase& c : errorCases) {
        SCOPED_TRACE(c.what);
        CFormulaParser parser;
        EXPECT_FALSE(parser.Parse(c.text));
        // Only the expected counter is read, because one text can raise both: once the bar in a |
        // b is skipped, a b is left, which is a syntax error too.
        const unsigned count =
            c.error == EError::Syntax ? parser.GetSyntaxErrorCount() : parser.GetLexicalErrorCount();
        // Any count above zero will do, so the test does not depend on how many errors one mistake
        // sets off.
        EXPECT_GT(count, 0u);
    }
}

TEST(CFormulaParserTest, LexerSkipsWhatItCannotReadAndParsesTheRest)
{
    CFormulaParser parser;
    EXPECT_FALSE(parser.Parse("1 + 2 ?"));
    // Parse failed although the grammar was satisfied: a lexical error alone is enough. The tree
    // of the readable part can still be fetched after such a failure.
    EXPECT_EQ(parser.GetSyntaxErrorCount(), 0u);
    EXPECT_EQ(Show(parser.GetTree()), "PLUS:+(INTEGER:1 INTEGER:2)");
}

TEST(CFormulaParserTest, WritesNothingToStandardError)
{
    // The capture lasts until GetCapturedStderr is called below, which ends it and returns the
    // text. Parsers are made and destroyed inside the loop, so output from either end of their
    // life would be caught as well.
    testing::internal::CaptureStderr();
    for (const char* text : {"--1", "(1 + 2", "", "1 2", "a | b", "'abc", "5.", "f(1,)", "a ? b"}) {
        CFormulaParser parser;
        parser.Parse(text);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(CFormulaParserTest, NullTextParsesToNothing)
{
    CFormulaParser parser;
    EXPECT_FALSE(parser.Parse(nullptr));
    EXPECT_TRUE(parser.GetTree().IsNull());
    // Null text fails without counting an error, unlike the empty text, which counts as a syntax
    // error.
    EXPECT_EQ(parser.GetSyntaxErrorCount(), 0u);
}

TEST(CFormulaParserTest, ParsingAgainReplacesTheTree)
{
    CFormulaParser parser;
    EXPECT_FALSE(parser.Parse("1 +"));
    EXPECT_TRUE(parser.Parse("a"));
    // The failed parse before raised this counter, so the second call must start it from zero
    // again instead of adding to it.
    EXPECT_EQ(parser.GetSyntaxErrorCount(), 0u);
    EXPECT_EQ(Show(parser.GetTree()), "PARAM(IDENT:a)");
}

TEST(CFormulaParserTest, RefusesNestingTooDeepForTheStack)
{
    // Each repeated part is a sign and a parenthesis, and the pair counts as one level: exactly
    // limit pairs pass and one more is refused.
    const int limit = CFormulaParser::kMaxNesting;
    CFormulaParser parser;
    EXPECT_TRUE(parser.Parse((Repeat("-(", limit) + "1" + Repeat(")", limit)).c_str()));

    EXPECT_FALSE(parser.Parse((Repeat("-(", limit + 1) + "1" + Repeat(")", limit + 1)).c_str()));
    EXPECT_GT(parser.GetSyntaxErrorCount(), 0u);
    // A depth that could exhaust the stack must come back as an ordinary syntax error, which means
    // it is refused before the parser recurses that far.
    EXPECT_FALSE(parser.Parse((Repeat("-(", 20000) + "1" + Repeat(")", 20000)).c_str()));
    EXPECT_GT(parser.GetSyntaxErrorCount(), 0u);

    // Parentheses inside strings and dates are not nesting.
    EXPECT_TRUE(parser.Parse(("'" + Repeat("(", 20000) + "'").c_str()));
    EXPECT_TRUE(parser.Parse(("#" + Repeat("(", 20000) + "#").c_str()));
    // The escaped quote does not end the string. A depth check that stopped there would take the
    // 20000 parentheses for nesting and refuse a valid text.
    EXPECT_TRUE(parser.Parse(("'\\'" + Repeat("(", 20000) + "'").c_str()));

    // A string the lexer gives up on (a tab, an unknown escape) leaves its parentheses to the
    // parser.
    for (const char* start : {"'a\tb", "'\\x"}) {
        EXPECT_FALSE(parser.Parse((start + Repeat("(", 20000) + "'").c_str())) << start;
        // Parse would return false for the lexical error alone; the syntax count shows that the
        // depth was refused too.
        EXPECT_GT(parser.GetSyntaxErrorCount(), 0u) << start;
    }
}

TEST(CFormulaParserTest, RefusesOperatorChainsTooDeepToBuild)
{
    // This limit is separate from the one on nesting, since a chain of operators has no
    // parentheses to count. For example, 1+1+1 has three terms and becomes a PLUS over a PLUS over
    // a number, three levels.
    const int limit = CFormulaParser::kMaxTreeDepth;
    CFormulaParser parser;
    // A chain of n terms is a left-nested tree n levels deep.
    EXPECT_TRUE(parser.Parse(("1" + Repeat("+1", limit - 1)).c_str()));
    // One term more than the chain above, limit + 1 in all, so this pins the exact edge.
    EXPECT_FALSE(parser.Parse(("1" + Repeat("+1", limit)).c_str()));
    EXPECT_GT(parser.GetSyntaxErrorCount(), 0u);
    EXPECT_FALSE(parser.Parse(("1" + Repeat("*1", 100000)).c_str()));
}

TEST(CFormulaParserTest, ParsesOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 2;
    // Holds each thread until all have arrived, so that the parsing really overlaps.
    std::latch start(kThreads);
    // One slot for each thread, made before they start: a thread writes only its own, so no lock
    // is needed and the vector never moves its elements.
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number t is copied because the loop goes on changing it; the rest is taken by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < 3; ++round) {
                for (const TreeCase& c : treeCases) {
                    // Every text gets a parser of its own, so whatever the threads could still
                    // disturb is state shared between parsers.
                    CFormulaParser parser;
                    if (!parser.Parse(c.text) || Show(parser.GetTree()) != c.tree)
                        failures[t] = c.text;
                }
                CFormulaParser parser;
                // The failing path runs side by side with the good one too, as errors are counted
                // along a different way through the parser.
                if (parser.Parse("--1") || parser.GetSyntaxErrorCount() == 0)
                    failures[t] = "--1";
            }
        });
    }
    // The slots may be read only after every thread has been joined.
    for (std::thread& thread : threads)
        thread.join();
    // An empty slot means that the thread saw no mismatch; otherwise it holds the last text that
    // went wrong.
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
}

} // namespace
} // namespace Zorvik::Math
