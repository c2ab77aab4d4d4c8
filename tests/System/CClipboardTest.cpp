/*
 * Checks the clipboard wrapper against the platform's clipboard: how format names map to numbers,
 * how bytes are stored and read back, and how openings are counted and given up. An operation
 * opens the clipboard for its own duration, while a formats iterator keeps it open for as long as
 * it lives. A second thread, or the headless driver acting as another program, plays the
 * competitor that finds the clipboard open or holds it.
 */
#include "Zorvik/System/CClipboard.h"
#include "Zorvik/System/CEvent.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/DragDrop/Clipboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Zorvik::System::CClipboard;
using Zorvik::System::CEvent;

namespace {

// Lists the formats in the iterator's order, copying each name into a string. An empty list can
// mean an empty clipboard or one that could not be opened, since a null iterator gives the same
// result. The iterator goes at the return, and the clipboard is closed with it.
std::vector<std::string> FormatNames(CClipboard& clipboard)
{
    std::vector<std::string> names;
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> formats(clipboard.BuildFormatsIterator());
    if (!formats)
        return names;
    EXPECT_TRUE(formats->IsAtEnd()) << "a new iterator starts at the end";
    for (formats->MoveToBegin(); !formats->IsAtEnd(); formats->MoveNext())
        names.emplace_back(formats->GetValue());
    return names;
}

// Whether another thread could open the system clipboard now (it closes it again at once).
bool OthersCanOpen()
{
    bool opened = false;
    std::thread other([&] {
        opened = Platform::OpenClipboard(nullptr);
        if (opened)
            Platform::CloseClipboard();
    });
    // The join comes before the result is read, so the other thread has finished writing it and
    // has closed the clipboard again.
    other.join();
    return opened;
}

} // namespace

TEST(CClipboard, FormatNamesMapToNumbers)
{
    EXPECT_EQ(CClipboard::GetFormatNumber(nullptr), 0u);
    EXPECT_EQ(CClipboard::GetFormatNumber("Zorvik::Win32::CF_TEXT"), Platform::CF_TEXT);
    EXPECT_EQ(CClipboard::GetFormatNumber("Zorvik::Win32::CF_HDROP"), Platform::CF_HDROP);
    const Platform::UINT custom = CClipboard::GetFormatNumber("CClipboardTest format");
    // Registered formats get numbers from 0xC000 up, which keeps them apart from the standard ones
    // such as CF_TEXT.
    EXPECT_GE(custom, 0xC000u);
    EXPECT_EQ(CClipboard::GetFormatNumber("CClipboardTest format"), custom) << "the same name, the same number";

    char name[CClipboard::FormatNameSize];
    CClipboard::GetFormatName(Platform::CF_TEXT, name);
    EXPECT_STREQ(name, "Zorvik::Win32::CF_TEXT");
    CClipboard::GetFormatName(custom, name);
    EXPECT_STREQ(name, "CClipboardTest format");
    CClipboard::GetFormatName(Platform::CF_UNICODETEXT, name);
    EXPECT_STREQ(name, "") << "a standard format without a name";
}

TEST(CClipboard, KeepsBytesUnderNamedFormats)
{
    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Clear());
    const std::uint32_t before = clipboard.GetSequenceNumber();
    // Null bytes, a length of zero and a null format name are each refused.
    EXPECT_FALSE(clipboard.SetData(nullptr, 3, "CClipboardTest data"));
    EXPECT_FALSE(clipboard.SetData("abc", 0, "CClipboardTest data"));
    EXPECT_FALSE(clipboard.SetData("abc", 3, nullptr));

    // Six bytes are the five letters and the closing zero that CF_TEXT needs.
    ASSERT_TRUE(clipboard.SetData("hello", 6, "Zorvik::Win32::CF_TEXT"));
    ASSERT_TRUE(clipboard.SetData("abc", 3, "CClipboardTest data"));
    EXPECT_NE(clipboard.GetSequenceNumber(), before);
    EXPECT_TRUE(clipboard.IsFormatAvailable("CClipboardTest data"));
    EXPECT_FALSE(clipboard.IsFormatAvailable("CClipboardTest other"));
    EXPECT_FALSE(clipboard.IsFormatAvailable(nullptr));
    EXPECT_EQ(FormatNames(clipboard), (std::vector<std::string> {"Zorvik::Win32::CF_TEXT", "CClipboardTest data"}));

    std::unique_ptr<Zorvik::Core::IConstBuffer> data(clipboard.GetData("CClipboardTest data"));
    ASSERT_NE(data, nullptr);
    // The size may be larger than the 3 bytes stored, as the system can round a memory block up,
    // so only the first 3 are compared.
    ASSERT_GE(data->GetSize(), 3u);
    EXPECT_EQ(std::memcmp(data->GetData(), "abc", 3), 0);
    EXPECT_EQ(clipboard.GetData("CClipboardTest other"), nullptr);

    ASSERT_TRUE(clipboard.Clear());
    EXPECT_EQ(std::memcmp(data->GetData(), "abc", 3), 0) << "a buffer outlives the change";
    EXPECT_TRUE(FormatNames(clipboard).empty());
}

