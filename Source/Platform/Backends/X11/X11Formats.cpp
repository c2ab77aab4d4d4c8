/*
 * Translates between clipboard formats and X selection targets, first the names and then the
 * bytes. FormatOfTarget decides what a target means, and TargetsOfFormat checks a registered name
 * against it, so that a target offered reads back as the same format. ExportData and ImportData
 * convert text and file lists in opposite directions and copy other data unchanged. No state is
 * kept here.
 */
#include "Platform/Backends/X11/X11Formats.h"

#include "Platform/DragDrop/Clipboard.h"
#include "Platform/DragDrop/DropFiles.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Platform::X11 {

namespace {

constexpr const char* kUriList = "text/uri-list";
// The text targets, in the order a reader prefers them.
constexpr std::array<const char*, 4> kTextTargets{"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING"};
// The selection protocol's own targets, and text in encodings the layer does not read.
constexpr std::array<const char*, 9> kNoFormat{"TARGETS",      "TIMESTAMP", "MULTIPLE",      "SAVE_TARGETS",
                                               "DELETE",       "INCR",      "COMPOUND_TEXT", "TEXT",
                                               "text/plain;charset=UTF-16"};

bool IsOneOf(const std::string& target, const auto& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return target == name; });
}

std::string NameOf(UINT format)
{
    char name[256];
    const int length = GetClipboardFormatName(format, name, sizeof name);
    return std::string(name, static_cast<std::size_t>(length));
}

// Latin-1 to UTF-8.
std::vector<BYTE> Utf8OfLatin1(const BYTE* data, std::size_t size)
{
    std::vector<BYTE> text;
    // The extra byte leaves room for the zero ImportData appends to plain ASCII; each byte from
    // 0x80 up takes two, so the vector may still grow.
    text.reserve(size + 1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] < 0x80) {
            text.push_back(data[i]);
        } else {
            // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes
            // 0xC3 0xA9.
            text.push_back(static_cast<BYTE>(0xC0 | (data[i] >> 6)));
            text.push_back(static_cast<BYTE>(0x80 | (data[i] & 0x3F)));
        }
    }
    return text;
}

} // namespace

UINT FormatOfTarget(const std::string& target)
{
    if (IsOneOf(target, kTextTargets))
        return CF_TEXT;
    if (target == kUriList)
        return CF_HDROP;
    // The UTF-8 and bare text/plain targets have matched above, so the prefix catches only other
    // parameters, such as another charset.
    if (target.empty() || IsOneOf(target, kNoFormat) || target.rfind("text/plain;", 0) == 0)
        return 0;
    return RegisterClipboardFormat(target.c_str());
}

std::vector<std::string> TargetsOfFormat(UINT format)
{
    if (format == CF_TEXT)
        return {kTextTargets.begin(), kTextTargets.end()};
    if (format == CF_HDROP)
        return {kUriList};
    std::string name = NameOf(format);
    // A format registered under a name like "TEXT" or "UTF8_STRING" maps back to 0 or CF_TEXT, so
    // it is offered under no target.
    if (name.empty() || FormatOfTarget(name) != format)
        return {};
    return {name};
}

std::vector<BYTE> ExportData(UINT format, const std::string& target, const std::vector<BYTE>& data)
{
    // The text ends at its first zero, and whatever follows in the block stays behind; without a
    // zero the whole block goes out.
    if (format == CF_TEXT)
        return std::vector<BYTE>(data.begin(), std::find(data.begin(), data.end(), BYTE(0)));
    if (format == CF_HDROP && target == kUriList) {
        const std::string list = BuildUriListFromDropFiles(data.data(), data.size());
        return std::vector<BYTE>(list.begin(), list.end());
    }
    return data;
}

std::vector<BYTE> ImportData(UINT format, const std::string& target, const BYTE* data, std::size_t size)
{
    std::vector<BYTE> imported;
    if (format == CF_HDROP)
        imported = BuildDropFilesFromUriList(reinterpret_cast<const char*>(data), size);
    else if (format == CF_TEXT && target == "STRING")
        imported = Utf8OfLatin1(data, size);
    else if (data != nullptr)
        imported.assign(data, data + size);
    // Added after either text conversion, so empty input still gives a valid empty string of one
    // zero byte.
    if (format == CF_TEXT)
        imported.push_back(0);
    return imported;
}

} // namespace Platform::X11
