/*
 * Adds the clipboard entries and the "Params Map" submenu to the slot's menu. The submenu is built
 * from the current mapping table: each visible parameter is an entry that shows its control and,
 * when picked, goes through AssignParameterOrReport, which assigns or releases it. Entries carry
 * the plug-in's own parameter index, not their place in the menu.
 */
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/Plugin/IParamVisibility.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/SlotMenuEntries.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/GUI/CMenu.h"

#include <string>

namespace Zorvik::Audio::PluginHost {

namespace {

using CParamCommand = Core::TArgCommand<CLoadAudioPluginAction, int, void>;

} // namespace

void CLoadAudioPluginAction::CutSlot()
{
    // The slot is emptied only after a successful copy; otherwise a failed copy would lose the
    // plug-in.
    if (CopySlot())
        RemovePlugin();
}

void CLoadAudioPluginAction::AddCutCopyEntries(GUI::IMenu& menu)
{
    if (m_pluginProperty != nullptr)
        AddMenuCommand(menu, "Cut", Bind(&CLoadAudioPluginAction::CutSlot));
    if (m_settings.copyPasteEnabled)
        AddMenuCommand(menu, "Copy", Bind(&CLoadAudioPluginAction::CopySlot));
}

void CLoadAudioPluginAction::AddPasteEntries(GUI::IMenu& menu)
{
    if (!m_settings.copyPasteEnabled)
        return;
    // The entries stay in the menu when the clipboard has nothing suitable, but disabled. Pasting
    // with the map needs both a plug-in and a mapping there.
    const bool pluginOnClipboard = HasPluginOnClipboard();
    AddMenuCommand(menu, "Paste", Bind(&CLoadAudioPluginAction::PasteSlot), pluginOnClipboard);
    if (m_paramMapping != nullptr)
        AddMenuCommand(menu, "Paste with Map", Bind(&CLoadAudioPluginAction::PasteSlotWithMap),
                       pluginOnClipboard && HasMappingOnClipboard());
}

void CLoadAudioPluginAction::AddParamsMapMenu(GUI::IMenu& menu)
{
    if (m_paramMapping == nullptr || m_slotIndex == -1 || m_plugin == nullptr)
        return;
    auto* mapMenu = new GUI::CMenu("Params Map");
    AddMenuCommand(*mapMenu, "Map All Params", Bind(&CLoadAudioPluginAction::MapAllParameters));
    AddMenuCommand(*mapMenu, m_learnMode ? "Learn Mode (On)" : "Learn Mode (Off)",
                   Bind(&CLoadAudioPluginAction::ToggleLearnMode), true, m_learnMode);
    AddMenuCommand(*mapMenu, "Reset All Assignments", Bind(&CLoadAudioPluginAction::ResetAssignments));
    mapMenu->AddSeparator();

    // Parameters the plug-in hides are not listed; the others keep the plug-in's indexes.
    Containers::IVector<Plugin::IAudioProcessor::Param>& params = m_plugin->GetAudioProcessor().GetParams();
    // The grouping needs the number of entries before the first is added, so the visible
    // parameters are counted in a pass of their own.
    int shown = 0;
    for (int p = 0; p < params.GetCount(); ++p)
        shown += Plugin::IsHiddenParam(params.GetAt(p)) ? 0 : 1;
    CGroupedMenuInsertion entries(*mapMenu, shown);
    bool anyAssigned = false;
    for (int p = 0; p < params.GetCount(); ++p) {
        const Plugin::IAudioProcessor::Param* param = params.GetAt(p);
        if (Plugin::IsHiddenParam(param))
            continue;
        std::string label(param->GetInfo().GetName());
        const int k = GetAssignedControl(p);
        // "Gain" held by a control named "Macro 3" reads "Gain (Macro 3)". If index 12 has no
        // control object, it reads "Gain (Assign # 12)", and an unassigned parameter keeps its
        // plain name.
        if (const WritableParam* control = GetControl(k); control != nullptr)
            label += std::string(" (") + control->GetInfo().GetName() + ")";
        else if (k != -1)
            label += " (Assign # " + std::to_string(k) + ")";
        anyAssigned |= k != -1;
        // With parameters 0, 1 and 2, of which 1 is hidden, the second entry carries p = 2.
        entries.Add(label.c_str(),
                    new Core::TArgCommandWrapper<CParamCommand>(this, &CLoadAudioPluginAction::AssignParameterOrReport, p),
                    k != -1);
    }
    AddOwnedSubMenu(menu, mapMenu, shown > 0, anyAssigned);
}

} // namespace Zorvik::Audio::PluginHost
