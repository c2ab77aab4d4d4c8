#include "Zorvik/System/FileFunctions.h"

#include "Platform/System/FileSystem.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/CDirectoryWalker.h"
#include "Zorvik/System/CVisitedFolders.h"
#include "Zorvik/System/ErrorOutput.h"
#include "Zorvik/System/PathFunctions.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace Zorvik::System {

using Core::CCharString;

namespace {

// Every folder under one whose path the system cannot take fails alike: the first is told, once
// for the module, on standard error and in whatever log the product keeps elsewhere.
void TellPathTooLong(const char* path)
{
    static std::atomic<bool> told{false};
    if (told.exchange(true))
        return;
    constexpr std::size_t kShownBytes = 160;
    const std::string whole(path);
    const std::string shown = whole.size() > kShownBytes ? whole.substr(0, kShownBytes) + "..." : whole;
    WriteErrorLine(("Folder " + shown + " (" + std::to_string(whole.size()) +
                    " bytes) cannot be made: its path is longer than the system takes; the plug-in goes on "
                    "without the files it would hold")
                       .c_str());
}

// Platform::CreateDirectoryTree, telling a path too long.
Platform::DWORD MakeFolderTree(const char* path)
{
    const Platform::DWORD made = Platform::CreateDirectoryTree(path);
    if (made == Platform::ERROR_FILENAME_EXCED_RANGE)
        TellPathTooLong(path);
    return made;
}

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

bool CopyFolderTree(const char* source, const char* destination, CVisitedFolders& visited)
{
    if (!IsFolder(source))
        return false;
    Platform::CreateDirectoryTree(destination);
    if (!IsFolder(destination))
        return false;
    if (!visited.Enter(source) || !visited.Enter(destination))
        return true;
    bool ok = true;
    CDirectoryWalker walker(source);
    for (walker.MoveToBegin(); !walker.IsAtEnd(); walker.MoveNext()) {
        const char* name = walker.GetValue();
        if (IsDotEntry(name))
            continue;
        CCharString from(source);
        AppendPathComponent(from, name);
        CCharString to(destination);
        AppendPathComponent(to, name);
        if (walker.IsFolder()) {
            const bool seen = visited.WasEntered(from.GetString());
            ok = (seen || CopyFolderTree(from.GetString(), to.GetString(), visited)) && ok;
        } else {
            ok = CopyFile(from.GetString(), to.GetString()) && ok;
        }
    }
    return ok;
}

bool FindFileInTree(const char* folder, const char* name, char*& output, CVisitedFolders& visited)
{
    if (!visited.Enter(folder))
        return false;
    CDirectoryWalker walker(folder);
    for (walker.MoveToBegin(); !walker.IsAtEnd(); walker.MoveNext()) {
        const char* entry = walker.GetValue();
        if (IsDotEntry(entry))
            continue;
        CCharString path(folder);
        AppendPathComponent(path, entry);
        if (walker.IsFolder()) {
            if (FindFileInTree(path.GetString(), name, output, visited))
                return true;
        } else if (std::strcmp(entry, name) == 0) {
            output = path.Detach();
            return true;
        }
    }
    return false;
}

} // namespace

bool FileExists(const char* path)
{
    return Platform::PathExists(path);
}

bool IsFolder(const char* path)
{
    return Platform::IsDirectory(path);
}

bool CreateFolder(const char* path)
{
    Platform::DWORD result = MakeFolderTree(path);
    return result == Platform::ERROR_SUCCESS || result == Platform::ERROR_ALREADY_EXISTS;
}

bool CreateFolders(const char* path)
{
    if (FileExists(path))
        return true;
    CCharString folder(path);
    NormalizePath(folder);
    AppendPathSeparator(folder);
    if (folder.GetLength() == 0)
        return false;
    const Platform::DWORD made = MakeFolderTree(path);
    if (made == Platform::ERROR_SUCCESS || made == Platform::ERROR_ALREADY_EXISTS)
        return true;
    // A path too long stays too long above: the climb would only try every folder above again.
    if (made == Platform::ERROR_FILENAME_EXCED_RANGE)
        return false;
    ToParentFolder(folder);
    return CreateFolders(folder.GetString()) && CreateFolder(path);
}

bool CopyFile(const char* source, const char* destination)
{
    return Platform::CopyFileReplacing(source, destination);
}

bool CopyFolder(const char* source, const char* destination)
{
    CVisitedFolders visited;
    return CopyFolderTree(source, destination, visited);
}

bool FindFile(const char* folder, const char* name, char*& output)
{
    output = nullptr;
    if (folder == nullptr || name == nullptr)
        return false;
    CVisitedFolders visited;
    return FindFileInTree(folder, name, output, visited);
}

bool RemoveFile(const char* path)
{
    return path != nullptr && std::remove(path) == 0;
}

} // namespace Zorvik::System
