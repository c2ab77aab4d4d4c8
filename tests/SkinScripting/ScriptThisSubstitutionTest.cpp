/*
 * Runs SubstituteThis over a table of snippets and compares each result with the text expected
 * once an object's id stands in for the word.
 */
#include "Zorvik/AppEngineAngelScript/ScriptThisSubstitution.h"

#include <gtest/gtest.h>

using Zorvik::AppEngineAngelScript::SubstituteThis;

namespace {

struct CSubstitutionCase {
    const char* code;
    const char* substitution;
    const char* expected;
};

// A match needs a non-identifier character or an end of the text on both sides: "this.this" gives
// "gain.gain", while "thisthis" stays. String literals are not spared.
const CSubstitutionCase kCases[] = {
    {"this.value = 1;", "gain", "gain.value = 1;"},
    {"x = this;", "gain", "x = gain;"},
    {"thisValue = 1;", "gain", "thisValue = 1;"},
    {"_this = 1;", "gain", "_this = 1;"},
    {"this2 = 1;", "gain", "this2 = 1;"},
    {"athis = 1;", "gain", "athis = 1;"},
    {"this.this", "gain", "gain.gain"},
    {"thisthis", "gain", "thisthis"},
    {"print(\"this\");", "gain", "print(\"gain\");"},
    {"this", "eq.low", "eq.low"},
    {"this.value = 1;", "", "this.value = 1;"},
    {"this.value = 1;", nullptr, "this.value = 1;"},
    {"", "gain", ""},
};

TEST(ScriptThisSubstitution, ReplacesOnlyTheWordThis)
{
    for (const CSubstitutionCase& test : kCases)
        EXPECT_EQ(SubstituteThis(test.code, test.substitution), test.expected) << test.code;
}

} // namespace
