#include "Zorvik/System/ModuleAndUserFolders.h"

#include "Platform/System/FileSystem.h"
#include "Platform/System/UserFolders.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/CModuleInfo.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Zorvik::System {

using Core::CCharString;

namespace {

constexpr std::size_t folderTextSize = 260;

char* NewFolderText(const std::string& path)
{
    char* text = new char[std::max(folderTextSize, path.size() + 1)];
    std::memcpy(text, path.c_str(), path.size() + 1);
    return text;
}

void GiveCreatedFolder(const std::string& path, char*& output)
{
    CreateFolder(path.c_str());
    output = NewFolderText(path);
}

CCharString GetThisModuleName()
{
    CModuleInfo module(CModuleInfo::ThisModule);
    return CCharString(GetFileNameWithoutExtension(module.GetFilePath()), true);
}

} // namespace

void GetModuleDataFolder(char*& output)
{
    CModuleInfo module(CModuleInfo::ThisModule);
    CCharString folder(GetFolderPath(module.GetFilePath()), true);
    folder.Append(GetThisModuleName());
    folder.Append(" data");
    output = NewFolderText(folder.GetString());
}

void CreateFolderPath(const char* root, const char* subFolder, const char* name, char*& output)
{
    CCharString path(root);
    CreateFolder(path.GetString());
    if (subFolder != nullptr && subFolder[0] != 0) {
        AppendPathComponent(path, subFolder);
        CreateFolder(path.GetString());
    }
    AppendPathComponent(path, name);
    CreateFolder(path.GetString());
    output = NewFolderText(path.GetString());
}

void GetAppDataModuleFolder(const char* subFolder, char*& output)
{
    CreateFolderPath(Platform::GetAppDataFolder().c_str(), subFolder, GetThisModuleName().GetString(), output);
}

void GetDocumentsModuleFolder(const char* subFolder, char*& output)
{
    CreateFolderPath(Platform::GetDocumentsFolder().c_str(), subFolder, GetThisModuleName().GetString(), output);
}

void GetUserDataFolder(const char* company, const char* product, char*& output)
{
    CreateFolderPath(Platform::GetDocumentsFolder().c_str(), company, product, output);
}

void GetProgramFilesFolder(char*& output)
{
    GiveCreatedFolder(Platform::GetProgramFilesFolder(), output);
}

// One program files folder serves every kind of program here.
void GetProgramFilesX86Folder(char*& output)
{
    GetProgramFilesFolder(output);
}

void GetProgramFiles64Folder(char*& output)
{
    GetProgramFilesFolder(output);
}

void GetAppDataFolder(char*& output)
{
    GiveCreatedFolder(Platform::GetAppDataFolder(), output);
}

void GetDocumentsFolder(char*& output)
{
    GiveCreatedFolder(Platform::GetDocumentsFolder(), output);
}

bool CreateTempFileName(const char* prefix, char*& output)
{
    std::string path;
    if (!Platform::CreateTempFile(Platform::GetTempFolder().c_str(), prefix, path)) {
        output = nullptr;
        return false;
    }
    output = NewFolderText(path);
    return true;
}

} // namespace Zorvik::System
