#include "Platform/System/FileWriting.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace PlatformTests {
namespace {

using Platform::EFileWriting;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

// Writes the text into the file it is given, as the module's savers and the tools do.
bool WriteText(const char* file, const std::string& text)
{
    std::FILE* stream = std::fopen(file, "wb");
    if (stream == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fclose(stream) == 0 && written;
}

// The names in a folder, for seeing that no temporary file stays.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The file the user names is written where it points: a link stays a link and its target, in
// another folder, gets the new content with the permissions it had; a link to a file still to
// be made makes it there; the new file is renamed in the target's folder, and nothing stays
// behind in either folder. A name that cannot take a file is refused with its reason, by the
// probe before any work as by the writing, and what was there stays as it was.
TEST(FileWriting, WritesWhereTheNamePointsAndRefusesWhatTakesNoFile)
{
    const struct {
        const char* what;
        std::function<void(const TempFolder&)> make; // "out" in the folder, "shared/..." elsewhere
        const char* name;
        EFileWriting result;
        const char* written; // the file that has the content: "" when refused
    } rows[] = {
        {"a new file", [](const TempFolder&) {}, "out", EFileWriting::kWritten, "out"},
        {"a file of the user's", [](const TempFolder& f) { f.WriteFile("out", "old"); ::chmod(f.PathOf("out").c_str(), 0640); },
         "out", EFileWriting::kWritten, "out"},
        {"a link to a file in another folder",
         [](const TempFolder& f) {
             f.WriteFile("shared/target", "old");
             ::chmod(f.PathOf("shared/target").c_str(), 0640);
             std::filesystem::create_symlink(f.PathOf("shared/target"), f.PathOf("out"));
         },
         "out", EFileWriting::kWritten, "shared/target"},
        {"a relative link to a relative link",
         [](const TempFolder& f) {
             f.WriteFile("shared/target", "old");
             std::filesystem::create_symlink("target", f.PathOf("shared/middle"));
             std::filesystem::create_symlink("shared/middle", f.PathOf("out"));
         },
         "out", EFileWriting::kWritten, "shared/target"},
        {"a link to a file still to be made",
         [](const TempFolder& f) { std::filesystem::create_symlink("shared/new", f.PathOf("out")); }, "out",
         EFileWriting::kWritten, "shared/new"},
        {"a folder", [](const TempFolder& f) { std::filesystem::create_directory(f.PathOf("out")); }, "out",
         EFileWriting::kFolder, ""},
        {"a link to a folder",
         [](const TempFolder& f) { std::filesystem::create_directory_symlink(f.PathOf("shared"), f.PathOf("out")); },
         "out", EFileWriting::kFolder, ""},
        {"a missing folder", [](const TempFolder&) {}, "missing/out", EFileWriting::kNoFolder, ""},
        {"a link to a missing folder",
         [](const TempFolder& f) { std::filesystem::create_symlink("missing/new", f.PathOf("out")); }, "out",
         EFileWriting::kNoFolder, ""},
        {"a file above", [](const TempFolder& f) { f.WriteFile("file", "x"); }, "file/out", EFileWriting::kNoFolder, ""},
        {"a socket",
         [](const TempFolder& f) {
             const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, f.PathOf("out").c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(0, ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address));
             ::close(server);
         },
         "out", EFileWriting::kNotWritable, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        std::filesystem::create_directory(folder.PathOf("shared"));
        row.make(folder);
        const std::string name = folder.PathOf(row.name);
        const mode_t mode = row.written[0] != 0 && std::filesystem::exists(folder.PathOf(row.written))
                                ? ModeOf(folder.PathOf(row.written))
                                : 0;
        const bool wasLink = std::filesystem::is_symlink(name);
        EXPECT_EQ(row.result, Platform::ProbeNamedFile(name.c_str()));
        bool called = false;
        EXPECT_EQ(row.result, Platform::WriteNamedFile(name.c_str(), ".test-", [&called](const char* file) {
                      called = true;
                      return WriteText(file, "new");
                  }));
        EXPECT_EQ(row.result == EFileWriting::kWritten, called) << "nothing is written where it would be refused";
        if (row.result == EFileWriting::kWritten) {
            EXPECT_EQ("new", ReadFile(folder.PathOf(row.written)));
            EXPECT_EQ(wasLink, std::filesystem::is_symlink(name)) << "a link stays a link";
            if (mode != 0) {
                EXPECT_EQ(mode, ModeOf(folder.PathOf(row.written))) << "the permissions stay";
            }
        }
        for (const std::string& inFolder : {folder.GetPath().string(), folder.PathOf("shared")})
            for (const std::string& left : Names(inFolder))
                EXPECT_EQ(std::string::npos, left.find(".test-")) << left << " stayed behind";
    }
}

// A failed writing leaves the file as it was, and a file the user may not write is not replaced.
TEST(FileWriting, AFailureLeavesTheFileAsItWas)
{
    TempFolder folder;
    const std::string path = folder.WriteFile("out", "old");
    EXPECT_EQ(EFileWriting::kFailed, Platform::WriteNamedFile(path.c_str(), ".test-", [](const char* file) {
                  WriteText(file, "half");
                  return false;
              }));
    EXPECT_EQ("old", ReadFile(path));
    EXPECT_EQ(std::vector<std::string>{"out"}, Names(folder.GetPath().string()));

    ::chmod(path.c_str(), 0444);
    if (::access(path.c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write read-only files";
    EXPECT_EQ(EFileWriting::kDenied, Platform::ProbeNamedFile(path.c_str()));
    EXPECT_EQ(EFileWriting::kDenied,
              Platform::WriteNamedFile(path.c_str(), ".test-", [](const char* file) { return WriteText(file, "new"); }));
    EXPECT_EQ("old", ReadFile(path));
}

// A FIFO is written in place: its reader gets the bytes, and it stays a FIFO.
TEST(FileWriting, AFifoIsWrittenInPlaceForItsReader)
{
    TempFolder folder;
    const std::string fifo = folder.PathOf("out.fifo");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    std::string received;
    std::thread reader([&] {
        const int file = ::open(fifo.c_str(), O_RDONLY);
        char buffer[256];
        for (ssize_t count; file >= 0 && (count = ::read(file, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(count));
        if (file >= 0)
            ::close(file);
    });
    const EFileWriting result =
        Platform::WriteNamedFile(fifo.c_str(), ".test-", [](const char* file) { return WriteText(file, "through the pipe"); });
    // A reader still waiting for a writer (the writing failed before opening) is let go.
    if (result != EFileWriting::kWritten)
        ::close(::open(fifo.c_str(), O_WRONLY));
    reader.join();
    EXPECT_EQ(EFileWriting::kWritten, result);
    EXPECT_EQ("through the pipe", received);
    struct stat info {};
    ASSERT_EQ(0, ::lstat(fifo.c_str(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(std::vector<std::string>{"out.fifo"}, Names(folder.GetPath().string()));
}

} // namespace
} // namespace PlatformTests
