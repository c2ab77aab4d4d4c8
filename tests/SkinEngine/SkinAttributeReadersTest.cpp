#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorvik;
using AppEngine::ReadColorAttribute;
using Graphics::CRGBColor;

namespace {

Containers::CNamedAttributes One(const char* value)
{
    Containers::CNamedAttributes attributes;
    if (value != nullptr)
        attributes.SetAttribute("v", value);
    return attributes;
}

} // namespace

TEST(SkinAttributeReaders, EqualityIsExact)
{
    EXPECT_TRUE(AppEngine::IsAttributeEqual(One("true"), "v", "true"));
    EXPECT_FALSE(AppEngine::IsAttributeEqual(One("True"), "v", "true"));
    EXPECT_FALSE(AppEngine::IsAttributeEqual(One(" true"), "v", "true"));
    EXPECT_FALSE(AppEngine::IsAttributeEqual(One(nullptr), "v", "true"));
}

TEST(SkinAttributeReaders, NumbersReadAsFarAsTheyGo)
{
    struct Row {
        const char* value;
        int asInt;
        double asDouble;
    };
    const Row rows[] = {
        {"-7", -7, -7.0}, {"7.9", 7, 7.9}, {"12px", 12, 12.0}, {"0x10", 0, 16.0}, {" 3.5", 3, 3.5},
        {"", 99, 99.0},   {"abc", 99, 99.0}, {nullptr, 99, 99.0},
    };
    for (const Row& row : rows) {
        const auto attributes = One(row.value);
        EXPECT_EQ(AppEngine::ReadIntAttribute(attributes, "v", 99), row.asInt) << (row.value ? row.value : "(missing)");
        EXPECT_EQ(AppEngine::ReadDoubleAttribute(attributes, "v", 99.0), row.asDouble) << (row.value ? row.value : "(missing)");
    }
    EXPECT_EQ(AppEngine::ReadFloatAttribute(One(nullptr), "v", 0.1f), 0.1f) << "a default comes back unchanged";
    EXPECT_EQ(AppEngine::ReadFloatAttribute(One("0.5"), "v", 0.1f), 0.5f);
}

TEST(SkinAttributeReaders, Colors)
{
    const CRGBColor fallback(1, 2, 3);
    struct Row {
        const char* value;
        CRGBColor expected;
    };
    const Row rows[] = {
        {"#FFFFFF", CRGBColor(255, 255, 255)}, {"#80FF8000", CRGBColor(0xFF, 0x80, 0x00)},
        {"#F80", CRGBColor(0x00, 0x0F, 0x80)}, {"#", CRGBColor(0, 0, 0)},
        {"FFFFFF", fallback},                  {nullptr, fallback},
        {"#1FFFFFFFF", CRGBColor(255, 255, 255)}, // beyond 32 bits: saturated
    };
    for (const Row& row : rows) {
        CRGBColor color;
        EXPECT_EQ(ReadColorAttribute(color, One(row.value), "v", fallback), row.expected) << (row.value ? row.value : "(missing)");
        EXPECT_EQ(color, row.expected);
    }
}

// The form every colour reader and the parser's warning go by: what is drawn as written, what
// loses its alpha, what reads as some other colour, and what is no colour at all.
TEST(SkinAttributeReaders, ColourForms)
{
    using AppEngine::EColorForm;
    struct Row {
        const char* value;
        EColorForm form;
    };
    const Row rows[] = {
        {"#E0E0F0", EColorForm::kAsWritten},    {"#e0e0f0", EColorForm::kAsWritten},
        {"#FF102030", EColorForm::kAsWritten},  {"#ff102030", EColorForm::kAsWritten},
        {"#80FF0000", EColorForm::kAlphaDropped}, {"#00102030", EColorForm::kAlphaDropped},
        {"#E0E0G0", EColorForm::kOther},        {"#F80", EColorForm::kOther},
        {"#", EColorForm::kOther},              {"#1FFFFFFFF", EColorForm::kOther},
        {" #E0E0F0", EColorForm::kOther},       {"#E0E0F0 ", EColorForm::kOther},
        {"E0E0F0", EColorForm::kNone},          {nullptr, EColorForm::kNone},
    };
    for (const Row& row : rows) {
        const CRGBColor fallback(1, 2, 3);
        CRGBColor read = fallback;
        EXPECT_EQ(AppEngine::ReadColorValue(row.value, read), row.form) << (row.value ? row.value : "(missing)");
        CRGBColor attribute;
        ReadColorAttribute(attribute, One(row.value), "v", fallback);
        EXPECT_EQ(attribute, read) << (row.value ? row.value : "(missing)") << ": the reader reads by the rule";
    }
    CRGBColor opaque;
    EXPECT_EQ(AppEngine::ReadColorValue("#80FF0000", opaque), EColorForm::kAlphaDropped);
    EXPECT_EQ(opaque, CRGBColor(0xFF, 0, 0));
}

TEST(SkinAttributeReaders, PathsJoinTheBaseWhenRelative)
{
    struct Row {
        const char* value;
        const char* base;
        const char* expected;
    };
    const Row rows[] = {
        {"../common/a.xml", "/skins", "/common/a.xml"},
        {"..\\common\\a.xml", "/skins/", "/common/a.xml"},
        {"/x.xml", "/skins", "/x.xml"},
        {"a/./b.xml", "", "a/b.xml"},
        {nullptr, "/skins", nullptr},
    };
    for (const Row& row : rows) {
        std::unique_ptr<char[]> path(AppEngine::ReadPathAttribute(One(row.value), "v", row.base));
        if (row.expected == nullptr)
            EXPECT_EQ(path, nullptr);
        else
            EXPECT_STREQ(path.get(), row.expected) << row.value;
    }
}

TEST(SkinAttributeReaders, PrefixedCopy)
{
    Containers::CNamedAttributes source;
    source.SetAttribute("plugin_path", "p");
    source.SetAttribute("path", "q");
    source.SetAttribute("my_plugin_path", "r");
    Containers::CNamedAttributes target;
    target.SetAttribute("path", "old");
    AppEngine::CopyPrefixedAttributes(source, target, "plugin_");
    EXPECT_EQ(target.GetCount(), 1);
    EXPECT_STREQ(target.GetAttribute("path"), "p");
    Containers::CNamedAttributes all;
    AppEngine::CopyPrefixedAttributes(source, all, "");
    EXPECT_EQ(all.GetCount(), 3);
}
