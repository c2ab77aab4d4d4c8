/*
 * Converts file lists both ways between text/uri-list and the CF_HDROP block. One direction splits
 * the list into lines, decodes each file URI to a path and packs the paths behind a header; the
 * other walks the zero-terminated paths and escapes each into a URI line. Both return an empty
 * result when the input is null or yields no path.
 */
#include "Platform/DragDrop/DropFiles.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The prefix is in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The local path of a file URI; nothing for another scheme, a remote host, a bad escape or an
// escaped zero byte.
std::optional<std::string> PathOfFileUri(std::string_view uri)
{
    if (!StartsWithNoCase(uri, "file:"))
        return std::nullopt;
    std::string_view rest = uri.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        // The prefix test alone would also accept longer names such as "localhost2"; the length of
        // 9 makes the match exact.
        if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost")))
            return std::nullopt;
        // The slash after the host stays, as it is the root of the path: "//localhost/tmp" leaves
        // "/tmp".
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest.front() != '/')
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path.push_back(rest[i]);
            continue;
        }
        // An escape needs two more characters, so a "%" or "%4" at the end voids the whole URI.
        if (i + 2 >= rest.size())
            return std::nullopt;
        const int high = HexValue(rest[i + 1]);
        const int low = HexValue(rest[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "%41" this is 4 * 16 + 1 = 65, the letter A.
        const char byte = char(high * 16 + low);
        if (byte == '\0')
            return std::nullopt;
        path.push_back(byte);
        i += 2;
    }
    return path;
}

} // namespace

std::vector<BYTE> BuildDropFilesFromUriList(const char* data, std::size_t size)
{
    std::vector<BYTE> block;
    if (data == nullptr)
        return block;
    std::string paths;
    const std::string_view list(data, size);
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view line = list.substr(start, end - start);
        // Without a last line feed, start ends up one past the size, which also ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (auto path = PathOfFileUri(line)) {
            paths += *path;
            paths.push_back('\0');
        }
    }
    if (paths.empty())
        return block;
    // The extra zero byte is the empty path that ends the list.
    paths.push_back('\0');
    // Zeroed, so fWide stays 0 and marks the paths as 8-bit.
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    block.resize(sizeof(DROPFILES) + paths.size());
    std::memcpy(block.data(), &header, sizeof(DROPFILES));
    std::memcpy(block.data() + sizeof(DROPFILES), paths.data(), paths.size());
    return block;
}

std::string BuildUriListFromDropFiles(const void* data, std::size_t size)
{
    std::string list;
    DROPFILES header{};
    if (data == nullptr || size < sizeof header)
        return list;
    std::memcpy(&header, data, sizeof header);
    // The paths must begin behind the header and inside the block, or the walk below would read
    // the header as text or run past the end.
    if (header.fWide || header.pFiles < sizeof header || header.pFiles >= size)
        return list;
    const char* bytes = static_cast<const char*>(data);
    std::size_t at = header.pFiles;
    while (at < size && bytes[at] != '\0') {
        // A last path without its zero byte ends at the end of the block, so nothing beyond size
        // is read.
        const std::size_t end = std::find(bytes + at, bytes + size, '\0') - bytes;
        list += "file://";
        for (std::size_t i = at; i < end; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            // strchr also matches the zero that ends its string, hence the test for zero before
            // it. The unsigned type keeps bytes from 0x80 up positive, so that both halves index
            // kHex.
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               (c != 0 && std::strchr("/-._~", c) != nullptr);
            if (plain) {
                list.push_back(static_cast<char>(c));
            } else {
                static constexpr char kHex[] = "0123456789ABCDEF";
                // A space, 0x20, becomes "%20".
                list += '%';
                list += kHex[c >> 4];
                list += kHex[c & 15];
            }
        }
        list += "\r\n";
        at = end + 1;
    }
    return list;
}

} // namespace Platform
