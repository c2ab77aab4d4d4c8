#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileDialogActionFactory.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileOpenDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchFileSaveDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

namespace Zorvik::AppEngine::GUIActions {

ICustomAction* CLaunchFileDialogActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    const char* types = attributes.GetAttribute("file_types");
    CLaunchFileDialogAction* action =
        CreateFileDialogAction(attributes, ReadTextAttribute(attributes, "file_path_string_id").GetString(),
                               types != nullptr ? types : "*");
    action->SetFileNameStringId(ReadTextAttribute(attributes, "file_name_string_id").GetString());
    action->SetTitle(ReadTextAttribute(attributes, "title").GetString());
    action->SetResultParamId(ReadTextAttribute(attributes, "result_param_id").GetString());
    action->SetRootPathIndexParamId(ReadTextAttribute(attributes, "root_path_index_param_id").GetString());
    action->SetDefaultFolder(ReadTextAttribute(attributes, "default_path").GetString());
    ReadRootPathAttribute(attributes, action->GetRoots());
    return action;
}

CLaunchFileDialogAction* CLaunchFileOpenDialogActionFactory::CreateFileDialogAction(
    const Containers::IConstNamedAttributes&, const char* filePathStringId, const char* fileTypes) const
{
    return new CLaunchFileOpenDialogAction(filePathStringId, fileTypes);
}

CLaunchFileDialogAction* CLaunchFileSaveDialogActionFactory::CreateFileDialogAction(
    const Containers::IConstNamedAttributes&, const char* filePathStringId, const char* fileTypes) const
{
    return new CLaunchFileSaveDialogAction(filePathStringId, fileTypes);
}

} // namespace Zorvik::AppEngine::GUIActions
