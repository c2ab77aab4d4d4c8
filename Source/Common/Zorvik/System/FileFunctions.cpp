#include "Zorvik/System/FileFunctions.h"

#include "Platform/System/FileSystem.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/CDirectoryWalker.h"
#include "Zorvik/System/PathFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Zorvik::System {

using Core::CCharString;

namespace {

using CVisited = std::vector<Platform::CFileIdentity>;

// Records the folder; false when the walk has been there already.
bool Visit(const char* folder, CVisited& visited)
{
    Platform::CFileIdentity identity;
    if (!Platform::GetFileIdentity(folder, identity))
        return true;
    if (std::find(visited.begin(), visited.end(), identity) != visited.end())
        return false;
    visited.push_back(identity);
    return true;
}

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

bool CopyFolderTree(const char* source, const char* destination, CVisited& visited)
{
    if (!IsFolder(source))
        return false;
    Platform::CreateDirectoryTree(destination);
    if (!IsFolder(destination))
        return false;
    if (!Visit(source, visited) || !Visit(destination, visited))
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
            Platform::CFileIdentity identity;
            bool seen = Platform::GetFileIdentity(from.GetString(), identity)
                        && std::find(visited.begin(), visited.end(), identity) != visited.end();
            ok = (seen || CopyFolderTree(from.GetString(), to.GetString(), visited)) && ok;
        } else {
            ok = CopyFile(from.GetString(), to.GetString()) && ok;
        }
    }
    return ok;
}

bool FindFileInTree(const char* folder, const char* name, char*& output, CVisited& visited)
{
    if (!Visit(folder, visited))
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
    Platform::DWORD result = Platform::CreateDirectoryTree(path);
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
    if (CreateFolder(path))
        return true;
    ToParentFolder(folder);
    return CreateFolders(folder.GetString()) && CreateFolder(path);
}

bool CopyFile(const char* source, const char* destination)
{
    return Platform::CopyFileReplacing(source, destination);
}

bool CopyFolder(const char* source, const char* destination)
{
    CVisited visited;
    return CopyFolderTree(source, destination, visited);
}

bool FindFile(const char* folder, const char* name, char*& output)
{
    output = nullptr;
    if (folder == nullptr || name == nullptr)
        return false;
    CVisited visited;
    return FindFileInTree(folder, name, output, visited);
}

bool RemoveFile(const char* path)
{
    return path != nullptr && std::remove(path) == 0;
}

} // namespace Zorvik::System
