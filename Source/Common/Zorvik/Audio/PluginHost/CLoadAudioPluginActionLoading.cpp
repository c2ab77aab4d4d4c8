/*
 * Loads a VST or VST3 plug-in from a file the user picks and puts it into the slot. Both paths ask
 * for the file, list the plug-ins inside, ask again when there are several, and load the choice
 * into a local value. StoreLoadedValue is reached only after a successful load, so a cancelled
 * dialog or a failed load leaves the slot's plug-in in place. Cancelling is silent, while a failed
 * load shows a box with the reason.
 */
#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/PluginHost/DefaultPluginFolders.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VST3Host/VST3Module.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/GUI/Dialogs/CDropDownDialog.h"
#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/MessageBoxes.h"

#include <memory>

namespace Zorvik::Audio::PluginHost {

namespace {

constexpr const char kVSTKind[] = "VST Plug-In (64-bit)";
constexpr const char kVST3Kind[] = "VST3 Plug-In (64-bit)";
constexpr const char kShellPrompt[] = "Please select the plug-in to insert:";

// The box a failed load shows: which plug-in, and what to check.
std::string MakeLoadFailureText(const char* pluginName, const char* format)
{
    return std::string("Could not load \"") + pluginName + "\"\n\nPlease check that this is a compatible 64-bit "
        + format + " plug-in.";
}

// The names of a module's plug-ins, in its order.
template <class TID>
std::vector<std::string> NamesOf(const std::vector<std::pair<TID, std::string>>& plugins)
{
    // The order is kept, because the index chosen from these names is used on the original list.
    std::vector<std::string> names;
    for (const auto& plugin : plugins)
        names.push_back(plugin.second);
    return names;
}

} // namespace

bool CLoadAudioPluginAction::AskForModuleFile(const char* title, bool vst3, std::string& path) const
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle(title);
    dialog.SetFileMustExist(true);
    // The desktop's chooser picks files: a bundle is opened and its library picked.
    dialog.AddFilter(vst3 ? kVST3Kind : kVSTKind, vst3 ? "*.vst3;*.so" : "*.so");
    std::string folder = vst3 ? GetDefaultVST3PluginsFolder() : GetDefaultVSTPluginsFolder();
    // The path setting is a ";" list and the dialog starts in its first folder: "/a;/b" gives
    // "/a", and a text without ";" is taken whole. An empty first entry, as in ";/b", leaves the
    // default folder.
    if (!vst3 && m_vstPath != nullptr) {
        const std::string folders(m_vstPath->GetValue() != nullptr ? m_vstPath->GetValue() : "");
        if (const std::string first = folders.substr(0, folders.find(';')); !first.empty())
            folder = first;
    }
    dialog.SetInitialFolder(folder.c_str());
    char* chosen = nullptr;
    if (!dialog.Show(m_widget, chosen))
        return false;
    // The dialog hands over the array, which is released on return; the path below gets its own
    // copy first.
    const std::unique_ptr<char[]> owned(chosen);
    // The library picked inside a VST3 bundle is turned into the path of its module, which is what
    // the loader takes.
    path = vst3 ? VST3Host::GetVST3ModulePath(chosen) : std::string(chosen);
    return true;
}

// Gives an index into the names, or -1 when the dialog was cancelled or could not be made. It uses
// m_widget unchecked, so callers test it before asking.
int CLoadAudioPluginAction::AskForShellEntry(const char* title, const std::vector<std::string>& names) const
{
    GUI::Dialogs::CDropDownDialog dialog;
    dialog.SetTitle(title);
    dialog.SetPrompt(kShellPrompt);
    for (const std::string& name : names)
        dialog.AddItem(name.c_str());
    int index = -1;
    if (!dialog.Create(m_widget->GetSystemObject()) || !dialog.Run(index))
        return -1;
    return index < static_cast<int>(names.size()) ? index : -1;
}

