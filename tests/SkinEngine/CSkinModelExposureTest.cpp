/*
 * Holds names that a skin model exposes and answers whether a name is held, whether names may lie
 * under a prefix, and which names there are. Adding a dotted or indexed name also holds the
 * shorter names leading to it, and a star stands for whatever follows. Enumeration can cut a
 * prefix off or put another in its place.
 */
#include "Zorvik/SkinEngine/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using Zorvik::AppEngine::CSkinModelExposure;

TEST(CSkinModelExposure, NamesBringTheirPrefixes)
{
    CSkinModelExposure exposure;
    exposure.AddName("a.b.c");
    exposure.AddName("coll[3].value");
    exposure.AddName("x[1].y[2].z");
    exposure.AddName("gain.*");
    exposure.AddName("");
    struct Row {
        const char* name;
        bool held;
    };
    // "x[1].y[2].z" brings x, x[1] and x[1].y, but nothing longer than what was added. The star in
    // "gain.*" covers deeper names too, such as gain.meta.persistent, and case counts, so
    // Gain.default is not held.
    const Row rows[] = {
        {"a", true},          {"a.b", true},           {"a.b.c", true},          {"a.b.c.d", false},
        {"b", false},         {"coll", true},          {"coll[3]", true},        {"coll[3].value", true},
        {"x", true},          {"x[1].y", true},        {"x[1]", true},           {"gain", true},
        {"gain.default", true}, {"gain.meta.persistent", true}, {"Gain.default", false}, {"", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(exposure.HasName(row.name), row.held) << row.name;
    EXPECT_FALSE(exposure.HasName(nullptr));
    exposure.Clear();
    EXPECT_FALSE(exposure.HasName("a"));
    exposure.AddName("*");
    EXPECT_TRUE(exposure.HasName("anything.at.all"));
}

// Exposure skips every sub-name of an object when no name lies under it.
TEST(CSkinModelExposure, NamesUnderAPrefix)
{
    CSkinModelExposure exposure;
    exposure.AddName("a.b.c");
    exposure.AddName("coll[3].value");
    exposure.AddName("whole");
    // A name lies under a prefix only if a dot follows it: coll[3] has value under it, while coll
    // is followed by a bracket and gives false. A full name such as a.b.c has nothing under
    // itself.
    const std::pair<const char*, bool> rows[] = {{"a", true},     {"a.b", true},   {"a.b.c", false}, {"A", false},
                                                 {"coll", false}, {"coll[3]", true}, {"whole", false}, {"b", false}};
    for (const auto& [prefix, held] : rows)
        EXPECT_EQ(exposure.MayHoldNamesUnder(prefix), held) << prefix;
    // A star that does not follow a dot turns even the unrelated "whole" from false to true: the
    // answer may be too generous, yet it must not miss a name.
    exposure.AddName("x*");
    EXPECT_TRUE(exposure.MayHoldNamesUnder("whole"));
    exposure.Clear();
    EXPECT_FALSE(exposure.MayHoldNamesUnder("a"));
}

TEST(CSkinModelExposure, EnumerationReplacesAPrefix)
{
    CSkinModelExposure exposure;
    exposure.AddName("item.value");
    exposure.AddName("other");
    exposure.AddName("item.*");
    struct CCollect : Zorvik::AppEngine::ISkinModelExposure::IVisitor {
        bool Execute(const char* name) override
        {
            names.emplace_back(name);
            return true;
        }
        std::vector<std::string> names;
    };
    // The tests compare sorted copies, so the order of the visits is left open.
    const auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    CCollect plain;
    exposure.EnumerateNames(plain, "", nullptr);
    // The prefix "item" came with two names but is visited once.
    EXPECT_EQ(sorted(plain.names), (std::vector<std::string>{"item", "item.*", "item.value", "other"}));
    CCollect cut;
    exposure.EnumerateNames(cut, "item", nullptr);
    // The prefix goes together with its dot, so item.value becomes value; the bare "item" and
    // names outside the prefix pass unchanged.
    EXPECT_EQ(sorted(cut.names), (std::vector<std::string>{"*", "item", "other", "value"}));
    CCollect replaced;
    exposure.EnumerateNames(replaced, "item", "coll[2]");
    EXPECT_EQ(sorted(replaced.names), (std::vector<std::string>{"coll[2].*", "coll[2].value", "item", "other"}));
}
