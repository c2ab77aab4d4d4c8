/*
 * Checks how raw values become what the actions use: a double turns into an int index, with -1 for
 * none, and a root path attribute turns into a list of cleaned folder paths.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/System/RootPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Zorvik::AppEngine::GUIActions;

// A parameter read as an index is truncated toward zero; a value that has no int is no index.
TEST(GUIActionValues, IndexesAreTruncatedAndValuesWithoutAnIntAreNone)
{
    // The rows stand on both sides of the int range: 2147483647.9 still truncates to the largest
    // int, while 2147483648.0 is one past it and gives -1.
    struct Row {
        double value;
        int index;
    } rows[] = {
        {1.7, 1},
        {-0.5, 0},
        {-1.9, -1},
        {2147483647.9, 2147483647},
        {-2147483648.9, -2147483647 - 1},
        {2147483648.0, -1},
        {1e300, -1},
        {-1e300, -1},
        {std::numeric_limits<double>::quiet_NaN(), -1},
        {std::numeric_limits<double>::infinity(), -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ToIndex(row.value), row.index) << row.value;
    EXPECT_EQ(ReadIndex(nullptr), -1);
}

TEST(GUIActionValues, TheRootPathAttributeIsNormalisedAndSplit)
{
    Zorvik::Containers::CNamedAttributes attributes;
    Zorvik::System::CRootPathList roots;
    ReadRootPathAttribute(attributes, roots);
    EXPECT_TRUE(roots.IsEmpty());
    // Backslashes become slashes, trailing slashes go and the empty entry between the semicolons
    // is dropped, so two roots remain.
    attributes.SetAttribute("root_path", "D:\\a\\;;/c/");
    ReadRootPathAttribute(attributes, roots);
    ASSERT_EQ(roots.GetCount(), 2);
    EXPECT_STREQ(roots.GetValueAt(0), "D:/a");
    EXPECT_STREQ(roots.GetValueAt(1), "/c");
}

} // namespace
