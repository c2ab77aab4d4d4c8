/*
 * Writes the bound object to the path that m_file yields. The factory copies the attributes into
 * the action and its file settings, Connect binds the object and the path's model values, and
 * Execute resolves the path anew each time, so a changed string or index counts from the next
 * save.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/CSaveObjectAction.h"

#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

namespace Zorvik::AppEngine::GUIActions {

bool CSaveObjectAction::Connect(IAppModelConnect& model)
{
    Core::IMessageLog* log = GetMessageLog();
    m_object = GetTypedObject<Runtime::IDynamicObject>(model, m_objectId.GetString(), log, "object");
    // The file is connected first on purpose: with the operands swapped, a missing object would
    // skip its lookups.
    return m_file.Connect(model, log) && m_object != nullptr;
}

void CSaveObjectAction::Disconnect()
{
    m_object = nullptr;
    m_file.Disconnect();
}

bool CSaveObjectAction::Execute()
{
    // The file need not exist yet, as saving may create it.
    const Core::CCharString path = m_file.Resolve(false);
    // Without an object, as after Disconnect, this gives false before any write is tried.
    return m_object != nullptr &&
           SaveObjectToFile(*m_object, path.GetString(), m_applicativeType.GetString(), m_saveContext.GetString());
}

ICustomAction* CSaveObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new CSaveObjectAction(ReadTextAttribute(attributes, "object_id").GetString(),
                                         ReadTextAttribute(attributes, "file_path_string_id").GetString());
    action->GetFile().SetFilePath(ReadTextAttribute(attributes, "file_path").GetString());
    action->GetFile().SetRootPathIndexParamId(ReadTextAttribute(attributes, "root_path_index_param_id").GetString());
    ReadRootPathAttribute(attributes, action->GetFile().GetRoots());
    action->SetApplicativeType(ReadTextAttribute(attributes, "applicative_type").GetString());
    action->SetSaveContext(ReadTextAttribute(attributes, "save_context").GetString());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
