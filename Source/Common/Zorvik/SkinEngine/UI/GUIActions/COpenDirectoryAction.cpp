/*
 * The factory builds the action from the url attributes and fills its roots. Connect binds the
 * optional model string, and Execute reads it afresh, settles on a folder and hands that to the
 * shell. Text read from the string overwrites the attribute's path, so it outlives Disconnect.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/COpenDirectoryAction.h"

#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"
#include "Zorvik/System/ShellOpen.h"

namespace Zorvik::AppEngine::GUIActions {

bool COpenDirectoryAction::Connect(IAppModelConnect& model)
{
    if (m_pathStringId.GetLength() > 0)
        m_pathString = IConstAppObjectsDictionary::GetConstString(model, m_pathStringId.GetString(), GetMessageLog(),
                                                                  "string");
    return true;
}

bool COpenDirectoryAction::Execute()
{
    if (m_pathString != nullptr)
        m_path = m_pathString->GetValue();
    Core::CCharString path(m_path);
    System::NormalizePath(path);
    // Tested before the roots are joined, so an empty path opens nothing and counts as success.
    if (path.GetLength() == 0)
        return true;
    // The -1 names no preferred root, as this action has no index parameter.
    System::MakePathAbsoluteFromRoots(m_roots, path, true, -1);
    // Whatever is not a folder, a missing path included, is cut to its parent.
    if (!System::IsFolder(path.GetString()))
        System::ToParentFolder(path);
    System::ShellOpen(path.GetString(), nullptr);
    return true;
}

ICustomAction* COpenDirectoryActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new COpenDirectoryAction(ReadTextAttribute(attributes, "url").GetString(),
                                            ReadTextAttribute(attributes, "url_string_id").GetString());
    ReadRootPathAttribute(attributes, action->GetRoots());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
