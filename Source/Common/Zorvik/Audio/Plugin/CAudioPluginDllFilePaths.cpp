#include "Zorvik/Audio/Plugin/CAudioPluginDllFilePaths.h"

#include "Zorvik/Audio/Plugin/IPackageInfo.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

namespace Zorvik::Audio::Plugin {

using Core::CCharString;

namespace {

CCharString JoinDataPath(const CCharString& folder, const char* first, const char* second = nullptr)
{
    CCharString path(folder);
    System::AppendPathComponent(path, first);
    if (second != nullptr)
        System::AppendPathComponent(path, second);
    return path;
}

CCharString MakeFolderText(const CCharString& path)
{
    CCharString folder(path);
    System::NormalizePath(folder);
    System::AppendPathSeparator(folder);
    return folder;
}

bool IsEmptyText(const char* text)
{
    return text == nullptr || text[0] == 0;
}

} // namespace

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(const IPackageInfo* package)
{
    char* text = nullptr;
    System::GetModuleDataFolder(text);
    const CCharString data(text, true);

    const char* manufacturer = package != nullptr ? package->GetManufacturer() : nullptr;
    if (IsEmptyText(manufacturer))
        manufacturer = DefaultManufacturer;
    System::GetAppDataModuleFolder(manufacturer, text);
    const CCharString settings(text, true);

    m_modelFile = JoinDataPath(data, "Model", "model.model");
    m_sharedModelFile = JoinDataPath(data, "Model", "shared.model");
    m_globalModelFile = JoinDataPath(data, "Model", "global.model");
    m_manualFile = JoinDataPath(data, "manual.pdf");
    m_aboutFile = JoinDataPath(data, "About", "about.xml");
    m_defaultSkinFile = JoinDataPath(data, "Skins", "default.xml");
    m_dataFolder = data;
    m_factoryPresetsFolder = MakeFolderText(JoinDataPath(data, "Presets"));
    m_factorySkinsFolder = MakeFolderText(JoinDataPath(data, "Skins"));
    m_legalFolder = MakeFolderText(JoinDataPath(data, "Legal"));

    const char* name = package != nullptr ? package->GetName() : nullptr;
    const char* component = package != nullptr ? package->GetComponentName() : nullptr;
    if (IsEmptyText(name))
        System::GetDocumentsModuleFolder(manufacturer, text);
    else
        System::GetUserDataFolder(manufacturer, name, text);
    const CCharString userBase(text, true);
    if (userBase.GetLength() > 0) {
        CCharString user(userBase);
        System::AppendPathSeparator(user);
        user.Append(component);
        m_userFolder = MakeFolderText(user);
        System::CreateFolders(m_userFolder.GetString());
        m_userSkinsFolder = MakeFolderText(JoinDataPath(m_userFolder, "Skins"));
        System::CreateFolders(m_userSkinsFolder.GetString());
        m_userPresetsFolder = MakeFolderText(JoinDataPath(m_userFolder, "Presets"));
        System::CreateFolders(m_userPresetsFolder.GetString());
    }

    m_uniqueName = manufacturer;
    m_uniqueName.Append("_");
    m_uniqueName.Append(name);
    m_uniqueName.Append("_");
    m_uniqueName.Append(component);

    m_globalSettingsFile = JoinDataPath(settings, "global.pref");
    m_globalSettingsFolder = MakeFolderText(settings);
}

} // namespace Zorvik::Audio::Plugin
