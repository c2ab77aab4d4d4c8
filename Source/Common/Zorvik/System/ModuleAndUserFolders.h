#pragma once

// The module's data folder and the user's folders. Each output takes a new text that the
// caller frees with delete[]; folder texts hold at least 260 characters, so that callers may
// append to them in place.
namespace Zorvik::System {

// The folder of this module's file, then the file's name without extension and " data":
// for /x/Effect.so, /x/Effect data. Nothing is created.
void GetModuleDataFolder(char*& output);
// Root, then root/subFolder when a sub folder is given, then .../name, creating each level
// (failures are left for the caller to find); outputs the last.
void CreateFolderPath(const char* root, const char* subFolder, const char* name, char*& output);
// CreateFolderPath under the application-data folder, the sub folder and this module's
// file name without extension.
void GetAppDataModuleFolder(const char* subFolder, char*& output);
// The same under the documents folder.
void GetDocumentsModuleFolder(const char* subFolder, char*& output);
// CreateFolderPath under the documents folder, the company and the product.
void GetUserDataFolder(const char* company, const char* product, char*& output);

// The folders themselves, created when missing.
void GetProgramFilesFolder(char*& output);
void GetProgramFilesX86Folder(char*& output);
void GetProgramFiles64Folder(char*& output);
void GetAppDataFolder(char*& output);
void GetDocumentsFolder(char*& output);

// A new empty file in the temporary folder whose name begins with the prefix; false and a
// null output when it cannot be made.
bool CreateTempFileName(const char* prefix, char*& output);

} // namespace Zorvik::System
