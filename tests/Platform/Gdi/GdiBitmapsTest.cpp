/*
 * Checks bitmaps through the handles and the raw row memory behind them: which sizes can be made,
 * what GetObject reports, and where drawn pixels end up. MakeDib builds most of the bitmaps, and a
 * test then selects one into a memory context, draws, and compares the bytes with values worked
 * out by hand. Selection matters throughout, because a selected bitmap cannot be deleted and some
 * depths receive their pixels on leaving the context. Rows may also be shared, in which case they
 * outlive the bitmap they came from.
 */
#include "Platform/Gdi/CBitmapRows.h"
#include "Platform/Gdi/Gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace PlatformTests {
namespace {

using namespace Platform;

// A negative height asks for top-down rows, a positive one for bottom-up. Every depth gets the
// same table of 256 greys, so in an 8-bit bitmap the index equals the grey level. The caller owns
// the returned handle, which is null when the bitmap cannot be made.
HBITMAP MakeDib(int width, int height, int bitsPerPixel, void** bits = nullptr)
{
    // The header is followed by room for the whole colour table, and the vector's zero fill leaves
    // the header fields not set below at zero.
    std::vector<std::uint8_t> block(sizeof(BITMAPINFO) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    for (int i = 0; i < 256; ++i)
        info->bmiColors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    return CreateDIBSection(nullptr, info, DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(GdiBitmapTest, SizesOutsideTheRangeOrTooLargeGiveNoBitmap)
{
    struct {
        int width, height, bitsPerPixel;
        bool made;
        const char* what;
    } cases[] = {
        {0, 10, 32, false, "no width"},
        {10, 0, 32, false, "no height"},
        {32768, 1, 32, false, "past the largest side"},
        {32767, 32767, 32, false, "rows too large to hold"},
        {-5, 10, 32, false, "negative width"},
        {10, 10, 7, false, "unsupported depth"},
        {32767, 1, 32, true, "the largest side"},
    };
    for (const auto& c : cases) {
        HBITMAP bitmap = MakeDib(c.width, -c.height, c.bitsPerPixel);
        EXPECT_EQ(bitmap != nullptr, c.made) << c.what;
        DeleteObject(bitmap);
    }
}

TEST(GdiBitmapTest, ObjectDescribesSizeDepthRowOrderAndBits)
{
    void* bits = nullptr;
    HBITMAP topDown = MakeDib(10, -3, 24, &bits);
    DIBSECTION section;
    ASSERT_EQ(GetObject(topDown, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 10);
    EXPECT_EQ(section.dsBm.bmHeight, 3);
    // Ten 24-bit pixels take 30 bytes, rounded up to a multiple of four.
    EXPECT_EQ(section.dsBm.bmWidthBytes, 32);
    EXPECT_EQ(section.dsBm.bmBits, bits);
    // The sign of biHeight tells the row order, while bmHeight above is the plain number of rows.
    EXPECT_EQ(section.dsBmih.biHeight, -3);
    HBITMAP bottomUp = MakeDib(10, 3, 24);
    ASSERT_EQ(GetObject(bottomUp, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBmih.biHeight, 3);

    HBITMAP device = CreateCompatibleBitmap(nullptr, 4, 5);
    BITMAP plain;
    ASSERT_EQ(GetObject(device, sizeof plain, &plain), static_cast<int>(sizeof plain));
    EXPECT_EQ(plain.bmBitsPixel, 32);
    // A device bitmap has no rows that a caller may address, unlike the sections above.
    EXPECT_EQ(plain.bmBits, nullptr);
    for (HBITMAP b : {topDown, bottomUp, device})
        EXPECT_TRUE(DeleteObject(b));
    EXPECT_FALSE(DeleteObject(topDown)) << "a stale handle";
    EXPECT_EQ(GetObject(topDown, sizeof plain, &plain), 0);
}

TEST(GdiBitmapTest, SelectedBitmapIsNotDeletedAndStaysInOneContext)
{
    HBITMAP bitmap = MakeDib(4, -4, 32);
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    // SelectObject hands back the object it replaces. Keep it: putting it back is what frees the
    // bitmap for deletion below.
    HGDIOBJ stock = SelectObject(first, bitmap);
    EXPECT_NE(stock, nullptr);
    EXPECT_EQ(GetCurrentObject(first, OBJ_BITMAP), bitmap);
    // A null result means the selection was refused, since the first context still holds the
    // bitmap.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(first, stock), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(first);
    DeleteDC(second);
}

// Drawing into bitmaps without a cairo format goes through a 32-bit picture that is written
// back into the rows when the bitmap leaves its context.
TEST(GdiBitmapTest, PixelsReachTheRowsOfEveryDepth)
{
    // At 16 bits each channel keeps its top five bits: 255, 128 and 7 become 31, 16 and 0, the
    // word is 0x7E00, stored low byte first, and reading shifts them back to 248, 128 and 0.
    struct {
        int bitsPerPixel;
        COLORREF written;
        COLORREF read;
        std::vector<std::uint8_t> bytes; // of pixel (1, 1), in the bottom-up row order
    } cases[] = {
        {32, RGB(10, 20, 30), RGB(10, 20, 30), {30, 20, 10, 255}},
        {24, RGB(10, 20, 30), RGB(10, 20, 30), {30, 20, 10}},
        {16, RGB(255, 128, 7), RGB(248, 128, 0), {0x00, 0x7E}},
        {8, RGB(90, 90, 90), RGB(90, 90, 90), {90}},
    };
    for (const auto& c : cases) {
        void* bits = nullptr;
        HBITMAP bitmap = MakeDib(3, 3, c.bitsPerPixel, &bits);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SetPixel(dc, 1, 1, c.written);
        // Leaving and entering the context again makes GetPixel read what was stored in the rows,
        // not the picture that was drawn into.
        SelectObject(dc, old);
        SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 1, 1), c.read) << c.bitsPerPixel;
        SelectObject(dc, old);
        // Rows are padded to four bytes: at 24 bits, (72 + 31) / 32 * 4 is 12 bytes for 9 bytes of
        // pixels.
        int stride = ((3 * c.bitsPerPixel + 31) / 32) * 4;
        const auto* row = static_cast<const std::uint8_t*>(bits) + stride; // row 1 of 3 either way
        std::vector<std::uint8_t> bytes(row + c.bitsPerPixel / 8, row + 2 * (c.bitsPerPixel / 8));
        EXPECT_EQ(bytes, c.bytes) << c.bitsPerPixel;
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

// A large DIB's rows may be those of one of its size deleted before: it still starts clear.
TEST(GdiBitmapTest, ABitmapMadeAfterAnotherOfItsSizeWasDeletedStartsClear)
{
    constexpr int kWidth = 400, kHeight = 300;
    constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight * 4;
    for (int round = 0; round < 2; ++round) {
        void* bits = nullptr;
        HBITMAP bitmap = MakeDib(kWidth, -kHeight, 32, &bits);
        ASSERT_NE(bitmap, nullptr);
        const auto* bytes = static_cast<const std::uint8_t*>(bits);
        EXPECT_TRUE(std::all_of(bytes, bytes + kBytes, [](std::uint8_t byte) { return byte == 0; })) << "round " << round;
        // Dirties the rows before they are given up, so that the second round would notice reused
        // memory that was not cleared.
        std::memset(bits, 0xFF, kBytes);
        DeleteObject(bitmap);
    }
}

// A picture kept apart from its bitmap holds the bitmap's own rows: they outlive the bitmap, and
// a bitmap made over them draws into the same pixels.
TEST(GdiBitmapTest, RowsSharedByBitmapsAreOneBlockThatLastsWhileAnyHoldsIt)
{
    void* bits = nullptr;
    HBITMAP first = MakeDib(3, -2, 32, &bits);
    std::shared_ptr<CBitmapRows> rows = ShareBitmapRows(first);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetData(), bits);
    EXPECT_EQ(rows->GetBytes(), 24u);
    // Word 5 is pixel (2, 1), as 1 * 3 + 2 = 5; the bitmap made over these rows later has to show
    // it.
    static_cast<std::uint32_t*>(bits)[5] = 0xFF102030u;
    EXPECT_TRUE(DeleteObject(first));

    HBITMAP second = CreateDIBSectionOverRows(3, 2, rows);
    ASSERT_NE(second, nullptr);
    DIBSECTION section;
    ASSERT_EQ(GetObject(second, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmBits, rows->GetData());
    EXPECT_EQ(section.dsBmih.biHeight, -2);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, second);
    EXPECT_EQ(GetPixel(dc, 2, 1), 0x302010u) << "the first bitmap's pixel, in COLORREF order";
    SetPixel(dc, 0, 0, 0x0000FFu);
    // COLORREF keeps red in its lowest byte and the pixel word in bits 16 to 23, so 0x0000FF is
    // stored as 0xFF0000. The top byte is left out of the comparison.
    EXPECT_EQ(static_cast<const std::uint32_t*>(rows->GetData())[0] & 0xFFFFFFu, 0xFF0000u);
    // The context goes first because a selected bitmap is not deleted, and a later check needs
    // this handle to be dead.
    DeleteDC(dc);
    DeleteObject(second);

    // Other bitmaps share nothing; rows go only over a bitmap of their size.
    for (HBITMAP other : {MakeDib(3, 2, 32), MakeDib(4, -2, 8), CreateCompatibleBitmap(nullptr, 3, 2)}) {
        EXPECT_EQ(ShareBitmapRows(other), nullptr);
        DeleteObject(other);
    }
    EXPECT_EQ(ShareBitmapRows(nullptr), nullptr);
    EXPECT_EQ(ShareBitmapRows(second), nullptr) << "deleted";
    EXPECT_EQ(CreateDIBSectionOverRows(3, 3, rows), nullptr);
    EXPECT_EQ(CreateDIBSectionOverRows(4, 2, rows), nullptr);
    EXPECT_EQ(CreateDIBSectionOverRows(0, 2, rows), nullptr);
    EXPECT_EQ(CreateDIBSectionOverRows(3, 2, nullptr), nullptr);
}

TEST(GdiBitmapTest, MonochromeRowsUseTheLowestBitForTheLeftmostPixel)
{
    void* bits = nullptr;
    // Ten 1-bit pixels need two bytes, padded to a row of four. Pixel (9, 1) is therefore in byte
    // 4 + 1, at bit 1, which is 0x02.
    HBITMAP bitmap = MakeDib(10, -2, 1, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(255, 255, 255));
    SetPixel(dc, 9, 1, RGB(200, 200, 200));
    // The rows are read while the bitmap is still selected, so at this depth drawing must reach
    // them at once.
    const auto* rows = static_cast<const std::uint8_t*>(bits);
    EXPECT_EQ(rows[0], 0x01);
    EXPECT_EQ(rows[4 + 1], 0x02);
    // The light grey became a set bit, which reads as full white and not as entry 1 of MakeDib's
    // grey table.
    EXPECT_EQ(GetPixel(dc, 9, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace
} // namespace PlatformTests