bool CLoadAudioPluginAction::LoadVSTPlugin()
{
    std::string path;
    if (m_pluginProperty == nullptr || !AskForModuleFile("Open VST Plug-In (64-bit)", false, path))
        return false;
    const std::vector<std::pair<int, std::string>> plugins = VSTHost::EnumerateVSTShellPlugins(path.c_str());
    // Stays 0 when the module lists one plug-in or none, or when there is no widget to ask with.
    int pluginID = 0;
    if (plugins.size() > 1 && m_widget != nullptr) {
        const int chosen = AskForShellEntry("VST Plug-In Shell - Select", NamesOf(plugins));
        if (chosen < 0)
            return false;
        pluginID = plugins[static_cast<std::size_t>(chosen)].first;
    }
    VSTHost::CVSTPluginPropertyValue value;
    if (!value.LoadPlugin(path.c_str(), pluginID)) {
        ShowBox(true, "Error Loading the Plug-In", MakeLoadFailureText(value.GetPluginName(), "VST"),
                value.GetLoadError());
        return false;
    }
    StoreLoadedValue(value);
    return true;
}

bool CLoadAudioPluginAction::LoadVST3Plugin()
{
    std::string path;
    if (m_pluginProperty == nullptr || !AskForModuleFile("Open VST3 Plug-In (64-bit)", true, path))
        return false;
    // Unlike the VST path, a single class is passed on by its own ID, and so is the first of
    // several when there is no widget to ask with. An empty list leaves classID as constructed,
    // and LoadPlugin decides.
    const auto classes = VST3Host::CVST3PluginAdapter::ListAudioModuleClasses(path.c_str());
    Steinberg::FUID classID;
    if (classes.size() > 1 && m_widget != nullptr) {
        const int chosen = AskForShellEntry("VST3 Plug-In Shell - Select", NamesOf(classes));
        if (chosen < 0)
            return false;
        classID = classes[static_cast<std::size_t>(chosen)].first;
    } else if (!classes.empty()) {
        classID = classes.front().first;
    }
    VST3Host::CVST3PluginPropertyValue value;
    // Loaded with the enclosing plug-in's rate, block size and channels.
    const DSP::CAudioInitSettings setup = BuildAudioInitSetup();
    Plugin::ConnectDynamicObject(value, &m_pluginProperty->GetInfo(), m_global, &setup);
    if (!value.LoadPlugin(path.c_str(), classID)) {
        ShowBox(true, "Error Loading the Plug-In", MakeLoadFailureText(value.GetPluginName(), "VST3"),
                value.GetLoadError());
        return false;
    }
    StoreLoadedValue(value);
    return true;
}

void CLoadAudioPluginAction::StoreLoadedValue(const DataModel::Objects::IDynamicPropertyValue& value)
{
    // Loading what IsSameType finds to be in the slot already changes nothing, so its custom name
    // and assignments stay. The caller still reports success.
    if (value.IsSameType(m_pluginProperty->GetValue()))
        return;
    AssignParameterAndStore(-1);
    // The custom name belonged to the plug-in being replaced.
    if (m_customName != nullptr)
        m_customName->SetValue("");
    SetSlotValue(value);
    // An editor window that is already on screen is not opened a second time from here.
    if (m_editorWindow == nullptr || !m_editorWindow->IsShown())
        ShowEditorOrReport(true, true);
}

// The capture makes the exchange of the plug-in one bracketed edit of the property.
void CLoadAudioPluginAction::SetSlotValue(const DataModel::Objects::IDynamicPropertyValue& value)
{
    m_pluginProperty->BeginCapture();
    m_pluginProperty->SetValue(value);
    m_pluginProperty->EndCapture();
}

void CLoadAudioPluginAction::ShowBox(bool error, const char* caption, const std::string& text,
                                     const std::string& reason) const
{
    // Without a widget there is no owner for the box and the text is dropped; callers still report
    // the failure by their result.
    if (m_widget == nullptr)
        return;
    // A blank line before the reason.
    const char* gap = !text.empty() && text.back() == '\n' ? "\n" : "\n\n";
    // A text ending in a line break gets one more, other texts two, so the gap looks the same. An
    // empty reason adds nothing.
    const std::string shown = reason.empty() ? text : text + gap + reason;
    if (error)
        GUI::ShowErrorMessageBox(m_widget->GetSystemObject(), shown.c_str(), caption);
    else
        GUI::ShowInfoMessageBox(m_widget->GetSystemObject(), shown.c_str(), caption);
}

} // namespace Zorvik::Audio::PluginHost
