#include "QuilloryPluginDefinition.h"

#include "PluginsFilters/CQuilloryPlayer.h"
#include "PluginsFilters/CQvyPlayerProject.h"
#include "CQuilloryDummyActionFactory.h"
#include "PluginsFilters/QuilloryFolders.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Zorvik/Core/IntToText.h"
#include "Zorvik/GUI/MessageBoxes.h"
#include "Zorvik/System/CModuleInfo.h"
#include "Zorvik/System/ErrorOutput.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"
#include "Zorvik/System/TModuleStatic.h"

#include "Platform/Shell/MessageBox.h"

#include <new>
#include <string>

namespace PluginsFilters {

namespace {

// Module start: the project is built, then loaded, then the skin is looked for, in this
// order (initialisers of one file run in the order they are written). Every instance reads the
// project, also one a host's thread still makes, or an open one's threads run, while the
// process exits: only the module's unload destroys it.
Zorvik::System::TModuleStatic<CQvyPlayerProject> g_Project;
CQvyPlayerProject& g_PlayerProject = g_Project.Get();
const bool g_PlayerProjectLoaded = g_PlayerProject.LoadPlayerProject();
const bool g_DefaultSkinExists = DefaultSkinExists();

// The plug-in's name; the module's file name for a project that names none (one that did not load).
std::string GetPluginName()
{
    const char* name = g_PlayerProject.metadata.productInfo.GetName();
    if (name != nullptr && *name != '\0')
        return name;
    const Zorvik::System::CModuleInfo module(Zorvik::System::CModuleInfo::ThisModule);
    const Zorvik::Core::CCharString fileName(Zorvik::System::GetFileNameWithoutExtension(module.GetFilePath()), true);
    return fileName.GetString();
}

// Where this module's records go: the plug-in's log of the project it runs, written by the log's
// own thread. Each names the plug-in, and the skin or script it speaks of from the data folder.
void AppendToPluginLog(const char* source, int severity, const char* text, const char* subject = nullptr)
{
    const CQvyPlayerMetadata& metadata = g_PlayerProject.metadata;
    std::string plugin = GetPluginName();
    if (subject != nullptr && *subject != '\0')
        plugin = plugin + ": " + GetPathFromDataFolder(subject).GetString();
    Zorvik::CoreUtilities::CLogWriter::PostKept(
        GetPluginLogPath(metadata.packageInfo.GetManufacturer(), metadata.packageInfo.GetName()).GetString(),
        Zorvik::CoreUtilities::CSharedLogRecord{std::move(plugin), source, severity, text});
}

// What the editor's boxes told (a skin's loading report among them) stays in the plug-in's log,
// where a musician finds it after the box is gone, and a tool reads it.
// Set while this thread shows a box whose text the module's error line has kept already.
thread_local bool t_boxKeptAlready = false;

void KeepBoxInPluginLog(const char* caption, const char* text, Platform::UINT type)
{
    if (t_boxKeptAlready)
        return;
    constexpr Platform::UINT kIconMask = 0xF0;
    const Platform::UINT icon = type & kIconMask;
    const int severity = icon == Platform::MB_ICONERROR     ? Zorvik::Core::kMessageError
                         : icon == Platform::MB_ICONWARNING ? Zorvik::Core::kMessageWarning
                                                            : Zorvik::Core::kMessageInformation;
    const std::string record = std::string(caption) + ": " + text;
    AppendToPluginLog("editor", severity, record.c_str(), Zorvik::AppEngine::GetReportedSkinPath());
}

// What the module said on standard error (an unchecked plug-in load, a skin script's failure
// while it runs) stays there too: a host started from a desktop menu keeps no standard error. A
// line about a file names it after the plug-in, as the DSP's and the editor's records do.
void KeepErrorLineInPluginLog(const char* line, int severity, const char* subject)
{
    AppendToPluginLog("module", severity, line, subject);
}

// Both recorders read the project: they are taken away again before it is destroyed, at the
// module's unloading.
struct CPluginLogRecorders {
    CPluginLogRecorders()
    {
        Platform::SetMessageBoxRecorder(&KeepBoxInPluginLog);
        Zorvik::System::SetErrorLineRecorder(&KeepErrorLineInPluginLog);
    }
    ~CPluginLogRecorders()
    {
        Platform::SetMessageBoxRecorder(nullptr);
        Zorvik::System::SetErrorLineRecorder(nullptr);
    }
    CPluginLogRecorders(const CPluginLogRecorders&) = delete;
    CPluginLogRecorders& operator=(const CPluginLogRecorders&) = delete;
} g_PluginLogRecorders;

void SetCountDefine(Zorvik::AppEngine::ICustomAppModel& model, const char* name, int count)
{
    Zorvik::Core::CCharString text;
    Zorvik::Core::IntToText(count, text);
    model.SetDefine(name, text.GetString());
}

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
    // What is wrong follows, so that the project's author can mend it.
    Zorvik::Core::CCharString text("Failed to load plug-in: detected corrupted plug-in data.");
    if (g_PlayerProject.GetLoadProblem().GetLength() > 0) {
        text.Append(" ");
        text.Append(g_PlayerProject.GetLoadProblem());
        text.Append(".");
    }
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
    // Without the project's names, the log lies in the folder of the default ones: the line says
    // where, and the log keeps the line once (not the box that repeats it).
    const CQvyPlayerMetadata& metadata = g_PlayerProject.metadata;
    const Zorvik::Core::CCharString log =
        GetPluginLogPath(metadata.packageInfo.GetManufacturer(), metadata.packageInfo.GetName());
    line.Append(" (the plug-in's log: ");
    line.Append(log);
    line.Append(")");
    Zorvik::System::WriteErrorLine(line.GetString(), Zorvik::Core::kMessageError,
                                   g_PlayerProject.GetProjectFilePath().GetString());
    t_boxKeptAlready = true;
    Zorvik::GUI::ShowInfoMessageBox(nullptr, text.GetString(), title);
    t_boxKeptAlready = false;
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

Zorvik::Audio::Plugin::IPluginGUI* CreatePluginSkinGUI(const CQuilloryPlayer& player)
{
    Zorvik::Audio::Plugin::ICustomPluginGUI* gui = Zorvik::Audio::Plugin::NewAudioPluginSkinGUI();
    if (gui == nullptr)
        return nullptr;
    Zorvik::AppEngine::ICustomAppModel& model = *gui;
    for (const char* name : {"DisplayQuilloryMenu", "ExportQuilloryPlugin", "GenerateQuilloryGUID"})
        model.AddCustomActionFactory(name, new (std::nothrow) CQuilloryDummyActionFactory, true);
    model.SetDefine("SCRIPT_EDIT_MODE", "false");
    // A skin that fails with the script tells the script's failure first: the editor goes with
    // the instance's player.
    gui->SetSkinFailureCause([&player] { return player.DescribeLoadFailure(); });
    // The instance's player tells the skin how many parameters and strings the script has: with
    // custom parameters its construction has loaded the script and trimmed the lists to it.
    const ScriptData& data = player.GetScriptData();
    SetCountDefine(model, "SCRIPT_PARAMS_COUNT", static_cast<int>(data.inputDescriptions.GetCount()));
    SetCountDefine(model, "SCRIPT_OUT_PARAMS_COUNT", static_cast<int>(data.outputDescriptions.GetCount()));
    SetCountDefine(model, "SCRIPT_STRINGS_COUNT", static_cast<int>(data.inputStringNames.GetCount()));
    return gui;
}

// Each instance gets an editor of its own, when the module has a default skin.
Zorvik::Audio::Plugin::IPluginGUI* CreatePluginGUI(const CQuilloryPlayer& player)
{
    return g_DefaultSkinExists ? CreatePluginSkinGUI(player) : nullptr;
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
