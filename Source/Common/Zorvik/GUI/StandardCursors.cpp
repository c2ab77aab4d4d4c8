#include "Zorvik/GUI/StandardCursors.h"

#include "Platform/Gdi/Cursors.h"

#include <array>

namespace Zorvik::GUI {

namespace {

constexpr Platform::WORD standardCursorIds[] = {
    Platform::IDC_ARROW,    Platform::IDC_HAND,     Platform::IDC_CROSS,    Platform::IDC_WAIT,   Platform::IDC_UPARROW,
    Platform::IDC_SIZEALL,  Platform::IDC_SIZEWE,   Platform::IDC_SIZENS,   Platform::IDC_SIZENWSE,
    Platform::IDC_SIZENESW, Platform::IDC_NO,       Platform::IDC_APPSTARTING, Platform::IDC_IBEAM,
};
constexpr int openHandIndex = 13;

// The open hand: "X" black, "o" white, blanks transparent; placed at (8, 8) of a 32 x 32 cursor
// so that its middle is the hot spot (15, 15).
constexpr const char* openHandPicture[] = {
    "      XX        ",
    "  XX XooXXX     ",
    " XooXXooXooX    ",
    " XooXXooXooX X  ",
    "  XooXooXooXXoX ",
    "  XooXooXooXooX ",
    "XX XoooooooXooX ",
    "XooXooooooooooX ",
    "XoooXoooooooooX ",
    " XooooooooooooX ",
    "  XoooooooooooX ",
    "  XooooooooooX  ",
    "   XoooooooooX  ",
    "    XoooooooX   ",
    "     XooooooX   ",
    "     XooooooX   ",
};
constexpr int openHandSide = 32;
constexpr int openHandOffset = 8;
constexpr int openHandHotSpot = 15;
constexpr int openHandRowBytes = openHandSide / 8;
// Hot spot, info header, two palette entries, colour rows, mask rows.
constexpr int openHandResourceSize = 4 + 40 + 8 + 2 * openHandSide * openHandRowBytes;

constexpr char OpenHandPixel(int x, int y)
{
    int px = x - openHandOffset;
    int py = y - openHandOffset;
    return px >= 0 && px < 16 && py >= 0 && py < 16 ? openHandPicture[py][px] : ' ';
}

// The picture as a 1-bit cursor resource, rows from the bottom up.
constexpr std::array<Platform::BYTE, openHandResourceSize> MakeOpenHandResource()
{
    std::array<Platform::BYTE, openHandResourceSize> bytes{};
    auto put32 = [&bytes](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<Platform::BYTE>(value >> (8 * i));
    };
    bytes[0] = openHandHotSpot;
    bytes[2] = openHandHotSpot;
    put32(4, 40);
    put32(8, openHandSide);
    put32(12, 2 * openHandSide);
    bytes[16] = 1;
    bytes[18] = 1;
    put32(48, 0xFFFFFF); // palette: black, white
    int colorAt = 52;
    int maskAt = colorAt + openHandSide * openHandRowBytes;
    for (int row = 0; row < openHandSide; ++row) {
        int y = openHandSide - 1 - row;
        for (int x = 0; x < openHandSide; ++x) {
            auto bit = static_cast<Platform::BYTE>(0x80 >> (x % 8));
            int at = row * openHandRowBytes + x / 8;
            if (OpenHandPixel(x, y) == 'o')
                bytes[colorAt + at] |= bit;
            if (OpenHandPixel(x, y) == ' ')
                bytes[maskAt + at] |= bit;
        }
    }
    return bytes;
}

constexpr std::array<Platform::BYTE, openHandResourceSize> openHandResource = MakeOpenHandResource();

} // namespace

Platform::HCURSOR GetStandardCursor(int index)
{
    if (index >= 0 && index < openHandIndex)
        return Platform::LoadCursor(nullptr, standardCursorIds[index]);
    if (index != openHandIndex)
        return nullptr;
    // Made from memory: no temporary file is written.
    static const Platform::HCURSOR openHand =
        Platform::CreateCursorFromResource(openHandResource.data(), openHandResource.size());
    return openHand;
}

} // namespace Zorvik::GUI
