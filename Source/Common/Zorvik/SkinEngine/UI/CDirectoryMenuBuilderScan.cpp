#include "Zorvik/SkinEngine/UI/CDirectoryMenuBuilder.h"

#include "Platform/System/FileSystem.h"
#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/GUI/CMenu.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/CSortedDirectoryWalker.h"
#include "Zorvik/System/CVisitedFolders.h"
#include "Zorvik/System/PathFunctions.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace Zorvik::AppEngine {

namespace {

// Folder links can lead back into the tree; a scan goes no deeper than this all the same.
constexpr int kMaxFolderDepth = 32;

// The normalised, non-empty pieces of a ";"-separated text.
std::vector<Core::CCharString> ReadFolders(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    std::vector<Core::CCharString> folders;
    const Core::CCharString text = GUIActions::ReadTextAttribute(attributes, name);
    Core::CCharStringTokenizer piece(text, ';');
    for (piece.First(); !piece.IsAtEnd(); piece.Next()) {
        Core::CCharString folder(piece);
        System::NormalizePath(folder);
        if (folder.GetLength() > 0)
            folders.push_back(folder);
    }
    return folders;
}

// The extensions of "file_types" with their dot, in order; a pattern for every file ends the
// list and empties it.
std::vector<Core::CCharString> ReadExtensions(const Containers::IConstNamedAttributes& attributes)
{
    std::vector<Core::CCharString> extensions;
    const Core::CCharString text = GUIActions::ReadTextAttribute(attributes, "file_types");
    Core::CCharStringTokenizer piece(text, ';');
    for (piece.First(); !piece.IsAtEnd(); piece.Next()) {
        Core::CCharString extension(piece);
        extension.ReplaceAll("*.", ".");
        if (extension == ".*")
            return {};
        extensions.push_back(extension);
    }
    return extensions;
}

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

void CDirectoryMenuBuilder::ReadAttributes(const Containers::IConstNamedAttributes& attributes)
{
    for (const Core::CCharString& folder : ReadFolders(attributes, "directories"))
        m_directories.push_back(folder);
    m_extensions.clear();
    for (const Core::CCharString& extension : ReadExtensions(attributes))
        m_extensions.insert(extension.GetString());
    System::AddRootPaths(m_roots, GUIActions::ReadTextAttribute(attributes, "root_path").GetString(), ';');
}

Core::CCharString CDirectoryMenuBuilder::BuildCacheKey(const Containers::IConstNamedAttributes& attributes)
{
    Core::CCharString key("directories=[");
    for (const Core::CCharString& folder : ReadFolders(attributes, "directories"))
        key.Append(folder);
    key.Append("]-filetypes=[");
    for (const Core::CCharString& extension : ReadExtensions(attributes))
        key.Append(extension);
    key.Append("]-root_path=[");
    for (const Core::CCharString& root : ReadFolders(attributes, "root_path"))
        key.Append(root);
    key.Append("]");
    return key;
}

void CDirectoryMenuBuilder::Refresh()
{
    Core::CCharString path;
    if (IsEntry(m_currentIndex))
        path = m_entries[static_cast<std::size_t>(m_currentIndex)].path;
    else
        m_currentIndex = -1;
    if (m_filePathString != nullptr) {
        path = m_filePathString->GetValue();
        System::NormalizePath(path);
    }
    m_menu.Clear(false);
    m_entries.clear();
    for (const Core::CCharString& folder : m_directories) {
        System::CVisitedFolders scan;
        if (scan.Enter(folder.GetString()))
            ScanFolder(folder, m_menu, scan, 0);
    }
    if (m_selectionParam != nullptr)
        if (auto* info = dynamic_cast<DataModel::Objects::IParamInfo*>(&m_selectionParam->GetInfo()))
            info->SetMax(static_cast<double>(m_entries.size()) - 1.0);
    const int newIndex = FindEntry(path.GetString(), ReadRootIndex());
    const int oldIndex = m_currentIndex;
    m_currentIndex = -1;
    if (newIndex != oldIndex) {
        Select(newIndex);
    } else if (m_checkSelection && newIndex != -1) {
        // The menu is new: its item needs the mark again, the model objects nothing.
        SetChecked(newIndex, true);
        m_currentIndex = newIndex;
    }
}

void CDirectoryMenuBuilder::ScanFolder(const Core::CCharString& folder, GUI::IMenu& menu, System::CVisitedFolders& scan,
                                       int depth)
{
    // One listing for both passes: sub-folders first, then the files.
    std::vector<Core::CCharString> subFolders;
    std::vector<Core::CCharString> files;
    System::CSortedDirectoryWalker walker(folder.GetString(), 1);
    for (walker.MoveToBegin(); !walker.IsAtEnd(); walker.MoveNext()) {
        if (!walker.IsFolder())
            files.emplace_back(walker.GetValue());
        else if (depth < kMaxFolderDepth && !IsDotEntry(walker.GetValue()))
            subFolders.emplace_back(walker.GetValue());
    }
    for (const Core::CCharString& name : subFolders) {
        Core::CCharString subFolder(folder);
        System::AppendPathComponent(subFolder, name.GetString());
        if (!scan.Enter(subFolder.GetString()))
            continue;
        auto* subMenu = new GUI::CMenu(name.GetString());
        menu.AddSubMenu(subMenu, true);
        ScanFolder(subFolder, *subMenu, scan, depth + 1);
    }
    // The folder's place below its root, found once for all its files: a root holds a file
    // exactly when it holds the folder's paths.
    Core::CCharString place(folder);
    System::AppendPathComponent(place, "-");
    const int rootIndex = System::MakePathRelativeToRoots(m_roots, place);
    place.Truncate(place.GetLength() - 1);
    for (const Core::CCharString& name : files)
        AddFile(place, rootIndex, name.GetString(), menu);
}

bool CDirectoryMenuBuilder::IsAccepted(const char* fileName) const
{
    if (m_extensions.empty())
        return true;
    const char* dot = std::strrchr(fileName, '.');
    return m_extensions.find(std::string_view(dot != nullptr ? dot : "")) != m_extensions.end();
}

void CDirectoryMenuBuilder::AddFile(const Core::CCharString& place, int rootIndex, const char* fileName,
                                    GUI::IMenu& menu)
{
    // Extension and name come from the file's own name: a dot in a folder's name is no
    // extension.
    if (!IsAccepted(fileName))
        return;
    const char* dot = std::strrchr(fileName, '.');
    const int nameLength = dot != nullptr ? static_cast<int>(dot - fileName) : static_cast<int>(std::strlen(fileName));
    if (nameLength == 0)
        return;
    CFileEntry entry;
    entry.path = place;
    entry.path.Append(fileName);
    entry.rootIndex = rootIndex;
    entry.name.Append(fileName, nameLength);
    using CSelectCommand = Core::TArgCommand<CDirectoryMenuBuilder, int, void>;
    auto* command = new Core::TArgCommandWrapper<CSelectCommand>(this, &CDirectoryMenuBuilder::Select,
                                                                 static_cast<int>(m_entries.size()));
    auto* action = new DataModel::Objects::CAction(command, 1);
    action->GetActionInfo().SetName(entry.name.GetString());
    entry.itemIndex = menu.AddAction(action, true, nullptr);
    entry.menu = &menu;
    m_entries.push_back(std::move(entry));
}

} // namespace Zorvik::AppEngine
