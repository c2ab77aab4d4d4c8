/*
 * Copies the data of one model object to the system clipboard. The factory reads the object id and
 * the format settings from the attributes, Connect looks the object up and hands it to the
 * provider, and Execute has the provider write the data.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/CCopyObjectAction.h"

#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/CClipboard.h"

namespace Zorvik::AppEngine::GUIActions {

bool CCopyObjectAction::Connect(IAppModelConnect& model)
{
    Runtime::IDynamicObject* object =
        GetTypedObject<Runtime::IDynamicObject>(model, m_objectId.GetString(), GetMessageLog(), "object");
    // A failed lookup leaves the provider as it was and only makes Connect answer false.
    if (object != nullptr)
        m_provider.SetObject(object);
    return object != nullptr;
}

bool CCopyObjectAction::Execute()
{
    System::IClipboard* clipboard = System::GetClipboard();
    if (clipboard == nullptr)
        return false;
    // Clearing comes before the save, so the old contents are gone even when the provider then
    // answers false.
    clipboard->Clear();
    return m_provider.SaveDataForType(*clipboard, nullptr);
}

ICustomAction* CCopyObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new CCopyObjectAction(ReadTextAttribute(attributes, "object_id").GetString());
    action->GetProvider().GetFormat().SetContext(ReadTextAttribute(attributes, "copy_context").GetString());
    action->GetProvider().GetFormat().SetApplicativeType(ReadTextAttribute(attributes, "applicative_type").GetString());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
