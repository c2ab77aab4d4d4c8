#include "Zorvik/SkinEngine/UI/CDirectoryMenuBuilder.h"

#include "Zorvik/GUI/IMenu.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/PathFunctions.h"

namespace Zorvik::AppEngine {

using GUIActions::ReadIndex;
using GUIActions::WriteCaptured;

CDirectoryMenuBuilder::CDirectoryMenuBuilder(GUI::IMenu& menu) : m_menu(menu) {}

CDirectoryMenuBuilder::~CDirectoryMenuBuilder()
{
    Disconnect();
}

void CDirectoryMenuBuilder::Select(int index)
{
    if (IsEntry(index)) {
        // Copies: the path string's change event may come back here and select again.
        const CFileEntry entry = m_entries[static_cast<std::size_t>(index)];
        if (m_rootIndexParam != nullptr)
            WriteCaptured(*m_rootIndexParam, entry.rootIndex);
        if (m_filePathString != nullptr)
            WriteCaptured(*m_filePathString, entry.path.GetString());
        if (m_fileNameString != nullptr)
            WriteCaptured(*m_fileNameString, entry.name.GetString());
        if (DataModel::Objects::ICaptureParam* selection = m_selectionParam) {
            // Our own write is no change of the user's to follow.
            m_selectionParam = nullptr;
            WriteCaptured(*selection, index);
            m_selectionParam = selection;
        }
    }
    if (m_checkSelection && index != m_currentIndex) {
        SetChecked(m_currentIndex, false);
        SetChecked(index, true);
        m_currentIndex = index;
    }
}

void CDirectoryMenuBuilder::SetChecked(int index, bool checked)
{
    if (!IsEntry(index))
        return;
    const CFileEntry& entry = m_entries[static_cast<std::size_t>(index)];
    if (entry.menu != nullptr && entry.itemIndex >= 0)
        entry.menu->SetItemChecked(entry.itemIndex, checked);
}

int CDirectoryMenuBuilder::FindEntry(const char* path, int rootIndex) const
{
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        if (m_entries[index].path == path && (rootIndex == -1 || m_entries[index].rootIndex == rootIndex))
            return static_cast<int>(index);
    return rootIndex != -1 ? FindEntry(path, -1) : -1;
}

int CDirectoryMenuBuilder::ReadRootIndex() const
{
    return ReadIndex(m_rootIndexParam);
}

void CDirectoryMenuBuilder::OnSelectionChanged()
{
    if (m_selectionParam == nullptr)
        return;
    const int index = ReadIndex(m_selectionParam);
    if (!IsEntry(index))
        return;
    Select(index);
    if (auto* selected = dynamic_cast<Core::INotify*>(m_menu.GetChangedEvent()))
        selected->Notify();
}

void CDirectoryMenuBuilder::OnFilePathChanged()
{
    if (m_filePathString == nullptr)
        return;
    Core::CCharString path(m_filePathString->GetValue());
    System::NormalizePath(path);
    if (!IsEntry(m_currentIndex) || !(m_entries[static_cast<std::size_t>(m_currentIndex)].path == path))
        Select(FindEntry(path.GetString(), ReadRootIndex()));
}

void CDirectoryMenuBuilder::SetFilePathString(DataModel::Objects::ICaptureString* string)
{
    if (m_filePathString != nullptr)
        m_filePathString->GetValueChangedEvent()->RemoveListener(&m_filePathCommand);
    m_filePathString = string;
    OnFilePathChanged();
    if (m_filePathString != nullptr)
        m_filePathString->GetValueChangedEvent()->Connect(&m_filePathCommand);
}

void CDirectoryMenuBuilder::SetSelectionParam(DataModel::Objects::ICaptureParam* param)
{
    if (m_selectionParam != nullptr)
        m_selectionParam->GetValueChangedEvent()->RemoveListener(&m_selectionCommand);
    m_selectionParam = param;
    if (m_selectionParam != nullptr)
        m_selectionParam->GetValueChangedEvent()->Connect(&m_selectionCommand);
}

void CDirectoryMenuBuilder::Disconnect()
{
    SetFilePathString(nullptr);
    m_fileNameString = nullptr;
    SetSelectionParam(nullptr);
    m_rootIndexParam = nullptr;
}

} // namespace Zorvik::AppEngine
