/*
 * Finds skin files on disk and switches the editor between the global skin and one chosen for the
 * preset. The switching methods set m_skinFile and m_useGlobalSkin under m_lock and load after
 * releasing it. A completed switch marks the preset as changed and adds an undo or history step.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Serialization/IHistoryManager.h"
#include "Zorvik/System/CSortedDirectoryWalker.h"
#include "Zorvik/System/PathFunctions.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

// The file name without its extension, first character upper-cased.
Core::CCharString DisplayName(const char* fileName)
{
    std::unique_ptr<char[]> stem(System::GetFileNameWithoutExtension(fileName));
    std::string name(stem != nullptr ? stem.get() : "");
    // Turns "warm.xml" into "Warm". The cast matters because toupper is undefined for negative
    // char values, which non-ASCII bytes can give.
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return Core::CCharString(name.c_str());
}

bool IsSkinFileName(const char* name)
{
    // Exactly ".xml": other letter cases are no skins.
    const char* extension = std::strrchr(name, '.');
    return extension != nullptr && std::strcmp(extension, ".xml") == 0;
}

} // namespace

// Fills the node with the folder's skins and returns how many were found, one level of subfolders
// included.
int CAudioPluginSkinGUI::ScanSkinsFolder(const char* folder, Folder& node, bool recurse)
{
    int count = 0;
    System::CSortedDirectoryWalker walker(folder, 0);
    for (walker.MoveToBegin(); !walker.IsAtEnd(); walker.MoveNext()) {
        const char* name = walker.GetValue();
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        Core::CCharString path(folder);
        System::AppendPathComponent(path, name);
        if (!walker.IsFolder() || !recurse) {
            if (IsSkinFileName(name)) {
                node.skins.push_back(SkinFile{DisplayName(name), path});
                ++count;
            }
            continue;
        }
        Folder sub;
        sub.name = DisplayName(name);
        // Passing false stops the descent after one level.
        const int found = ScanSkinsFolder(path.GetString(), sub, false);
        // A subfolder with a single skin becomes a plain entry under the folder's name: "blue"
        // holding just main.xml is listed as "Blue". Two or more stay a subfolder, and an empty
        // one is left out.
        if (found > 1)
            node.subFolders.push_back(std::move(sub));
        else if (found == 1)
            node.skins.push_back(SkinFile{sub.name, sub.skins.front().path});
        count += found;
    }
    return count;
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
    {
        const Core::CAutoLock guard(m_lock);
        if (m_useGlobalSkin)
            return;
        m_useGlobalSkin = true;
        // Copied before GetDefaultSkin overwrites the member, so an unchanged skin can be told
        // apart and needs no reload.
        const Core::CCharString previous(m_skinFile);
        GetDefaultSkin(m_skinFile);
        if (m_skinFile == previous)
            return;
    }
    LoadSkinWithFallback();
    MarkChangedSincePresetLoaded();
    RecordUndoStep();
}

void CAudioPluginSkinGUI::SaveAsGlobalSkin()
{
    IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
    if (settings == nullptr)
        return;
    MarkChangedSincePresetLoaded();
    const Core::CAutoLock guard(m_lock);
    m_useGlobalSkin = true;
    char* global = nullptr;
    // The settings hand over a new[] array, so it is compared first and then freed here.
    settings->GetSkinFile(global);
    const bool same = global != nullptr && m_skinFile == global;
    delete[] global;
    if (!same)
        StoreGlobalSkin(m_skinFile.GetString());
}

bool CAudioPluginSkinGUI::ChooseListedSkin(const char* path)
{
    // Read before loading, which may move the window, and put back afterwards.
    const Core::C2DPoint position = m_skin.GetPosition();
    {
        const Core::CAutoLock guard(m_lock);
        m_skinFile = path;
        // Picking a skin by hand ends following the global one.
        m_useGlobalSkin = false;
    }
    if (!LoadSkinWithFallback())
        return false;
    m_skin.SetPosition(position);
    MarkChangedSincePresetLoaded();
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager(); history != nullptr)
        history->AddStep();
    return true;
}

void CAudioPluginSkinGUI::LoadSkinFromFile()
{
    const Core::C2DPoint position = m_skin.GetPosition();
    if (ChooseSkinFile(false)) {
        m_skin.SetPosition(position);
        MarkChangedSincePresetLoaded();
        RecordUndoStep();
        return;
    }
    // The user changed their mind: the preset keeps its skin choice and is not marked changed.
    // Skins that failed to load took the shown one down: it is shown again.
    bool shown = false;
    {
        const Core::CAutoLock guard(m_lock);
        shown = m_skin.IsLoadedFrom(m_skinFile.GetString(), GetEffectiveScale());
    }
    // Restoring the former skin puts the window back but adds no undo step, since the choice
    // itself has not changed.
    if (!shown && LoadSkinWithFallback())
        m_skin.SetPosition(position);
}

} // namespace Zorvik::Audio::Plugin
