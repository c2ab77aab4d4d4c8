/*
 * Checks which system cursor a CCursor holds and when that cursor is destroyed. Standard cursors
 * are fetched by index and shared, so every holder of an index sees the same handle, and dropping
 * a holder leaves it alive. Cursors loaded from a file are used to compare a holder that destroys
 * its cursor with one that doesn't. Whether a handle is still alive is found out by asking the
 * system for its icon information.
 */
#include "CurFile.h"
#include "TempFolder.h"
#include "Platform/Gdi/Cursors.h"
#include "Platform/Gdi/Gdi.h"
#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/StandardCursors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

namespace Zorvik::GUI::Tests {
namespace {

// GetIconInfo fails for a destroyed cursor. On success it hands out a colour bitmap that belongs
// to the caller and has to be deleted.
bool CursorStillExists(Platform::HCURSOR cursor)
{
    Platform::ICONINFO info;
    if (!Platform::GetIconInfo(cursor, &info))
        return false;
    Platform::DeleteObject(info.hbmColor);
    return true;
}

TEST(StandardCursorTest, IndicesNameTheSystemCursors)
{
    std::unique_ptr<CCursor> first(CCursor::CreateStandard(12));
    std::unique_ptr<CCursor> second(CCursor::CreateStandard(12));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSystemObject(), Platform::LoadCursor(nullptr, Platform::IDC_IBEAM));
    EXPECT_EQ(second->GetSystemObject(), first->GetSystemObject());
    EXPECT_STREQ(Platform::GetSystemCursorName(GetStandardCursor(0)), "default");
    EXPECT_STREQ(Platform::GetSystemCursorName(GetStandardCursor(1)), "pointer");
    EXPECT_STREQ(Platform::GetSystemCursorName(GetStandardCursor(11)), "progress");
    // Index 13 is the last one in use, so -1 and 14 lie just outside the range at either end.
    for (int index : {-1, 14, 1000})
        EXPECT_EQ(CCursor::CreateStandard(index), nullptr) << index;
}

TEST(StandardCursorTest, TheOpenHandIsMadeOnceWithItsHotSpot)
{
    Platform::HCURSOR fromOtherThread = nullptr;
    // Both threads may ask for the cursor at the same moment, and still have to get one handle.
    // The result is read only after the join.
    std::thread other([&fromOtherThread] { fromOtherThread = GetStandardCursor(13); });
    Platform::HCURSOR hand = GetStandardCursor(13);
    other.join();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(fromOtherThread, hand);
    std::unique_ptr<CCursor> cursor(CCursor::CreateStandard(13));
    EXPECT_EQ(cursor->GetSystemObject(), hand);

    Platform::ICONINFO info;
    ASSERT_TRUE(Platform::GetIconInfo(hand, &info));
    EXPECT_EQ(info.xHotspot, 15u);
    EXPECT_EQ(info.yHotspot, 15u);
    Platform::DIBSECTION section;
    Platform::GetObject(info.hbmColor, sizeof section, &section);
    EXPECT_EQ(section.dsBm.bmWidth, 32);
    EXPECT_EQ(section.dsBm.bmHeight, 32);
    // Rows are 32 pixels of 4 bytes, top row first: (8, 14) lies at 4 * (32 * 14 + 8) = 1824. The
    // bits belong to the bitmap, so the lambda is of use only until DeleteObject below.
    auto pixel = [&section](int x, int y) {
        std::uint32_t word;
        std::memcpy(&word, static_cast<const std::uint8_t*>(section.dsBm.bmBits) + 4 * (32 * y + x), 4);
        return word;
    };
    EXPECT_EQ(pixel(15, 15), 0xFFFFFFFFu) << "the palm";
    EXPECT_EQ(pixel(8, 14), 0xFF000000u) << "the outline";
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(31, 31), 0u);
    Platform::DeleteObject(info.hbmColor);
    cursor.reset();
    EXPECT_TRUE(CursorStillExists(hand)) << "the open hand lives as long as the process";
}

// Clones and shares both outlast the object they came from. Attaching null to the clone empties it
// alone, and sharing an empty cursor gives an empty object, not a null pointer.
TEST(CursorTest, SharesAndClonesHoldTheSameCursor)
{
    Platform::HCURSOR arrow = GetStandardCursor(0);
    auto* first = new CCursor(arrow);
    std::unique_ptr<CCursor> clone(first->Clone());
    std::unique_ptr<CCursor> share(first->Share());
    delete first;
    EXPECT_EQ(clone->GetSystemObject(), arrow);
    EXPECT_EQ(share->GetSystemObject(), arrow);
    clone->Attach(nullptr);
    EXPECT_EQ(clone->GetSystemObject(), nullptr);
    EXPECT_EQ(share->GetSystemObject(), arrow);
    std::unique_ptr<CCursor> emptyShare(clone->Share());
    EXPECT_EQ(emptyShare->GetSystemObject(), nullptr);
}

TEST(CursorTest, OnlyCursorsMadeToBeDestroyedGoWithTheirLastHolder)
{
    Zorvik::Tests::TempFolder folder;
    std::string path = folder.WriteFile("one.cur", Zorvik::Tests::MakeCurFile(1, 1, 1, {0x80, 0, 0, 0}, {0, 0, 0, 0},
                                                                                {0, 0xFFFFFF}, 0, 0));
    // Loaded twice to get two handles, one for each kind of holder.
    Platform::HCURSOR kept = Platform::LoadCursorFromFile(path.c_str());
    Platform::HCURSOR destroyed = Platform::LoadCursorFromFile(path.c_str());
    ASSERT_NE(kept, nullptr);
    delete new CCursor(kept);
    EXPECT_TRUE(CursorStillExists(kept));
    auto* holder = new CCursor(destroyed, true);
    std::unique_ptr<CCursor> share(holder->Share());
    delete holder;
    EXPECT_TRUE(CursorStillExists(destroyed));
    // The last holder goes here, and the cursor goes with it.
    share.reset();
    EXPECT_FALSE(CursorStillExists(destroyed));
    // No holder was told to destroy this one, so the test does.
    Platform::DestroyCursor(kept);
}

} // namespace
} // namespace Zorvik::GUI::Tests
