/*
 * Checks the clipboard calls against the headless driver: registering format names, the order and
 * lifetime of stored data, and which thread may change it. Data is set between OpenClipboard and
 * CloseClipboard on one thread. The driver's clipboard can also act as if another program held it.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/DragDrop/Clipboard.h"
#include "Platform/Win32/LastError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace PlatformTests {
namespace {

using namespace Platform;
using Platform::Headless::CHeadlessDriver;

std::string Text(const std::shared_ptr<const std::vector<BYTE>>& data)
{
    return data != nullptr ? std::string(data->begin(), data->end()) : "<none>";
}

TEST(ClipboardTest, FormatNamesRegisterOnce)
{
    UINT number = RegisterClipboardFormat("Zorvik Test Format");
    // Registered formats are numbered from 0xC000 up, apart from predefined ones such as CF_TEXT.
    EXPECT_GE(number, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("ZORVIK TEST FORMAT"), number);
    EXPECT_NE(RegisterClipboardFormat("Zorvik Other Format"), number);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    char name[8];
    // Eight bytes hold seven characters and the terminator, so the name is cut after "Zorvik ".
    EXPECT_EQ(GetClipboardFormatName(number, name, sizeof name), 7);
    EXPECT_STREQ(name, "Zorvik ");
    // A predefined format has no registered name; the call returns 0 and empties the buffer.
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
    EXPECT_STREQ(name, "");
}

TEST(ClipboardTest, FormatsKeepTheirOrderAndDataOutlivesChanges)
{
    CHeadlessDriver driver;
    UINT custom = RegisterClipboardFormat("Zorvik Order Format");
    ASSERT_TRUE(OpenClipboard(nullptr));
    DWORD sequence = GetClipboardSequenceNumber();
    EXPECT_TRUE(SetClipboardData(custom, "one", 3));
    EXPECT_TRUE(SetClipboardData(CF_TEXT, "text", 4));
    EXPECT_TRUE(SetClipboardData(custom, "two", 3)) << "replacing keeps the first place";
    EXPECT_NE(GetClipboardSequenceNumber(), sequence);

    // Enumeration starts from 0, takes the previous format to find the next, and ends with 0.
    EXPECT_EQ(EnumClipboardFormats(0), custom);
    EXPECT_EQ(EnumClipboardFormats(custom), CF_TEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
    auto held = GetClipboardData(custom);
    EXPECT_EQ(Text(held), "two");
    EXPECT_EQ(Text(GetClipboardData(CF_HDROP)), "<none>");

    EXPECT_TRUE(EmptyClipboard());
    // The held pointer shares ownership of the bytes, so emptying the clipboard does not take them
    // away.
    EXPECT_EQ(Text(held), "two");
    EXPECT_FALSE(IsClipboardFormatAvailable(custom));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST(ClipboardTest, OnlyTheOpeningThreadMayUseIt)
{
    CHeadlessDriver driver;
    EXPECT_FALSE(SetClipboardData(CF_TEXT, "x", 1));
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(OpenClipboard(nullptr)) << "the same thread may open again";
    SetClipboardData(CF_TEXT, "x", 1);
    bool otherOpened = true;
    bool otherSees = false;
    std::thread other([&] {
        otherOpened = OpenClipboard(nullptr);
        // Asking whether a format is there needs no open clipboard, unlike setting data.
        otherSees = IsClipboardFormatAvailable(CF_TEXT);
    });
    other.join();
    EXPECT_FALSE(otherOpened);
    EXPECT_TRUE(otherSees);
    CloseClipboard();

    driver.GetClipboard().SetHeldByOtherProgram(true);
    EXPECT_FALSE(OpenClipboard(nullptr));
    driver.GetClipboard().SetHeldByOtherProgram(false);
    EXPECT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
}

} // namespace
} // namespace PlatformTests
