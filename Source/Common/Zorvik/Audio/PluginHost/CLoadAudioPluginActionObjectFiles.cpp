/*
 * Connects the slot to saved object files: one action saves, another loads, and a directory menu
 * shared between slots offers the files. A choice travels from the menu's builder into
 * m_currentPath, and the changed event then calls OnObjectChosen, which loads that path.
 * FollowObjectChoice sets up this route while the menu is open and takes it down afterwards.
 */
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/PluginHost/CSharedDirectoryMenu.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectSaveDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLoadObjectAction.h"

namespace Zorvik::Audio::PluginHost {

void CLoadAudioPluginAction::MakeObjectFileActions(const Containers::IConstNamedAttributes& attributes,
                                                   Core::IMessageLog* log)
{
    // Releases what an earlier call acquired, so that the shared menu's Acquire and Release stay
    // paired.
    DestroyObjectFileActions();
    AppEngine::GUIActions::CLaunchObjectSaveDialogActionFactory saveFactory;
    saveFactory.SetMessageLog(log);
    // A null result simply leaves the action out: the menu then has no "Save As..." entry, and
    // SaveObjectFile does nothing.
    m_saveObjectAction.reset(
        dynamic_cast<AppEngine::GUIActions::CLaunchObjectSaveDialogAction*>(saveFactory.CreateAction(attributes)));
    AppEngine::GUIActions::CLoadObjectActionFactory loadFactory;
    loadFactory.SetMessageLog(log);
    m_loadObjectAction.reset(
        dynamic_cast<AppEngine::GUIActions::CLoadObjectAction*>(loadFactory.CreateAction(attributes)));
    m_objectFilesMenu = CSharedDirectoryMenu::Acquire(attributes);
    m_currentPath = std::make_unique<DataModel::Objects::CCaptureString>();
}

void CLoadAudioPluginAction::DestroyObjectFileActions()
{
    m_saveObjectAction.reset();
    // The member is nulled before the release, so the menu can no longer be reached through this
    // action while it goes.
    if (m_objectFilesMenu != nullptr)
        std::exchange(m_objectFilesMenu, nullptr)->Release();
    m_loadObjectAction.reset();
}

void CLoadAudioPluginAction::ConnectObjectFileActions(AppEngine::IAppModelConnect* model)
{
    // The casts to the common base let both pointers share one list. A null model means
    // disconnect.
    for (AppEngine::ICustomAction* action : {static_cast<AppEngine::ICustomAction*>(m_saveObjectAction.get()),
                                             static_cast<AppEngine::ICustomAction*>(m_loadObjectAction.get())}) {
        if (action == nullptr)
            continue;
        if (model != nullptr)
            action->Connect(*model);
        else
            action->Disconnect();
    }
}

void CLoadAudioPluginAction::AddObjectFilesMenu(GUI::IMenu& menu)
{
    if (m_objectFilesMenu == nullptr)
        return;
    AppEngine::CDirectoryMenuBuilder& builder = m_objectFilesMenu->GetBuilder();
    // The directory is read again at each opening; the entries tested below are therefore current,
    // and an empty folder disables the submenu.
    builder.Refresh();
    const int position = menu.AddSubMenu(&m_objectFilesMenu->GetMenu(), false);
    menu.SetItemEnabled(position, !builder.GetEntries().empty());
}

// The menu is shared: it speaks to this slot only while this slot's menu is open.
void CLoadAudioPluginAction::FollowObjectChoice(bool follow)
{
    if (m_objectFilesMenu == nullptr)
        return;
    // The path's destination is set before the listener is added, so a choice finds m_currentPath
    // connected. Left attached, this slot would also react to choices made in another slot's menu.
    m_objectFilesMenu->GetBuilder().SetFilePathString(follow ? m_currentPath.get() : nullptr);
    Core::IEventProvider* chosen = m_objectFilesMenu->GetMenu().GetChangedEvent();
    if (follow)
        chosen->AddListener(&m_objectChosenCommand);
    else
        chosen->RemoveListener(&m_objectChosenCommand);
}

void CLoadAudioPluginAction::SaveObjectFile()
{
    if (m_saveObjectAction != nullptr)
        m_saveObjectAction->Execute();
}

void CLoadAudioPluginAction::OnObjectChosen()
{
    if (m_loadObjectAction != nullptr) {
        m_loadObjectAction->GetFile().SetFilePath(m_currentPath->GetValue());
        m_loadObjectAction->Execute();
    }
    // The stored parameter indexes belonged to the previous plug-in, so the slot's assignments are
    // released after the load.
    AssignParameterAndStore(-1);
    // An editor that is already open is left as it is.
    if (m_editorWindow == nullptr || !m_editorWindow->IsShown())
        ShowEditorOrReport(true, true);
}

} // namespace Zorvik::Audio::PluginHost
