/*
 * Checks the functions that turn attribute words of a skin into numbers, using bare words or small
 * attribute sets without a skin or a window. Words must match exactly, including their case. A
 * word that is unknown or absent gives the fallback of the function asked, and that fallback
 * differs between them.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"

#include <gtest/gtest.h>

using namespace Zorvik::AppEngine;

namespace {

Zorvik::Containers::CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Zorvik::Containers::CNamedAttributes attributes;
    for (const auto& pair : pairs)
        attributes.SetAttribute(pair.first, pair.second);
    return attributes;
}

TEST(AttributeVocabularies, WordsMapExactlyAndOtherWordsGiveTheDefault)
{
    struct CCase {
        const char* word;
        int expected;
    };
    // The fallback 2 is also the value of "src_over", so a misspelt mode such as "Multiply" cannot
    // be told apart from it. A null word is accepted and gives the same.
    for (const CCase& c : {CCase{"clear", 0}, {"src_over", 2}, {"xor", 11}, {"plus", 12}, {"multiply", 14},
                           {"value", 28}, {"saturate", 2}, {"Multiply", 2}, {"", 2}})
        EXPECT_EQ(ReadBlendMode(c.word), c.expected) << c.word;
    EXPECT_EQ(ReadBlendMode(nullptr), 2);

    // Here the fallback is -1, which no cursor uses. The capital in "Ibeam" is part of the word,
    // so "ibeam" is not found.
    for (const CCase& c : {CCase{"normal", 0}, {"hand", 1}, {"size_up_right", 9}, {"Ibeam", 12}, {"open_hand", 13},
                           {"Hand", -1}, {"ibeam", -1}, {"", -1}})
        EXPECT_EQ(FindSystemCursorIndex(c.word), c.expected) << c.word;

    // "Dash" has the wrong case on purpose: it must give 0, just as the absent "origin_pen_style"
    // does.
    const auto styles = Attributes({{"pen_style", "dash_dot_dot"}, {"subdiv_pen_style", "Dash"},
                                    {"graph_style", "filled"}, {"surface_draw_style", "wireframe"},
                                    {"draw_style", "solid"}});
    EXPECT_EQ(ReadPenStyleAttribute(styles, "pen_style"), 4);
    EXPECT_EQ(ReadPenStyleAttribute(styles, "subdiv_pen_style"), 0);
    EXPECT_EQ(ReadPenStyleAttribute(styles, "origin_pen_style"), 0);
    EXPECT_EQ(ReadGraphStyleAttribute(styles, "graph_style"), 2);
    EXPECT_EQ(ReadGraphStyleAttribute(styles, "other_graph_style"), 0);
    // Takes a prefix and not a whole name: "surface_" leads to "surface_draw_style", whose
    // "wireframe" gives 1.
    EXPECT_EQ(ReadDrawStyleAttribute(styles, "surface_"), 1);
    EXPECT_EQ(ReadDrawStyleAttribute(styles, ""), 2);
    EXPECT_EQ(ReadDrawStyleAttribute(Attributes({{"draw_style", "points"}}), ""), 0);
}

TEST(AttributeVocabularies, OnlyFalseDropsAnImport)
{
    // 15 has all four import bits set. Only the exact word "false" clears one, so "0", "no" and
    // "False" leave the value at 15, while two proper ones leave just the file paths and
    // templates.
    EXPECT_EQ(ReadImportFlags(Attributes({})), 15);
    EXPECT_EQ(ReadImportFlags(Attributes({{"import_defines", "0"}, {"import_templates", "no"}})), 15);
    EXPECT_EQ(ReadImportFlags(Attributes({{"import_variables", "false"}, {"import_defines", "false"}})),
              kImportFilePaths | kImportTemplates);
    EXPECT_EQ(ReadImportFlags(Attributes({{"import_templates", "False"}})), 15);
}

} // namespace
