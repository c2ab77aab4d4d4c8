#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectSaveDialogAction.h"

#include "Zorvik/GUI/Dialogs/CFileSaveDialog.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

namespace Zorvik::AppEngine::GUIActions {

bool CLaunchObjectSaveDialogAction::Connect(IAppModelConnect& model)
{
    m_defaultExtension = GetDefaultExtension(GetFileTypes());
    return CLaunchObjectDialogAction::Connect(model);
}

std::unique_ptr<GUI::Dialogs::CFileDialog> CLaunchObjectSaveDialogAction::MakeDialog() const
{
    auto dialog = std::make_unique<GUI::Dialogs::CFileSaveDialog>();
    if (m_defaultExtension.GetLength() > 0)
        dialog->SetDefaultExtension(m_defaultExtension.GetString());
    return dialog;
}

ICustomAction* CLaunchObjectSaveDialogActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new CLaunchObjectSaveDialogAction(ReadTextAttribute(attributes, "object_id").GetString());
    action->ReadAttributes(attributes);
    action->GetInner().SetApplicativeType(ReadTextAttribute(attributes, "applicative_type").GetString());
    action->GetInner().SetSaveContext(ReadTextAttribute(attributes, "save_context").GetString());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
