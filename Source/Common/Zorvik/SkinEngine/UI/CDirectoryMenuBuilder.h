#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/System/RootPaths.h"

#include <set>
#include <functional>
#include <string>
#include <vector>

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::GUI {
class IMenu;
}

namespace Zorvik::System {
class CVisitedFolders;
}

namespace Zorvik::AppEngine {

// Fills a menu with the files of some folders: a sub-menu per sub-folder, an item per file of
// an accepted extension, named after the file without its extension. Choosing an item writes
// the file's path (below its root when one holds it), its root's index, its name and the
// item's index to the model objects given, and moves the check mark there; a change of the path
// string or of the selection parameter moves the selection the other way.
class CDirectoryMenuBuilder : public virtual Core::IDisconnect {
public:
    struct CFileEntry {
        // Below its root when one holds it, else whole.
        Core::CCharString path;
        Core::CCharString name;
        int itemIndex = -1;
        GUI::IMenu* menu = nullptr;
        // -1 for a whole path.
        int rootIndex = -1;
    };

    // The menu is not owned.
    explicit CDirectoryMenuBuilder(GUI::IMenu& menu);
    ~CDirectoryMenuBuilder() override;
    CDirectoryMenuBuilder(const CDirectoryMenuBuilder&) = delete;
    CDirectoryMenuBuilder& operator=(const CDirectoryMenuBuilder&) = delete;

    // "directories" (";"-separated, empty pieces dropped), "file_types" (";"-separated
    // patterns such as "*.wav"; an empty piece takes files without extension, "*.*" every
    // file) and "root_path" (";"-separated).
    void ReadAttributes(const Containers::IConstNamedAttributes& attributes);
    // The same settings as one text: builders of equal keys list the same menu.
    static Core::CCharString BuildCacheKey(const Containers::IConstNamedAttributes& attributes);

    // Lists the folders again from scratch and selects the entry of the path shown so far.
    void Refresh();
    // Writes the entry's settings to the model objects and checks its item; an index that
    // names no entry only clears the check mark.
    void Select(int index);

    // Not owned; null disconnects. The path string is followed at once and then on each change;
    // the selection parameter on each change.
    void SetFilePathString(DataModel::Objects::ICaptureString* string);
    void SetFileNameString(DataModel::Objects::ICaptureString* string) { m_fileNameString = string; }
    void SetSelectionParam(DataModel::Objects::ICaptureParam* param);
    void SetRootIndexParam(DataModel::Objects::ICaptureParam* param) { m_rootIndexParam = param; }
    // Off: no check mark and no remembered selection, so every refresh selects the path again.
    void SetCheckSelection(bool check) { m_checkSelection = check; }

    const std::vector<CFileEntry>& GetEntries() const { return m_entries; }
    int GetCurrentIndex() const { return m_currentIndex; }

    // Lets the model objects go; the menu and the entries stay.
    void Disconnect() override;

private:
    // The scan follows no link back into a folder it entered.
    void ScanFolder(const Core::CCharString& folder, GUI::IMenu& menu, System::CVisitedFolders& scan, int depth);
    // The file's entry and item; place is its folder's path as entries show it, with the final
    // separator.
    void AddFile(const Core::CCharString& place, int rootIndex, const char* fileName, GUI::IMenu& menu);
    bool IsAccepted(const char* fileName) const;
    // The first entry of that path and root; with a root and none of it, the first of that path.
    int FindEntry(const char* path, int rootIndex) const;
    bool IsEntry(int index) const { return index >= 0 && index < static_cast<int>(m_entries.size()); }
    void SetChecked(int index, bool checked);
    void OnSelectionChanged();
    void OnFilePathChanged();
    int ReadRootIndex() const;

    std::vector<Core::CCharString> m_directories;
    // With their dot; empty: every file.
    std::set<std::string, std::less<>> m_extensions;
    System::CRootPathList m_roots;
    GUI::IMenu& m_menu;
    bool m_checkSelection = true;
    Core::TCommand<CDirectoryMenuBuilder, void> m_selectionCommand{this, &CDirectoryMenuBuilder::OnSelectionChanged};
    Core::TCommand<CDirectoryMenuBuilder, void> m_filePathCommand{this, &CDirectoryMenuBuilder::OnFilePathChanged};
    std::vector<CFileEntry> m_entries;
    DataModel::Objects::ICaptureString* m_filePathString = nullptr;
    DataModel::Objects::ICaptureString* m_fileNameString = nullptr;
    DataModel::Objects::ICaptureParam* m_selectionParam = nullptr;
    DataModel::Objects::ICaptureParam* m_rootIndexParam = nullptr;
    int m_currentIndex = -1;
};

} // namespace Zorvik::AppEngine
