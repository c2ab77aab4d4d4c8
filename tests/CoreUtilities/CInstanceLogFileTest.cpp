#include "Zorvik/CoreUtilities/CInstanceLogFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

using Zorvik::CoreUtilities::CInstanceLogFile;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

namespace {

void AppendLine(CInstanceLogFile& log, const std::string& text)
{
    log.Append(text.data(), text.size());
}

} // namespace

// Nothing is on the disk until a line is written; the file then never grows past its limit: a
// line that would take it further empties it first, and its first line counts the messages that
// went, all of them since it was last emptied.
TEST(CInstanceLogFile, IsMadeAtItsFirstLineAndStaysBoundedSayingWhatWent)
{
    TempFolder folder;
    const std::string path = folder.PathOf("dsplog-1.txt");
    CInstanceLogFile log(path, 1024);
    ASSERT_TRUE(log.Flush(nullptr));
    EXPECT_FALSE(std::filesystem::exists(path));

    for (int line = 0; line < 100; ++line)
        AppendLine(log, "message " + std::to_string(line) + " " + std::string(40, '.'));
    ASSERT_TRUE(log.Flush(nullptr));
    const std::string first = ReadFile(path);
    EXPECT_LE(first.size(), 1024u);
    const std::size_t counted = std::stoul(first);
    EXPECT_EQ(std::to_string(counted) + " earlier messages were left out here: this log keeps at most 1 KiB",
              first.substr(0, first.find('\n')));
    EXPECT_EQ(100u, counted + static_cast<std::size_t>(std::count(first.begin(), first.end(), '\n')) - 1)
        << "every message is in the file or counted";
    EXPECT_NE(std::string::npos, first.find("message 99 ")) << "the newest are kept";

    for (int line = 100; line < 200; ++line) {
        AppendLine(log, "message " + std::to_string(line) + " " + std::string(40, '.'));
        ASSERT_TRUE(log.Flush(nullptr));
    }
    const std::string second = ReadFile(path);
    EXPECT_LE(second.size(), 1024u);
    EXPECT_EQ(200u, std::stoul(second) + static_cast<std::size_t>(std::count(second.begin(), second.end(), '\n')) - 1);

    log.Empty();
    AppendLine(log, "after the load");
    ASSERT_TRUE(log.Flush(nullptr));
    EXPECT_EQ("after the load\n", ReadFile(path));
    log.Remove();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A name taken by something else (a file, or a link put in its place) is not written: the log
// takes the next free name, and the link's target is neither made nor written.
TEST(CInstanceLogFile, ANameTakenGivesTheNextAndNoLinkIsFollowed)
{
    TempFolder folder;
    const std::string path = folder.PathOf("dsplog-7.txt");
    const std::string target = folder.PathOf("elsewhere.txt");
    ASSERT_EQ(0, ::symlink(target.c_str(), path.c_str()));
    folder.WriteFile("dsplog-7-2.txt", "another process's\n");
    CInstanceLogFile log(path, 1024);
    AppendLine(log, "mine");
    ASSERT_TRUE(log.Flush(nullptr));
    EXPECT_EQ(folder.PathOf("dsplog-7-3.txt"), log.GetPath());
    EXPECT_EQ("mine\n", ReadFile(log.GetPath()));
    EXPECT_EQ("another process's\n", ReadFile(folder.PathOf("dsplog-7-2.txt")));
    EXPECT_FALSE(std::filesystem::exists(target));
}
