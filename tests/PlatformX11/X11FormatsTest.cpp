/*
 * Checks how clipboard data is translated between X11 selection targets and the numbered formats
 * used on the program's side. The cases go from target names, through text and raw bytes, to file
 * lists, which travel as a block between two uri-list conversions.
 */
#include <gtest/gtest.h>

#include "Platform/Backends/X11/X11Formats.h"
#include "Platform/DragDrop/Clipboard.h"
#include "Platform/DragDrop/DropFiles.h"

#include <string>

namespace {

using namespace Platform;
using namespace Platform::X11;

// Built from the whole range, not up to a zero, so that a closing zero byte counts in the
// comparisons.
std::string Text(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST(X11Formats, TargetsNameTheLayersFormats)
{
    const struct {
        const char* target;
        UINT format;
    } cases[] = {
        {"UTF8_STRING", CF_TEXT},
        {"text/plain;charset=utf-8", CF_TEXT},
        {"text/plain", CF_TEXT},
        {"STRING", CF_TEXT},
        {"text/uri-list", CF_HDROP},
        {"TARGETS", 0},
        {"MULTIPLE", 0},
        {"text/plain;charset=iso-8859-1", 0},
        {"image/png", RegisterClipboardFormat("image/png")},
    };
    for (const auto& row : cases)
        EXPECT_EQ(FormatOfTarget(row.target), row.format) << row.target;
    EXPECT_EQ(TargetsOfFormat(CF_TEXT).front(), "UTF8_STRING");
    EXPECT_EQ(TargetsOfFormat(RegisterClipboardFormat("_Zorvik_-[x]-y")), std::vector<std::string>{"_Zorvik_-[x]-y"});
}

// Text that comes in ends with a zero, other data is kept as it came; text that goes out has
// no zero.
TEST(X11Formats, DataCrossesWithTheZeroOnlyOnOurSide)
{
    // The Latin-1 byte E9 must become the UTF-8 bytes C3 A9: four bytes come in and six, with the
    // zero, come out.
    const std::string latin1 = "caf\xE9";
    EXPECT_EQ(Text(ImportData(CF_TEXT, "STRING", reinterpret_cast<const BYTE*>(latin1.data()), latin1.size())),
              std::string("caf\xC3\xA9") + '\0');
    EXPECT_EQ(Text(ImportData(CF_TEXT, "UTF8_STRING", reinterpret_cast<const BYTE*>("abc"), 3)), std::string("abc") + '\0');
    EXPECT_EQ(Text(ImportData(RegisterClipboardFormat("image/png"), "image/png", reinterpret_cast<const BYTE*>("\x89P"), 2)),
              "\x89P");
    const std::string web = "http://example.com/x\r\n";
    EXPECT_TRUE(ImportData(CF_HDROP, "text/uri-list", reinterpret_cast<const BYTE*>(web.data()), web.size()).empty())
        << "a list of no file is no file list";
    // The text ends at its first zero, so the x behind it must not go out.
    EXPECT_EQ(Text(ExportData(CF_TEXT, "UTF8_STRING", {'a', 'b', 0, 'x'})), "ab");
}

TEST(X11Formats, AFileListGoesOutAsTheUriListItCameAs)
{
    const std::string list = "file:///tmp/a%20b.wav\nfile://localhost/c%25.wav\r\n";
    const std::vector<BYTE> block = BuildDropFilesFromUriList(list.data(), list.size());
    // The lone line feed becomes CR LF and localhost an empty host, while %20 and %25 come back
    // escaped.
    EXPECT_EQ(BuildUriListFromDropFiles(block.data(), block.size()), "file:///tmp/a%20b.wav\r\nfile:///c%25.wav\r\n");
    EXPECT_EQ(Text(ExportData(CF_HDROP, "text/uri-list", block)), "file:///tmp/a%20b.wav\r\nfile:///c%25.wav\r\n");
    // Three bytes cannot hold the block's header, so a cut-off block gives no list.
    EXPECT_EQ(BuildUriListFromDropFiles(block.data(), 3), "");
}

} // namespace
