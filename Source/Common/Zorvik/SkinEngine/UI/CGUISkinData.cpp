/*
 * Gathers pointers to what a skin's elements hand over and takes them down in widening stages:
 * Close destroys the native windows and runs the close commands, Disconnect unhooks the skin from
 * its surroundings, and Clear runs both before it empties the lists. A parent skin reaches this
 * one through two commands hooked up in the constructor, one relaying its loaded changes, the
 * other calling Close. The registered captures feed one counter, which merges overlapping gestures
 * into a single begin and a single end notification.
 */
#include "Zorvik/SkinEngine/UI/CGUISkinData.h"

#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/ISystemObject.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/Graphics/PrivateFonts.h"
#include "Zorvik/Layout/ILayoutCell.h"
#include "Zorvik/Layout/ITableLayoutRow.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::AppEngine {

namespace {

// Erases at most one occurrence and ignores an item that is not listed: [a, b, a] without a
// becomes [b, a].
template <class T>
void RemoveFirst(std::vector<T*>& list, T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

// Takes the list's items out first: what runs for one item may register or remove others.
template <class T>
std::vector<T*> TakeAll(std::vector<T*>& list)
{
    // The returned vector lives through the whole range-for that calls this; an item registered
    // meanwhile stays in the member list and is not visited by that loop.
    std::vector<T*> taken;
    taken.swap(list);
    return taken;
}

} // namespace

CGUISkinData::CGUISkinData(System::ITimerProvider* timers, System::IThreadInvoker* invoker, ISkinUI* parent,
                           DataModel::Objects::ICustomPropertyInitFactory* owner, Core::IMessageLog* log)
    : m_model(timers, invoker, owner, log), m_parent(parent)
{
    if (parent == nullptr)
        return;
    parent->GetLoadedChangedEvent()->AddListener(&m_parentRelay);
    parent->AddCloseCommand(&m_closeCommand);
    m_asyncInvoker = parent->GetAsyncInvoker();
}

CGUISkinData::~CGUISkinData()
{
    // The parent must still exist here: it is unhooked first, and Clear may then ask for its
    // loaded state through SetLoaded.
    if (m_parent != nullptr) {
        m_parent->GetLoadedChangedEvent()->RemoveListener(&m_parentRelay);
        m_parent->RemoveCloseCommand(&m_closeCommand);
    }
    // The derived part is already gone, so the virtual Disconnect that Clear calls resolves to
    // this class's own.
    Clear();
}

bool CGUISkinData::AddFontFile(const char* path)
{
    // A path already added succeeds without a second registration, so Clear gives it back once.
    // The comparison is exact: another spelling of the same file counts as another font.
    for (const Core::CCharString& added : m_fontFiles) {
        if (std::strcmp(added.GetString(), path) == 0)
            return true;
    }
    // Only what was added is kept: the clear must not take away another skin's count.
    if (!Graphics::AddPrivateFontFile(path))
        return false;
    m_fontFiles.emplace_back(path);
    return true;
}

void CGUISkinData::AddNativeObject(GUI::ISystemObjectDestroy* object)
{
    m_nativeObjects.push_back(object);
}

void CGUISkinData::AddNativeWidget(GUI::IWidget* widget)
{
    m_nativeWidgets.push_back(widget);
}

void CGUISkinData::AddLightWidget(GUI::ILightWidget* widget)
{
    m_lightWidgets.push_back(widget);
}

void CGUISkinData::AddRootLayoutCell(Layout::ILayoutCell* cell)
{
    m_rootLayoutCells.push_back(cell);
}

void CGUISkinData::AddRootTableRow(Layout::ITableLayoutRow* row)
{
    m_rootTableRows.push_back(row);
}

void CGUISkinData::AddDisconnectCommand(Core::ICommand* command)
{
    m_disconnectCommands.push_back(command);
}

void CGUISkinData::AddCapture(Core::IConstCapture* capture)
{
    m_captures.push_back(capture);
    capture->GetBeginCaptureEvent()->AddListener(&m_captureBeginListener);
    capture->GetEndCaptureEvent()->AddListener(&m_captureEndListener);
}

void CGUISkinData::RemoveCapture(Core::IConstCapture* capture)
{
    RemoveFirst(m_captures, capture);
    capture->GetBeginCaptureEvent()->RemoveListener(&m_captureBeginListener);
    capture->GetEndCaptureEvent()->RemoveListener(&m_captureEndListener);
}

void CGUISkinData::Open(ISkinWidgetOpenList* enclosingList)
{
    // A nested list takes over the enclosing list's active state before joining it, and is not
    // executed here; only a skin without an enclosing list runs its entries at once.
    if (enclosingList != nullptr)
        m_openList.SetActive(enclosingList->IsActive());
    m_parentOpenList = enclosingList;
    if (enclosingList != nullptr)
        enclosingList->AddChildList(&m_openList);
    else
        m_openList.Execute();
}

void CGUISkinData::AddCloseCommand(Core::ICommand* command)
{
    m_closeCommands.push_back(command);
}

void CGUISkinData::RemoveCloseCommand(Core::ICommand* command)
{
    RemoveFirst(m_closeCommands, command);
}

bool CGUISkinData::IsLoaded() const
{
    return m_loaded && (m_parent == nullptr || m_parent->IsLoaded());
}

void CGUISkinData::SetLoaded(bool loaded)
{
    if (loaded == m_loaded)
        return;
    // Listeners hear of the combined state, not of the flag. With an unloaded parent,
    // SetLoaded(true) only stores the flag; the notification comes later through
    // OnParentLoadedChanged.
    const bool wasLoaded = IsLoaded();
    m_loaded = loaded;
    if (IsLoaded() != wasLoaded)
        m_loadedChanged.Notify();
}

void CGUISkinData::OnParentLoadedChanged()
{
    // While the own flag is false, the combined state is false whatever the parent does, so there
    // is no change to report.
    if (m_loaded)
        m_loadedChanged.Notify();
}

void CGUISkinData::BeginCapture()
{
    // Two overlapping gestures count 1, 2, 1, 0: begin is raised at the first 1, end at the 0.
    if (++m_captureCount == 1)
        m_beginCapture.Notify();
}

void CGUISkinData::EndCapture()
{
    // A count of -1 would make the next begin reach 0 instead of 1 and go unannounced.
    if (m_captureCount == 0)
        return;
    if (--m_captureCount == 0)
        m_endCapture.Notify();
}

void CGUISkinData::Close()
{
    // Copies: destroying a window or closing a child skin may change the lists.
    for (GUI::ISystemObjectDestroy* object : std::vector<GUI::ISystemObjectDestroy*>(m_nativeObjects))
        object->DestroySystemObject();
    for (GUI::IWidget* widget : std::vector<GUI::IWidget*>(m_nativeWidgets))
        widget->DestroySystemObject();
    // Child skins' Close commands are among these. They stay registered, so each Close runs them
    // again until the child removes its own.
    for (Core::ICommand* command : std::vector<Core::ICommand*>(m_closeCommands))
        command->Execute();
}

void CGUISkinData::Disconnect()
{
    for (Core::IConstCapture* capture : TakeAll(m_captures)) {
        capture->GetBeginCaptureEvent()->RemoveListener(&m_captureBeginListener);
        capture->GetEndCaptureEvent()->RemoveListener(&m_captureEndListener);
    }
    if (m_parentOpenList != nullptr) {
        m_parentOpenList->RemoveChildList(&m_openList);
        m_parentOpenList = nullptr;
    }
    m_openList.Clear();
    m_model.Disconnect();
    // Loaded listeners are told while the cells and light widgets are still attached.
    SetLoaded(false);
    // Layout off everywhere first, so that detaching one cell lays none of the others out.
    for (Layout::ILayoutCell* cell : m_rootLayoutCells)
        cell->EnableLayout(false, false);
    for (Layout::ILayoutCell* cell : m_rootLayoutCells)
        cell->RemoveFromParent();
    for (GUI::ILightWidget* widget : m_lightWidgets)
        widget->SetParent(nullptr, false, nullptr);
    // The list owns these commands: each runs once and is then deleted.
    for (Core::ICommand* command : TakeAll(m_disconnectCommands)) {
        command->Execute();
        delete command;
    }
}

void CGUISkinData::Clear()
{
    Close();
    Disconnect();
    m_model.Clear();
    for (Layout::ILayoutCell* cell : TakeAll(m_rootLayoutCells))
        delete cell;
    // Rows are asked to remove themselves, whereas cells, native objects and widgets are deleted
    // here.
    for (Layout::ITableLayoutRow* row : TakeAll(m_rootTableRows))
        row->Remove();
    for (GUI::ISystemObjectDestroy* object : TakeAll(m_nativeObjects))
        delete object;
    for (GUI::IWidget* widget : TakeAll(m_nativeWidgets))
        delete widget;
    for (GUI::ILightWidget* widget : TakeAll(m_lightWidgets))
        delete widget;
    std::vector<Core::CCharString> fontFiles;
    fontFiles.swap(m_fontFiles);
    for (const Core::CCharString& path : fontFiles)
        Graphics::RemovePrivateFontFile(path.GetString());
}

} // namespace Zorvik::AppEngine
