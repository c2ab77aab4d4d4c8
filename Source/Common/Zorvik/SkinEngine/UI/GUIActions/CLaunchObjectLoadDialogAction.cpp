#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectLoadDialogAction.h"

#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

namespace Zorvik::AppEngine::GUIActions {

std::unique_ptr<GUI::Dialogs::CFileDialog> CLaunchObjectLoadDialogAction::MakeDialog() const
{
    auto dialog = std::make_unique<GUI::Dialogs::CFileOpenDialog>();
    dialog->SetFileMustExist(true);
    return dialog;
}

ICustomAction* CLaunchObjectLoadDialogActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new CLaunchObjectLoadDialogAction(ReadTextAttribute(attributes, "object_id").GetString());
    action->ReadAttributes(attributes);
    action->GetInner().GetLoader().SetApplicativeType(ReadTextAttribute(attributes, "applicative_type").GetString());
    action->GetInner().GetLoader().SetLoadContext(ReadTextAttribute(attributes, "load_context").GetString());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
