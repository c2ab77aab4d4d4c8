#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectDialogAction.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/GUI/Dialogs/CFileDialog.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectFilePath.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

namespace Zorvik::AppEngine::GUIActions {

void CLaunchObjectDialogAction::ReadAttributes(const Containers::IConstNamedAttributes& attributes)
{
    m_title = ReadTextAttribute(attributes, "title");
    m_defaultPath = ReadTextAttribute(attributes, "default_path");
    System::NormalizePath(m_defaultPath);
    m_resultParamId = ReadTextAttribute(attributes, "result_param_id");
    const char* types = attributes.GetAttribute("file_types");
    m_fileTypes = types != nullptr ? types : "*";
}

bool CLaunchObjectDialogAction::Connect(IAppModelConnect& model)
{
    bool connected = GetInnerAction().Connect(model);
    if (m_resultParamId.GetLength() > 0) {
        m_resultParam =
            IConstAppObjectsDictionary::GetParam(model, m_resultParamId.GetString(), GetMessageLog(), "writable parameter");
        connected = m_resultParam != nullptr && connected;
    }
    return connected;
}

void CLaunchObjectDialogAction::Disconnect()
{
    GetInnerAction().Disconnect();
    m_resultParam = nullptr;
}

bool CLaunchObjectDialogAction::Execute()
{
    const std::unique_ptr<GUI::Dialogs::CFileDialog> dialog = MakeDialog();
    if (m_defaultPath.GetLength() > 0) {
        if (!System::FileExists(m_defaultPath.GetString()))
            System::CreateFolders(m_defaultPath.GetString());
        dialog->SetInitialFolder(m_defaultPath.GetString());
    }
    dialog->SetTitle(m_title.GetString());
    dialog->AddFilter(m_fileTypes.GetString(), m_fileTypes.GetString());
    char* chosen = nullptr;
    const bool confirmed = dialog->Show(nullptr, chosen) && chosen != nullptr;
    if (confirmed) {
        const std::unique_ptr<char[]> owned(chosen);
        GetInnerFile().SetFilePath(chosen);
        GetInnerAction().Execute();
    }
    if (m_resultParam != nullptr)
        WriteCaptured(*m_resultParam, confirmed ? 1.0 : 0.0);
    return confirmed;
}

} // namespace Zorvik::AppEngine::GUIActions
