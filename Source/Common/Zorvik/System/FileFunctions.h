#pragma once

// Files and folders. Failures are reported only by the results.
namespace Zorvik::System {

// Something (file or folder) exists at the path.
bool FileExists(const char* path);
bool IsFolder(const char* path);
// Creates the folder and any missing folder above it; true when the folder is there.
bool CreateFolder(const char* path);
// As CreateFolder, climbing to the parent and back when the folder cannot be made at once.
bool CreateFolders(const char* path);
// Copies a file over the destination.
bool CopyFile(const char* source, const char* destination);
// Copies the folder's tree; goes on after failures and is true only when everything was
// copied. A folder reached twice (through links, or the destination inside the source) is
// copied once.
bool CopyFolder(const char* source, const char* destination);
// Depth-first search for a file of exactly that name; output takes a new text with its path
// (delete[]), or null when none is found.
bool FindFile(const char* folder, const char* name, char*& output);
bool RemoveFile(const char* path);

} // namespace Zorvik::System
