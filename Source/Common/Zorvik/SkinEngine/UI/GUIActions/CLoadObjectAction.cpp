#include "Zorvik/SkinEngine/UI/GUIActions/CLoadObjectAction.h"

#include "Zorvik/GUI/MessageBoxes.h"
#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

namespace Zorvik::AppEngine::GUIActions {

bool CLoadObjectAction::Connect(IAppModelConnect& model)
{
    Core::IMessageLog* log = GetMessageLog();
    Runtime::IDynamicObject* object = GetTypedObject<Runtime::IDynamicObject>(model, m_objectId.GetString(), log, "object");
    m_loader.SetObject(object);
    const bool found = m_file.Connect(model, log) && object != nullptr;
    m_loader.SetAliveParam(IConstAppObjectsDictionary::GetParam(model, "alive", log, "object"));
    return found;
}

void CLoadObjectAction::Disconnect()
{
    m_loader.Disconnect();
    m_file.Disconnect();
}

bool CLoadObjectAction::Execute()
{
    const Core::CCharString path = m_file.Resolve(true);
    if (m_loader.LoadFile(path.GetString()))
        return true;
    GUI::ShowErrorMessageBox(nullptr, "Could not load data from file.", "Load File Error");
    return false;
}

ICustomAction* CLoadObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new CLoadObjectAction(ReadTextAttribute(attributes, "object_id").GetString(),
                                         ReadTextAttribute(attributes, "file_path_string_id").GetString());
    action->GetFile().SetFilePath(ReadTextAttribute(attributes, "file_path").GetString());
    action->GetFile().SetRootPathIndexParamId(ReadTextAttribute(attributes, "root_path_index_param_id").GetString());
    ReadRootPathAttribute(attributes, action->GetFile().GetRoots());
    action->GetLoader().SetApplicativeType(ReadTextAttribute(attributes, "applicative_type").GetString());
    action->GetLoader().SetLoadContext(ReadTextAttribute(attributes, "load_context").GetString());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
