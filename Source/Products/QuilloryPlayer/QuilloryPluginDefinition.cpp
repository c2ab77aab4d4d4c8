#include "QuilloryPluginDefinition.h"

#include "PluginsFilters/CQuilloryPlayer.h"
#include "PluginsFilters/CQvyPlayerProject.h"
#include "Zorvik/GUI/MessageBoxes.h"
#include "Zorvik/System/ErrorOutput.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

#include <new>

namespace PluginsFilters {

namespace {

// Module start: the project is built, then loaded, then the skin is looked for, in this
// order (initialisers of one file run in the order they are written).
CQvyPlayerProject g_PlayerProject;
const bool g_PlayerProjectLoaded = g_PlayerProject.LoadPlayerProject();
// Read by the editor's creation once the skin engine is built.
[[maybe_unused]] const bool g_DefaultSkinExists = DefaultSkinExists();

} // namespace

bool DefaultSkinExists()
{
    char* dataFolder = nullptr;
    Zorvik::System::GetModuleDataFolder(dataFolder);
    Zorvik::Core::CCharString path(dataFolder);
    delete[] dataFolder;
    Zorvik::System::AppendPathComponent(path, "Skins");
    Zorvik::System::NormalizePath(path);
    Zorvik::System::AppendPathSeparator(path);
    path.Append("default.xml");
    return Zorvik::System::FileExists(path.GetString());
}

const CQvyPlayerProject& GetPlayerProject()
{
    return g_PlayerProject;
}

bool CheckPluginData()
{
    if (g_PlayerProjectLoaded)
        return true;
    const char* const text = "Failed to load plug-in: detected corrupted plug-in data.";
    const char* const title = "Load Plugin Error";
    // Without a message box provider (a host scanning modules, no display) the box is dropped:
    // the line on standard error still says what went wrong and where.
    char* dataFolder = nullptr;
    Zorvik::System::GetModuleDataFolder(dataFolder);
    Zorvik::Core::CCharString line(title);
    line.Append(": ");
    line.Append(text);
    line.Append(" Data folder: ");
    line.Append(dataFolder != nullptr ? dataFolder : "");
    delete[] dataFolder;
    Zorvik::System::WriteErrorLine(line.GetString());
    Zorvik::GUI::ShowInfoMessageBox(nullptr, text, title);
    return false;
}

std::int32_t GetPluginUniqueID()
{
    return static_cast<std::int32_t>(g_PlayerProject.metadata.identification.identifier);
}

Zorvik::Audio::DSP::IFilter* CreatePluginFilter()
{
    return new (std::nothrow) CQuilloryPlayer(g_PlayerProject);
}

// The editor object of a default skin comes with the skin engine; until then no instance has
// an editor.
Zorvik::Audio::Plugin::IPluginGUI* CreatePluginGUI()
{
    return nullptr;
}

const Zorvik::Audio::DSP::IConstFilterProductInfo* GetPluginProductInfo()
{
    return &g_PlayerProject.metadata.productInfo;
}

const Zorvik::Audio::Plugin::IPackageInfo* GetPluginPackageInfo()
{
    return &g_PlayerProject.metadata.packageInfo;
}

double GetPluginOutputDataRate()
{
    return g_PlayerProject.config.defaultOutputDataRate;
}

Zorvik::Audio::Plugin::CAudioPluginOptions& GetPluginOptions(Zorvik::Audio::Plugin::CAudioPluginOptions& options)
{
    options.maxUndoSteps = 128;
    const bool editorOptions[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i)
        options.editorOptions[i] = editorOptions[i];
    options.guiThreadCustomProperties = false;
    options.guiThreadProgramChanges = false;
    return options;
}

} // namespace PluginsFilters
