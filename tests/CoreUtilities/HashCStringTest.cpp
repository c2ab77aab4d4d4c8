/*
 * Pins the text hashes to fixed values and checks the maps that use them as key hashes. The hash
 * has several entry points (C string, string view, string, CCharString), which must agree, or a
 * key stored through one would not be found through another. The raw-pointer map is also tested
 * for key ownership.
 */
#include "Zorvik/CoreUtilities/CCharStringHash.h"
#include "Zorvik/CoreUtilities/HashCString.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

using namespace Zorvik::CoreUtilities;

TEST(HashCString, IsSixtyFourBitFnv1a)
{
    struct Case {
        const char* text;
        std::uint64_t hash;
    } const cases[] = {
        {"", 0xcbf29ce484222325ULL},
        {"a", 0xaf63dc4c8601ec8cULL},
        {"foobar", 0x85944171f73967e8ULL},
        {"\xff", 0xaf64724c8602eb6eULL}, // bytes count as unsigned
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashText(c.text), c.hash) << '"' << c.text << '"';
        // The cast cuts the expected value to the width of size_t, so the check also suits
        // platforms where that is below 64 bits.
        EXPECT_EQ(HashCString()(c.text), std::size_t(c.hash));
        // Keys stored through one form are looked up through the other.
        EXPECT_EQ(HashText(std::string_view(c.text)), c.hash) << '"' << c.text << '"';
        EXPECT_EQ(TextKeyHash()(std::string_view(c.text)), TextKeyHash()(std::string(c.text)));
    }
    EXPECT_EQ(HashText(nullptr), HashText(""));
}

TEST(CCharEquals, ComparesBytesAndNulls)
{
    CCharEquals equals;
    char copy[] = "Key";
    EXPECT_TRUE(equals("Key", copy));
    EXPECT_FALSE(equals("Key", "key")) << "letter case matters";
    EXPECT_FALSE(equals("Key", nullptr));
    EXPECT_TRUE(equals(nullptr, nullptr));
}

TEST(StringKeyedMap, FindsByContentAndFreesKeyCopies)
{
    TStringKeyedMap<int> map;
    for (const char* name : {"one", "two", "three"}) {
        // The map's keys are bare pointers to new[] copies, which the clear and destroy helpers
        // release; "three" takes 6 bytes with its terminator.
        char* key = new char[std::strlen(name) + 1];
        std::strcpy(key, name);
        map.emplace(key, int(std::strlen(name)));
    }
    // The probe has the same letters at another address, so a hit proves comparison by content.
    char probe[] = "three";
    ASSERT_NE(map.find(probe), map.end());
    EXPECT_EQ(map.find(probe)->second, 5);
    ClearStringKeyedMap(map);
    EXPECT_TRUE(map.empty());
    map.emplace(new char[1]{}, 0);
    DestroyStringKeyedMap(map);
    EXPECT_EQ(map.size(), 0u);
}

TEST(CCharStringHash, KeysCCharStringMapsLikeThePlainTextHash)
{
    using Zorvik::Core::CCharString;
    EXPECT_EQ(CCharStringHash()(CCharString()), std::size_t(HashText("")));
    EXPECT_EQ(CCharStringHash()(CCharString("Gain")), HashCString()("Gain"));

    boost::unordered_map<CCharString, int, CCharStringHash, CCharStringEquals> map;
    map.emplace(CCharString("Gain"), 1);
    EXPECT_EQ(map.count(CCharString("Gain")), 1u);
    EXPECT_EQ(map.count(CCharString("gain")), 0u);
}
