/*
 * Checks how a dropped file list becomes a single UTF-8 path. A test builds a byte block, either
 * from a URI list or by hand with wide characters, puts it on the clipboard under the file-drop
 * format and reads the first path back. Damaged blocks go the same way and must give no path.
 */
#include "Platform/DragDrop/DropFiles.h"
#include "Zorvik/GUI/DroppedFiles.h"
#include "Zorvik/System/CClipboard.h"
#include "Zorvik/Win32/ClipboardFormatNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Zorvik::System::CClipboard;

// The first dropped path of a block put on the clipboard as a file list; "(none)" when there
// is none to read.
std::string DroppedPath(const std::vector<std::uint8_t>& block)
{
    CClipboard clipboard;
    // An empty block stores nothing, so the clipboard has to be emptied for that case to mean "no
    // file list".
    clipboard.Clear();
    if (!block.empty())
        clipboard.SetData(block.data(), int(block.size()), Zorvik::Win32::GetFileDropClipboardFormatName());
    // Availability only tells that a list is present: a damaged block counts as available and
    // fails later, when its path is read.
    EXPECT_EQ(Zorvik::Win32::IsFileDropAvailable(clipboard), !block.empty());
    char* path = nullptr;
    if (!Zorvik::Win32::GetDroppedFilePath(clipboard, path))
        return path == nullptr ? "(none)" : "(path set on failure)";
    std::string text(path);
    // The reader hands over an array, which the caller frees after copying it.
    delete[] path;
    return text;
}

std::vector<std::uint8_t> UriList(const char* text)
{
    return Platform::BuildDropFilesFromUriList(text, std::strlen(text));
}

TEST(DroppedFilesTest, UriListsGiveTheirFirstLocalFile)
{
    // The first usable line wins. Comments, other schemes and other hosts are skipped, and
    // "localhost" counts as local. In the third list a bad escape, a zero byte and a cut escape
    // each rule out their line, so "/short" is left, with a single slash and a bare line feed.
    struct {
        const char* list;
        const char* path;
    } cases[] = {
        {"file:///tmp/a%20b/%C3%A9.txt\r\n", "/tmp/a b/\xC3\xA9.txt"},
        {"# comment\r\nhttp://example.org/x\r\nfile://otherhost/y\r\nfile://localhost/z\r\n", "/z"},
        {"file:///bad%G1\nfile:///zero%00byte\nfile:///cut%2\nfile:/short\n", "/short"},
        {"FILE:///upper", "/upper"},
        {"http://example.org/only\r\n", "(none)"},
        {"", "(none)"},
    };
    for (auto& c : cases)
        EXPECT_EQ(DroppedPath(UriList(c.list)), c.path) << c.list;
}

// Copies the characters right behind the header and adds no terminator, so callers include the
// zeros they want. The offset can be set to a false value without moving the characters.
std::vector<std::uint8_t> WideBlock(const std::u16string& paths, std::uint32_t offset = sizeof(Platform::DROPFILES))
{
    Platform::DROPFILES header{};
    header.pFiles = offset;
    header.fWide = 1;
    std::vector<std::uint8_t> block(sizeof header + paths.size() * 2);
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, paths.data(), paths.size() * 2);
    return block;
}

TEST(DroppedFilesTest, WidePathsBecomeUtf8)
{
    // The length 22 is needed because the text contains zeros, at which a plain literal would end.
    // The musical note takes two UTF-16 units and becomes four UTF-8 bytes; the second path is
    // ignored.
    EXPECT_EQ(DroppedPath(WideBlock(std::u16string(u"/tmp/\u00e9\U0001F3B5.wav\0/second\0\0", 22))),
              "/tmp/\xC3\xA9\xF0\x9F\x8E\xB5.wav");
}

// A block from another program is read only within its size.
TEST(DroppedFilesTest, BlocksThatDoNotHoldTheirPathAreRefused)
{
    std::vector<std::uint8_t> narrow = UriList("file:///tmp/x");
    std::vector<std::uint8_t> unterminated = narrow;
    unterminated.resize(unterminated.size() - 3);
    std::vector<std::uint8_t> offsetPastEnd = narrow;
    // The first byte belongs to the header's offset to the paths: 0xFF points past the end of this
    // short block, and 4 points back into the header.
    offsetPastEnd[0] = 0xFF;
    std::vector<std::uint8_t> offsetInHeader = narrow;
    offsetInHeader[0] = 4;
    // The ten-byte block is shorter than the header. Of the wide blocks, one has no terminating
    // zero and the other has an offset far beyond its end.
    const std::vector<std::uint8_t> cases[] = {
        {},
        std::vector<std::uint8_t>(narrow.begin(), narrow.begin() + 10),
        unterminated,
        offsetPastEnd,
        offsetInHeader,
        WideBlock(std::u16string(u"/tmp/no-end", 11)),
        WideBlock(std::u16string(u"/tmp", 4), 0x7FFFFFFF),
    };
    for (const auto& block : cases)
        EXPECT_EQ(DroppedPath(block), "(none)") << block.size();
    // The untouched block is readable, so the refusals above come from the damage alone.
    EXPECT_EQ(DroppedPath(narrow), "/tmp/x");
}

} // namespace
