#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/System/RootPaths.h"

namespace Zorvik::GUI::Dialogs {
class CFileDialog;
}

namespace Zorvik::AppEngine::GUIActions {

// Shows a file dialog that starts on the file a model string names and writes the choice back:
// its path (relative to the root it lies under), that root's index, its name without extension
// and whether a file was chosen. The open and save actions make the dialog.
class CLaunchFileDialogAction : public CBaseCustomAction {
public:
    CLaunchFileDialogAction(const char* filePathStringId, const char* fileTypes);

    // Attributes the factory reads once the action is made.
    void SetTitle(const char* title) { m_title = title; }
    void SetFileNameStringId(const char* id) { m_fileNameStringId = id; }
    void SetResultParamId(const char* id) { m_resultParamId = id; }
    void SetRootPathIndexParamId(const char* id) { m_rootPathIndexParamId = id; }
    void SetDefaultFolder(const char* path);
    System::CRootPathList& GetRoots() { return m_roots; }

    // True when every object named was found.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;

protected:
    const Core::CCharString& GetFileTypes() const { return m_fileTypes; }
    void SetMustExist(bool mustExist) { m_mustExist = mustExist; }
    // The common run on the dialog the derived action made.
    void RunDialog(GUI::Dialogs::CFileDialog& dialog);

private:
    // Where the dialog opens: the path found (true) as its initial file, else a folder.
    bool FindInitialFile(Core::CCharString& path, int index) const;
    void WriteChoice(const char* chosen);

    Core::CCharString m_title;
    System::CRootPathList m_roots;
    Core::CCharString m_defaultFolder;
    Core::CCharString m_fileNameStringId;
    Core::CCharString m_resultParamId;
    Core::CCharString m_rootPathIndexParamId;
    DataModel::Objects::ICaptureString* m_filePathString = nullptr;
    DataModel::Objects::ICaptureString* m_fileNameString = nullptr;
    DataModel::Objects::ICaptureParam* m_resultParam = nullptr;
    DataModel::Objects::ICaptureParam* m_rootPathIndexParam = nullptr;
    Core::CCharString m_filePathStringId;
    Core::CCharString m_fileTypes;
    bool m_mustExist = false;
};

} // namespace Zorvik::AppEngine::GUIActions
