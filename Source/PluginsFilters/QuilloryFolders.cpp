#include "PluginsFilters/QuilloryFolders.h"

#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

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
    char* folder = nullptr;
    Zorvik::System::GetUserDataFolder(IsEmptyText(company) ? kDefaultCompany : company,
                                      IsEmptyText(product) ? kDefaultProduct : product, folder);
    return TakeFolderText(folder);
}

CCharString GetLogFolder(const char* company, const char* product)
{
    CCharString folder = GetUserDocumentsFolder(company, product);
    Zorvik::System::AppendPathComponent(folder, "Logs");
    Zorvik::System::CreateFolder(folder.GetString());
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
    char* documents = nullptr;
    Zorvik::System::GetDocumentsFolder(documents);
    CCharString folder = TakeFolderText(documents);
    MakeFolderPath(folder);
    Zorvik::System::ConvertToForwardSlashes(folder);
    return folder;
}

bool CopyScriptLibrary(const char* company, const char* product, const char* factoryScriptsFolder)
{
    GetUserDocumentsFolder(company, product);
    if (IsEmptyText(company) && IsEmptyText(product))
        return true;
    CCharString userLibrary = GetUserScriptsFolder();
    Zorvik::System::CreateFolders(userLibrary.GetString());
    Zorvik::System::AppendPathComponent(userLibrary, "library");
    CCharString factoryLibrary(factoryScriptsFolder);
    Zorvik::System::AppendPathComponent(factoryLibrary, "library");
    Zorvik::System::CopyFolder(factoryLibrary.GetString(), userLibrary.GetString());
    return true;
}

} // namespace PluginsFilters