TEST(CClipboard, OpeningsInsideAnOpenedSectionAreCounted)
{
    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Clear());
    ASSERT_TRUE(clipboard.SetData("abc", 3, "CClipboardTest data"));
    EXPECT_TRUE(OthersCanOpen()) << "every operation closed what it opened";
    {
        // The iterator keeps the clipboard open until the end of this block. GetData opens and
        // closes within that time, which must only lower the count and not really close it.
        std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> formats(clipboard.BuildFormatsIterator());
        ASSERT_NE(formats, nullptr);
        std::unique_ptr<Zorvik::Core::IConstBuffer> data(clipboard.GetData("CClipboardTest data"));
        EXPECT_NE(data, nullptr);
        EXPECT_FALSE(OthersCanOpen()) << "the inner operation did not close the iterator's opening";
    }
    EXPECT_TRUE(OthersCanOpen());
}

TEST(CClipboard, GivesUpWhileAnotherThreadHoldsTheClipboard)
{
    CClipboard clipboard;
    CEvent held(false);
    CEvent release(false);
    std::thread holder([&] {
        ASSERT_TRUE(Platform::OpenClipboard(nullptr));
        held.Set();
        release.Wait(-1);
        Platform::CloseClipboard();
    });
    // Waiting for the holder's signal makes sure that the clipboard is really taken before the
    // attempts begin and the time is measured.
    held.Wait(-1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(clipboard.Clear());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90)) << "nine waits of 10 ms";
    EXPECT_EQ(clipboard.BuildFormatsIterator(), nullptr);
    release.Set();
    // The holder closes the clipboard only after its wait, so the join is needed before Clear can
    // be expected to succeed.
    holder.join();
    EXPECT_TRUE(clipboard.Clear());
}

// Another program holding the clipboard makes every operation that opens it fail after its
// attempts, and leaves nothing open behind: once released, everything works at once.
TEST(CClipboard, EveryOpeningOperationFailsWhileAnotherProgramHoldsTheClipboard)
{
    Platform::Headless::CHeadlessDriver driver;
    CClipboard clipboard;
    // Stored before the clipboard is held, so that the reading rows have something to find and can
    // fail only because of the holder.
    ASSERT_TRUE(clipboard.SetData("abc", 3, "CClipboardTest data"));
    const std::uint32_t sequence = clipboard.GetSequenceNumber();
    struct Row {
        const char* operation;
        std::function<bool()> succeeds;
    };
    // In an order in which each succeeds once the clipboard is free again.
    const Row rows[] = {
        {"IsFormatAvailable", [&] { return clipboard.IsFormatAvailable("CClipboardTest data"); }},
        {"GetData",
         [&] { return std::unique_ptr<Zorvik::Core::IConstBuffer>(clipboard.GetData("CClipboardTest data")) != nullptr; }},
        {"BuildFormatsIterator",
         [&] {
             // The temporary pointer destroys the iterator within the expression, which closes the
             // clipboard again before the next row runs.
             return std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>>(
                        clipboard.BuildFormatsIterator()) != nullptr;
         }},
        {"SetData", [&] { return clipboard.SetData("xyz", 3, "CClipboardTest other"); }},
        {"Clear", [&] { return clipboard.Clear(); }},
    };
    driver.GetClipboard().SetHeldByOtherProgram(true);
    for (const Row& row : rows)
        EXPECT_FALSE(row.succeeds()) << row.operation;
    EXPECT_EQ(clipboard.GetSequenceNumber(), sequence) << "readable without opening, and nothing changed";

    driver.GetClipboard().SetHeldByOtherProgram(false);
    EXPECT_TRUE(OthersCanOpen()) << "no failed opening was counted";
    // The one format left shows that the refused SetData and Clear changed nothing.
    EXPECT_EQ(FormatNames(clipboard), std::vector<std::string> {"CClipboardTest data"});
    // The same rows now run for real: the three reads find the stored data, SetData adds to it,
    // and Clear comes last because it would empty the clipboard for the reads.
    for (const Row& row : rows)
        EXPECT_TRUE(row.succeeds()) << row.operation;
}
