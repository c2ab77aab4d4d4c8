#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/SkinEngine/CStringLength.h"

#include <gtest/gtest.h>

TEST(CStringLength, FollowsTheText)
{
    Zorvik::DataModel::Objects::CCaptureString text("abc");
    const Zorvik::AppEngine::CStringLength length(&text);
    EXPECT_EQ(length.GetLength(), 3);
    text.SetValue("\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(length.GetLength(), 5) << "bytes, not characters";
    EXPECT_EQ(Zorvik::AppEngine::CStringLength(nullptr).GetLength(), 0);
}
