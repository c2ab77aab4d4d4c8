#include "Zorvik/System/PathFunctions.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/System/FileFunctions.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvik::System {

using Core::CCharString;
using CoreUtilities::StrDuplicate;

namespace {

char* NewText(const char* text, int length)
{
    char* copy = new char[length + 1];
    std::memcpy(copy, text, static_cast<std::size_t>(length));
    copy[length] = 0;
    return copy;
}

const char* NonNull(const char* text)
{
    return text != nullptr ? text : "";
}

int LastIndexOf(const char* text, char ch)
{
    const char* found = std::strrchr(text, ch);
    return found != nullptr ? static_cast<int>(found - text) : -1;
}

bool EndsWithSeparator(const CCharString& path)
{
    int length = path.GetLength();
    return length > 0 && path.GetString()[length - 1] == '/';
}

// Whether a component of the path is ".", ".." or empty (a doubled '/'; the one before the
// root's '/' does not count): only such a path changes when normalised. Most paths hold a dot
// in a file name only, and splitting them would cost the skin loads that resolve many.
bool HasComponentToResolve(const char* text)
{
    for (const char* start = text;;) {
        const char* end = std::strchr(start, '/');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
        if ((length == 0 && start != text) || (length == 1 && start[0] == '.') ||
            (length == 2 && start[0] == '.' && start[1] == '.'))
            return true;
        if (end == nullptr)
            return false;
        start = end + 1;
    }
}

} // namespace

namespace {

// NormalizePath; whether a ".." of an absolute path went above its root, where it stays. The
// components kept so far are a stack that a ".." takes the last one from: each component is
// looked at once, however many ".." follow.
bool NormalizeAndTellClimbs(CCharString& path)
{
    ConvertToForwardSlashes(path);
    RemoveTrailingSeparators(path);
    const char* text = path.GetString();
    if (!HasComponentToResolve(text))
        return false;

    const bool absolute = text[0] == '/';
    std::vector<std::string_view> kept;
    bool climbed = false;
    for (const char* start = text;;) {
        const char* end = std::strchr(start, '/');
        const std::string_view component(start, end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start));
        if (component == "..") {
            if (!kept.empty() && kept.back() != "..")
                kept.pop_back();
            else if (absolute)
                climbed = true; // Above the root there is only the root.
            else
                kept.push_back(component);
        } else if (!component.empty() && component != ".") {
            kept.push_back(component);
        }
        if (end == nullptr)
            break;
        start = end + 1;
    }
    std::string result(absolute ? "/" : "");
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            result += '/';
        result.append(kept[i]);
    }
    path = result.c_str();
    return climbed;
}

} // namespace

void NormalizePath(CCharString& path)
{
    NormalizeAndTellClimbs(path);
}

bool NormalizePathWithinRoot(CCharString& path)
{
    CCharString normalized(path);
    if (NormalizeAndTellClimbs(normalized))
        return false;
    path = normalized;
    return true;
}

bool IsPathTooLong(const char* path)
{
    return path != nullptr && strnlen(path, kMaxPathBytes + 1) > kMaxPathBytes;
}

bool IsAbsolutePath(const char* path)
{
    return path != nullptr && path[0] == '/';
}

bool MakeAbsolutePath(CCharString& path, const char* base)
{
    if (IsAbsolutePath(path.GetString()))
        return false;
    CCharString result(base);
    NormalizePath(result);
    AppendPathSeparator(result);
    result.Append(path);
    path = result;
    return true;
}

bool MakeRelativePath(CCharString& path, const char* base)
{
    NormalizePath(path);
    if (base == nullptr || base[0] == 0)
        return false;
    CCharString prefix(base);
    prefix.MakeLower();
    NormalizePath(prefix);
    if (!EndsWithSeparator(prefix))
        prefix.Append("/");
    CCharString lower(path);
    lower.MakeLower();
    if (std::strncmp(lower.GetString(), prefix.GetString(), static_cast<std::size_t>(prefix.GetLength())) != 0)
        return false;
    path = CCharString(path.GetStringFrom(prefix.GetLength()));
    return true;
}

char* GetFileExtension(const char* path)
{
    path = NonNull(path);
    int dot = LastIndexOf(path, '.');
    return StrDuplicate(dot >= 0 ? path + dot : "");
}

char* GetFileName(const char* path)
{
    path = NonNull(path);
    int end = static_cast<int>(std::strlen(path));
    while (end > 0 && path[end - 1] == '/')
        --end;
    int start = end;
    while (start > 0 && path[start - 1] != '/')
        --start;
    return NewText(path + start, end - start);
}

char* GetFileNameWithoutExtension(const char* path)
{
    char* name = GetFileName(path);
    int dot = LastIndexOf(name, '.');
    if (dot >= 0)
        name[dot] = 0;
    return name;
}

char* GetPathWithoutExtension(const char* path)
{
    path = NonNull(path);
    int dot = LastIndexOf(path, '.');
    return NewText(path, dot >= 0 ? dot : static_cast<int>(std::strlen(path)));
}

char* GetFolderPath(const char* path)
{
    path = NonNull(path);
    return NewText(path, LastIndexOf(path, '/') + 1);
}

void InsertBeforeExtension(CCharString& path, const char* text)
{
    int dot = path.ReverseFind('.');
    if (dot >= 0)
        path.Insert(text, dot);
}

int ConvertToForwardSlashes(CCharString& path)
{
    return path.ReplaceAll("\\", "/");
}

void AppendPathComponent(CCharString& path, const char* component)
{
    AppendPathSeparator(path);
    path.Append(component);
}

void AppendPathSeparator(CCharString& path)
{
    if (path.GetLength() > 0 && !EndsWithSeparator(path))
        path.Append("/");
}

void RemoveTrailingSeparators(CCharString& path)
{
    int length = path.GetLength();
    while (length > 1 && path.GetString()[length - 1] == '/')
        --length;
    path.Truncate(length);
}

void ToParentFolder(CCharString& path)
{
    NormalizePath(path);
    if (path.GetLength() == 0) {
        path = "..";
        return;
    }
    int slash = path.ReverseFind('/');
    char* last = GetFileName(path.GetString());
    bool up = slash < 0 || std::strcmp(last, "..") == 0;
    delete[] last;
    if (up)
        AppendPathComponent(path, "..");
    else
        path.Truncate(slash == 0 ? 1 : slash);
}

int MakePathRelativeToRoots(const Containers::IConstValueVector<const char*>& roots, CCharString& path)
{
    for (int i = 0; i < roots.GetCount(); ++i)
        if (MakeRelativePath(path, roots.GetValueAt(i)))
            return i;
    return -1;
}

int MakePathAbsoluteFromRoots(const Containers::IConstValueVector<const char*>& roots, CCharString& path,
                              bool mustExist, int preferred)
{
    if (IsAbsolutePath(path.GetString()))
        return -1;
    auto tryRoot = [&](int index) {
        CCharString joined(path);
        MakeAbsolutePath(joined, roots.GetValueAt(index));
        if (mustExist && !FileExists(joined.GetString()))
            return false;
        path = joined;
        return true;
    };
    int count = roots.GetCount();
    if (preferred >= 0 && preferred < count && tryRoot(preferred))
        return preferred;
    for (int i = 0; i < count; ++i)
        if (i != preferred && tryRoot(i))
            return i;
    return -1;
}

} // namespace Zorvik::System
