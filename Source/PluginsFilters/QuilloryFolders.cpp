#include "PluginsFilters/QuilloryFolders.h"

#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

#include "Platform/System/UserFolders.h"

#include <cstring>

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

const char kDefaultCompany[] = "Tarnwick Audio";
const char kDefaultProduct[] = "Tarnwick's Quillory";

bool IsEmptyText(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

// Takes over a folder text made by the system functions.
CCharString TakeFolderText(char* folder)
{
    CCharString text(folder != nullptr ? folder : "");
    delete[] folder;
    return text;
}

void MakeFolderPath(CCharString& folder)
{
    Zorvik::System::NormalizePath(folder);
    Zorvik::System::AppendPathSeparator(folder);
}

} // namespace

CCharString GetUserDocumentsFolder(const char* company, const char* product)
{
    CCharString folder(Platform::GetDocumentsFolder().c_str());
    Zorvik::System::AppendPathComponent(folder, IsEmptyText(company) ? kDefaultCompany : company);
    Zorvik::System::AppendPathComponent(folder, IsEmptyText(product) ? kDefaultProduct : product);
    return folder;
}

CCharString GetLogFolder(const char* company, const char* product)
{
    CCharString folder = GetUserDocumentsFolder(company, product);
    Zorvik::System::AppendPathComponent(folder, "Logs");
    return folder;
}

CCharString GetPluginLogPath(const char* company, const char* product)
{
    CCharString path = GetLogFolder(company, product);
    Zorvik::System::AppendPathComponent(path, kPluginLogName);
    return path;
}

CCharString GetUserScriptsFolder()
{
    CCharString folder = GetUserDocumentsFolder(nullptr, nullptr);
    Zorvik::System::AppendPathComponent(folder, "Scripts");
    MakeFolderPath(folder);
    return folder;
}

CCharString GetFactoryScriptsFolder()
{
    char* dataFolder = nullptr;
    Zorvik::System::GetModuleDataFolder(dataFolder);
    CCharString folder = TakeFolderText(dataFolder);
    Zorvik::System::AppendPathComponent(folder, "Resources");
    Zorvik::System::AppendPathComponent(folder, "dsp-scripts");
    MakeFolderPath(folder);
    return folder;
}

CCharString GetUserDocumentsPath()
{
    CCharString folder(Platform::GetDocumentsFolder().c_str());
    MakeFolderPath(folder);
    Zorvik::System::ConvertToForwardSlashes(folder);
    return folder;
}

CCharString GetPathFromDataFolder(const char* path)
{
    char* dataFolder = nullptr;
    Zorvik::System::GetModuleDataFolder(dataFolder);
    CCharString prefix = TakeFolderText(dataFolder);
    MakeFolderPath(prefix);
    CCharString relative(path != nullptr ? path : "");
    if (prefix.GetLength() > 1 && std::strncmp(relative.GetString(), prefix.GetString(), prefix.GetLength()) == 0)
        relative = CCharString(relative.GetString() + prefix.GetLength());
    return relative;
}

bool CopyScriptLibrary(const char* company, const char* product, const char* factoryScriptsFolder)
{
    if (IsEmptyText(company) && IsEmptyText(product))
        return true;
    CCharString userLibrary = GetUserScriptsFolder();
    Zorvik::System::CreateFolders(userLibrary.GetString());
    CCharString factoryLibrary(factoryScriptsFolder);
    Zorvik::System::AppendPathComponent(factoryLibrary, "library");
    if (!Zorvik::System::IsFolder(factoryLibrary.GetString()))
        return true;
    Zorvik::System::AppendPathComponent(userLibrary, "library");
    Zorvik::System::CopyFolder(factoryLibrary.GetString(), userLibrary.GetString());
    return true;
}

} // namespace PluginsFilters
