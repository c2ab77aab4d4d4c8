#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/SkinEngine/ParamAttributeParsers.h"

#include <gtest/gtest.h>

using Zorvik::AppEngine::ParseParamType;
using Zorvik::AppEngine::ParseResponseCurve;
using Zorvik::Containers::CNamedAttributes;

namespace {

struct Row {
    const char* what;
    const char* text; // null: the attribute is absent
    unsigned int expected;
};

CNamedAttributes AttributesWith(const char* name, const char* text)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("other", "boolean");
    if (text != nullptr)
        attributes.SetAttribute(name, text);
    return attributes;
}

} // namespace

TEST(ParamAttributeParsers, ParamType)
{
    const Row rows[] = {
        {"boolean", "boolean", 0},
        {"integer", "integer", 1},
        {"an enumeration is set up as an integer", "enumeration", 1},
        {"real is the fallback", "real", 2},
        {"missing attribute", nullptr, 2},
        {"empty text", "", 2},
        {"comparison is case-sensitive", "Boolean", 2},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ParseParamType(AttributesWith("type", row.text), "type"), row.expected) << row.what;
}

TEST(ParamAttributeParsers, ResponseCurve)
{
    const Row rows[] = {
        {"exp", "exp", 7},       {"log", "log", 5},       {"exp1", "exp1", 10},   {"log1", "log1", 2},
        {"exp2", "exp2", 11},    {"log2", "log2", 1},     {"exp3", "exp3", 12},   {"log3", "log3", 0},
        {"square is not taken for square_root", "square", 8},
        {"square_root is not taken for square", "square_root", 4},
        {"linear is the fallback", "linear", 6},
        {"missing attribute", nullptr, 6},
        {"comparison is case-sensitive", "Exp", 6},
        {"a prefix of a known text", "squ", 6},
    };
    for (const Row& row : rows) {
        const CNamedAttributes attributes = AttributesWith("knob.response_curve", row.text);
        EXPECT_EQ(ParseResponseCurve(attributes, "knob.response_curve"), row.expected) << row.what;
    }
}
